#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Recordset;

// A two-dimensional array of values of any type, both indexes counted from 0.
class VariantArray2D {
  public:
    VariantArray2D() = default;
    VariantArray2D(int count1, int count2)
        : count1_(count1), count2_(count2), cells_(std::size_t(count1) * std::size_t(count2)) {}

    // The number of elements along the first or the second index.
    int count1() const { return count1_; }
    int count2() const { return count2_; }

    QVariant& at(int i, int j) { return cells_[std::size_t(i) * std::size_t(count2_) + j]; }
    const QVariant& at(int i, int j) const {
        return cells_[std::size_t(i) * std::size_t(count2_) + j];
    }

  private:
    int count1_ = 0;
    int count2_ = 0;
    std::vector<QVariant> cells_;
};

// A newly started spreadsheet application with at most one new workbook, driven the way the
// station's export drives it. Rows and columns count from 1. Every step throws
// platform::Error when the application refuses it. Letting the object go releases the
// application: one that was made visible stays with the operator, showing the workbook as far
// as it was filled.
class SpreadsheetApplication {
  public:
    virtual ~SpreadsheetApplication() = default;

    // The application's version text, such as "16.0".
    virtual QString Version() const = 0;

    // Adds a new workbook from the default template.
    virtual void AddWorkbook() = 0;

    // Makes the sheet of that name of the new workbook the one that the cell steps fill.
    // Throws "Subscript out of range" when the workbook has no such sheet.
    virtual void SelectWorksheet(const QString& name) = 0;

    // One cell of the sheet.
    virtual void SetCell(int row, int column, const QVariant& value) = 0;

    // The block of rows x columns whose top-left cell is (row, column), set in one step from
    // values indexed by row, then column; cells that values does not reach are left empty.
    virtual void SetBlock(int row, int column, int rows, int columns,
                          const VariantArray2D& values) = 0;

    // Every record of the record set, one row each from (row, column) on, field k of a
    // record k - 1 columns to the right of the first.
    virtual void CopyFromRecordset(int row, int column, const Recordset& records) = 0;

    // Fits the widths of the columns, then the heights of the rows, of the region around
    // cell A1 (the filled block) to their content.
    virtual void AutoFitColumns() = 0;
    virtual void AutoFitRows() = 0;

    virtual void setVisible(bool visible) = 0;
    virtual void setUserControl(bool userControl) = 0;

    // Hands the application over to the operator now, so that a failure to show the
    // workbook can be reported; letting the object go does the same but cannot report.
    // No step may follow.
    virtual void Release() = 0;
};

// A new spreadsheet application, as every export starts one; the workbook writer of
// XlsxSpreadsheet unless a test installed a factory of its own. Throws platform::Error when
// no application can be started.
std::unique_ptr<SpreadsheetApplication> CreateSpreadsheetApplication();

// Installs a factory (an empty function restores the workbook writer).
void setSpreadsheetFactory(std::function<std::unique_ptr<SpreadsheetApplication>()> factory);

}  // namespace platform
