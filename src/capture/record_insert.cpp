#include "capture/record_insert.h"

#include <exception>

#include "capture/record_insert_statement.h"
#include "platform/socket.h"
#include "services/app_state.h"

namespace capture {

void SaveDataDB(const QString& xPar1, const QStringList& xfields, qint16 xcol) {
    try {
        const auto statement = RecordInsertStatement(
            xPar1, xfields, xcol, platform::Winsock::LocalHostName(), platform::Winsock::LocalIP());
        if (statement && modStrings::DbConn) {
            modStrings::DbConn->Execute(*statement);
        }
    } catch (const std::exception&) {
        // Silent by design: see the header.
    }
}

}  // namespace capture
