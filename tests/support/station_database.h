#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "platform/database.h"
#include "support/program_folder.h"

// The password of every database that the tests make.
inline constexpr const char* kTestDatabasePassword = "test-password-6";

// Makes the station database and its password file in the folder with the real set-up code.
void CreateStationDatabaseIn(const ProgramFolder& folder);

// A connection of its own to the folder's database, apart from DbConn.
std::shared_ptr<platform::Connection> OpenTestConnection(const ProgramFolder& folder);

// Every row of table db, each as column name -> value (dates as QDate, times as QTime, NULL
// as an invalid QVariant), in the given order.
std::vector<QVariantMap> DbRows(const ProgramFolder& folder, const QString& orderBy = "id");

// Inserts one row into table db with the given columns (xdate and xtime may be given, as
// QDate and QTime, for date-range tests); the table fills the rest. Returns its id.
qint64 InsertDbRow(const ProgramFolder& folder, const QVariantMap& columns);

// The result of a query on the folder's database, as rows of values.
std::vector<QVariantList> QueryRows(const ProgramFolder& folder, const platform::Statement& query);

// The number of rows of table db as another process sees them: the sqlcipher command-line
// program opens the folder's database with the password, counts, and closes it again.
// -1 when the program fails (its error is added to the test's failures).
int CountDbRowsInAnotherProcess(const ProgramFolder& folder);
