#pragma once

#include <QString>

#include "platform/database.h"
#include "platform/spreadsheet.h"

namespace modStrings {

// Copies the result of a query into a new workbook of a newly started, visible spreadsheet
// application: the field names in row 1 of "Sheet1", the records from row 2, columns then
// rows fitted, left open and unsaved for the operator. The query is the statement SqlText
// (its values bound) run on DbConn when its SQL text is longer than 6 characters; a shorter
// text reads the whole table TableName on a connection of the export's own to the database
// file DbPath, and SqlText is then replaced by that query. The mode "temp" asks for a record
// set without a connection, which cannot be opened. Every failure is shown through ShowMsg
// with its description; none reaches the caller.
void ExportToExcel(const QString& DbPath, const QString& TableName, platform::Statement& SqlText,
                   const QString& ExportMode);

// The array with its two indexes swapped: element (r, f) of the result is element (f, r) of
// Source.
platform::VariantArray2D TransposeArray(const platform::VariantArray2D& Source);

}  // namespace modStrings
