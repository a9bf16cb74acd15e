#include "capture/record_insert.h"

#include "capture/failure_handling.h"
#include "capture/record_insert_statement.h"
#include "platform/socket.h"
#include "services/app_state.h"

namespace capture {

void SaveDataDB(const QString& xPar1, const QStringList& xfields, qint16 xcol) {
    // Silent by design: see the header.
    SkipFailure([&] {
        const auto statement = RecordInsertStatement(
            xPar1, xfields, xcol, platform::Winsock::LocalHostName(), platform::Winsock::LocalIP());
        if (statement && modStrings::DbConn) {
            modStrings::DbConn->Execute(*statement);
        }
    });
}

}  // namespace capture
