#include "platform/database.h"

#include <openssl/crypto.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "platform/compact_rows.h"
#include "platform/error.h"
#include "platform/exclusive_file.h"
#include "platform/sqlcipher_key.h"
#include "platform/sqlite_like.h"
#include "platform/sqlite_statement.h"

namespace platform {

namespace {

const QString kNotOpen = QString::fromLatin1(errtext::ObjectClosed);
const QString kNoSuchItem = QStringLiteral(
    "Item cannot be found in the collection corresponding to the requested name or ordinal.");
const QString kNoCurrentRecord = QString::fromLatin1(errtext::NoCurrentRecord);
const QString kNotInThisContext = QStringLiteral("Operation is not allowed in this context.");
const QString kInterrupted = QStringLiteral("interrupted");

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;

DbHandle OpenHandle(const QString& path) {
    sqlite3* db = nullptr;
    // Read-write only: the station never creates its database by opening it. No lock at every
    // call into the engine: each connection is used by one thread at a time (a report search's
    // own connection by the thread that reads its rows, every other by the window's thread),
    // and Connection::Interrupt needs none.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle handle(db);
    if (rc != SQLITE_OK) {
        throw DatabaseError(db);
    }
    // Connections of the station (a report window's and the main window's) and a second
    // station on the same file wait briefly for each other's locks instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    InstallLike(db);
    return handle;
}

// The files of a database: the file itself and the engine's log and shared-memory index,
// named after it.
constexpr const char* kDatabaseFileSuffixes[] = {"", "-wal", "-shm"};

// The handles of every open connection of the process, for IsInUseByOpenDatabase.
struct OpenHandles {
    std::mutex mutex;
    std::set<sqlite3*> handles;
};

// Made on first use and never destroyed: a connection may close while the process ends (one
// held by a global of another file), after a registry destroyed with the other globals of
// this file would be gone.
OpenHandles& Registry() {
    static auto* registry = new OpenHandles;
    return *registry;
}

void RegisterOpen(sqlite3* db) {
    OpenHandles& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    registry.handles.insert(db);
}

void UnregisterOpen(sqlite3* db) {
    OpenHandles& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    registry.handles.erase(db);
}

bool SameFile(const struct stat& file, const QByteArray& path) {
    struct stat other {};
    return ::stat(path.constData(), &other) == 0 && other.st_dev == file.st_dev &&
           other.st_ino == file.st_ino;
}

// Runs a statement to its end; rows it returns are not wanted.
void Run(sqlite3* db, const Statement& statement) {
    SqliteStatement compiled(db, statement);
    while (compiled.Step()) {
    }
}

void Run(sqlite3* db, const char* sql) {
    Run(db, Statement{QString::fromLatin1(sql), {}});
}

void ApplyKey(sqlite3* db, const QByteArray& keyLiteral) {
    char* sql = sqlite3_mprintf("PRAGMA key = %Q;", keyLiteral.constData());
    if (!sql) {
        throw DatabaseError(QStringLiteral("Out of memory."));
    }
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    OPENSSL_cleanse(sql, std::strlen(sql));
    sqlite3_free(sql);
    if (rc != SQLITE_OK) {
        throw DatabaseError(db);
    }
}

// Write-ahead logging with synchronous=NORMAL: a commit costs no flush to disk, which keeps
// a thousand single-row inserts a second within reach, and a crash of the station still
// loses no committed row (only a crash of the whole machine can lose the last commits).
void ApplyStationSettings(sqlite3* db) {
    Run(db, "PRAGMA journal_mode = WAL");
    Run(db, "PRAGMA synchronous = NORMAL");
}

// The salt through the engine's own descriptor of the file, never through one of our own: on
// Linux, closing any descriptor of a file drops every POSIX lock that the process holds on it,
// the engine's locks of the other live connections with them, and another program closing the
// database would then take its write-ahead log (and the rows in it) away from under them. The
// salt is written when the file is made and never changes, so it needs no lock of its own.
QByteArray ReadSalt(sqlite3* db, const QString& path) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods) {
        throw DatabaseError(QStringLiteral("The file '%1' could not be opened.").arg(path));
    }
    QByteArray salt(kSaltSize, '\0');
    const int rc = file->pMethods->xRead(file, salt.data(), kSaltSize, 0);
    if (rc == SQLITE_IOERR_SHORT_READ) {
        throw DatabaseError(QStringLiteral("Unrecognized database format '%1'.").arg(path));
    }
    if (rc != SQLITE_OK) {
        throw DatabaseError(QStringLiteral("The file '%1' could not be read: %2")
                                .arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    return salt;
}

// Reading once makes a wrong password fail at the open: the engine finds out at its first
// read of the file.
void CheckKey(sqlite3* db) {
    try {
        Run(db, "SELECT count(*) FROM sqlite_master");
    } catch (const Error&) {
        if (sqlite3_errcode(db) == SQLITE_NOTADB) {
            throw DatabaseError(QStringLiteral("Not a valid password."));
        }
        throw;
    }
}

// How many steps of the engine's machine run between two looks at Connection::Interrupt.
constexpr int kInterruptCheckSteps = 1000;

int StopWhenInterrupted(void* interrupted) {
    return static_cast<const std::atomic<bool>*>(interrupted)->load() ? 1 : 0;
}

FieldType DeclaredFieldType(const char* declared) {
    if (!declared) {
        return FieldType::Null;
    }
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.contains("INT")) {
        return FieldType::Integer;
    }
    if (type.contains("DATETIME") || type.contains("TIMESTAMP")) {
        return FieldType::DateTime;
    }
    if (type.contains("DATE")) {
        return FieldType::Date;
    }
    if (type.contains("TIME")) {
        return FieldType::Time;
    }
    if (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT")) {
        return FieldType::Text;
    }
    if (type.contains("BLOB")) {
        return FieldType::Blob;
    }
    return FieldType::Double;
}

std::vector<FieldType> DeclaredTypes(sqlite3_stmt* stmt) {
    std::vector<FieldType> types;
    for (int field = 0; field < sqlite3_column_count(stmt); ++field) {
        types.push_back(DeclaredFieldType(sqlite3_column_decltype(stmt, field)));
    }
    return types;
}

// The table of "select ... from <table> ...", empty when the statement reads no plain table.
QString TableOf(const QString& sql) {
    static const QRegularExpression pattern(
        QStringLiteral(
            R"re(^\s*select\b.*?\bfrom\s+)re"
            R"re((?:"((?:[^"]|"")+)"|\[([^\]]+)\]|`([^`]+)`|([A-Za-z_][A-Za-z0-9_$]*)))re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(sql);
    if (!match.hasMatch()) {
        return {};
    }
    if (match.hasCaptured(1)) {
        return match.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    for (int group = 2; group <= 4; ++group) {
        if (match.hasCaptured(group)) {
            return match.captured(group);
        }
    }
    return {};
}

}  // namespace

// ---- Connection ----

std::shared_ptr<Connection> Connection::Create() {
    return std::shared_ptr<Connection>(new Connection());
}

Connection::~Connection() {
    Close();
}

void Connection::OpenDatabase(const QString& path, const QString& password) {
    Close();
    if (!QFileInfo(path).isFile()) {
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(path));
    }
    DbHandle db = OpenHandle(path);
    // The engine opens a file that it may not write (immutable, on a read-only file system,
    // barred by its modes) read-only and calls that a success: every record after it would go
    // unstored without a word.
    if (sqlite3_db_readonly(db.get(), "main") != 0) {
        throw DatabaseError(
            QStringLiteral("The database '%1' can only be read: nothing can be stored in it.")
                .arg(path));
    }
    ApplyKey(db.get(), RawKeyLiteral(password, ReadSalt(db.get(), path)));
    CheckKey(db.get());
    ApplyStationSettings(db.get());
    sqlite3_progress_handler(db.get(), kInterruptCheckSteps, &StopWhenInterrupted, &interrupted_);
    db_ = db.release();
    RegisterOpen(db_);
}

void Connection::CreateDatabase(const QString& path, const QString& password) {
    Close();
    ::close(CreateExclusiveFile(path, errnum::Database));
    try {
        QByteArray salt(kSaltSize, Qt::Uninitialized);
        QRandomGenerator::system()->generate(salt.begin(), salt.end());
        DbHandle db = OpenHandle(path);
        // The raw key with this salt: the file opens later with the password as passphrase,
        // and this process already holds the derived key.
        ApplyKey(db.get(), RawKeyLiteral(password, salt));
        ApplyStationSettings(db.get());
        db_ = db.release();
        RegisterOpen(db_);
    } catch (...) {
        for (const char* suffix : kDatabaseFileSuffixes) {
            QFile::remove(path + QLatin1String(suffix));
        }
        throw;
    }
}

int Connection::State() const {
    return db_ ? Open : Closed;
}

void Connection::Close() {
    if (db_) {
        UnregisterOpen(db_);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Connection::Interrupt() {
    interrupted_ = true;
    if (db_) {
        sqlite3_interrupt(db_);
    }
}

void Connection::Execute(const Statement& statement) {
    if (!db_) {
        throw DatabaseError(kNotOpen);
    }
    if (interrupted_) {
        throw DatabaseError(kInterrupted);
    }
    Run(db_, statement);
}

// ---- Recordset ----

struct Recordset::Data {
    bool open = false;
    std::shared_ptr<Connection> connection;
    QStringList names;
    std::vector<FieldType> types;
    CompactRows rows;
    QString table;
    // The row that AddNew started, as (field, value) in assignment order.
    bool adding = false;
    std::vector<std::pair<int, QVariant>> assigned;

    void CheckOpen() const {
        if (!open) {
            throw DatabaseError(kNotOpen);
        }
    }
};

std::shared_ptr<Recordset> Recordset::Create() {
    return std::shared_ptr<Recordset>(new Recordset());
}

Recordset::Recordset() : d_(std::make_unique<Data>()) {}

Recordset::~Recordset() = default;

void Recordset::Open(const Statement& statement, std::shared_ptr<Connection> connection) {
    Close();
    if (!connection || connection->State() != Connection::Open) {
        throw DatabaseError(kNotOpen);
    }
    if (connection->Interrupted()) {
        throw DatabaseError(kInterrupted);
    }
    try {
        Fetch(statement, *connection);
    } catch (...) {
        Close();
        throw;
    }
    d_->table = TableOf(statement.sql);
    d_->connection = std::move(connection);
    d_->open = true;
}

void Recordset::Fetch(const Statement& statement, Connection& connection) {
    SqliteStatement compiled(connection.handle(), statement);
    sqlite3_stmt* stmt = compiled.stmt();
    const int fields = sqlite3_column_count(stmt);
    Data& d = *d_;
    for (int field = 0; field < fields; ++field) {
        d.names << QString::fromUtf8(sqlite3_column_name(stmt, field));
    }
    d.types = DeclaredTypes(stmt);
    d.rows.Reset(fields);
    while (compiled.Step()) {
        d.rows.AppendRow(stmt, d.types);
    }
    // A field without a declared type (an expression) takes the type of its first value.
    for (int field = 0; field < fields; ++field) {
        for (int row = 0; d.types[size_t(field)] == FieldType::Null && row < d.rows.RowCount();
             ++row) {
            d.types[size_t(field)] = d.rows.TypeOf(row, field);
        }
    }
}

bool Recordset::IsOpen() const {
    return d_->open;
}

void Recordset::Close() {
    *d_ = Data();
}

std::shared_ptr<Connection> Recordset::ActiveConnection() const {
    return d_->connection;
}

int Recordset::FieldCount() const {
    return int(d_->names.size());
}

QString Recordset::FieldName(int field) const {
    if (field < 0 || field >= FieldCount()) {
        throw DatabaseError(kNoSuchItem);
    }
    return d_->names.at(field);
}

FieldType Recordset::TypeOf(int field) const {
    if (field < 0 || field >= FieldCount()) {
        throw DatabaseError(kNoSuchItem);
    }
    return d_->types[size_t(field)];
}

int Recordset::FieldIndex(const QString& name) const {
    for (int field = 0; field < FieldCount(); ++field) {
        if (d_->names.at(field).compare(name, Qt::CaseInsensitive) == 0) {
            return field;
        }
    }
    return -1;
}

int Recordset::RecordCount() const {
    return d_->rows.RowCount();
}

QVariant Recordset::Value(int record, int field) const {
    if (field < 0 || field >= FieldCount()) {
        throw DatabaseError(kNoSuchItem);
    }
    if (record < 0 || record >= RecordCount()) {
        throw DatabaseError(kNoCurrentRecord);
    }
    return d_->rows.Value(record, field);
}

QVariant Recordset::Value(int record, const QString& name) const {
    return Value(record, FieldIndex(name));
}

void Recordset::AddNew() {
    d_->CheckOpen();
    if (d_->table.isEmpty()) {
        throw DatabaseError(
            QStringLiteral("The record set cannot take new rows: its statement reads no table."));
    }
    d_->adding = true;
    d_->assigned.clear();
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    d_->CheckOpen();
    const int field = FieldIndex(name);
    if (field < 0) {
        throw DatabaseError(kNoSuchItem);
    }
    if (!d_->adding) {
        throw DatabaseError(kNotInThisContext);
    }
    for (auto& [assignedField, assignedValue] : d_->assigned) {
        if (assignedField == field) {
            assignedValue = value;
            return;
        }
    }
    d_->assigned.emplace_back(field, value);
}

void Recordset::Update() {
    d_->CheckOpen();
    if (!d_->adding) {
        throw DatabaseError(kNotInThisContext);
    }
    Data& d = *d_;
    const QString table = QuotedIdentifier(d.table);
    Statement insert;
    if (d.assigned.empty()) {
        insert.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        QStringList columns;
        QStringList markers;
        for (const auto& [field, value] : d.assigned) {
            columns << QuotedIdentifier(d.names.at(field));
            markers << QStringLiteral("?");
            insert.values << value;
        }
        insert.sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QLatin1Char(',')), markers.join(QLatin1Char(',')));
    }
    d.connection->Execute(insert);

    // The stored row as the table filled it (its id, dates, defaults), matched to the fields
    // by name; a field that is no column of the table shows the value assigned to it.
    const qint64 rowid = sqlite3_last_insert_rowid(d.connection->handle());
    SqliteStatement reread(
        d.connection->handle(),
        Statement{QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(table), {rowid}});
    QVariantList values(FieldCount());
    for (const auto& [field, value] : d.assigned) {
        values[field] = value;
    }
    if (reread.Step()) {
        sqlite3_stmt* stmt = reread.stmt();
        const int columns = sqlite3_column_count(stmt);
        CompactRows stored;
        stored.Reset(columns);
        stored.AppendRow(stmt, DeclaredTypes(stmt));
        for (int column = 0; column < columns; ++column) {
            const int field = FieldIndex(QString::fromUtf8(sqlite3_column_name(stmt, column)));
            if (field >= 0) {
                values[field] = stored.Value(0, column);
            }
        }
    }
    d.rows.AppendValues(values);
    d.adding = false;
    d.assigned.clear();
}

bool IsInUseByOpenDatabase(const QString& path) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0) {
        return false;
    }
    OpenHandles& registry = Registry();
    const std::lock_guard lock(registry.mutex);
    for (sqlite3* db : registry.handles) {
        const char* name = sqlite3_db_filename(db, "main");
        for (const char* suffix : kDatabaseFileSuffixes) {
            if (name && SameFile(file, QByteArray(name) + suffix)) {
                return true;
            }
        }
    }
    return false;
}

QString QuotedIdentifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

}  // namespace platform
