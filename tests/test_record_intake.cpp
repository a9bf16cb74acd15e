#include <gtest/gtest.h>

#include <QCheckBox>
#include <QStringList>

#include "capture/record_intake.h"
#include "capture/record_text.h"
#include "platform/codepage.h"
#include "platform/date_text.h"
#include "platform/socket.h"
#include "support/fake_clock.h"
#include "support/fake_main_window_host.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/recording_key_typer.h"
#include "support/station_database.h"
#include "support/wait_until.h"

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

// The intake on a host without a window, socket or database: the order of its steps and
// which failures stop what.
class IntakeSteps : public ::testing::Test {
  protected:
    QStringList Take(const QString& strData) {
        host.calls.clear();
        capture::TakeArrival(host, strData);
        return host.calls;
    }
    QString errorFile() const {
        return platform::FromCodePage(folder.read(QString::fromLatin1("lennot142.txt")));
    }

    ProgramFolder folder;
    FakeClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))};
    FakeMainWindowHost host;
};

TEST_F(IntakeSteps, StoringPathSplitsFirstThenCapturesRawAndCleanThenShowsThenStores) {
    host.xsplit = ",";
    const QStringList expected{"SetXfields A1|B2|C3", "CreateTxtFilenew A1, B2,C3\r\n",
                               "CreateTxtFilenew A1,B2,C3", "DisplayText A1, B2,C3\r\n",
                               "SaveDataDB A1,B2,C3 [A1|B2|C3]"};
    // However many steps fail, each is skipped and the next one runs.
    for (const QStringList& failing :
         {QStringList{}, QStringList{"CreateTxtFilenew"}, QStringList{"DisplayText"},
          QStringList{"CreateTxtFilenew", "DisplayText", "SaveDataDB"}}) {
        host.failing = failing;
        EXPECT_EQ(Take("A1, B2,C3\r\n"), expected) << failing.join(' ').toStdString();
    }
    // A blank record leaves no fields for the insert, not those of the record before.
    EXPECT_EQ(Take(" \r\n"),
              QStringList({"SetXfields ", "CreateTxtFilenew  \r\n", "CreateTxtFilenew ",
                           "DisplayText  \r\n", "SaveDataDB  []"}));
    EXPECT_TRUE(host.xfields.isEmpty());
    EXPECT_EQ(errorFile(), "");
}

TEST_F(IntakeSteps, TypingPathTypesTheRecordAsItIsThenEnterAndKeepsTheFields) {
    host.xfields = QStringList{"kept"};
    host.directIntoExcel = true;
    EXPECT_EQ(Take("a+b(1) \r\n"),
              QStringList({"Sendkeys a{+}b{(}1{)} \r\n wait", "Sendkeys {enter} wait"}));
    EXPECT_EQ(host.xfields, QStringList{"kept"});
}

TEST_F(IntakeSteps, RecordThatCannotBeTypedGoesToTheErrorFileAndEnterIsStillTyped) {
    host.directIntoExcel = true;
    host.failing = QStringList{"Sendkeys"};
    EXPECT_EQ(Take("R 42"),
              QStringList({"Sendkeys R 42 wait", "CreateTxtFile Not typed (Sendkeys failed): R 42",
                           "Sendkeys {enter} wait"}));
    EXPECT_EQ(errorFile(), "Not typed (Sendkeys failed): R 42-" +
                               platform::GeneralDateText(clock.Now()) + "\r\n");
    // An error file that cannot be written loses the record, and Enter is still typed.
    host.failing << "CreateTxtFile";
    EXPECT_EQ(Take("R 43").last(), "Sendkeys {enter} wait");
    // So does a failure of any other kind.
    host.failing.clear();
    host.outOfMemory = QStringList{"Sendkeys"};
    EXPECT_EQ(Take("R 44"), QStringList({"Sendkeys R 44 wait", "Sendkeys {enter} wait"}));
}

class RecordIntake : public MainWindowTest {
  protected:
    void Start(const QString& separator = ",", const QString& fieldCount = "3") {
        SetUpStation(separator, fieldCount);
        Load();
        ConnectToDevice();
    }
    void TickDirectIntoExcel(bool ticked) { control<QCheckBox>("Check2")->setChecked(ticked); }
    // Sends a record that the typing path takes and waits until both keys calls are made.
    void ArriveTyped(const QByteArray& record) {
        const size_t before = typer.calls.size();
        device.Send(record);
        ASSERT_TRUE(WaitUntil([&] { return typer.calls.size() >= before + 2; }));
    }

    RecordingKeyTyper typer;
};

TEST_F(RecordIntake, WorkedExampleEndToEnd) {
    Start();
    Arrive("A1, B2,C3\r\n");

    EXPECT_EQ(window->Xfields(), QStringList({"A1", "B2", "C3"}));
    EXPECT_EQ(captureFile(), "A1, B2,C3\r\n" + dated() + "A1,B2,C3" + dated());
    EXPECT_EQ(pane(), "A1, B2,C3\r\n\r\n");
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& row = rows[0];
    EXPECT_EQ(row["TextString"].toString(), "A1,B2,C3");
    EXPECT_EQ(row["pcname"].toString(), platform::Winsock::LocalHostName());
    EXPECT_EQ(row["pcip"].toString(), platform::Winsock::LocalIP());
    EXPECT_EQ(row["h1"].toString(), "A1");
    EXPECT_EQ(row["h2"].toString(), "B2");
    EXPECT_EQ(row["h3"].toString(), "C3");
    for (int h = 4; h <= 9; ++h) {
        EXPECT_EQ(row[QString("h%1").arg(h)].toString(), "") << h;
    }
    EXPECT_TRUE(typer.calls.empty());
}

TEST_F(RecordIntake, OddBytesNeverStopTheStation) {
    Start(",", "2");
    Arrive(QByteArray("N\0L,\xE9\x81\x7F", 7));
    Arrive(" \r\n \r\n");
    Arrive("last,one");

    const QString odd = platform::FromCodePage(QByteArray("N\0L,\xE9\x81\x7F", 7));
    EXPECT_EQ(captureFile(), odd + dated() + odd.mid(0, 1) + odd.mid(2) + dated() + " \r\n \r\n" +
                                 dated() + dated() + "last,one" + dated() + "last,one" + dated());
    // The blank record has no fields, so with two fields to a row it stores none.
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["h1"].toString(), "NL");
    EXPECT_EQ(rows[0]["h2"].toString(), odd.mid(4));
    EXPECT_EQ(rows[1]["TextString"].toString(), "last,one");
    EXPECT_EQ(window->Xfields(), QStringList({"last", "one"}));
}

TEST_F(RecordIntake, ArrivalOfMoreThan800BytesIsTwoRecordsInOrder) {
    Start("", "0");
    const QByteArray first(800, 'a');
    const QByteArray rest(150, 'b');
    device.Send(first + rest);
    ASSERT_TRUE(WaitUntil([&] { return DbRows(folder).size() == 2; }));
    EXPECT_EQ(captureFile(), QString(first) + dated() + QString(first) + dated() + QString(rest) +
                                 dated() + QString(rest) + dated());
}

TEST_F(RecordIntake, TypingPathTypesEveryCharacterAsItselfThenEnter) {
    Start();
    Arrive("s1,s2,s3");
    TickDirectIntoExcel(true);
    ArriveTyped("a+b(1) ^%~{}[]\r\n");

    ASSERT_EQ(typer.calls.size(), 2u);
    EXPECT_EQ(typer.calls[0].keys, "a{+}b{(}1{)} {^}{%}{~}{{}{}}{[}{]}\r\n");
    EXPECT_TRUE(typer.calls[0].wait);
    EXPECT_EQ(typer.calls[1].keys, "{enter}");
    EXPECT_TRUE(typer.calls[1].wait);
    // Nothing of the typed record is stored.
    EXPECT_EQ(captureFile(), "s1,s2,s3" + dated() + "s1,s2,s3" + dated());
    EXPECT_EQ(pane(), "s1,s2,s3\r\n");
    EXPECT_EQ(DbRows(folder).size(), 1u);
    EXPECT_EQ(window->Xfields(), QStringList({"s1", "s2", "s3"}));
    EXPECT_EQ(errorFile(), "");

    TickDirectIntoExcel(false);
    Arrive("t1,t2,t3");
    EXPECT_EQ(DbRows(folder).size(), 2u);
    EXPECT_EQ(typer.calls.size(), 2u);
}

TEST_F(RecordIntake, RecordThatCannotBeTypedGoesToTheErrorFile) {
    Start();
    TickDirectIntoExcel(true);
    typer.failure = "No window has the keyboard focus";
    ArriveTyped("R 42\r\n");

    ASSERT_EQ(typer.calls.size(), 2u);
    EXPECT_EQ(typer.calls[1].keys, "{enter}");
    EXPECT_EQ(errorFile(), "Not typed (No window has the keyboard focus): R 42\r\n" + dated());
    EXPECT_EQ(captureFile(), "");
    EXPECT_EQ(pane(), "");
    EXPECT_TRUE(DbRows(folder).empty());
}

TEST_F(RecordIntake, FailureOfAnyKindWhileTypingLeavesTheStationTakingRecords) {
    Start();
    TickDirectIntoExcel(true);
    typer.outOfMemory = true;
    device.Send("typed");
    ASSERT_TRUE(WaitUntil([&] { return !typer.calls.empty(); }));
    typer.outOfMemory = false;
    TickDirectIntoExcel(false);
    Arrive("s1,s2,s3");
    EXPECT_EQ(DbRows(folder).size(), 1u);
}

TEST_F(RecordIntake, FloodIsTakenWholeInOrderBeforeTheClose) {
    Start(",", "0");
    QByteArray sent;
    constexpr int kRecords = 20000;
    for (int i = 0; i < kRecords; ++i) {
        // 60 bytes with blanks in them, so that a raw capture line differs from its cleaned
        // one.
        sent += QString("%1 RECORD ").arg(i, 6, 10, QChar('0')).toLatin1() + QByteArray(44, 'x') +
                ";\r\n";
    }
    device.Send(sent);
    device.Close();
    ASSERT_TRUE(WaitUntil([&] { return pane().endsWith("Disconnected from Server\r\n"); }, 600000));

    // Capture lines alternate raw and cleaned; the raw ones together are the bytes sent.
    const QStringList lines = captureFile().split(dated());
    ASSERT_EQ(lines.size() % 2, 1);
    QString raw;
    qsizetype arrivals = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        EXPECT_EQ(lines[i + 1], capture::CleanRecord(lines[i]));
        EXPECT_LE(platform::ToCodePage(lines[i]).size(), 800);
        raw += lines[i];
        ++arrivals;
    }
    EXPECT_TRUE(raw.toLatin1() == sent) << "the raw capture lines differ from the bytes sent";
    EXPECT_EQ(pane().count("Disconnected from Server"), 1);
    EXPECT_EQ(DbRows(folder).size(), static_cast<size_t>(arrivals));
}

}  // namespace
