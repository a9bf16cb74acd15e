#pragma once

#include <QString>

namespace capture {

// The operator name that every dimension row carries.
inline constexpr const char* kDimensionUser = "Vormel";

// Stores one dimension record as a new row of db on DbConn, through a record set, with
// today's date and the time of day. xsave is "N" from the start and "Y" once the row is
// stored; every failure is dropped without a word, so xsave is the only outcome.
void SaveData(double xheight, double xwidth, double xLength, double xweight, const QString& xcode,
              const QString& xbarcode, const QString& xgate, QString& xsave);

// The gate of a barcode in the gate table INFO.INI, section BARCODE, read afresh: empty when
// the table, the section or the entry is missing, or the barcode is empty.
QString GateOf(const QString& barcode);

}  // namespace capture
