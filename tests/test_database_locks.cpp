// The station's connections keep the locks that the engine takes on the database file, so that
// another program reading the database never takes its write-ahead log away from under them.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <set>
#include <string>
#include <vector>

#include "capture/command_buttons.h"
#include "reports/report_statements.h"
#include "services/app_state.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/fake_dialogs.h"
#include "support/program_folder.h"
#include "support/station_database.h"

namespace {

// The locks this process holds, as the kernel lists them in /proc/locks, each line's columns
// without its number: "POSIX ADVISORY READ 1234 fe:00:56789 1073741824 1073741825".
std::vector<QList<QByteArray>> LocksOfThisProcess() {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "/proc/locks could not be read";
        return {};
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    std::vector<QList<QByteArray>> held;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() >= 6 && columns.at(4) == pid) {
            columns.removeFirst();
            held.push_back(columns);
        }
    }
    return held;
}

// The same locks as lines, to compare one set with another.
std::set<std::string> LockLinesOfThisProcess() {
    std::set<std::string> lines;
    for (const QList<QByteArray>& columns : LocksOfThisProcess()) {
        lines.insert(columns.join(' ').toStdString());
    }
    return lines;
}

// How many POSIX locks this process holds on the file.
int LocksHeldOn(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return 0;
    }
    const QByteArray inode = ':' + QByteArray::number(quint64(info.st_ino));
    int held = 0;
    for (const QList<QByteArray>& columns : LocksOfThisProcess()) {
        if (columns.at(0) == "POSIX" && columns.at(4).endsWith(inode)) {
            ++held;
        }
    }
    return held;
}

// Names of the files in a folder that were opened while it was watched.
class OpenedFiles {
  public:
    explicit OpenedFiles(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN), 0);
    }
    ~OpenedFiles() { ::close(fd_); }

    QSet<QString> Names() const {
        QSet<QString> names;
        alignas(inotify_event) char buffer[16384];
        ssize_t length = 0;
        while ((length = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) {
                    names.insert(QFile::decodeName(event->name));
                }
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

  private:
    int fd_;
};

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
TEST(DatabaseLocks, TheTestFileReaderLeavesTheFilesOfAnOpenDatabaseAlone) {
    ProgramFolder folder;
    FakeDialogs dialogs;
    CreateStationDatabaseIn(folder);
    const QString database = folder.file(QString::fromLatin1(modStrings::kDatabaseFile));
    modStrings::OpenConnection(database);
    const QString link = folder.file(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(database, link));

    for (const QString& file :
         {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm"), link}) {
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

// Command3's Open dialog opens on the folder the station was started in, its program folder.
TEST(DatabaseLocks, TheOpenDialogOnTheProgramFolderOpensNoneOfTheDatabasesFilesNorTheKey) {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    folder.write(QStringLiteral("quillet.INI"), "[Param]\r\ndatacol=3\r\n");
    folder.write(QStringLiteral("aa.txt"), "A1,B2,C3-30 Dec 2026 11:13:25\r\n");
    const QString database = folder.file(QString::fromLatin1(modStrings::kDatabaseFile));
    modStrings::OpenConnection(database);
    modStrings::DbConn->Execute({QStringLiteral("INSERT INTO db (TextString) VALUES ('1')"), {}});
    ASSERT_TRUE(QFileInfo::exists(database + QStringLiteral("-wal")));
    const std::set<std::string> locksBefore = LockLinesOfThisProcess();
    ASSERT_GT(LocksHeldOn(database + QStringLiteral("-shm")), 0);

    const QString startedIn = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const OpenedFiles opened(folder.path());
    bool listed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Long enough for the dialog to list the folder and look up what it shows of each file.
        QTest::qWait(1500);
        listed = QDir(dialog->directory()) == QDir(folder.path());
        dialog->reject();
    });
    platform::dialogs().ShowOpen(nullptr, "Text File (*.txt)|*.txt| EXCEL CSV Files(*.CSV)|*.CSV|",
                                 2);
    QDir::setCurrent(startedIn);
    EXPECT_TRUE(listed) << "the dialog did not open on the program folder";

    const QSet<QString> names = opened.Names();
    for (const char* file : {"pelmora.mdb", "pelmora.mdb-wal", "pelmora.mdb-shm", "pelmora.key"}) {
        EXPECT_FALSE(names.contains(QString::fromLatin1(file))) << file << " was opened";
    }
    EXPECT_EQ(LockLinesOfThisProcess(), locksBefore);

    // Another program reading the database now leaves the station's connection whole.
    EXPECT_EQ(CountDbRowsInAnotherProcess(folder), 1);
    modStrings::DbConn->Execute({QStringLiteral("INSERT INTO db (TextString) VALUES ('2')"), {}});
    EXPECT_EQ(CountDbRowsInAnotherProcess(folder), 2);
}

}  // namespace
