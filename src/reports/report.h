#pragma once

#include "platform/database.h"
#include "reports/report_window.h"

// The report window "Report": every column of db, shown in six designed grid columns.
class report : public ReportWindow {
    Q_OBJECT
  public:
    // Loads the single window when it is not loaded and shows it, modeless.
    static report* Show();

    // The last search of the window, kept from one load of the window to the next.
    static platform::Statement strSQL;

    // Runs the load step.
    explicit report(QWidget* parent = nullptr);

  protected:
    QString SelectList() const override;
};
