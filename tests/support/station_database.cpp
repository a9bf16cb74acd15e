#include "support/station_database.h"

#include <gtest/gtest.h>

#include "platform/sqlcipher.h"
#include "services/database_setup.h"
#include "services/station_files.h"
#include "support/run_program.h"

void CreateStationDatabaseIn(const ProgramFolder& folder) {
    modStrings::CreateStationDatabase(folder.path(), QString::fromLatin1(kTestDatabasePassword));
}

std::shared_ptr<platform::Connection> OpenTestConnection(const ProgramFolder& folder) {
    auto connection = platform::Connection::Create();
    connection->OpenDatabase(folder.file(QString::fromLatin1(modStrings::kDatabaseFile)),
                             QString::fromLatin1(kTestDatabasePassword));
    return connection;
}

std::vector<QVariantMap> DbRows(const ProgramFolder& folder, const QString& orderBy) {
    auto rs = platform::Recordset::Create();
    rs->Open({QStringLiteral("SELECT * FROM db ORDER BY ") + orderBy, {}},
             OpenTestConnection(folder));
    std::vector<QVariantMap> rows;
    for (int record = 0; record < rs->RecordCount(); ++record) {
        QVariantMap row;
        for (int field = 0; field < rs->FieldCount(); ++field) {
            row.insert(rs->FieldName(field), rs->Value(record, field));
        }
        rows.push_back(row);
    }
    return rows;
}

qint64 InsertDbRow(const ProgramFolder& folder, const QVariantMap& columns) {
    auto rs = platform::Recordset::Create();
    rs->Open({QStringLiteral("SELECT * FROM db WHERE 0"), {}}, OpenTestConnection(folder));
    rs->AddNew();
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        rs->SetField(it.key(), it.value());
    }
    rs->Update();
    return rs->Value(rs->RecordCount() - 1, QStringLiteral("id")).toLongLong();
}

std::vector<QVariantList> QueryRows(const ProgramFolder& folder, const platform::Statement& query) {
    auto rs = platform::Recordset::Create();
    rs->Open(query, OpenTestConnection(folder));
    std::vector<QVariantList> rows;
    for (int record = 0; record < rs->RecordCount(); ++record) {
        QVariantList row;
        for (int field = 0; field < rs->FieldCount(); ++field) {
            row << rs->Value(record, field);
        }
        rows.push_back(row);
    }
    return rows;
}

int CountDbRowsInAnotherProcess(const ProgramFolder& folder) {
    // The password goes on standard input, never on the command line.
    char* key = sqlite3_mprintf("PRAGMA key = %Q;\n", kTestDatabasePassword);
    const QByteArray script = QByteArray(key) + "SELECT count(*) FROM db;\n";
    sqlite3_free(key);
    const ProcessResult run = RunProgram(
        QStringLiteral("sqlcipher"),
        {QStringLiteral("-batch"), folder.file(QString::fromLatin1(modStrings::kDatabaseFile))},
        script);
    bool number = false;
    const int count = run.out.trimmed().split('\n').last().trimmed().toInt(&number);
    if (run.exitCode != 0 || !run.err.isEmpty() || !number) {
        ADD_FAILURE() << "sqlcipher (scripts/install-deps.sh) gave no count: exit code "
                      << run.exitCode << ", " << run.err.toStdString();
        return -1;
    }
    return count;
}
