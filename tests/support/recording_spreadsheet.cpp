#include "support/recording_spreadsheet.h"

#include <set>

#include "platform/database.h"
#include "platform/error.h"
#include "platform/spreadsheet.h"

namespace {

class RecordingApplication : public platform::SpreadsheetApplication {
  public:
    RecordingApplication(RecordingSpreadsheet& owner, RecordingSpreadsheet::Application& record)
        : owner_(owner), record_(record) {}
    ~RecordingApplication() override { record_.destroyed = true; }

    QString Version() const override { return owner_.version; }

    void AddWorkbook() override {
        record_.calls << QStringLiteral("AddWorkbook");
        if (owner_.failAddWorkbook) {
            throw platform::Error(platform::errnum::Automation,
                                  QStringLiteral("The workbook could not be added"));
        }
    }

    void SelectWorksheet(const QString& name) override {
        record_.calls << QStringLiteral("SelectWorksheet ") + name;
        if (owner_.withoutSheet1 && name == QLatin1String("Sheet1")) {
            throw platform::Error(platform::errnum::SubscriptOutOfRange,
                                  QStringLiteral("Subscript out of range"));
        }
    }

    void SetCell(int row, int column, const QVariant& value) override {
        record_.cells[{row, column}] = value;
    }

    void SetBlock(int row, int column, int rows, int columns,
                  const platform::VariantArray2D& values) override {
        record_.calls
            << QStringLiteral("SetBlock %1,%2 %3x%4").arg(row).arg(column).arg(rows).arg(columns);
        for (int i = 0; i < rows && i < values.count1(); ++i) {
            for (int j = 0; j < columns && j < values.count2(); ++j) {
                record_.cells[{row + i, column + j}] = values.at(i, j);
            }
        }
    }

    void CopyFromRecordset(int row, int column, const platform::Recordset& records) override {
        record_.calls << QStringLiteral("CopyFromRecordset %1,%2").arg(row).arg(column);
        for (int r = 0; r < records.RecordCount(); ++r) {
            for (int f = 0; f < records.FieldCount(); ++f) {
                record_.cells[{row + r, column + f}] = records.Value(r, f);
            }
        }
    }

    void AutoFitColumns() override { record_.calls << QStringLiteral("AutoFitColumns"); }
    void AutoFitRows() override { record_.calls << QStringLiteral("AutoFitRows"); }

    void setVisible(bool visible) override {
        record_.calls << QStringLiteral("Visible ") + (visible ? "true" : "false");
        record_.visible = visible;
    }

    void setUserControl(bool userControl) override {
        record_.calls << QStringLiteral("UserControl ") + (userControl ? "true" : "false");
        record_.userControl = userControl;
    }

    void Release() override {
        record_.calls << QStringLiteral("Release");
        if (owner_.releaseFailure) {
            throw platform::Error(platform::errnum::Automation, *owner_.releaseFailure);
        }
    }

  private:
    RecordingSpreadsheet& owner_;
    RecordingSpreadsheet::Application& record_;
};

}  // namespace

QVariant RecordingSpreadsheet::Application::cell(int row, int column) const {
    const auto found = cells.find({row, column});
    return found == cells.end() ? QVariant() : found->second;
}

int RecordingSpreadsheet::Application::rowCount() const {
    std::set<int> rows;
    for (const auto& [place, value] : cells) {
        rows.insert(place.first);
    }
    return int(rows.size());
}

RecordingSpreadsheet::RecordingSpreadsheet() {
    platform::setSpreadsheetFactory([this]() -> std::unique_ptr<platform::SpreadsheetApplication> {
        applications.emplace_back();
        return std::make_unique<RecordingApplication>(*this, applications.back());
    });
}

RecordingSpreadsheet::~RecordingSpreadsheet() {
    platform::setSpreadsheetFactory({});
}
