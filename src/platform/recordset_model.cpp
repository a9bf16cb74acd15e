#include "platform/recordset_model.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/date_text.h"

namespace platform {

RecordsetModel::RecordsetModel(std::shared_ptr<Recordset> recordset, std::vector<Column> columns,
                               QObject* parent)
    : QAbstractTableModel(parent), recordset_(std::move(recordset)) {
    const bool open = recordset_ && recordset_->IsOpen();
    if (columns.empty()) {
        for (int field = 0; open && field < recordset_->FieldCount(); ++field) {
            captions_.push_back(recordset_->FieldName(field));
            fields_.push_back(field);
        }
        return;
    }
    for (const Column& column : columns) {
        captions_.push_back(column.caption);
        fields_.push_back(open ? recordset_->FieldIndex(column.field) : -1);
    }
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !recordset_ || !recordset_->IsOpen()) {
        return 0;
    }
    return recordset_->RecordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(captions_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const int field = fields_[size_t(index.column())];
    if (field < 0) {
        return {};
    }
    const QVariant value = recordset_->Value(index.row(), field);
    switch (role) {
        case Qt::DisplayRole:
            return GridText(value);
        case Qt::EditRole:
            return value;
        default:
            return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return captions_[size_t(section)];
}

QString GridText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDate:
            return platform::ShortDateText(value.toDate());
        case QMetaType::QTime:
            return platform::LongTimeText(value.toTime());
        case QMetaType::QDateTime:
            return platform::GeneralDateText(value.toDateTime());
        default:
            return value.toString();
    }
}

}  // namespace platform
