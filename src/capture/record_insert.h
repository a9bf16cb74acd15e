#pragma once

#include <QString>
#include <QStringList>

namespace capture {

// Stores one record as one row of db on DbConn, with the fields of the last split record
// and the PC's name and address: the main window's insert. Silent on every failure: a record
// that cannot be stored (too few fields, no open connection, a row the table refuses) is
// missing from db, and the capture file and the output pane hold it.
void SaveDataDB(const QString& xPar1, const QStringList& xfields, qint16 xcol);

}  // namespace capture
