/*
 * Follows ExportToExcel from the query to the filled sheet. The length of the query text chooses
 * the source: seven characters or more run on the shared DbConn with their bound values, fewer
 * read the whole table over a connection the export opens itself. Only when the records are open
 * does a spreadsheet application start; it gets a header row and then the records, by copying or
 * as an array depending on its version. Failures end in one message box. The fake dialogs record
 * those boxes and the recording spreadsheet keeps the calls and cells of each application.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include "platform/date_text.h"
#include "platform/dialogs.h"
#include "services/app_state.h"
#include "services/excel_export.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/fake_dialogs.h"
#include "support/program_folder.h"
#include "support/recording_spreadsheet.h"
#include "support/station_database.h"

namespace {

// A query of exactly 7 characters, which therefore runs on DbConn with its bound value.
const platform::Statement kSevenCharacterQuery{QStringLiteral("SELECT?"), {42}};

// The numbers 1 to the bound count, one record each.
platform::Statement CountingQuery(int count) {
    // The first record is there before the condition is tested: a count of 3 gives 1, 2, 3, and a
    // count of 0 would still give one record. Pass at least 1.
    return {QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                           "WHERE x < ?) SELECT x FROM n"),
            {count}};
}

// The message expected when the array way meets a result without records.
const QString kNoRecords = QStringLiteral(
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
    "requires a current record.");

// Gives each test a database in its own folder, with DbConn open on it. Tests of a missing or
// closed connection undo that part themselves.
class ExcelExport : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateStationDatabaseIn(folder);
        modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    }

    // The query is taken by reference because the export may rewrite it, and tests look at it
    // afterwards. A null dbPath stands for the program folder, which is enough for queries that
    // run on DbConn but is not a database file.
    void Export(platform::Statement& query, const QString& mode = QStringLiteral("add"),
                const QString& dbPath = QString()) {
        modStrings::ExportToExcel(dbPath.isNull() ? modStrings::AppPath : dbPath,
                                  QStringLiteral("db"), query, mode);
    }

    // Returns the prompts of all boxes since the list was last cleared, so counts add up over
    // several exports in one test. It also checks that each box has just an OK button and no
    // title.
    QStringList Messages() const {
        QStringList prompts;
        for (const auto& box : dialogs.boxes) {
            EXPECT_EQ(box.buttons, platform::msgbox::OKOnly);
            EXPECT_EQ(box.title, QString());
            prompts << box.prompt;
        }
        return prompts;
    }

    // The one application started; an empty record when none was, so that a test fails
    // rather than crashes.
    const RecordingSpreadsheet::Application& OnlyApplication() const {
        // Static, so that the reference returned stays valid. The count is checked with EXPECT
        // because a fatal assertion cannot be used in a function that returns a value.
        static const RecordingSpreadsheet::Application none;
        EXPECT_EQ(sheets.applications.size(), 1u);
        return sheets.applications.empty() ? none : sheets.applications.front();
    }

    ProgramFolder folder;
    FakeDialogs dialogs;
    RecordingSpreadsheet sheets;
};

TEST_F(ExcelExport, SevenCharactersRunOnDbConnWithBoundValuesAndShowTheWorkbook) {
    platform::Statement query = kSevenCharacterQuery;
    Export(query);

    EXPECT_TRUE(Messages().isEmpty());
    const auto& app = OnlyApplication();
    // The order matters: the application is made visible and handed to the user before the records
    // are copied in. A failure while filling therefore leaves a visible workbook with its header
    // row. Release comes last, once the columns and rows are fitted.
    EXPECT_EQ(app.calls, (QStringList{"AddWorkbook", "SelectWorksheet Sheet1", "Visible true",
                                      "UserControl true", "CopyFromRecordset 2,1", "AutoFitColumns",
                                      "AutoFitRows", "Release"}));
    // The column has no alias, so SQLite names it after its expression, the bare "?". Row 1 holds
    // the names and the records start in row 2.
    EXPECT_EQ(app.cell(1, 1), QVariant(QStringLiteral("?")));
    EXPECT_EQ(app.cell(2, 1).toInt(), 42);
    EXPECT_EQ(query.sql, kSevenCharacterQuery.sql);
    EXPECT_TRUE(app.destroyed);
}

TEST_F(ExcelExport, SixCharactersOrFewerReadTheWholeTableOnTheExportsOwnConnection) {
    InsertDbRow(folder, {{"TextString", "first"}});
    InsertDbRow(folder, {{"TextString", "second"}});
    // DbConn is not used on this way: even a closed one does not matter.
    modStrings::OpenConnection(QString());
    // Six characters and none at all take the same way. Both must read the table in full, whatever
    // the text says.
    for (const QString& text : {QStringLiteral("SELECT"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        platform::Statement query{text, {}};
        // Here the path matters, since the export opens its own connection on it.
        Export(query, QStringLiteral("add"), modStrings::StationFile(modStrings::kDatabaseFile));

        EXPECT_TRUE(Messages().isEmpty());
        // The caller's statement is replaced by the one that was run, and its bound values are
        // cleared.
        EXPECT_EQ(query.sql, QStringLiteral("Select * From \"db\""));
        EXPECT_TRUE(query.values.isEmpty());
        ASSERT_FALSE(sheets.applications.empty());
        // Each pass starts another application, so the newest is the last in the list.
        const auto& app = sheets.applications.back();
        EXPECT_EQ(app.cell(1, 1), QVariant(QStringLiteral("id")));
        EXPECT_EQ(app.cell(1, 2), QVariant(QStringLiteral("TextString")));
        EXPECT_EQ(app.cell(2, 2), QVariant(QStringLiteral("first")));
        EXPECT_EQ(app.cell(3, 2), QVariant(QStringLiteral("second")));
        EXPECT_EQ(app.rowCount(), 3);
    }
}

TEST_F(ExcelExport, OwnConnectionOnTheProgramFolderFailsBeforeAnySpreadsheetAndKeepsTheQuery) {
    // Six characters choose the export's own connection, and opening that on a folder fails. The
    // statement is rewritten only after the connection is open, so text and values stay as they
    // were.
    platform::Statement query{QStringLiteral("SELECT"), {7}};
    Export(query);  // the program folder, as the report windows pass it, is no database

    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(sheets.applications.empty());
    EXPECT_EQ(query.sql, QStringLiteral("SELECT"));
    EXPECT_EQ(query.values, QVariantList{7});
}

TEST_F(ExcelExport, OnlyLowerCaseTempAsksForARecordSetWithoutConnection) {
    platform::Statement query = kSevenCharacterQuery;
    Export(query, QStringLiteral("temp"));
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("A record set cannot be opened without a connection")});
    EXPECT_TRUE(sheets.applications.empty());

    // The comparison takes case into account: these two spellings export like any other mode.
    for (const QString& mode : {QStringLiteral("Temp"), QStringLiteral("TEMP")}) {
        Export(query, mode);
        ASSERT_FALSE(sheets.applications.empty());
        EXPECT_EQ(sheets.applications.back().cell(2, 1).toInt(), 42) << mode.toStdString();
    }
    // Still the one message from "temp", since the list was not cleared; the two applications come
    // from the two passes above.
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(sheets.applications.size(), 2u);
}

TEST_F(ExcelExport, DbConnNotOpenShowsTheFailureAndStartsNoSpreadsheet) {
    for (const bool never : {true, false}) {
        SCOPED_TRACE(never ? "no connection yet" : "a connection that is not open");
        // The loop shares one fixture, so the box of the first pass has to go before the second is
        // counted.
        dialogs.boxes.clear();
        if (never) {
            // The two states differ: here there is no connection object at all, below there is one
            // that is not open. Both must end in a message.
            modStrings::DbConn.reset();
        } else {
            modStrings::OpenConnection(QString());
        }
        platform::Statement query = kSevenCharacterQuery;
        Export(query);
        EXPECT_EQ(Messages().size(), 1);
        // value(0) gives an empty string for an empty list, so a missing message fails the check
        // and does not crash.
        EXPECT_FALSE(Messages().value(0).isEmpty());
        EXPECT_TRUE(sheets.applications.empty());
    }
}

TEST_F(ExcelExport, RefusedQueryShowsTheDatabasesDescriptionAndStartsNoSpreadsheet) {
    platform::Statement query{QStringLiteral("SELECT nothing FROM nowhere"), {}};
    Export(query);
    ASSERT_EQ(Messages().size(), 1);
    // Only the table's name is looked for, as the rest of the wording belongs to the database.
    EXPECT_TRUE(Messages()[0].contains(QLatin1String("nowhere"))) << Messages()[0].toStdString();
    EXPECT_TRUE(sheets.applications.empty());
}

TEST_F(ExcelExport, BoundValuesOfTheStatementSelectTheRecords) {
    InsertDbRow(folder, {{"TextString", "abc"}});
    InsertDbRow(folder, {{"TextString", "xyz"}});
    InsertDbRow(folder, {{"TextString", "cba"}});
    // "%b%" matches "abc" and "cba" but not "xyz". The descending id puts "cba", inserted last,
    // into row 2 and "abc" into row 3, which makes three rows with the header.
    platform::Statement query{
        QStringLiteral("SELECT TextString FROM db WHERE TextString LIKE ? ORDER BY id DESC"),
        {QStringLiteral("%b%")}};
    Export(query);

    const auto& app = OnlyApplication();
    EXPECT_EQ(app.cell(2, 1), QVariant(QStringLiteral("cba")));
    EXPECT_EQ(app.cell(3, 1), QVariant(QStringLiteral("abc")));
    EXPECT_EQ(app.rowCount(), 3);
}

// An empty way means that the export is expected to fail once the header row is written.
struct VersionCase {
    const char* version;
    const char* way;  // the step that fills the records, or nothing on a failure
};

// ExcelExport is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ExcelExportVersion : public ExcelExport, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ExcelExportVersion, PartBeforeThePointReadAsANumberChoosesTheWay) {
    // Set before the export, because the version belongs to the application that the export
    // starts.
    sheets.version = QString::fromLatin1(GetParam().version);
    platform::Statement query = CountingQuery(3);
    Export(query);

    const auto& app = OnlyApplication();
    EXPECT_EQ(app.cell(1, 1), QVariant(QStringLiteral("x")));
    const QString way = QString::fromLatin1(GetParam().way);
    // Without a point there is no part before it to read. By then the application is visible and
    // the header row written, so both remain after the message.
    if (way.isEmpty()) {
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Invalid procedure call or argument")});
        EXPECT_EQ(app.rowCount(), 1);
        EXPECT_TRUE(app.visible);
        return;
    }
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(app.calls.contains(way)) << app.calls.join(", ").toStdString();
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(app.cell(r + 1, 1).toInt(), r);
    }
}

// Below 9 the records go in as one array, from 9 on they are copied. "x" reads as 0 and so takes
// the array way. "10.0" shows that numbers are compared: as text, "10" would sort before "9".
// "SetBlock 2,1 3x1" is a block of 3 rows and 1 column starting at row 2, column 1.
INSTANTIATE_TEST_SUITE_P(Versions, ExcelExportVersion,
                         ::testing::Values(VersionCase{"8.0", "SetBlock 2,1 3x1"},
                                           VersionCase{"7.0", "SetBlock 2,1 3x1"},
                                           VersionCase{"x.0", "SetBlock 2,1 3x1"},
                                           VersionCase{"9.0", "CopyFromRecordset 2,1"},
                                           VersionCase{"10.0", "CopyFromRecordset 2,1"},
                                           VersionCase{"16.0", "CopyFromRecordset 2,1"},
                                           VersionCase{"16", ""}));

// Copying an empty record set is no failure: the user gets a workbook with just the column names.
// The array way treats the same result differently.
TEST_F(ExcelExport, EmptyResultLeavesTheHeaderRowOnTheCopyWayWithoutMessage) {
    platform::Statement query{QStringLiteral("SELECT id, TextString FROM db"), {}};
    Export(query);
    EXPECT_TRUE(Messages().isEmpty());
    const auto& app = OnlyApplication();
    EXPECT_EQ(app.cell(1, 2), QVariant(QStringLiteral("TextString")));
    EXPECT_EQ(app.rowCount(), 1);
}

// The array way needs a current record, which an empty result lacks. The export stops there: the
// workbook stays visible with its header and Release is not called, but the application object is
// still destroyed.
TEST_F(ExcelExport, EmptyResultOnTheArrayWayFailsAfterTheHeaderRow) {
    sheets.version = QStringLiteral("8.0");
    platform::Statement query{QStringLiteral("SELECT id, TextString FROM db"), {}};
    Export(query);
    EXPECT_EQ(Messages(), QStringList{kNoRecords});
    const auto& app = OnlyApplication();
    EXPECT_EQ(app.cell(1, 1), QVariant(QStringLiteral("id")));
    EXPECT_EQ(app.rowCount(), 1);
    EXPECT_TRUE(app.visible);
    EXPECT_FALSE(app.calls.contains(QStringLiteral("Release")));
    EXPECT_TRUE(app.destroyed);
}

TEST_F(ExcelExport, ArrayWayTakes32767RecordsAndOverflowsAt32768BeforeWritingAny) {
    sheets.version = QStringLiteral("8.0");
    // 32767 is the largest signed 16-bit number and the last count that passes. With the header
    // that makes 32768 rows, so record 32767 sits in row 32768.
    platform::Statement most = CountingQuery(32767);
    Export(most);
    EXPECT_TRUE(Messages().isEmpty());
    ASSERT_EQ(sheets.applications.size(), 1u);
    EXPECT_EQ(sheets.applications.back().rowCount(), 32768);
    EXPECT_EQ(sheets.applications.back().cell(32768, 1).toInt(), 32767);

    platform::Statement tooMany = CountingQuery(32768);
    Export(tooMany);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Overflow")});
    // The second application holds its header row alone: the overflow comes before any record is
    // written.
    EXPECT_EQ(sheets.applications.back().rowCount(), 1);
}

TEST_F(ExcelExport, ArrayWayShowsDatesAsGeneralDateTextAndBytesAsArrayField) {
    sheets.version = QStringLiteral("8.0");
    InsertDbRow(folder, {{"TextString", "2026-12-26"},
                         {"xdate", QDate(2026, 12, 26)},
                         {"xtime", QTime(13, 45, 30)},
                         {"Height", 1.5}});
    // Takes one column of each kind that the array way handles: a date, a time, bytes, text, a
    // number and, with dtplc left out of the insert, an empty value.
    platform::Statement query{
        QStringLiteral("SELECT xdate, xtime, x'00ff' AS raw, TextString, Height, dtplc FROM db"),
        {}};
    Export(query);

    EXPECT_TRUE(Messages().isEmpty());
    const auto& app = OnlyApplication();
    // A date without a time is formatted as midnight of that day; a time alone gets the long time
    // form.
    EXPECT_EQ(app.cell(2, 1),
              QVariant(platform::GeneralDateText(QDateTime(QDate(2026, 12, 26), QTime(0, 0)))));
    EXPECT_EQ(app.cell(2, 2), QVariant(platform::LongTimeText(QTime(13, 45, 30))));
    EXPECT_EQ(app.cell(2, 3), QVariant(QStringLiteral("Array Field")));
    // A text that reads as a date comes back unchanged; numbers and empty values stay.
    EXPECT_EQ(app.cell(2, 4), QVariant(QStringLiteral("2026-12-26")));
    EXPECT_EQ(app.cell(2, 5).toDouble(), 1.5);
    EXPECT_FALSE(app.cell(2, 6).isValid());
}

// The sheet is selected before the application is made visible, so this failure leaves nothing on
// screen and not even a header cell. The hidden application must still be destroyed.
TEST_F(ExcelExport, NoSheet1ShowsTheFailureAndNeverShowsTheApplication) {
    sheets.withoutSheet1 = true;
    platform::Statement query = kSevenCharacterQuery;
    Export(query);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Subscript out of range")});
    const auto& app = OnlyApplication();
    EXPECT_FALSE(app.visible);
    EXPECT_TRUE(app.cells.empty());
    EXPECT_TRUE(app.destroyed);
}

TEST_F(ExcelExport, WorkbookThatCannotBeAddedOrShownIsReportedOnce) {
    sheets.failAddWorkbook = true;
    platform::Statement query = kSevenCharacterQuery;
    Export(query);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("The workbook could not be added")});

    dialogs.boxes.clear();
    sheets.failAddWorkbook = false;
    // This failure comes at the very last step, when the workbook is already filled. It is
    // reported like the others.
    sheets.releaseFailure = QStringLiteral("No spreadsheet application could show the workbook");
    // The same statement can be used again because an export over DbConn leaves it unchanged.
    Export(query);
    EXPECT_EQ(Messages(), QStringList{*sheets.releaseFailure});
    ASSERT_EQ(sheets.applications.size(), 2u);
    // Release is tried once and not repeated after its failure.
    EXPECT_EQ(sheets.applications.back().calls.count(QStringLiteral("Release")), 1);
}

TEST(TransposeArray, SwapsTheIndexesAndKeepsEveryValueWithItsType) {
    // Sides of different length, so that a result with its bounds left unswapped cannot pass. The
    // first index is the field and the second the record.
    platform::VariantArray2D source(2, 3);
    for (int f = 0; f < 2; ++f) {
        for (int r = 0; r < 3; ++r) {
            // Field 0 holds the integers 0 to 2 and field 1 the texts "t0" to "t2". The value at
            // (1, 2), "t2", must come out at (2, 1).
            source.at(f, r) = f == 0 ? QVariant(r) : QVariant(QStringLiteral("t%1").arg(r));
        }
    }
    const platform::VariantArray2D result = modStrings::TransposeArray(source);
    ASSERT_EQ(result.count1(), 3);
    ASSERT_EQ(result.count2(), 2);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(result.at(r, 0), QVariant(r));
        EXPECT_EQ(result.at(r, 1), QVariant(QStringLiteral("t%1").arg(r)));
    }
}

}  // namespace
