/*
 * Checks that a record set of 100,000 complete rows keeps the process small. One SQL statement
 * fills a fresh station database, a query loads every row, and values from both ends are compared
 * before the peak is read, so a low figure cannot come from an empty result.
 */
#include <sys/resource.h>

#include <gtest/gtest.h>
#include <QDate>

#include "support/program_folder.h"
#include "support/sanitizer_build.h"
#include "support/station_database.h"

namespace {

long PeakMegabytes() {
    // This is the highest resident size since the process started, so tests run earlier in the
    // same process count towards it and freeing memory does not lower it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

// The report windows hold a whole search result in their grid: 100,000 rows of every column
// must fit the process in well under 150 MB.
TEST(RecordsetMemory, AHundredThousandFullRowsStayWellBelowTheLimit) {
    SKIP_MEMORY_BOUND_UNDER_ADDRESS_SANITIZER();
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    auto connection = OpenTestConnection(folder);
    connection->Execute(
        {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
         "INSERT INTO db (TextString, pcname, pcip, h1, h2, h3, h4, h5, h6, h7, h8, h9, h10, "
         "xdate, xtime, Height, Width, Length, Weight, plccode, barcode, xuser, gate, dtplc, "
         "timeplc) "
         "SELECT printf('%060d', i), 'STATION-PC-01', '192.168.100.200', printf('F1-%08d', i), "
         "'field two', 'field three', 'field four', 'field five', 'field six', 'field seven', "
         "'field eight', 'field nine', 'field ten', '2026-12-26', '12:34:56', i * 1.5, 20.25, "
         "30.5, 40.75, printf('%012d', i), printf('BC%010d', i), 'Vormel', 'G07', "
         "'2026-12-26', '12:34:57' FROM n",
         {}});

    auto rs = platform::Recordset::Create();
    rs->Open({"select * from db order by id desc", {}}, connection);

    ASSERT_EQ(rs->RecordCount(), 100000);
    // Row 0 is the last one inserted, i = 100000: 54 zeros and then 100000 as text, and a Height
    // of 100000 * 1.5 = 150000.
    EXPECT_EQ(rs->Value(0, "TextString"), QString("%1").arg(100000, 60, 10, QChar('0')));
    EXPECT_EQ(rs->Value(99999, "h1"), "F1-00000001");
    EXPECT_EQ(rs->Value(0, "dtplc"), QDate(2026, 12, 26));
    EXPECT_EQ(rs->Value(0, "Height"), 150000.0);
    EXPECT_LT(PeakMegabytes(), 100) << "peak " << PeakMegabytes() << " MB";
}

}  // namespace
