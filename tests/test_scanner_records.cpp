/*
 * Feeds scanner records to the capture parsers and checks the values, window calls, replies and
 * database rows that come of them. Record75 and Record142 build the fixed-width records. Tables of
 * cases test the cutting and converting functions; the two receiving procedures run on the
 * ScannerRecordTest fixture, whose host notes the order of the calls. A test that expects a stored
 * row calls OpenStation first, because without it the reply is set but not sent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <optional>
#include <vector>

#include "capture/scanner_record.h"
#include "capture/scanner_record_142.h"
#include "capture/scanner_record_75.h"
#include "capture/trim_spaces.h"
#include "platform/codepage.h"
#include "platform/date_text.h"
#include "platform/error.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/fake_main_window_host.h"
#include "support/program_folder.h"
#include "support/qt_printers.h"
#include "support/station_database.h"
#include "support/system_locale.h"

namespace {

// The two locales swap the roles of point and comma: "1.234,5" is 1234.5 under the German one.
const QLocale kPointLocale(QLocale::English, QLocale::UnitedStates);
const QLocale kCommaLocale(QLocale::German, QLocale::Germany);

// rightJustified pads but does not cut. A text longer than its width comes back whole and pushes
// the fields after it out of their columns, so test values have to fit.
QString Right(const QString& text, int width) {
    return text.rightJustified(width, u' ');
}

// A 75-character record; the fields are right-aligned in their widths.
QString Record75(const QString& barcode, const QString& height, const QString& width,
                 const QString& length, const QString& weight, const QString& code,
                 QChar position70 = u' ') {
    // Counted from 0, the barcode fills 0 to 12, height 13 to 26, width 27 to 40, length 41 to 54
    // and weight 55 to 68. Index 69 is position70, and the code ends the record at 70 to 74: 13 +
    // 4 * 14 + 1 + 5 = 75.
    return barcode.leftJustified(13, u' ') + Right(height, 14) + Right(width, 14) +
           Right(length, 14) + Right(weight, 14) + position70 + Right(code, 5);
}

const QString kExample75 = Record75("A12B34C56D789", "120.50", "80", "200.25", "5.75", "042");

// A 142-character record: the barcode area padded with blanks to 80 characters.
QString Record142(const QString& area, const QString& height, const QString& width,
                  const QString& length, const QString& weight, const QString& code) {
    // The area takes 0 to 79, the four measures start at 80, 94, 108 and 122, and the code fills
    // 136 to 141: 80 + 4 * 14 + 6 = 142.
    return area.leftJustified(80, u' ') + Right(height, 14) + Right(width, 14) + Right(length, 14) +
           Right(weight, 14) + Right(code, 6);
}

// --- Text forms ---

struct NumberCase {
    QLocale locale;
    double value;
    const char* text;
};

class GeneralNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(GeneralNumberTest, FifteenDigitsNoGroupingNoTrailingZeros) {
    SystemLocale locale(GetParam().locale);
    EXPECT_EQ(capture::GeneralNumber(GetParam().value), GetParam().text);
}

// In binary, 0.1 + 0.2 comes to 0.30000000000000004; rounding to fifteen digits gives "0.3" back.
// 1234567.25 shows that no grouping sign appears in either locale.
INSTANTIATE_TEST_SUITE_P(Values, GeneralNumberTest,
                         ::testing::Values(NumberCase{kPointLocale, 12.5, "12.5"},
                                           NumberCase{kPointLocale, 80, "80"},
                                           NumberCase{kPointLocale, 0, "0"},
                                           NumberCase{kPointLocale, -3.25, "-3.25"},
                                           NumberCase{kPointLocale, 0.1 + 0.2, "0.3"},
                                           NumberCase{kPointLocale, 1234567.25, "1234567.25"},
                                           NumberCase{kCommaLocale, 1234567.25, "1234567,25"}));

TEST(ScannerTextTest, ReplyAndCode) {
    EXPECT_EQ(capture::ScannerReply(42, "15"), "+42+15");
    EXPECT_EQ(capture::ScannerReply(-7, "07"), "+-7+07");
}

// --- 75-character record: fields ---

struct Parse75Case {
    const char* name;
    QString record;
    QLocale locale;
    std::optional<capture::ScannerValues> values;  // nothing: the call fails
};

class Parse75Test : public ::testing::TestWithParam<Parse75Case> {};

TEST_P(Parse75Test, CutsAndConverts) {
    const Parse75Case& c = GetParam();
    SystemLocale locale(c.locale);
    if (!c.values) {
        EXPECT_THROW(capture::ParseScannerRecord75(c.record), platform::Error);
        return;
    }
    const capture::ScannerValues v = capture::ParseScannerRecord75(c.record);
    EXPECT_EQ(v.barcode, c.values->barcode);
    // Exact comparison of doubles works because the table uses values that binary holds exactly,
    // such as 120.5 and 5.75. A value like 0.1 would rely on both sides rounding alike.
    EXPECT_EQ(v.height, c.values->height);
    EXPECT_EQ(v.width, c.values->width);
    EXPECT_EQ(v.length, c.values->length);
    EXPECT_EQ(v.weight, c.values->weight);
    EXPECT_EQ(v.code, c.values->code);
}

const capture::ScannerValues kExampleValues{"A12B34C56D789", 120.5, 80, 200.25, 5.75, 42};

INSTANTIATE_TEST_SUITE_P(
    Records, Parse75Test,
    ::testing::Values(
        Parse75Case{"Example", kExample75, kPointLocale, kExampleValues},
        Parse75Case{"TailIgnored", kExample75 + "XYZ 9", kPointLocale, kExampleValues},
        Parse75Case{"Position70Unread",
                    Record75("A12B34C56D789", "120.50", "80", "200.25", "5.75", "042", u'Q'),
                    kPointLocale, kExampleValues},
        Parse75Case{"BarcodeTrimmed", Record75(" A12B34 C5 ", "1", "2", "3", "4", "5"),
                    kPointLocale, capture::ScannerValues{"A12B34 C5", 1, 2, 3, 4, 5}},
        Parse75Case{"NegativeAndComma", Record75("B", "-3,5", "1.234,5", "2", "3", "-12"),
                    kCommaLocale, capture::ScannerValues{"B", -3.5, 1234.5, 2, 3, -12}},
        Parse75Case{"CodeHalfToEven", Record75("C", "1", "1", "1", "1", "12.5"), kPointLocale,
                    capture::ScannerValues{"C", 1, 1, 1, 1, 12}},
        Parse75Case{"CodeHalfUpToEven", Record75("C", "1", "1", "1", "1", "13.5"), kPointLocale,
                    capture::ScannerValues{"C", 1, 1, 1, 1, 14}},
        Parse75Case{"NoCodeField", kExample75.left(70), kPointLocale, std::nullopt},
        Parse75Case{"BlankHeight", Record75("C", "", "1", "1", "1", "1"), kPointLocale,
                    std::nullopt},
        Parse75Case{"TwoNumbers", Record75("C", "1 2", "1", "1", "1", "1"), kPointLocale,
                    std::nullopt},
        Parse75Case{"CodeOutOfRange", Record75("C", "1", "1", "1", "1", "1e10"), kPointLocale,
                    std::nullopt},
        // Only blanks may stand around a number: any other white space makes it none.
        Parse75Case{"TabBeforeHeight", Record75("C", "\t5", "1", "1", "1", "1"), kPointLocale,
                    std::nullopt},
        Parse75Case{"LineEndAfterWeight", Record75("C", "1", "1", "1", "5\r\n", "1"), kPointLocale,
                    std::nullopt},
        Parse75Case{"NoBreakSpaceBeforeWidth",
                    Record75("C", "1", QString(QChar(0xA0)) + "5", "1", "1", "1"), kPointLocale,
                    std::nullopt},
        Parse75Case{"LineFeedAfterCode", Record75("C", "1", "1", "1", "1", "42\n"), kPointLocale,
                    std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Parse75CodeTest, ARecordOf71To74CharactersHasAShortCode) {
    // 70 characters plus "42" make 72, so the code field holds two characters instead of five, and
    // what is there is converted.
    const QString record = kExample75.left(70) + "42";
    EXPECT_EQ(capture::ParseScannerRecord75(record).code, 42);
}

// --- The parsers over a main window ---

class ScannerRecordTest : public ::testing::Test {
  protected:
    // Creates the database in the program folder, then opens the connection on the file that
    // StationFile names. Tests of a failed store leave this call out.
    void OpenStation() {
        CreateStationDatabaseIn(folder);
        modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    }
    QString Now() const {
        return platform::ShortDateText(clock.Now().date()) + "~" +
               platform::LongTimeText(clock.Now().time());
    }

    SystemLocale locale{kPointLocale};
    ProgramFolder folder;
    FakeDialogs dialogs;
    FakeClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))};
    FakeMainWindowHost host;
};

TEST_F(ScannerRecordTest, Record75StoredThenAnswered) {
    OpenStation();
    capture::datareceived_proc(host, kExample75);
    // The order matters: the reply is put in place before the save and sent after it, so a failed
    // save can hold it back. "120.50" and "042" show as 120.5 and 42 because the texts are made
    // from the converted numbers. Without an INFO.INI entry the gate is 15.
    EXPECT_EQ(host.calls, QStringList({"DisplayText A12B34C56D789~120.5~80~200.25~5.75~42~" + Now(),
                                       "SetSendText +42+15",
                                       "SaveData 120.5 80 200.25 5.75 42 A12B34C56D789 15",
                                       "ClickSend +42+15"}));
    EXPECT_EQ(host.sendText, "");
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["plccode"].toString(), "42");
    EXPECT_EQ(rows[0]["barcode"].toString(), "A12B34C56D789");
    EXPECT_EQ(rows[0]["gate"].toString(), "15");
}

TEST_F(ScannerRecordTest, Record75GateFromTheTableUnconverted) {
    OpenStation();
    // The gate is looked up by the barcode and used as text: "07" keeps its zero in the reply and
    // in the row. The same record sent twice gives two rows, so repeated barcodes are not merged.
    folder.write("INFO.INI", "[BARCODE]\r\nA12B34C56D789=07\r\n");
    capture::datareceived_proc(host, kExample75);
    capture::datareceived_proc(host, kExample75);
    EXPECT_EQ(host.sent, QStringList({"+42+07", "+42+07"}));
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["gate"].toString(), "07");
}

TEST_F(ScannerRecordTest, Record75NotStoredKeepsTheReplyUnsent) {
    capture::datareceived_proc(host, kExample75);
    // A stored record makes four calls. The one missing is the click that sends, as the empty
    // host.sent below confirms, while the reply stays in sendText.
    ASSERT_EQ(host.calls.size(), 3);
    EXPECT_TRUE(host.calls[0].startsWith("DisplayText A12B34C56D789~"));
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_EQ(host.sendText, "+42+15");
    EXPECT_EQ(host.xsave, "N");
}

TEST_F(ScannerRecordTest, Record75FailingFieldStopsBeforeAnything) {
    OpenStation();
    // Set beforehand so that a change would show: the missing code field has to fail before xsave
    // is touched, anything is displayed or a row is written.
    host.xsave = "Y";
    EXPECT_THROW(capture::datareceived_proc(host, kExample75.left(70)), platform::Error);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(host.xsave, "Y");
    EXPECT_TRUE(DbRows(folder).empty());
}

// --- 142-character record ---

struct SplitCase {
    const char* name;
    QString area;
    QStringList barcodes;  // barcodes 1 to 5, trimmed
};

class BarcodeAreaTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BarcodeAreaTest, SplitsAtCarriageReturns) {
    // The area is padded to 80 characters, so blanks can follow the last barcode; trimming keeps
    // them out of the comparison. Slot 0 stays empty, as the barcodes count from 1.
    const capture::BarcodeSlots xbar =
        capture::SplitBarcodeArea(Record142(GetParam().area, "1", "1", "1", "1", "1"));
    EXPECT_EQ(xbar[0], "");
    QStringList barcodes;
    for (int n = 1; n <= 5; ++n) {
        barcodes << capture::TrimSpaces(xbar[n]);
    }
    EXPECT_EQ(barcodes, GetParam().barcodes);
}

// A carriage return moves on to the next slot, while a line feed or a NUL is left out: "A1\r\nB22"
// splits like "A1\rB22", but "A1\nB22" joins into "A1B22". Two returns in a row leave slot 2
// empty, so positions are kept. In AreaOnly the Y is the 80th character and still belongs to the
// area.
INSTANTIATE_TEST_SUITE_P(
    Areas, BarcodeAreaTest,
    ::testing::Values(
        SplitCase{"Two", "A1\rB22", {"A1", "B22", "", "", ""}},
        SplitCase{"CrLfLikeCr", "A1\r\nB22", {"A1", "B22", "", "", ""}},
        SplitCase{"LfAloneJoins", "A1\nB22", {"A1B22", "", "", "", ""}},
        SplitCase{"NulDropped", QString("A1") + QChar(0) + "2", {"A12", "", "", "", ""}},
        SplitCase{"EmptyBetween", "A1\r\rC3", {"A1", "", "C3", "", ""}},
        SplitCase{"LeadingCr", "\rB2", {"", "B2", "", "", ""}},
        SplitCase{"Five", "A\rB\rC\rD\rE", {"A", "B", "C", "D", "E"}},
        SplitCase{"InnerBlanksStay", "  A 1  \r B", {"A 1", "B", "", "", ""}},
        // Only the first 80 characters are the area.
        SplitCase{"AreaOnly", QString(79, u'X') + "Y", {QString(79, u'X') + "Y", "", "", "", ""}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Four returns fill slots 1 to 5; a fifth would open slot 6, even when nothing follows it. The
// error number matters, so the exception is caught here instead of using EXPECT_THROW.
TEST(BarcodeAreaFailureTest, FiveOrMoreCarriageReturnsAreOutOfRange) {
    for (const QString area : {"A\rB\rC\rD\rE\r", "\r\r\r\r\r\r"}) {
        try {
            capture::SplitBarcodeArea(area);
            ADD_FAILURE() << "no failure for " << area.count(u'\r') << " carriage returns";
        } catch (const platform::Error& failure) {
            EXPECT_EQ(failure.number(), platform::errnum::SubscriptOutOfRange);
        }
    }
}

TEST(BarcodeBoxTest, FiveLinesJoinedByCarriageReturns) {
    const capture::BarcodeSlots xbar{"", "A1", "B22", "", "", ""};
    EXPECT_EQ(capture::BarcodeBoxText(xbar),
              "Barcode 1-: A1Len2\rBarcode 2-: B22Len3\rBarcode 3-: Len0\rBarcode 4-: Len0\r"
              "Barcode 5-: len0");
}

TEST(BarcodeFieldTest, TheFirstBarcodeThatIsNotEmpty) {
    EXPECT_EQ(capture::BarcodeField({"", "", "B2", "C3", "", ""}), "B2");
    EXPECT_EQ(capture::BarcodeField({}), "");
}

const QString kRecord142 = Record142("A1\rB22", "10", "20.50", "30", "4.5", "42");

TEST_F(ScannerRecordTest, Record142GateOfTheFirstKnownBarcode) {
    OpenStation();
    // INFO.INI knows B22 and not A1. The gate search passes over A1 and takes 07 from B22, yet the
    // barcode shown and stored is still the first one, A1.
    folder.write("INFO.INI", "[BARCODE]\r\nB22=07\r\n");
    capture::datareceived_proc_New(host, kRecord142);
    EXPECT_EQ(host.calls,
              QStringList({"DisplayText A1~10~20.5~30~4.5~42~" + Now(), "SetSendText +42+07",
                           "SaveData 10 20.5 30 4.5 42 A1 07", "ClickSend +42+07"}));
    EXPECT_TRUE(dialogs.boxes.empty());
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["barcode"].toString(), "A1");
    EXPECT_EQ(rows[0]["gate"].toString(), "07");
    EXPECT_EQ(rows[0]["Width"].toDouble(), 20.5);
}

TEST_F(ScannerRecordTest, Record142UnknownBarcodesTakeTheDefaultGate) {
    OpenStation();
    // The table has neither A1 nor B22, so the default applies: 01 for this record, where the
    // 75-character record takes 15.
    folder.write("INFO.INI", "[BARCODE]\r\nZZ=07\r\n");
    capture::datareceived_proc_New(host, kRecord142);
    EXPECT_EQ(host.sent, QStringList({"+42+01"}));
}

TEST_F(ScannerRecordTest, Record142FieldsThatAreNotNumbersStayZero) {
    OpenStation();
    // An empty text, "x" and "4 2" all become 0 instead of failing as in the 75-character record.
    // The record is still stored and answered, with code 0 in the reply.
    capture::datareceived_proc_New(host, Record142("A1", "", "20", "x", "4", "4 2"));
    EXPECT_EQ(host.calls.value(0), "DisplayText A1~0~20~0~4~0~" + Now());
    EXPECT_EQ(host.sent, QStringList({"+0+01"}));
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["Height"].toDouble(), 0);
    EXPECT_EQ(rows[0]["plccode"].toString(), "0");
}

TEST_F(ScannerRecordTest, Record142FieldsWithOtherWhiteSpaceThanBlanksStayZero) {
    OpenStation();
    capture::datareceived_proc_New(
        host, Record142("A1", "\t5", "20\r", QString(QChar(0xA0)) + "30", "4", "42\n"));
    EXPECT_EQ(host.calls.value(0), "DisplayText A1~0~0~0~4~0~" + Now());
    EXPECT_EQ(host.sent, QStringList({"+0+01"}));
}

TEST_F(ScannerRecordTest, Record142BarcodeBoxesShowTheGateBeforeItsDefault) {
    OpenStation();
    host.barcodeShowMsg = true;
    capture::datareceived_proc_New(host, kRecord142);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].prompt, capture::BarcodeBoxText({"", "A1", "B22", "", "", ""}));
    EXPECT_EQ(dialogs.boxes[0].buttons, platform::msgbox::OKOnly);
    EXPECT_EQ(dialogs.boxes[0].title, "");
    // No INFO.INI exists here, so the gate is still empty when the second box shows it. The
    // default 01 is filled in afterwards and appears in the reply.
    EXPECT_EQ(dialogs.boxes[1].prompt, "");
    EXPECT_EQ(host.sent, QStringList({"+42+01"}));
}

// The real boxes of "BARCODE SHOW MSG" show a barcode that looks like markup as it came.
TEST(Record142RealBoxesTest, ABarcodeThatLooksLikeMarkupShowsAsText) {
    SystemLocale locale{kPointLocale};
    ProgramFolder folder;
    FakeClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))};
    FakeMainWindowHost host;
    host.barcodeShowMsg = true;
    folder.write("INFO.INI", "[BARCODE]\r\n<b>A1</b>=<i>07</i>\r\n");
    std::vector<std::pair<QString, Qt::TextFormat>> shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // A modal box runs its own event loop, so the receiving call does not return until the box
        // is answered. The timer fires inside that loop, notes the text and format while the box
        // is still open, and then presses Return to close it.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.emplace_back(box->text(), box->textFormat());
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start(10);
    capture::datareceived_proc_New(host,
                                   Record142("<b>A1</b>\rB22", "10", "20.50", "30", "4.5", "42"));
    const QString lines = capture::BarcodeBoxText({"", "<b>A1</b>", "B22", "", "", ""});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(lines, Qt::PlainText));
    EXPECT_EQ(shown[1], std::make_pair(QString("<i>07</i>"), Qt::PlainText));
}

TEST_F(ScannerRecordTest, Record142NotStoredKeepsTheReplyUnsent) {
    capture::datareceived_proc_New(host, kRecord142);
    EXPECT_TRUE(host.calls.value(0).startsWith("DisplayText A1~"));
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_EQ(host.sendText, "+42+01");
}

TEST_F(ScannerRecordTest, Record142TooManyBarcodesStopsBeforeAnything) {
    OpenStation();
    EXPECT_THROW(
        capture::datareceived_proc_New(host, Record142("A\rB\rC\rD\rE\r", "1", "1", "1", "1", "1")),
        platform::Error);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(DbRows(folder).empty());
}

TEST_F(ScannerRecordTest, OtherLengthsAreAnsweredAtOnceAndLogged) {
    OpenStation();
    // Length 141 gives 136 x and "00042"; length 4 gives "0042" alone. Both read as 42. These
    // records are not displayed or stored, and the gate is the default 01.
    for (const int length : {141, 143, 4}) {
        host.calls.clear();
        // Only the last five characters are read; a shorter record is read whole.
        const QString record =
            QString(std::max(length - 5, 0), u'x') + QString("00042").right(length);
        capture::datareceived_proc_New(host, record);
        EXPECT_EQ(host.calls,
                  QStringList({"SetSendText +42+01", "ClickSend +42+01", "CreateTxtFile 42"}))
            << length;
    }
    EXPECT_TRUE(DbRows(folder).empty());
    // The calls are cleared for each length but the file is not, so three equal lines show that it
    // is appended to.
    EXPECT_EQ(platform::FromCodePage(folder.read("lennot142.txt")),
              QString("42-" + platform::GeneralDateText(clock.Now()) + "\r\n").repeated(3));
}

// 144 characters take the short path, whose last five, " 42" and the line end, are no
// number: nothing is sent or written and the failure goes to the caller.
TEST_F(ScannerRecordTest, AFullRecordWithItsLineEndTakesTheShortPathAndFails) {
    OpenStation();
    try {
        capture::datareceived_proc_New(host, kRecord142 + "\r\n");
        ADD_FAILURE() << "no failure";
    } catch (const platform::Error& failure) {
        EXPECT_EQ(failure.number(), platform::errnum::TypeMismatch);
    }
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(" | ").toStdString();
    EXPECT_EQ(host.sendText, "");
    EXPECT_FALSE(QFile::exists(folder.file("lennot142.txt")));
    EXPECT_TRUE(DbRows(folder).empty());
}

TEST_F(ScannerRecordTest, OtherLengthsWithoutACodeFailBeforeAnything) {
    for (const QString record : {"", "abcde", "1234567890abcde"}) {
        EXPECT_THROW(capture::datareceived_proc_New(host, record), platform::Error)
            << record.toStdString();
    }
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(ScannerRecordTest, OtherLengthsFailAfterTheReplyWhenTheErrorFileCannotBeWritten) {
    // A folder with the log's name makes writing the log fail. The reply has gone out by then,
    // because logging comes last, so the caller gets an error for a record that was answered.
    ASSERT_TRUE(QDir(folder.path()).mkdir("lennot142.txt"));
    EXPECT_THROW(capture::datareceived_proc_New(host, "00042"), platform::Error);
    EXPECT_EQ(host.sent, QStringList({"+42+01"}));
}

}  // namespace
