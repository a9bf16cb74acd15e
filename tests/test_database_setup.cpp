/*
 * Tests how a station database and its password file are made, both through the library call and
 * through the command line tool. The library tests check the table layout, the refusals and the
 * encryption, with the sqlcipher and sqlite3 programs as independent readers of the file. The tool
 * tests run the real program and look at its exit code, its output and the files it leaves behind.
 * In both groups a refused request must leave existing files as they were and create no new ones
 * where that is checked.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

#include "platform/database.h"
#include "platform/error.h"
#include "services/app_state.h"
#include "services/database_password.h"
#include "services/database_setup.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "services/table_db.h"
#include "support/program_folder.h"
#include "support/run_program.h"
#include "support/station_database.h"

namespace {

// The input becomes the tool's standard input, which matters only to runs that pass
// --password-stdin; the exit code and both output streams come back for checking.
ProcessResult InitDb(const QStringList& args, const QByteArray& input = {}) {
    return RunProgram(QStringLiteral(STATION_TOOLS_DIR "/vantrel-initdb"), args, input);
}

// Only the permission bits are kept, without the file type. A file that cannot be examined gives
// 0, so a comparison with 0600 also fails when the file is missing.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

QString DatabasePath(const ProgramFolder& folder) {
    return folder.file(modStrings::kDatabaseFile);
}
QString PasswordPath(const ProgramFolder& folder) {
    return folder.file(modStrings::kPasswordFile);
}

TEST(DatabaseSetup, MakesTheTableInOrderAndAnOwnerOnlyPasswordFile) {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);

    // The file holds the password followed by one line feed, while ReadDatabasePassword returns it
    // without that line feed.
    EXPECT_EQ(folder.read(modStrings::kPasswordFile), QByteArray(kTestDatabasePassword) + "\n");
    EXPECT_EQ(ModeOf(PasswordPath(folder)), mode_t(0600));
    EXPECT_EQ(modStrings::ReadDatabasePassword(), kTestDatabasePassword);

    // The field names are read back from a query, so this compares the columns the table really
    // has, in their real order, with the list in DbColumnNames.
    auto rs = platform::Recordset::Create();
    rs->Open({"select * from db", {}}, OpenTestConnection(folder));
    QStringList fields;
    for (int field = 0; field < rs->FieldCount(); ++field) {
        fields << rs->FieldName(field);
    }
    EXPECT_EQ(fields, modStrings::DbColumnNames());
    EXPECT_EQ(fields.first(), "id");
    EXPECT_EQ(fields.last(), "timeplc");
    EXPECT_EQ(fields.size(), 26);

    // SQLite keeps the text of each CREATE INDEX statement in sqlite_master, so exactly one index
    // whose statement mentions xdate must be found.
    const auto index = QueryRows(
        folder, {"select name from sqlite_master where type = 'index' and sql like '%xdate%'", {}});
    EXPECT_EQ(index.size(), 1u);
}

TEST(DatabaseSetup, RefusesToOverwriteEitherFile) {
    // Each round plants just one of the two files. The other must not appear either, so both have
    // to be checked before anything is written; otherwise a refusal would leave half a station
    // behind.
    for (const char* existing : {modStrings::kDatabaseFile, modStrings::kPasswordFile}) {
        SCOPED_TRACE(existing);
        ProgramFolder folder;
        folder.write(existing, "kept");

        try {
            modStrings::CreateStationDatabase(folder.path(), "secret-one");
            // Reached only if nothing was thrown. It records the failure without leaving the test,
            // so the checks on the files still run.
            ADD_FAILURE() << "no failure";
        } catch (const platform::Error& error) {
            EXPECT_TRUE(error.description().contains(folder.file(existing)));
            EXPECT_TRUE(error.description().contains("already exists"));
        }
        EXPECT_EQ(folder.read(existing), "kept");
        const QString other = QString::fromLatin1(existing) == modStrings::kDatabaseFile
                                  ? modStrings::kPasswordFile
                                  : modStrings::kDatabaseFile;
        EXPECT_FALSE(QFile::exists(folder.file(other)));
    }
}

TEST(DatabaseSetup, RefusesAFileForAFolderAndAPasswordOfBlanksSayingWhy) {
    ProgramFolder folder;
    folder.write("plain-file", "kept");
    const struct {
        QString folder;
        QString password;
        const char* says;
    } cases[] = {
        {folder.file("plain-file"), "secret-one", "is a file, not a folder"},
        {folder.file("no-such-folder"), "secret-one", "does not exist"},
        {folder.path(), "   ", "blanks"},
        {folder.path(), " ", "blanks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            modStrings::CreateStationDatabase(c.folder, c.password);
            ADD_FAILURE() << "no failure";
        } catch (const platform::Error& error) {
            EXPECT_TRUE(error.description().contains(c.says)) << error.description().toStdString();
        }
    }
    // These checks come after all four refusals, so a file left behind by any one of them would
    // show up here.
    EXPECT_EQ(folder.read("plain-file"), "kept");
    EXPECT_FALSE(QFile::exists(DatabasePath(folder)));
    EXPECT_FALSE(QFile::exists(PasswordPath(folder)));
    // Blanks within a password are part of it.
    modStrings::CreateStationDatabase(folder.path(), " two words ");
    EXPECT_EQ(folder.read(modStrings::kPasswordFile), " two words \n");
}

TEST(DatabaseSetup, GeneratedPasswordsAreLongRandomLettersAndDigits) {
    const QString first = modStrings::GenerateDatabasePassword();
    const QString second = modStrings::GenerateDatabasePassword();
    // The anchors make the pattern cover the whole password: exactly 20 characters, with nothing
    // that would need quoting in SQL or in a shell.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{20}$").match(first).hasMatch());
    EXPECT_NE(first, second);
}

// The file is SQLCipher's own format: its own command line opens it with the password as
// passphrase, and the plain engine cannot read it.
TEST(DatabaseSetup, OnlySqlcipherWithThePasswordReadsTheFile) {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    InsertDbRow(folder, {{"TextString", "visible"}});
    // The shared connection is let go before other programs open the same file.
    modStrings::DbConn.reset();
    const QString query = "select TextString from db;";

    const ProcessResult withPassword = RunProgram(
        "sqlcipher", {DatabasePath(folder),
                      QStringLiteral("PRAGMA key = '%1';").arg(kTestDatabasePassword), query});
    EXPECT_EQ(withPassword.exitCode, 0) << withPassword.err.toStdString();
    EXPECT_EQ(withPassword.out.trimmed(), "visible");

    // The exit code is not looked at here; what counts is that the stored text does not come out.
    const ProcessResult wrongPassword =
        RunProgram("sqlcipher", {DatabasePath(folder), "PRAGMA key = 'wrong';", query});
    EXPECT_FALSE(wrongPassword.out.contains("visible"));

    const ProcessResult plain = RunProgram("sqlite3", {DatabasePath(folder), query});
    EXPECT_NE(plain.exitCode, 0);
    EXPECT_FALSE(plain.out.contains("visible"));
    EXPECT_TRUE(plain.err.contains("not a database")) << plain.err.toStdString();
}

// The connection keys the file with a key it derived itself (and keeps for the process);
// a database keyed with the passphrase by SQLCipher alone must open with it all the same.
TEST(DatabaseSetup, ADatabaseKeyedWithThePassphraseOpensWithTheDerivedKey) {
    ProgramFolder folder;
    const QString path = folder.file("made-by-sqlcipher.db");
    // Within SQL quotes a doubled quote stands for one, so the passphrase is pass'phrase. It also
    // shows that a quote in a password survives the way through OpenDatabase.
    const ProcessResult made = RunProgram(
        "sqlcipher",
        {path, "PRAGMA key = 'pass''phrase';", "create table t (x); insert into t values (42);"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    // The second round repeats the opening once a key for this file has been derived. The wrong
    // password, different in its last letter only, must fail in both rounds, so a kept key may not
    // be handed out for the path alone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto connection = platform::Connection::Create();
        connection->OpenDatabase(path, "pass'phrase");
        auto rs = platform::Recordset::Create();
        rs->Open({"select x from t", {}}, connection);
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Value(0, 0), 42);

        EXPECT_THROW(platform::Connection::Create()->OpenDatabase(path, "pass'phrasf"),
                     platform::Error);
    }
}

TEST(DatabaseSetup, ANewFileThatIsNoDatabaseIsRefused) {
    ProgramFolder folder;
    // SQLite by itself takes an empty file for a new, empty database, so the first case needs a
    // refusal of its own. The other two have 5 and 39 bytes. Reading the content back shows that
    // the failed opening wrote nothing into the file.
    for (const QByteArray& content : {QByteArray(), QByteArray("short"),
                                      QByteArray("This is a plain text file, long enough.")}) {
        folder.write("not-a-db", content);
        EXPECT_THROW(platform::Connection::Create()->OpenDatabase(folder.file("not-a-db"), "pw"),
                     platform::Error);
        EXPECT_EQ(folder.read("not-a-db"), content);
    }
}

TEST(InitDbTool, CreatesBothFilesWithThePasswordFromStandardInput) {
    ProgramFolder folder;
    const ProcessResult run = InitDb({folder.path(), "--password-stdin"}, "from-stdin-pw\n");

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The password must not reach either stream, where a terminal log or a script could keep it.
    EXPECT_FALSE(run.out.contains("from-stdin-pw"));
    EXPECT_FALSE(run.err.contains("from-stdin-pw"));
    EXPECT_EQ(folder.read(modStrings::kPasswordFile), "from-stdin-pw\n");
    EXPECT_EQ(ModeOf(PasswordPath(folder)), mode_t(0600));
    EXPECT_EQ(ModeOf(DatabasePath(folder)), mode_t(0600));
    // Only the path is passed here, so the opening succeeds only if the password stored in the
    // folder fits the database the tool has just made.
    modStrings::OpenConnection(DatabasePath(folder));
    EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Open);
}

TEST(InitDbTool, MakesARandomPasswordAndNeverPrintsIt) {
    ProgramFolder folder;
    const ProcessResult run = InitDb({folder.path()});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Trimming takes off the line feed that ends the file, which leaves the 20 generated
    // characters.
    const QByteArray password = folder.read(modStrings::kPasswordFile).trimmed();
    EXPECT_EQ(password.size(), 20);
    EXPECT_FALSE(run.out.contains(password));
    EXPECT_FALSE(run.err.contains(password));
    modStrings::OpenConnection(DatabasePath(folder));
    EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Open);
}

// Runs the tool on a terminal of its own, types a line at it once the tool has turned echo
// off (or, when it never does, after a while), and prints everything the terminal showed.
constexpr const char* kTypeAtTerminal = R"py(
import os, pty, sys, termios, time
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:3] + ["--password-stdin"])
for _ in range(300):
    if not termios.tcgetattr(fd)[3] & termios.ECHO:
        break
    time.sleep(0.1)
os.write(fd, sys.argv[3].encode() + b"\n")
shown = b""
while True:
    try:
        chunk = os.read(fd, 1024)
    except OSError:
        break
    if not chunk:
        break
    shown += chunk
_, status = os.waitpid(pid, 0)
sys.stdout.buffer.write(shown)
sys.exit(os.waitstatus_to_exitcode(status))
)py";

// With -c, the script's argv[1] is the tool, argv[2] the folder and argv[3] the text to type. It
// looks at the echo flag up to 300 times, 0.1 seconds apart, so a tool that leaves echo on is
// typed at after about 30 seconds and the text then shows in the output. The script ends with the
// tool's own exit code.
TEST(InitDbTool, APasswordTypedAtATerminalIsNotShown) {
    ProgramFolder folder;
    const ProcessResult run = RunProgram(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), kTypeAtTerminal, QStringLiteral(STATION_TOOLS_DIR "/vantrel-initdb"),
         folder.path(), QStringLiteral("typed-at-terminal")});

    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("typed-at-terminal")) << run.out.toStdString();
    EXPECT_EQ(folder.read(modStrings::kPasswordFile), "typed-at-terminal\n");
}

TEST(InitDbTool, RefusesToOverwriteAndFailsClearly) {
    ProgramFolder folder;
    ASSERT_EQ(InitDb({folder.path(), "--password-stdin"}, "first-pw\n").exitCode, 0);
    // The whole file is kept as bytes, so even a change that left the database readable would be
    // noticed after the second run.
    const QByteArray database = folder.read(modStrings::kDatabaseFile);

    const ProcessResult again = InitDb({folder.path(), "--password-stdin"}, "second-pw\n");
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains("already exists")) << again.err.toStdString();
    EXPECT_EQ(folder.read(modStrings::kPasswordFile), "first-pw\n");
    EXPECT_EQ(folder.read(modStrings::kDatabaseFile), database);

    // The folder argument is required, and the tool does not create a folder that is missing.
    EXPECT_NE(InitDb({}).exitCode, 0);
    EXPECT_NE(InitDb({folder.file("no-such-folder")}).exitCode, 0);
    EXPECT_NE(InitDb({folder.file("other"), "--password-stdin"}, "").exitCode, 0);

    // The password file made above serves as a path that exists but is not a folder.
    const ProcessResult onAFile = InitDb({folder.file(modStrings::kPasswordFile)});
    EXPECT_NE(onAFile.exitCode, 0);
    EXPECT_TRUE(onAFile.err.contains("is a file, not a folder")) << onAFile.err.toStdString();

    // A fresh folder is needed here: in the first one the run would meet existing files, and the
    // absence of a password file could not be checked.
    ProgramFolder empty;
    const ProcessResult blanks = InitDb({empty.path(), "--password-stdin"}, "    \n");
    EXPECT_NE(blanks.exitCode, 0);
    EXPECT_TRUE(blanks.err.contains("blanks")) << blanks.err.toStdString();
    EXPECT_FALSE(QFile::exists(PasswordPath(empty)));
}

}  // namespace
