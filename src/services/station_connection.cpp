#include "services/station_connection.h"

#include "services/app_state.h"
#include "services/database_password.h"

namespace modStrings {

void OpenConnection(const QString& ConnStr) {
    // The connection held before is let go, not closed: a record set opened on it keeps it
    // in use until the record set goes.
    DbConn = platform::Connection::Create();
    if (ConnStr.isEmpty()) {
        return;
    }
    DbConn->OpenDatabase(ConnStr, ReadDatabasePassword());
}

void OpenRecordset(const platform::Statement& SqlText, std::shared_ptr<platform::Recordset>& Rs,
                   const std::shared_ptr<platform::Connection>& Conn) {
    if (SqlText.isEmpty()) {
        return;
    }
    Rs = platform::Recordset::Create();
    Rs->Open(SqlText, Conn);
}

QString StripQuotes(const QString& varText) {
    return QString(varText).remove(QLatin1Char('\''));
}

}  // namespace modStrings
