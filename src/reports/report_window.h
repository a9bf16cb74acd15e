#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/database.h"
#include "reports/latest_search.h"

namespace Ui {
class ReportWindow;
}

// The window both report windows are: the search text, the date range, "&Show", "Delete old
// Data", "&Convert Into Excel" and the grid, with the handlers and the search they share. A
// window kind adds its caption, its grid columns, its load step and its select list.
class ReportWindow : public QWidget {
    Q_OBJECT
  public:
    ~ReportWindow() override;

    // Runs the search into the grid; reports its own failures and never throws. The rows are
    // read away from the window's thread, so the window keeps answering meanwhile; a further
    // search stops this one, and the grid shows the rows of the newest one only.
    void SearchProce();

    // True while a search that SearchProce started has not ended and been shown or reported.
    bool SearchRunning() const { return searches_.Busy(); }

  protected:
    // A column designed into the grid, bound to a field of the result by name.
    struct GridColumn {
        QString caption;
        QString field;
        int widthTwips;
    };

    // Runs the shared part of the load step. lastSearch is the kind's last search, which
    // outlives the window; without designed columns the grid shows every field of the result.
    ReportWindow(const QString& caption, platform::Statement& lastSearch,
                 std::vector<GridColumn> designedColumns, QWidget* parent);

    // What the search selects from db.
    virtual QString SelectList() const = 0;

  private:
    void Form_Load();
    void cmdConnect_Click();
    void txt1_Change(int Index);
    void cmddelete_Click();
    void cmdExcel_Click();
    // Kept although nothing calls it: every row, newest first, without a word on failure.
    void ShowAll();

    // The search of the current text and dates run to its end on the window's thread, for
    // the handlers that go on with its result.
    void SearchToTheEnd();
    // The newest search's end: its rows are shown, or its failure reported.
    void SearchEnded(reports::LatestSearch::Outcome outcome);

    // The record set becomes the one the data control carries, and the grid shows it.
    void ShowRecords(std::shared_ptr<platform::Recordset> records);

    std::unique_ptr<Ui::ReportWindow> ui;
    platform::Statement& strSQL;
    std::vector<GridColumn> designedColumns_;
    // After ui: it goes first, and no search then ends into a grid that has gone.
    reports::LatestSearch searches_{
        [this](reports::LatestSearch::Outcome outcome) { SearchEnded(std::move(outcome)); }};
};
