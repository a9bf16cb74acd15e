/*
 * Exercises the station database through the shared connection modStrings::DbConn, from opening it
 * with the password file to running statements and adding rows through record sets. Most tests use
 * a fixture that creates a database in its own ProgramFolder and opens it; the OpenConnection
 * tests build the folder themselves because they spoil the files or their access first. Results
 * are mostly read back with DbRows or QueryRows, which take the folder and not DbConn, so they can
 * also be used after DbConn has been replaced. A failed open or query is expected to leave a new,
 * closed object behind, never the previous one.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QTime>
#include <functional>

#include "platform/error.h"
#include "services/app_state.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/program_folder.h"
#include "support/read_only_database_files.h"
#include "support/station_database.h"

namespace {

using platform::Connection;
using platform::Recordset;
using platform::Statement;

QString DatabasePath(const ProgramFolder& folder) {
    return folder.file(modStrings::kDatabaseFile);
}
QString PasswordPath(const ProgramFolder& folder) {
    return folder.file(modStrings::kPasswordFile);
}

// The mode is set by chmod, which the umask does not affect, so the file has exactly the bits that
// a case asks for. A failed assertion here ends only this helper, not the calling test.
void WritePasswordFile(const ProgramFolder& folder, const QByteArray& content, mode_t mode) {
    QFile::remove(PasswordPath(folder));
    folder.write(modStrings::kPasswordFile, content);
    ASSERT_EQ(::chmod(QFile::encodeName(PasswordPath(folder)).constData(), mode), 0);
}

// The description of OpenConnection's failure; empty when it succeeded.
QString OpenConnectionFailure(const QString& path) {
    try {
        modStrings::OpenConnection(path);
    } catch (const platform::Error& error) {
        return error.description();
    }
    return {};
}

QString Repeated(int count) {
    return QString(count, QLatin1Char('x'));
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own folder
// and an empty table. DbConn is global, however, and SetUp has to point it at the new database.
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The database must exist before the open, which fails on a missing file.
        CreateStationDatabaseIn(folder);
        modStrings::OpenConnection(DatabasePath(folder));
    }

    // Looks up DbConn at each call, so after a failed or empty open the statement meets the new
    // closed connection and throws.
    void execute(const QString& sql, const QVariantList& values = {}) {
        modStrings::DbConn->Execute({sql, values});
    }

    ProgramFolder folder;
};

TEST_F(DatabaseTest, OpenConnectionWithEmptyPathLeavesANewClosedConnection) {
    // Holding the old connection keeps its address in use, so the later inequality proves that a
    // new object was made.
    const auto before = modStrings::DbConn;
    ASSERT_EQ(before->State(), Connection::Open);

    EXPECT_NO_THROW(modStrings::OpenConnection(QString()));

    ASSERT_TRUE(modStrings::DbConn);
    EXPECT_NE(modStrings::DbConn, before);
    EXPECT_EQ(modStrings::DbConn->State(), Connection::Closed);
    EXPECT_THROW(execute("DELETE FROM db"), platform::Error);
}

TEST(OpenConnection, FailureLeavesANewClosedConnectionAndNeverThePassword) {
    const QByteArray wrongPassword = "not-the-password";
    const QByteArray rightLine = QByteArray(kTestDatabasePassword) + "\n";
    struct Case {
        const char* name;
        // Runs after a successful open and spoils one condition, so the second open can fail only
        // for that reason.
        std::function<void(const ProgramFolder&)> arrange;
        // A part of the expected description; %1 stands for the folder.
        QString expected;
    };
    // The two cases with too wide a mode keep the right password, which shows that the mode alone
    // makes the open fail. A file with just a line end counts as holding no password.
    const std::vector<Case> cases = {
        {"missing database", [](auto& f) { QFile::remove(DatabasePath(f)); },
         "Could not find file '%1/pelmora.mdb'."},
        {"wrong password", [&](auto& f) { WritePasswordFile(f, wrongPassword + "\n", 0600); },
         "Not a valid password."},
        {"missing password file", [](auto& f) { QFile::remove(PasswordPath(f)); },
         "'%1/pelmora.key'"},
        {"password file readable by all", [&](auto& f) { WritePasswordFile(f, rightLine, 0644); },
         "'%1/pelmora.key' may be read by other users"},
        {"password file readable by the group",
         [&](auto& f) { WritePasswordFile(f, rightLine, 0640); },
         "'%1/pelmora.key' may be read by other users"},
        {"empty password file", [](auto& f) { WritePasswordFile(f, "\n", 0600); },
         "'%1/pelmora.key' holds no password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        CreateStationDatabaseIn(folder);
        modStrings::OpenConnection(DatabasePath(folder));
        // Taken before the files are spoilt: the failing open must replace this open connection,
        // not leave it in use.
        const auto before = modStrings::DbConn;
        c.arrange(folder);

        const QString description = OpenConnectionFailure(DatabasePath(folder));

        // An expected text without %1 passes through arg unchanged, so the same check serves all
        // cases.
        EXPECT_TRUE(description.contains(c.expected.arg(folder.path())))
            << description.toStdString();
        // Neither the right password nor the one tried may show up in a message that a user could
        // see.
        EXPECT_FALSE(description.contains(kTestDatabasePassword));
        EXPECT_FALSE(description.contains(wrongPassword));
        ASSERT_TRUE(modStrings::DbConn);
        EXPECT_NE(modStrings::DbConn, before);
        EXPECT_EQ(modStrings::DbConn->State(), Connection::Closed);
    }
}

// The engine opens a file that it may not write read-only, and says nothing: every later
// record would then go unstored without a word.
TEST(OpenConnection, ADatabaseThatCanOnlyBeReadFailsTheOpenAndTheOneAfterStoresAgain) {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    {
        // Lives only to the end of this block, so the open after the block is made without it.
        const ReadOnlyDatabaseFiles readOnly;
        const QString description = OpenConnectionFailure(DatabasePath(folder));
        EXPECT_EQ(description, QStringLiteral("The database '%1' can only be read: nothing can be "
                                              "stored in it.")
                                   .arg(DatabasePath(folder)));
        ASSERT_TRUE(modStrings::DbConn);
        EXPECT_EQ(modStrings::DbConn->State(), Connection::Closed);
    }
    // Not wrapped in a check: if this open throws, the test fails. The row counted below shows
    // that storing works again.
    modStrings::OpenConnection(DatabasePath(folder));
    modStrings::DbConn->Execute({QStringLiteral("INSERT INTO db (TextString) VALUES ('a')"), {}});
    EXPECT_EQ(DbRows(folder).size(), 1u);
}

TEST_F(DatabaseTest, AWrongPasswordFailsEveryTimeAndTheRightOneStillOpens) {
    // A connection of its own, used for all three attempts, shows that a refused password leaves
    // the same object closed but still able to open.
    auto connection = Connection::Create();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(connection->OpenDatabase(DatabasePath(folder), "wrong"), platform::Error);
        EXPECT_EQ(connection->State(), Connection::Closed);
    }
    connection->OpenDatabase(DatabasePath(folder), kTestDatabasePassword);
    EXPECT_EQ(connection->State(), Connection::Open);
}

TEST_F(DatabaseTest, TheNextSuccessfulOpenStoresRowsAgain) {
    WritePasswordFile(folder, "wrong\n", 0600);
    EXPECT_THROW(modStrings::OpenConnection(DatabasePath(folder)), platform::Error);
    // The row goes to the closed connection and is lost, not kept for later; that is why "b" is
    // the only row at the end.
    EXPECT_THROW(execute("INSERT INTO db (TextString) VALUES ('a')"), platform::Error);

    WritePasswordFile(folder, QByteArray(kTestDatabasePassword) + "\n", 0600);
    modStrings::OpenConnection(DatabasePath(folder));
    execute("INSERT INTO db (TextString) VALUES ('b')");

    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["TextString"], "b");
}

TEST_F(DatabaseTest, IdsAscendWithInsertionAndAreNeverReused) {
    const qint64 first = InsertDbRow(folder, {{"TextString", "first"}});
    const qint64 second = InsertDbRow(folder, {{"TextString", "second"}});
    EXPECT_GT(second, first);

    // Deletes the row with the highest id. Were ids taken as the highest one present plus one,
    // then after ids 1 and 2 the third row would get 2 again; it has to get 3 or more.
    execute("DELETE FROM db WHERE id = ?", {second});
    const qint64 third = InsertDbRow(folder, {{"TextString", "third"}});
    EXPECT_GT(third, second);

    const auto newestFirst = DbRows(folder, "id DESC");
    ASSERT_EQ(newestFirst.size(), 2u);
    EXPECT_EQ(newestFirst[0]["TextString"], "third");
    EXPECT_EQ(newestFirst[1]["TextString"], "first");
}

TEST_F(DatabaseTest, TheTableFillsTheDateAloneAndTheTimeOfDay) {
    // The date is read on both sides of the insert, so a run that passes midnight still matches
    // one of the two.
    const QDate before = QDate::currentDate();
    execute("INSERT INTO db (TextString) VALUES (?)", {"row"});
    const QDate after = QDate::currentDate();

    // typeof and length look at the stored form, while the first two columns show what the record
    // set makes of it: text of 10 and 8 characters comes back as QDate and QTime.
    const auto stored = QueryRows(folder, {"SELECT xdate, xtime, typeof(xdate), length(xdate), "
                                           "length(xtime) FROM db",
                                           {}});
    ASSERT_EQ(stored.size(), 1u);
    const QVariantList& row = stored[0];
    ASSERT_EQ(row[0].typeId(), QMetaType::QDate);
    ASSERT_EQ(row[1].typeId(), QMetaType::QTime);
    EXPECT_TRUE(row[0].toDate() == before || row[0].toDate() == after);
    EXPECT_EQ(row[2], "text");
    EXPECT_EQ(row[3], 10);  // yyyy-MM-dd, no time of day
    EXPECT_EQ(row[4], 8);   // HH:mm:ss
}

TEST_F(DatabaseTest, TheTableRefusesADateWithATimeOfDay) {
    // The refusal comes from the table itself, so it holds for a plain statement with a literal
    // value too.
    EXPECT_THROW(execute("INSERT INTO db (xdate) VALUES ('2026-12-26 23:59:59')"), platform::Error);
    EXPECT_TRUE(DbRows(folder).empty());
}

TEST_F(DatabaseTest, ColumnWidthsRefuseTheWholeRow) {
    struct Case {
        const char* column;
        int length;
        bool stored;
    };
    // Pairs around the limits: TextString takes 254 characters and refuses 255, while pcname takes
    // 255 and refuses 256.
    const Case cases[] = {
        {"TextString", 254, true}, {"TextString", 255, false}, {"pcname", 255, true},
        {"pcname", 256, false},    {"h1", 256, false},         {"h9", 255, true},
        {"h10", 256, false},       {"barcode", 256, false},    {"gate", 256, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.length));
        // Empties the table so that the count at the end of the pass speaks for this case alone.
        execute("DELETE FROM db");
        const QString sql =
            QStringLiteral("INSERT INTO db (pcip, %1) VALUES ('ip', ?)").arg(c.column);
        if (c.stored) {
            EXPECT_NO_THROW(execute(sql, {Repeated(c.length)}));
        } else {
            EXPECT_THROW(execute(sql, {Repeated(c.length)}), platform::Error);
        }
        // A value that is too long is not cut to fit: the row is refused whole, with its valid
        // pcip.
        EXPECT_EQ(DbRows(folder).size(), c.stored ? 1u : 0u);
    }
}

TEST_F(DatabaseTest, NamesMatchWithoutRegardToCase) {
    execute("INSERT INTO DB (PcName, PcIp, TEXTSTRING) VALUES ('host', '10.0.0.1', 'text')");
    std::shared_ptr<Recordset> rs;
    modStrings::OpenRecordset({"select Xdate, xTime, PcName from DB where pcip = ?", {"10.0.0.1"}},
                              rs, modStrings::DbConn);

    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->FieldIndex("XDATE"), 0);
    EXPECT_EQ(rs->FieldIndex("xtime"), 1);
    EXPECT_EQ(rs->FieldIndex("pcname"), 2);
    // Only selected columns are fields; pcip appears just in the condition, so it has no index and
    // gives -1.
    EXPECT_EQ(rs->FieldIndex("pcip"), -1);
    EXPECT_EQ(rs->Value(0, "PCNAME"), "host");
    EXPECT_EQ(rs->TypeOf(0), platform::FieldType::Date);
    EXPECT_EQ(rs->TypeOf(1), platform::FieldType::Time);
}

TEST_F(DatabaseTest, BoundValuesComeBackAsTheyWent) {
    // Quotes, a semicolon, a comment mark and characters outside ASCII would change or break the
    // statement if the text were pasted into it; as a bound value it has to come back unchanged.
    const QString awkward = QStringLiteral("it's \"quoted\"; DROP TABLE db; -- \u00e9\u20ac");
    execute(
        "INSERT INTO db (TextString, Height, Width, h1, dtplc, timeplc, Weight) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {awkward, 12.5, 7, qint64(1) << 40, QDate(2026, 2, 28), QTime(23, 59, 59), QVariant()});

    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["TextString"], awkward);
    EXPECT_EQ(rows[0]["Height"], 12.5);
    EXPECT_EQ(rows[0]["Width"].toDouble(), 7.0);
    // h1 holds text, so the bound integer 1 << 40 comes back as its decimal digits.
    EXPECT_EQ(rows[0]["h1"], "1099511627776");
    EXPECT_EQ(rows[0]["dtplc"], QDate(2026, 2, 28));
    EXPECT_EQ(rows[0]["timeplc"], QTime(23, 59, 59));
    // An invalid QVariant is bound as NULL and read back as an invalid one.
    EXPECT_FALSE(rows[0]["Weight"].isValid());
}

TEST_F(DatabaseTest, ExecuteRunsOneStatementWithExactlyItsValues) {
    // The text is refused as a whole; the later inserts and DbRows would fail had the table been
    // dropped.
    EXPECT_THROW(execute("DELETE FROM db; DROP TABLE db"), platform::Error);
    EXPECT_THROW(execute("INSERT INTO db (h1, h2) VALUES (?, ?)", {"one"}), platform::Error);
    EXPECT_THROW(execute("INSERT INTO db (h1) VALUES (?)", {"one", "two"}), platform::Error);
    EXPECT_THROW(execute("INSERT INTO nosuchtable (h1) VALUES (1)"), platform::Error);
    // A closing semicolon with blanks after it does not count as a second statement.
    EXPECT_NO_THROW(execute("INSERT INTO db (h1) VALUES (?);  ", {"one"}));
    // One row is left, so the inserts with too few or too many values stored nothing.
    EXPECT_EQ(DbRows(folder).size(), 1u);
}

TEST_F(DatabaseTest, OpenRecordsetWithEmptySqlKeepsTheRecordSetAndRunsNothing) {
    std::shared_ptr<Recordset> rs;
    modStrings::OpenRecordset({"select * from db", {}}, rs, modStrings::DbConn);
    const auto held = rs;

    // Empty SQL leaves the caller's pointer as it was, and the value that has no placeholder
    // raises no error.
    modStrings::OpenRecordset({QString(), {"ignored"}}, rs, modStrings::DbConn);
    EXPECT_EQ(rs, held);

    // With no record set to keep, the pointer stays null; callers must check it before use.
    std::shared_ptr<Recordset> none;
    modStrings::OpenRecordset({}, none, modStrings::DbConn);
    EXPECT_FALSE(none);
}

TEST_F(DatabaseTest, ARefusedQueryLeavesANewClosedRecordSet) {
    std::shared_ptr<Recordset> rs;
    modStrings::OpenRecordset({"select * from db", {}}, rs, modStrings::DbConn);
    const auto held = rs;

    // The caller's pointer is replaced even though the call throws, so rows of an earlier query
    // cannot be taken for the result of the failed one.
    EXPECT_THROW(
        modStrings::OpenRecordset({"select nosuchcolumn from db", {}}, rs, modStrings::DbConn),
        platform::Error);
    ASSERT_TRUE(rs);
    EXPECT_NE(rs, held);
    EXPECT_FALSE(rs->IsOpen());
    EXPECT_EQ(rs->FieldCount(), 0);

    // From here on the connection is closed, and a valid query fails as well.
    modStrings::OpenConnection(QString());
    EXPECT_THROW(modStrings::OpenRecordset({"select * from db", {}}, rs, modStrings::DbConn),
                 platform::Error);
}

TEST_F(DatabaseTest, ARecordSetKeepsItsConnectionAliveAfterDbConnIsReplaced) {
    InsertDbRow(folder, {{"TextString", "kept"}});
    std::shared_ptr<Recordset> rs;
    modStrings::OpenRecordset({"select * from db", {}}, rs, modStrings::DbConn);
    // A weak pointer, so the test does not itself keep the connection alive and the last check can
    // see it go.
    std::weak_ptr<Connection> first = modStrings::DbConn;

    modStrings::OpenConnection(DatabasePath(folder));

    ASSERT_FALSE(first.expired());
    EXPECT_EQ(rs->ActiveConnection(), first.lock());
    EXPECT_EQ(first.lock()->State(), Connection::Open);
    EXPECT_EQ(rs->Value(0, "TextString"), "kept");
    // Adding a row still works through the replaced connection, and the row lands in the same
    // file, which makes two.
    rs->AddNew();
    rs->SetField("TextString", "through the old connection");
    rs->Update();
    EXPECT_EQ(DbRows(folder).size(), 2u);

    // The record set was the last owner; if anything else held the connection, it would stay open
    // unnoticed.
    rs.reset();
    EXPECT_TRUE(first.expired());
}

TEST_F(DatabaseTest, AddNewAndUpdateInsertOneRowThatTheTableCompletes) {
    std::shared_ptr<Recordset> rs;
    // The condition matches no row, yet the query still supplies the fields that AddNew needs.
    modStrings::OpenRecordset({"select * from DB where id < 0", {}}, rs, modStrings::DbConn);
    ASSERT_EQ(rs->RecordCount(), 0);

    rs->AddNew();
    rs->SetField("height", 10.5);
    rs->SetField("Weight", 2.25);
    rs->SetField("xuser", "Vormel");
    rs->SetField("dtplc", QDate(2026, 12, 26));
    rs->SetField("timeplc", QTime(8, 30, 0));
    // Set a second time before Update: the last value wins and still only one row is inserted.
    rs->SetField("xuser", "Vormel2");
    rs->Update();

    ASSERT_EQ(rs->RecordCount(), 1);
    // After Update the record set holds the stored row, including the id and xdate that the table
    // filled in.
    EXPECT_GT(rs->Value(0, "id").toLongLong(), 0);
    EXPECT_EQ(rs->Value(0, "xdate").typeId(), QMetaType::QDate);
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["id"], rs->Value(0, "id"));
    EXPECT_EQ(rows[0]["Height"], 10.5);
    EXPECT_EQ(rows[0]["xuser"], "Vormel2");
    EXPECT_EQ(rows[0]["dtplc"], QDate(2026, 12, 26));
    EXPECT_EQ(rows[0]["timeplc"], QTime(8, 30, 0));
    // Left out: texts empty, so the row turns up in a search; measurements NULL.
    EXPECT_EQ(rows[0]["TextString"], "");
    EXPECT_EQ(rows[0]["h9"], "");
    EXPECT_FALSE(rows[0]["Length"].isValid());
    EXPECT_EQ(rows[0]["xdate"].typeId(), QMetaType::QDate);
}

TEST_F(DatabaseTest, AddNewRefusesWhatItCannotStore) {
    std::shared_ptr<Recordset> rs;
    modStrings::OpenRecordset({"select * from db", {}}, rs, modStrings::DbConn);
    // Both SetField and Update need an AddNew first.
    EXPECT_THROW(rs->SetField("TextString", "no AddNew"), platform::Error);
    EXPECT_THROW(rs->Update(), platform::Error);
    rs->AddNew();
    EXPECT_THROW(rs->SetField("nosuchfield", 1), platform::Error);
    // An unknown field is refused at once by SetField, but too long a text is accepted here and
    // refused by Update, when the table checks it.
    rs->SetField("TextString", Repeated(255));
    EXPECT_THROW(rs->Update(), platform::Error);

    std::shared_ptr<Recordset> counted;
    // The result comes from no table, so there is nothing that AddNew could insert into.
    modStrings::OpenRecordset({"select count(*) from (select 1)", {}}, counted, modStrings::DbConn);
    EXPECT_THROW(counted->AddNew(), platform::Error);
    EXPECT_TRUE(DbRows(folder).empty());
}

// Only the plain apostrophe is removed, wherever it stands and however often; double quotes,
// typographic quotes and backticks stay.
TEST(StripQuotes, RemovesApostrophesOnly) {
    const std::pair<QString, QString> cases[] = {
        {"it's", "its"},
        {"'''", ""},
        {"", ""},
        {"no quotes", "no quotes"},
        {"say \"hi\" \u2019ok\u2019 `x`", "say \"hi\" \u2019ok\u2019 `x`"},
        {"a'b'c'", "abc"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(modStrings::StripQuotes(text), expected) << text.toStdString();
    }
}

}  // namespace
