#include <gtest/gtest.h>

#include <QStringList>

#include "capture/record_text.h"

namespace {

struct CleanCase {
    QString raw;
    QString clean;
};

class CleanRecordTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanRecordTest, DropsBlanksLineBreaksAndNulOnly) {
    EXPECT_EQ(capture::CleanRecord(GetParam().raw), GetParam().clean);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CleanRecordTest,
    ::testing::Values(CleanCase{"A1, B2,C3\r\n", "A1,B2,C3"}, CleanCase{" \r\n \n\r ", ""},
                      CleanCase{QString::fromLatin1("a\0b", 3), "ab"}, CleanCase{"", ""},
                      // Tabs, other control characters and characters above 127 stay.
                      CleanCase{"x\ty\x01z", "x\ty\x01z"},
                      CleanCase{QString::fromUtf8("\xC3\xA9 \xE2\x82\xAC"),
                                QString::fromUtf8("\xC3\xA9\xE2\x82\xAC")},
                      // Only the blank (32) goes, not the no-break space (160).
                      CleanCase{QString::fromUtf8("a\xC2\xA0"), QString::fromUtf8("a\xC2\xA0")}));

struct SplitCase {
    QString clean;
    QString separator;
    QStringList fields;
};

class SplitFieldsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, SplitsAtTheWholeSeparator) {
    EXPECT_EQ(capture::SplitFields(GetParam().clean, GetParam().separator), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SplitFieldsTest,
    ::testing::Values(SplitCase{"A1,B2,C3", ",", {"A1", "B2", "C3"}},
                      SplitCase{"A,,B", ",", {"A", "", "B"}}, SplitCase{",A,", ",", {"", "A", ""}},
                      SplitCase{"", ",", {}}, SplitCase{"", "", {}}, SplitCase{"A,B", "", {"A,B"}},
                      // A letter separator splits only at the same case.
                      SplitCase{"1x2X3", "x", {"1", "2X3"}},
                      SplitCase{"a::b:c", "::", {"a", "b:c"}},
                      // A blank cannot match: cleaning removed every blank.
                      SplitCase{"A,B", " ", {"A,B"}}, SplitCase{",", ",", {"", ""}}));

}  // namespace
