#include <gtest/gtest.h>

#include <QStringList>

#include "capture/main_window_host.h"
#include "capture/record_insert_statement.h"
#include "services/app_state.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/main_window_fixture.h"
#include "support/station_database.h"

namespace {

// The nine field values of the insert, or nothing when no row is stored.
std::optional<QStringList> FieldColumns(const QStringList& fields, qint16 fieldCount) {
    const auto statement = capture::RecordInsertStatement("rec", fields, fieldCount, "pc", "ip");
    if (!statement) {
        return std::nullopt;
    }
    QStringList columns;
    for (qsizetype i = 3; i < statement->values.size(); ++i) {
        columns << statement->values.at(i).toString();
    }
    return columns;
}

QStringList Fields(int count) {
    QStringList fields;
    for (int i = 1; i <= count; ++i) {
        fields << QString("f%1").arg(i);
    }
    return fields;
}

struct ColumnsCase {
    int fieldCount;
    int fields;
    std::optional<QStringList> columns;
};

class FieldCountTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(FieldCountTest, FillsTheNineFieldColumnsOrStoresNothing) {
    EXPECT_EQ(FieldColumns(Fields(GetParam().fields), GetParam().fieldCount), GetParam().columns);
}

const QStringList kNineEmpty{"", "", "", "", "", "", "", "", ""};

INSTANTIATE_TEST_SUITE_P(
    Table, FieldCountTest,
    ::testing::Values(ColumnsCase{0, 0, kNineEmpty}, ColumnsCase{0, 5, kNineEmpty},
                      ColumnsCase{3, 3, QStringList{"f1", "f2", "f3", "", "", "", "", "", ""}},
                      ColumnsCase{3, 4, QStringList{"f1", "f2", "f3", "", "", "", "", "", ""}},
                      ColumnsCase{3, 2, std::nullopt}, ColumnsCase{1, 0, std::nullopt},
                      ColumnsCase{9, 12, Fields(9)}, ColumnsCase{9, 8, std::nullopt},
                      ColumnsCase{12, 9, Fields(9)}, ColumnsCase{12, 8, std::nullopt},
                      ColumnsCase{12, 10, std::nullopt}, ColumnsCase{10, 12, std::nullopt},
                      ColumnsCase{-1, 0, std::nullopt}, ColumnsCase{-1, 9, std::nullopt},
                      ColumnsCase{-32768, 9, std::nullopt}, ColumnsCase{32767, 9, Fields(9)}));

TEST(RecordInsertStatement, BindsEveryValueInColumnOrder) {
    const auto statement = capture::RecordInsertStatement("it's A1", {" A1 ", "\tB2 ", "C'3"}, 3,
                                                          "station-pc", "10.0.0.5");
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->sql.count(u'?'), 12);
    EXPECT_FALSE(statement->sql.contains("A1"));
    ASSERT_EQ(statement->values.size(), 12);
    // Apostrophes leave the text only; blanks (not tabs) leave the ends of the fields.
    EXPECT_EQ(statement->values.at(0).toString(), "its A1");
    EXPECT_EQ(statement->values.at(1).toString(), "station-pc");
    EXPECT_EQ(statement->values.at(2).toString(), "10.0.0.5");
    EXPECT_EQ(statement->values.at(3).toString(), "A1");
    EXPECT_EQ(statement->values.at(4).toString(), "\tB2");
    EXPECT_EQ(statement->values.at(5).toString(), "C'3");
    for (const QVariant& value : statement->values) {
        EXPECT_FALSE(value.toString().isNull()) << "an empty column is a text, not NULL";
    }
}

TEST(RecordInsertStatement, CutsTheTextTo254CharactersAfterRemovingApostrophes) {
    const QString longText = QString(300, u'x');
    EXPECT_EQ(capture::RecordInsertStatement(longText, {}, 0, "", "")->values.at(0).toString(),
              QString(254, u'x'));
    const QString quoted = QString(10, u'\'') + QString(254, u'y') + "z";
    EXPECT_EQ(capture::RecordInsertStatement(quoted, {}, 0, "", "")->values.at(0).toString(),
              QString(254, u'y'));
    const QString longField = QString(300, u'f');
    EXPECT_EQ(
        capture::RecordInsertStatement(longField, {longField}, 1, "", "")->values.at(3).toString(),
        longField);
}

class RecordInsert : public MainWindowTest {
  protected:
    // What a report window's search does to the shared connection.
    void ReopenDatabase() {
        modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    }
    // The fields as the intake sets them, through the window's host interface.
    void SetXfields(const QStringList& fields) {
        static_cast<capture::MainWindowHost&>(*window).SetXfields(fields);
    }
};

TEST_F(RecordInsert, StoresTheRecordWithItsFieldsAsTheyAre) {
    SetUpStation(",", "2");
    Load();
    SetXfields(QStringList{" it's ", QString(255, u'f'), "third"});
    window->SaveDataDB("x'" + QString(300, u'y'));
    // A field longer than its column makes the table refuse the row, without a word.
    SetXfields(QStringList{"a", QString(256, u'f')});
    window->SaveDataDB("refused");
    EXPECT_TRUE(dialogs.boxes.empty());
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["TextString"].toString(), "x" + QString(253, u'y'));
    EXPECT_EQ(rows[0]["h1"].toString(), "it's");
    EXPECT_EQ(rows[0]["h2"].toString(), QString(255, u'f'));
    EXPECT_EQ(rows[0]["h3"].toString(), "");
    EXPECT_TRUE(rows[0]["xdate"].toDate().isValid());
}

TEST_F(RecordInsert, RecordWithTooFewFieldsIsOnlyCapturedAndShown) {
    SetUpStation(",", "3");
    Load();
    ConnectToDevice();
    Arrive("A1,B2");
    EXPECT_TRUE(DbRows(folder).empty());
    EXPECT_EQ(captureFile(), "A1,B2" + dated() + "A1,B2" + dated());
    EXPECT_EQ(pane(), "A1,B2\r\n");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(RecordInsert, NoConnectionSinceStartStoresNothingUntilASearchOpensOne) {
    WriteIni({"datasplit=,"});  // no field count: the load step stops before the database
    CreateStationDatabaseIn(folder);
    Load();
    ASSERT_FALSE(modStrings::DbConn);
    SetXfields(QStringList{"a", "b"});
    window->SaveDataDB("a,b");
    EXPECT_TRUE(DbRows(folder).empty());

    ReopenDatabase();
    window->SaveDataDB("a,b");
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["h1"].toString(), "");  // the field count stayed 0
    EXPECT_EQ(dialogs.boxes.size(), 1u);      // the load step's box alone
}

TEST_F(RecordInsert, ClosedConnectionFailsSilentlyUntilADatabaseOpens) {
    WriteIni({"datasplit=,", "datacol=0"});
    Load();  // no database file
    ASSERT_TRUE(modStrings::DbConn);
    ASSERT_EQ(modStrings::DbConn->State(), platform::Connection::Closed);
    window->SaveDataDB("lost");
    EXPECT_EQ(dialogs.boxes.size(), 1u);

    CreateStationDatabaseIn(folder);
    ReopenDatabase();
    window->SaveDataDB("kept");
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["TextString"].toString(), "kept");
}

}  // namespace
