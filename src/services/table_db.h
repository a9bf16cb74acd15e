#pragma once

#include <QString>
#include <QStringList>

namespace modStrings {

// The columns of table db, in their order in the table (the order of a "select *").
QStringList DbColumnNames();

// The statements that create table db and its index, in order.
QStringList DbSchemaStatements();

}  // namespace modStrings
