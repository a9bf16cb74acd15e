#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <atomic>
#include <memory>

struct sqlite3;

namespace platform {

// SQL text with '?' markers and the values bound to them, in the order of the markers.
// QDate values bind as dates, QTime values as times of day.
struct Statement {
    QString sql;
    QVariantList values;

    bool isEmpty() const { return sql.isEmpty(); }
};

// A connection to one password-protected station database (SQLCipher). Shared: a record
// set keeps the connection it was opened on alive until it is let go.
class Connection {
  public:
    enum StateValue { Closed = 0, Open = 1 };

    static std::shared_ptr<Connection> Create();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file read-write with the password and reads it once, so
    // that a wrong password fails here. Never creates the file, and fails for one that can
    // only be read. Throws platform::Error with a description that never contains the
    // password.
    void OpenDatabase(const QString& path, const QString& password);

    // Creates a new, empty database file, owner-only (0600), keyed with the password, and
    // leaves the connection open on it. Refuses a file that exists. Throws platform::Error.
    void CreateDatabase(const QString& path, const QString& password);

    int State() const;
    void Close();

    // Runs one statement with its bound values. Refuses a text that holds a second statement
    // and values that do not match its markers. Throws platform::Error.
    void Execute(const Statement& statement);

    // Stops the statement that runs on the connection, from any thread, and every statement
    // that runs on it afterwards: they fail with the engine's "interrupted". For a connection
    // whose work is no longer wanted; the caller keeps the connection alive meanwhile.
    void Interrupt();
    bool Interrupted() const { return interrupted_; }

    sqlite3* handle() const { return db_; }

  private:
    Connection() = default;
    sqlite3* db_ = nullptr;
    // Also seen by the engine between steps, so that an Interrupt that comes before a
    // statement starts stops it all the same.
    std::atomic<bool> interrupted_{false};
};

// Whether the file (by its inode, whatever its name) is one of the files of a database that a
// connection of this process has open: the database file, its -wal or its -shm. The engine
// holds locks on them through descriptors of its own, and closing any other descriptor of the
// database or its -shm would drop all of them, so nothing but the engine opens these files
// while they are in use.
bool IsInUseByOpenDatabase(const QString& path);

// A name as a delimited identifier: in double quotes, with every double quote in it doubled,
// so that any text reaches the database as a name and never as statement text.
QString QuotedIdentifier(const QString& name);

enum class FieldType : unsigned char { Integer, Double, Text, Date, Time, DateTime, Blob, Null };

// A client-side record set: the whole result is fetched when it opens.
class Recordset {
  public:
    static std::shared_ptr<Recordset> Create();
    ~Recordset();

    // Runs the statement on the connection and fetches every row. Throws platform::Error.
    void Open(const Statement& statement, std::shared_ptr<Connection> connection);
    bool IsOpen() const;
    void Close();
    std::shared_ptr<Connection> ActiveConnection() const;

    int FieldCount() const;
    QString FieldName(int field) const;
    FieldType TypeOf(int field) const;
    // The index of the field with that name, matched without regard to case; -1 if none.
    int FieldIndex(const QString& name) const;

    int RecordCount() const;
    // DATE columns come back as QDate, TIME columns as QTime, NULL as an invalid QVariant.
    // Throws platform::Error for a record or field out of range.
    QVariant Value(int record, int field) const;
    // The same by field name, matched without regard to case.
    QVariant Value(int record, const QString& name) const;

    // Inserts one row into the table the record set was opened on ("select ... from <table>"):
    // AddNew, field assignments by name, then Update, which appends the stored row, as the
    // table filled it, to the record set. Throws platform::Error.
    void AddNew();
    void SetField(const QString& name, const QVariant& value);
    void Update();

  private:
    Recordset();
    void Fetch(const Statement& statement, Connection& connection);
    struct Data;
    std::unique_ptr<Data> d_;
};

}  // namespace platform
