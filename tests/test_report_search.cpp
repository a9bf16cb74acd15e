/*
 * Runs reports::Search and reports::ReportSearch against a real station database in a program
 * folder made anew for each test. The tests check three results of a search: the rows it returns,
 * the statement it leaves in strSQL, and the connection it leaves in modStrings::DbConn. The
 * failure cases differ in how far the search gets: an unopened database leaves strSQL as it was,
 * while a refused or interrupted statement is already recorded there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include "platform/database.h"
#include "platform/error.h"
#include "reports/report_search.h"
#include "reports/report_statements.h"
#include "services/app_state.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/program_folder.h"
#include "support/qt_printers.h"
#include "support/station_database.h"

using ::testing::ElementsAre;

namespace {

const QDate kToday(2026, 12, 26);
const QDate kYesterday = kToday.addDays(-1);

class ReportSearchTest : public ::testing::Test {
  protected:
    void SetUp() override { CreateStationDatabaseIn(folder); }

    void Row(const QString& text, const QDate& date) {
        InsertDbRow(folder, {{QStringLiteral("TextString"), text},
                             {QStringLiteral("xdate"), date},
                             {QStringLiteral("xtime"), QTime(9, 0)}});
    }

    static QStringList Texts(const std::shared_ptr<platform::Recordset>& records) {
        QStringList texts;
        for (int r = 0; r < records->RecordCount(); ++r) {
            texts << records->Value(r, QStringLiteral("TextString")).toString();
        }
        return texts;
    }

    QString DatabaseFile() const {
        return folder.file(QString::fromLatin1(modStrings::kDatabaseFile));
    }

    ProgramFolder folder;
    platform::Statement strSQL;
};

TEST_F(ReportSearchTest, ReturnsTheRowsOfTextAndRangeNewestFirstOnAFreshSharedConnection) {
    Row(QStringLiteral("abc"), kToday);
    Row(QStringLiteral("xABCx"), kYesterday);
    Row(QStringLiteral("abd"), kToday);
    Row(QStringLiteral("abc old"), kToday.addDays(-2));
    Row(QStringLiteral("abc tomorrow"), kToday.addDays(1));
    modStrings::OpenConnection(DatabaseFile());
    // This copy keeps the old connection alive, so the new one cannot be allocated at the same
    // address and the inequality check below stays meaningful.
    const std::shared_ptr<platform::Connection> before = modStrings::DbConn;

    const auto records =
        reports::Search(QStringLiteral("*"), QStringLiteral("abc"), kYesterday, kToday, strSQL);
    // "xABCx" comes first although its date is earlier, because it was inserted after "abc":
    // newest means last stored. Its capitals also show that the match ignores case.
    EXPECT_THAT(Texts(records), ElementsAre("xABCx", "abc"));
    const platform::Statement expected =
        reports::SearchStatement(QStringLiteral("*"), QStringLiteral("abc"), kYesterday, kToday);
    EXPECT_EQ(strSQL.sql, expected.sql);
    EXPECT_EQ(strSQL.values, expected.values);
    ASSERT_NE(modStrings::DbConn, nullptr);
    EXPECT_NE(modStrings::DbConn, before);
    EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Open);
}

TEST_F(ReportSearchTest, ADatabaseThatCannotBeOpenedLeavesTheLastStatement) {
    // A recognisable statement is put in first, so that the check after the failure can tell "left
    // alone" from "cleared".
    strSQL = {QStringLiteral("select 1"), {}};
    ASSERT_TRUE(QFile::rename(DatabaseFile(), DatabaseFile() + QStringLiteral(".away")));
    EXPECT_THROW(reports::Search(QStringLiteral("*"), QString(), kToday, kToday, strSQL),
                 platform::Error);
    EXPECT_EQ(strSQL.sql, QStringLiteral("select 1"));
    ASSERT_NE(modStrings::DbConn, nullptr);
    EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Closed);
}

TEST_F(ReportSearchTest, ARefusedStatementIsKept) {
    OpenTestConnection(folder)->Execute({QStringLiteral("ALTER TABLE db RENAME TO gone"), {}});
    EXPECT_THROW(reports::Search(QStringLiteral("*"), QStringLiteral("a"), kToday, kToday, strSQL),
                 platform::Error);
    // The text "a" is bound as the first value with a percent sign on both sides.
    EXPECT_EQ(strSQL.values.value(0), QVariant(QStringLiteral("%a%")));
}

// A search whose text is no longer wanted is stopped, also before its rows are read; the
// station's statements on DbConn, which the search opened, go on all the same.
TEST_F(ReportSearchTest, AnInterruptedSearchFailsAndLeavesTheSharedConnectionWorking) {
    Row(QStringLiteral("abc"), kToday);
    // Constructing the search is enough to open DbConn and fill strSQL; the checks below rely on
    // both although Fetch fails.
    reports::ReportSearch search(QStringLiteral("*"), QString(), kToday, kToday, strSQL);
    search.Interrupt();
    EXPECT_THROW(search.Fetch(), platform::Error);

    modStrings::DbConn->Execute(
        {QStringLiteral("insert into db (TextString) values (?)"), {QStringLiteral("later")}});
    // One row from the start of the test plus the one just inserted through DbConn.
    EXPECT_EQ(DbRows(folder).size(), 2u);
    EXPECT_EQ(strSQL.values.value(0), QVariant(QStringLiteral("%%")));
}

}  // namespace
