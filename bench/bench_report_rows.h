#pragma once

// Station databases of a given size for the report benchmarks.

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/database.h"
#include "platform/error.h"
#include "platform/sqlcipher.h"
#include "services/database_password.h"
#include "services/database_setup.h"
#include "services/station_files.h"

namespace bench {

// Every stored text holds this run of letters, so a search for any three of them matches every
// row of the range.
inline constexpr const char* kTextLetters = "QWERTY";

// A new station database in folder with `rows` rows spread evenly over `days` days from
// firstDay, each like a record of nine fields as the station stores it. The connection that
// filled it stays open for the caller.
inline std::shared_ptr<platform::Connection> MakeFilledDatabase(const QString& folder, int rows,
                                                                int days, const QDate& firstDay) {
    modStrings::CreateStationDatabase(folder, modStrings::GenerateDatabasePassword());
    auto connection = platform::Connection::Create();
    connection->OpenDatabase(folder + QStringLiteral("/") + modStrings::kDatabaseFile,
                             modStrings::ReadDatabasePasswordIn(folder));
    sqlite3* db = connection->handle();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO db (TextString, pcname, pcip, h1, h2, h3, h4, h5, h6, h7, h8, "
                       "h9, xdate, xtime) VALUES (?, 'STATION-01', '192.168.10.21', ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    const int perDay = (rows + days - 1) / days;
    for (int r = 0; r < rows; ++r) {
        QByteArray fields[9];
        QByteArray text;
        for (int f = 0; f < 9; ++f) {
            fields[f] = QByteArray::number((r * 7919 + f * 104729) % 100000);
            text += (f ? ";" : "") + fields[f];
        }
        text = kTextLetters + QByteArray::number(r) + ";" + text;
        sqlite3_bind_text(insert, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        for (int f = 0; f < 9; ++f) {
            sqlite3_bind_text(insert, 2 + f, fields[f].constData(), int(fields[f].size()),
                              SQLITE_TRANSIENT);
        }
        const QByteArray date = firstDay.addDays(r / perDay).toString(Qt::ISODate).toLatin1();
        const QByteArray time =
            QTime(0, 0).addSecs((r % perDay) * 86399 / perDay).toString(Qt::ISODate).toLatin1();
        sqlite3_bind_text(insert, 11, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 12, time.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return connection;
}

}  // namespace bench
