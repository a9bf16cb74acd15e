#include "platform/sqlite_statement.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform {

Error DatabaseError(sqlite3* db) {
    return DatabaseError(db ? QString::fromUtf8(sqlite3_errmsg(db))
                            : QStringLiteral("The database is not open."));
}

Error DatabaseError(const QString& description) {
    return Error(errnum::Database, description);
}

QString DateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString TimeText(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

SqliteStatement::SqliteStatement(sqlite3* db, const Statement& statement) : db_(db) {
    if (!db_) {
        throw DatabaseError(QString::fromLatin1(errtext::ObjectClosed));
    }
    const QByteArray sql = statement.sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* compiled = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &compiled, &tail);
    stmt_.reset(compiled);
    if (rc != SQLITE_OK) {
        throw DatabaseError(db_);
    }
    if (!stmt_) {
        throw DatabaseError(QStringLiteral("The SQL text holds no statement."));
    }
    // One statement per call: text after it would otherwise be dropped without a word.
    if (!QByteArray(tail).trimmed().isEmpty()) {
        throw DatabaseError(QStringLiteral("Characters found after end of SQL statement."));
    }
    const int markers = sqlite3_bind_parameter_count(stmt());
    if (markers != statement.values.size()) {
        throw DatabaseError(QStringLiteral("The statement has %1 parameter markers but %2 values.")
                                .arg(markers)
                                .arg(statement.values.size()));
    }
    for (int i = 0; i < markers; ++i) {
        Bind(i + 1, statement.values.at(i));
    }
}

bool SqliteStatement::Step() {
    switch (sqlite3_step(stmt())) {
        case SQLITE_ROW:
            return true;
        case SQLITE_DONE:
            return false;
        default:
            throw DatabaseError(db_);
    }
}

void SqliteStatement::Bind(int index, const QVariant& value) {
    const auto bindText = [&](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(stmt(), index, utf8.constData(), int(utf8.size()),
                                 SQLITE_TRANSIENT);
    };
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt(), index);
    } else {
        switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(stmt(), index, value.toLongLong());
                break;
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
                    throw OverflowError();
                }
                rc = sqlite3_bind_int64(stmt(), index, value.toLongLong());
                break;
            case QMetaType::Float:
            case QMetaType::Double:
                rc = sqlite3_bind_double(stmt(), index, value.toDouble());
                break;
            case QMetaType::QDate:
                rc = bindText(DateText(value.toDate()));
                break;
            case QMetaType::QTime:
                rc = bindText(TimeText(value.toTime()));
                break;
            case QMetaType::QDateTime: {
                const QDateTime when = value.toDateTime();
                rc = bindText(DateText(when.date()) + QLatin1Char(' ') + TimeText(when.time()));
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(stmt(), index, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default:
                rc = bindText(value.toString());
                break;
        }
    }
    if (rc != SQLITE_OK) {
        throw DatabaseError(db_);
    }
}

}  // namespace platform
