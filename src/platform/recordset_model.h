#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <vector>

#include "platform/database.h"

namespace platform {

// Binds a record set to a QTableView: read-only, one row per record. Holding the record set
// keeps it, and the connection it was opened on, alive while the grid shows it.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // A designed grid column: its caption and the field it shows, bound by name without
    // regard to case. A field the record set lacks leaves the column empty.
    struct Column {
        QString caption;
        QString field;
    };

    // No designed columns: every field of the result in order, under its field name.
    RecordsetModel(std::shared_ptr<Recordset> recordset, std::vector<Column> columns = {},
                   QObject* parent = nullptr);

    const std::shared_ptr<Recordset>& recordset() const { return recordset_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::shared_ptr<Recordset> recordset_;
    std::vector<QString> captions_;
    // The record set's field of each grid column, -1 for none.
    std::vector<int> fields_;
};

// A value as the grid shows it: dates in the system locale's short date, times of day in its
// long time, other values as their text.
QString GridText(const QVariant& value);

}  // namespace platform
