#pragma once

#include <QByteArray>
#include <QVariant>
#include <vector>

#include "platform/database.h"
#include "platform/sqlcipher.h"

namespace platform {

// The rows of a fetched result, held compactly: every cell is eight bytes of value and one
// byte of kind, and all texts and blobs of the result share one byte buffer. A result of
// 100,000 rows of every column of table db stays at a few tens of megabytes this way, where
// a QVariant per cell would take several times that.
class CompactRows {
  public:
    // Starts empty, with that many fields per row.
    void Reset(int fieldCount);

    // Appends the statement's current row. Texts in DATE, TIME and DATETIME fields that read
    // as such are kept as dates and times; anything else keeps the engine's own type.
    void AppendRow(sqlite3_stmt* stmt, const std::vector<FieldType>& declaredTypes);
    // Appends a row of values as they would come back from the engine.
    void AppendValues(const QVariantList& values);

    int RowCount() const { return fieldCount_ ? int(kinds_.size() / size_t(fieldCount_)) : 0; }
    QVariant Value(int row, int field) const;
    // The type of the cell's value, FieldType::Null for NULL.
    FieldType TypeOf(int row, int field) const;

  private:
    void AppendText(FieldType declared, const char* text, int size);
    void AppendBytes(FieldType kind, const char* bytes, int size);
    void Append(FieldType kind, quint64 payload);

    int fieldCount_ = 0;
    std::vector<quint64> payload_;
    std::vector<FieldType> kinds_;
    QByteArray bytes_;
};

}  // namespace platform
