// The station's connections keep the locks that the engine takes on the database file, so that
// another program reading the database never takes its write-ahead log away from under them.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "capture/command_buttons.h"
#include "reports/report_statements.h"
#include "services/app_state.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/fake_dialogs.h"
#include "support/program_folder.h"
#include "support/station_database.h"

namespace {

// How many POSIX locks this process holds on the file, as the kernel lists them.
int LocksHeldOn(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return 0;
    }
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "/proc/locks could not be read";
        return 0;
    }
    // "1: POSIX  ADVISORY  READ 1234 fe:00:56789 1073741824 1073741825"
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    const QByteArray inode = ':' + QByteArray::number(quint64(info.st_ino));
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() >= 6 && columns.at(1) == "POSIX" && columns.at(4) == pid &&
            columns.at(5).endsWith(inode)) {
            ++held;
        }
    }
    return held;
}

// A report window's search: a new connection, and a record set on it that the grid keeps.
std::shared_ptr<platform::Recordset> ReportSearch(const QString& database) {
    modStrings::OpenConnection(database);
    const QDate today = QDate::currentDate();
    std::shared_ptr<platform::Recordset> records;
    modStrings::OpenRecordset(reports::SearchStatement(QStringLiteral("*"), QString(),
                                                       today.addDays(-1), today.addDays(1)),
                              records, modStrings::DbConn);
    return records;
}

TEST(DatabaseLocks, AnotherProgramReadingBetweenSearchesLosesNoStoredRow) {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    const QString database = folder.file(QString::fromLatin1(modStrings::kDatabaseFile));
    const QString wal = database + QStringLiteral("-wal");

    // The main window's load step, then two searches whose grids keep their record sets.
    modStrings::OpenConnection(database);
    auto firstGrid = ReportSearch(database);
    auto secondGrid = ReportSearch(database);
    ASSERT_TRUE(firstGrid && secondGrid);
    EXPECT_GT(LocksHeldOn(database), 0) << "the live connections hold no lock on the database";

    EXPECT_EQ(CountDbRowsInAnotherProcess(folder), 0);
    EXPECT_TRUE(QFileInfo::exists(wal)) << "another program took the log of live connections";

    constexpr int kRows = 5;
    for (int row = 0; row < kRows; ++row) {
        modStrings::DbConn->Execute(
            {QStringLiteral("INSERT INTO db (TextString) VALUES (?)"), {QString::number(row)}});
    }
    // What another program sees now is what stays if the station ends without closing.
    EXPECT_EQ(CountDbRowsInAnotherProcess(folder), kRows);
    EXPECT_TRUE(QFileInfo::exists(wal));

    firstGrid.reset();
    secondGrid.reset();
    modStrings::DbConn.reset();
    EXPECT_EQ(DbRows(folder).size(), size_t(kRows));
    EXPECT_EQ(CountDbRowsInAnotherProcess(folder), kRows);
}

// The test button's file reader may be pointed at any file, the station's database among them.
TEST(DatabaseLocks, TheTestFileReaderLeavesTheFilesThatTheEngineLocksAlone) {
    ProgramFolder folder;
    FakeDialogs dialogs;
    CreateStationDatabaseIn(folder);
    const QString database = folder.file(QString::fromLatin1(modStrings::kDatabaseFile));
    modStrings::OpenConnection(database);
    const QString link = folder.file(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(database, link));

    for (const QString& file : {database, database + QStringLiteral("-shm"), link}) {
        SCOPED_TRACE(file.toStdString());
        dialogs.boxes.clear();
        capture::readfiletxt(file);
        EXPECT_GT(LocksHeldOn(database), 0);
        EXPECT_GT(LocksHeldOn(database + QStringLiteral("-shm")), 0);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].prompt, QStringLiteral("70 Permission denied"));
    }
    EXPECT_EQ(CountDbRowsInAnotherProcess(folder), 0);
    EXPECT_TRUE(QFileInfo::exists(database + QStringLiteral("-wal")));

    // Once no connection has it open, the database is a file like any other.
    modStrings::DbConn.reset();
    dialogs.boxes.clear();
    capture::readfiletxt(database);
    for (const auto& box : dialogs.boxes) {
        EXPECT_NE(box.prompt, QStringLiteral("70 Permission denied"));
    }
}

}  // namespace
