#pragma once

#include <QWidget>
#include <memory>

#include "platform/database.h"

// The hidden data control of a report window. It has no connection or source of its own: it
// only holds the record set that a search opened, for as long as the grid shows it.
class Adodc : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

    const std::shared_ptr<platform::Recordset>& Recordset() const { return recordset_; }
    void setRecordset(std::shared_ptr<platform::Recordset> recordset) {
        recordset_ = std::move(recordset);
    }

  private:
    std::shared_ptr<platform::Recordset> recordset_;
};
