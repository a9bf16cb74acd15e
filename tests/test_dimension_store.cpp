/*
 * Checks how a measured item is stored and how its gate is found. SaveData adds a row to the
 * station database over the shared connection and reports the outcome through a "Y" or "N" flag,
 * not through a message box. GateOf looks a barcode up in the [BARCODE] section of INFO.INI and
 * needs no database. Tests work in a program folder of their own and read rows back from there
 * with DbRows.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include "capture/dimension_store.h"
#include "services/app_state.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/program_folder.h"
#include "support/qt_printers.h"
#include "support/station_database.h"

namespace {

// Opening the station is a separate call and not part of the set-up, so that a test can save
// without a connection. The clock stands still, which lets the stored date and time be compared
// exactly.
class DimensionStoreTest : public ::testing::Test {
  protected:
    void OpenStation() {
        CreateStationDatabaseIn(folder);
        modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    }
    // SaveData writes its outcome into xsave. The member keeps its value between calls, so a later
    // failure has to overwrite an earlier "Y".
    void Save(const QString& barcode = "A12B34C56D789", const QString& gate = "07") {
        capture::SaveData(120.5, 80, 200.25, -5.75, "42", barcode, gate, xsave);
    }

    ProgramFolder folder;
    FakeDialogs dialogs;
    FakeClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))};
    QString xsave;
};

TEST_F(DimensionStoreTest, StoresOneRowWithTheOperatorTodayAndTheTimeOfSaving) {
    OpenStation();
    Save();
    EXPECT_EQ(xsave, "Y");
    const auto rows = DbRows(folder);
    // A fatal check, since rows[0] must not be read from an empty list.
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& row = rows[0];
    EXPECT_EQ(row["Height"].toDouble(), 120.5);
    EXPECT_EQ(row["Width"].toDouble(), 80);
    EXPECT_EQ(row["Length"].toDouble(), 200.25);
    EXPECT_EQ(row["Weight"].toDouble(), -5.75);
    EXPECT_EQ(row["plccode"].toString(), "42");
    EXPECT_EQ(row["barcode"].toString(), "A12B34C56D789");
    EXPECT_EQ(row["xuser"].toString(), "Vormel");
    EXPECT_EQ(row["dtplc"].toDate(), QDate(2026, 3, 14));
    EXPECT_EQ(row["timeplc"].toTime(), QTime(9, 26, 53));
    EXPECT_EQ(row["gate"].toString(), "07");
    // Columns the store leaves out take the table's defaults.
    EXPECT_EQ(row["TextString"].toString(), "");
}

// Blanks at either end are part of the value: neither the barcode nor the gate is trimmed on the
// way in.
TEST_F(DimensionStoreTest, ValuesAreStoredUnchanged) {
    OpenStation();
    Save("  A1 ", " 7");
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["barcode"].toString(), "  A1 ");
    EXPECT_EQ(rows[0]["gate"].toString(), " 7");
}

// Equal values are not treated as a duplicate, so an item saved twice counts twice.
TEST_F(DimensionStoreTest, TwoCallsWithTheSameValuesAddTwoRows) {
    OpenStation();
    Save();
    Save();
    EXPECT_EQ(DbRows(folder).size(), 2u);
}

TEST_F(DimensionStoreTest, WithoutAConnectionNothingIsStoredOrShown) {
    // The database exists but is not opened, so the missing connection is the only reason for the
    // "N". DbRows needs just the folder and can still look.
    CreateStationDatabaseIn(folder);
    Save();
    EXPECT_EQ(xsave, "N");
    EXPECT_TRUE(DbRows(folder).empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DimensionStoreTest, AFailedCallAfterAStoredOneSetsTheFlagBack) {
    OpenStation();
    Save();
    // Makes sure the flag stood at "Y", so that the "N" below can only come from the second call.
    ASSERT_EQ(xsave, "Y");
    // The table refuses a barcode longer than its column.
    Save(QString(256, 'B'));
    EXPECT_EQ(xsave, "N");
    EXPECT_EQ(DbRows(folder).size(), 1u);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// One table and one lookup. An empty gateTable would mean an empty file, which is why nullptr
// stands for no file.
struct GateCase {
    const char* name;
    const char* gateTable;  // nullptr: no INFO.INI
    const char* barcode;
    const char* gate;
};

class GateTableTest : public ::testing::TestWithParam<GateCase> {
  protected:
    ProgramFolder folder;
};

TEST_P(GateTableTest, LooksTheBarcodeUp) {
    const GateCase& c = GetParam();
    if (c.gateTable) {
        folder.write("INFO.INI", c.gateTable);
    }
    EXPECT_EQ(capture::GateOf(c.barcode), c.gate);
}

// A missing entry, an entry without a value, a key in another section and a missing file give the
// same empty gate, so a caller cannot tell them apart. An empty barcode finds nothing either, even
// with a line "=09" in the section.
INSTANTIATE_TEST_SUITE_P(
    Entries, GateTableTest,
    ::testing::Values(
        GateCase{"Found", "[BARCODE]\r\nA12B34C56D789=07\r\n", "A12B34C56D789", "07"},
        GateCase{"KeyWithoutRegardToCase", "[barcode]\r\na12b34=3\r\n", "A12B34", "3"},
        GateCase{"NoEntry", "[BARCODE]\r\nA1=07\r\n", "A2", ""},
        GateCase{"EmptyValue", "[BARCODE]\r\nA1=\r\n", "A1", ""},
        GateCase{"OtherSectionIgnored", "[OTHER]\r\nA1=07\r\n[BARCODE]\r\nB1=08\r\n", "A1", ""},
        GateCase{"NoFile", nullptr, "A1", ""},
        GateCase{"EmptyBarcode", "[BARCODE]\r\n=09\r\n", "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Uses the parameterised fixture without a parameter, so GetParam must not be called here. The
// second lookup gives 11 only if GateOf keeps nothing from the first.
TEST_F(GateTableTest, AChangeToTheTableAppliesToTheNextLookup) {
    folder.write("INFO.INI", "[BARCODE]\r\nA1=07\r\n");
    ASSERT_EQ(capture::GateOf("A1"), "07");
    folder.write("INFO.INI", "[BARCODE]\r\nA1=11\r\n");
    EXPECT_EQ(capture::GateOf("A1"), "11");
}

}  // namespace
