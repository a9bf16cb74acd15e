#pragma once

#include <QString>
#include <memory>

#include "platform/database.h"
#include "platform/error.h"
#include "platform/sqlcipher.h"

namespace platform {

// The failure the engine reports for the last call on a connection.
Error DatabaseError(sqlite3* db);
// A failure of the database layer with a description of its own.
Error DatabaseError(const QString& description);

// Values as the station stores them: dates as 'yyyy-MM-dd', times of day as 'HH:mm:ss',
// date-times as 'yyyy-MM-dd HH:mm:ss', so that the engine's date functions and text
// comparisons of date ranges work on them.
QString DateText(const QDate& date);
QString TimeText(const QTime& time);

// One compiled statement with its values bound; finalized when it goes.
class SqliteStatement {
  public:
    // Compiles exactly one statement and binds the values in the order of its markers.
    // Throws platform::Error when the text holds a second statement or the number of values
    // differs from the number of markers.
    SqliteStatement(sqlite3* db, const Statement& statement);

    // Runs to the next row: true with a row at hand, false when done. Throws platform::Error.
    bool Step();

    sqlite3_stmt* stmt() const { return stmt_.get(); }

  private:
    struct Finalize {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };

    void Bind(int index, const QVariant& value);

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
};

}  // namespace platform
