#pragma once

#include "platform/database.h"
#include "reports/report_window.h"

// The report window "Report With Head": the date, the fields that have a heading in the
// station configuration under their headings, the time and the PC columns.
class reportfull : public ReportWindow {
    Q_OBJECT
  public:
    // Loads the single window when it is not loaded and shows it, modeless.
    static reportfull* Show();

    // The last search of the window, kept from one load of the window to the next.
    static platform::Statement strSQL;

    // Runs the load step: the headings are read here, so a change reaches the next load.
    explicit reportfull(QWidget* parent = nullptr);

  protected:
    QString SelectList() const override;

  private:
    QString strFields;
};
