#include <gtest/gtest.h>

#include "platform/database.h"
#include "platform/sqlite_like.h"
#include "services/app_state.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/program_folder.h"
#include "support/station_database.h"

namespace {

struct LikeCase {
    const char* pattern;
    const char* text;
    bool matches;
};

class LikeMatching : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikeMatching, FollowsTheWildcardsAndIgnoresCaseInEveryScript) {
    const LikeCase& c = GetParam();
    EXPECT_EQ(platform::LikeMatches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)),
              c.matches)
        << c.pattern << " LIKE " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LikeMatching,
    ::testing::Values(LikeCase{"%müller%", "HERR MÜLLER, BERLIN", true},
                      LikeCase{"%ÉTÉ%", "un été chaud", true}, LikeCase{"%abc%", "xAbCx", true},
                      LikeCase{"%%", "", true}, LikeCase{"%", "anything", true},
                      LikeCase{"a_c", "abc", true}, LikeCase{"a_c", "ac", false},
                      LikeCase{"a%c", "abbbc", true}, LikeCase{"a%c", "abbbd", false},
                      LikeCase{"%a%b%c%", "xxaxxbxxcxx", true},
                      LikeCase{"%a%b%c%", "xxcxxbxxaxx", false}, LikeCase{"abc", "abcd", false},
                      LikeCase{"%'%", "it's", true}, LikeCase{"", "", true},
                      LikeCase{"", "a", false}, LikeCase{"%x", "", false}));

TEST(LikeMatching, AnEscapedWildcardStandsForItself) {
    EXPECT_TRUE(platform::LikeMatches(u"50!%", u"50%", u'!'));
    EXPECT_FALSE(platform::LikeMatches(u"50!%", u"500", u'!'));
}

TEST(LikeInTheDatabase, TextStringLikeFindsLettersOfAnyCaseAndNullMatchesNothing) {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    InsertDbRow(folder, {{"TextString", QString::fromUtf8("MÜLLER,12")}});
    InsertDbRow(folder, {{"TextString", "meier,7"}});
    modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    std::shared_ptr<platform::Recordset> rows;
    modStrings::OpenRecordset({"select TextString from db where TextString like ? order by id",
                               {QString::fromUtf8("%müller%")}},
                              rows, modStrings::DbConn);
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->Value(0, 0).toString(), QString::fromUtf8("MÜLLER,12"));

    modStrings::OpenRecordset({"select count(*) from db where null like '%'", {}}, rows,
                              modStrings::DbConn);
    EXPECT_EQ(rows->Value(0, 0).toInt(), 0);
}

}  // namespace
