#pragma once

#include <QString>
#include <memory>

#include "platform/database.h"

namespace modStrings {

// Replaces DbConn with a new connection and opens it on the database file at ConnStr with
// the station's database password. An empty path leaves the new connection closed. On
// failure throws platform::Error; DbConn then holds the new connection, not open.
void OpenConnection(const QString& ConnStr);

// Puts a new client-side record set into Rs and opens it on Conn. An empty SQL text
// leaves Rs as it was. Throws platform::Error; Rs then holds the new record set, not open.
void OpenRecordset(const platform::Statement& SqlText, std::shared_ptr<platform::Recordset>& Rs,
                   const std::shared_ptr<platform::Connection>& Conn);

// The text without apostrophes.
QString StripQuotes(const QString& varText);

}  // namespace modStrings
