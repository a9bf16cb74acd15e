/*
 * Packs result cells into three parallel stores: an eight-byte payload and a kind per cell, plus
 * one byte buffer shared by texts and blobs. Reset fixes the row width, then rows arrive either
 * from a stepped SQLite statement or from a list of QVariants, and both paths end in Append. Cells
 * lie row after row, so a reader finds one by arithmetic and Value rebuilds a QVariant from its
 * kind and payload. Reset must therefore come before the first row, and each row must append
 * exactly one cell per field.
 */
#include "platform/compact_rows.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

#include "platform/sqlite_statement.h"

namespace platform {

namespace {

// Fixed-width digits at text[at..at+count), -1 when any of them is no digit.
int Digits(const char* text, int at, int count) {
    // Nothing here checks the length of the text, so callers must test the size first. For
    // "2024-05-17", at 5 and count 2 give 0, then 5.
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// 'yyyy-MM-dd', as the station stores dates.
QDate ParseDate(const char* text, int size) {
    // The size test comes first, so the separators are read only from a text long enough to have
    // them.
    if (size != 10 || text[4] != '-' || text[7] != '-') {
        return {};
    }
    return QDate(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
}

// 'HH:mm:ss' with optional '.zzz', as the engine's time functions write times of day.
QTime ParseTime(const char* text, int size) {
    if ((size != 8 && size != 12) || text[2] != ':' || text[5] != ':') {
        return {};
    }
    // A twelve-character text must have its dot at index 8: "09:30:15.250" gives 250, while
    // another character there gives -1, which makes the QTime invalid.
    const int ms = size == 12 ? (text[8] == '.' ? Digits(text, 9, 3) : -1) : 0;
    return QTime(Digits(text, 0, 2), Digits(text, 3, 2), Digits(text, 6, 2), ms);
}

// 'yyyy-MM-dd HH:mm:ss' (or with a 'T'), as the engine's datetime() writes it.
QDateTime ParseDateTime(const char* text, int size) {
    // Nineteen characters cover the date, the separator and the shortest time. What follows index
    // 10 must then be 8 or 12 long, so 19 and 23 characters can pass but 20 cannot.
    if (size < 19 || (text[10] != ' ' && text[10] != 'T')) {
        return {};
    }
    const QDate date = ParseDate(text, 10);
    const QTime time = ParseTime(text + 11, size - 11);
    // The result is in local time, and Value also turns the stored milliseconds back into local
    // time.
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

quint64 FromDouble(double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double ToDouble(quint64 bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

// Old cells have to go along with the old width, since their positions were computed from it.
void CompactRows::Reset(int fieldCount) {
    fieldCount_ = fieldCount;
    payload_.clear();
    kinds_.clear();
    bytes_.clear();
}

void CompactRows::AppendRow(sqlite3_stmt* stmt, const std::vector<FieldType>& declaredTypes) {
    for (int field = 0; field < fieldCount_; ++field) {
        // SQLite types each value, not each column, so one field may hold different kinds from row
        // to row.
        switch (sqlite3_column_type(stmt, field)) {
            case SQLITE_INTEGER:
                // A negative number wraps to a large unsigned one, and the cast in Value brings it
                // back: -1 stays -1.
                Append(FieldType::Integer, quint64(sqlite3_column_int64(stmt, field)));
                break;
            case SQLITE_FLOAT:
                Append(FieldType::Double, FromDouble(sqlite3_column_double(stmt, field)));
                break;
            case SQLITE_TEXT:
                // Only text consults the declared type; an integer stored in a DATE field stays an
                // integer.
                AppendText(declaredTypes[size_t(field)],
                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, field)),
                           sqlite3_column_bytes(stmt, field));
                break;
            case SQLITE_BLOB:
                AppendBytes(FieldType::Blob,
                            static_cast<const char*>(sqlite3_column_blob(stmt, field)),
                            sqlite3_column_bytes(stmt, field));
                break;
            default:
                Append(FieldType::Null, 0);
                break;
        }
    }
}

void CompactRows::AppendValues(const QVariantList& values) {
    for (int field = 0; field < fieldCount_; ++field) {
        // A list shorter than the row is padded with NULL cells, and surplus values are ignored,
        // which keeps the row at its full width.
        const QVariant value = field < values.size() ? values.at(field) : QVariant();
        if (value.isNull()) {
            Append(FieldType::Null, 0);
            continue;
        }
        switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                Append(FieldType::Integer, quint64(value.toLongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                Append(FieldType::Double, FromDouble(value.toDouble()));
                break;
            case QMetaType::QDate:
                Append(FieldType::Date, quint64(value.toDate().toJulianDay()));
                break;
            case QMetaType::QTime:
                Append(FieldType::Time, quint64(value.toTime().msecsSinceStartOfDay()));
                break;
            case QMetaType::QDateTime:
                Append(FieldType::DateTime, quint64(value.toDateTime().toMSecsSinceEpoch()));
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                AppendBytes(FieldType::Blob, bytes.constData(), int(bytes.size()));
                break;
            }
            // Strings land here, as does any type without a case above, stored as its string form.
            default: {
                const QByteArray utf8 = value.toString().toUtf8();
                AppendBytes(FieldType::Text, utf8.constData(), int(utf8.size()));
                break;
            }
        }
    }
}

void CompactRows::AppendText(FieldType declared, const char* text, int size) {
    switch (declared) {
        case FieldType::Date:
            // A text that does not parse leaves the switch and is kept as it is: "2024-02-30" in a
            // DATE field has the right shape but is no valid date, so it stays text.
            if (const QDate date = ParseDate(text, size); date.isValid()) {
                return Append(FieldType::Date, quint64(date.toJulianDay()));
            }
            break;
        case FieldType::Time:
            if (const QTime time = ParseTime(text, size); time.isValid()) {
                return Append(FieldType::Time, quint64(time.msecsSinceStartOfDay()));
            }
            break;
        case FieldType::DateTime:
            if (const QDateTime when = ParseDateTime(text, size); when.isValid()) {
                return Append(FieldType::DateTime, quint64(when.toMSecsSinceEpoch()));
            }
            break;
        default:
            break;
    }
    AppendBytes(FieldType::Text, text, size);
}

void CompactRows::AppendBytes(FieldType kind, const char* bytes, int size) {
    const qsizetype offset = bytes_.size();
    // Offset and length share the eight bytes of the cell.
    if (quint64(offset) + quint64(size) > std::numeric_limits<quint32>::max()) {
        // Thrown before the buffer or the cell lists change for this value, though earlier cells
        // of the same row are already in. Recordset::Open discards the whole result when this
        // reaches it.
        throw DatabaseError(QStringLiteral("The result is too large to hold."));
    }
    bytes_.append(bytes, size);
    // The offset fills the upper 32 bits and the length the lower. With 5 bytes already in the
    // buffer, "abc" is stored as offset 5 and length 3, payload 0x0000000500000003.
    Append(kind, (quint64(offset) << 32) | quint32(size));
}

// The two lists must grow together, because one index serves both.
void CompactRows::Append(FieldType kind, quint64 payload) {
    payload_.push_back(payload);
    kinds_.push_back(kind);
}

FieldType CompactRows::TypeOf(int row, int field) const {
    // With 3 fields, row 2, field 1 is cell 2 * 3 + 1 = 7. The index is not checked here, so
    // callers must stay within the rows and fields held.
    return kinds_[size_t(row) * size_t(fieldCount_) + size_t(field)];
}

QVariant CompactRows::Value(int row, int field) const {
    const size_t cell = size_t(row) * size_t(fieldCount_) + size_t(field);
    const quint64 payload = payload_[cell];
    // Offset and size mean something only for Text and Blob cells; the other kinds use the payload
    // whole.
    const auto offset = qsizetype(payload >> 32);
    const auto size = qsizetype(payload & 0xffffffffu);
    switch (kinds_[cell]) {
        case FieldType::Integer:
            return qlonglong(payload);
        case FieldType::Double:
            return ToDouble(payload);
        case FieldType::Text:
            return QString::fromUtf8(bytes_.constData() + offset, size);
        case FieldType::Date:
            return QDate::fromJulianDay(qint64(payload));
        case FieldType::Time:
            return QTime::fromMSecsSinceStartOfDay(int(payload));
        case FieldType::DateTime:
            // Moments before 1970 are negative counts, so the payload has to become signed again.
            return QDateTime::fromMSecsSinceEpoch(qint64(payload));
        case FieldType::Blob:
            return QByteArray(bytes_.constData() + offset, size);
        case FieldType::Null:
            break;
    }
    return {};
}

}  // namespace platform
