#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/spreadsheet.h"

namespace platform {

// The spreadsheet application of the station: the workbook is written as an .xlsx file
// (libxlsxwriter, streamed row by row so that memory stays flat however many records go in)
// into a folder of its own under the system's temporary folder, and is opened in the
// desktop's spreadsheet application when the application has been made visible and is let
// go. Rows must be filled top to bottom: a row above one already written is refused.
class XlsxSpreadsheet : public SpreadsheetApplication {
  public:
    // Shows a workbook file to the operator; false when nothing could show it.
    using Opener = std::function<bool(const QUrl& file)>;

    // Opens the workbook with the desktop's application for workbooks (QDesktopServices).
    XlsxSpreadsheet();
    explicit XlsxSpreadsheet(Opener opener);
    ~XlsxSpreadsheet() override;
    XlsxSpreadsheet(const XlsxSpreadsheet&) = delete;
    XlsxSpreadsheet& operator=(const XlsxSpreadsheet&) = delete;

    // The workbook file once a workbook was added; complete only after Release. It stays
    // after the release when the application was visible, and is removed with its folder
    // otherwise.
    QString FilePath() const;

    QString Version() const override;
    void AddWorkbook() override;
    void SelectWorksheet(const QString& name) override;
    void SetCell(int row, int column, const QVariant& value) override;
    void SetBlock(int row, int column, int rows, int columns,
                  const VariantArray2D& values) override;
    void CopyFromRecordset(int row, int column, const Recordset& records) override;
    void AutoFitColumns() override;
    void AutoFitRows() override;
    void setVisible(bool visible) override;
    void setUserControl(bool userControl) override;
    // Writes the file out and, when visible, opens it. Throws platform::Error with "No
    // spreadsheet application could show the workbook <file>" when the opener fails.
    void Release() override;

  private:
    struct Book;
    Book& RequireSheet();
    void Write(Book& book, int row, int column, const QVariant& value);

    Opener opener_;
    std::unique_ptr<Book> book_;
    bool visible_ = false;
    bool userControl_ = false;
    bool released_ = false;
};

}  // namespace platform
