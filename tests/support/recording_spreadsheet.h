#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <map>
#include <optional>
#include <utility>

// While it lives, every spreadsheet application the station starts is a recording one: it
// keeps the cells set and the steps taken, reports the version set here and fails the steps
// a test asks it to.
class RecordingSpreadsheet {
  public:
    RecordingSpreadsheet();
    ~RecordingSpreadsheet();
    RecordingSpreadsheet(const RecordingSpreadsheet&) = delete;
    RecordingSpreadsheet& operator=(const RecordingSpreadsheet&) = delete;

    // What one application was asked to do. It stays here after the station let it go.
    struct Application {
        // The steps in order: "AddWorkbook", "SelectWorksheet Sheet1", "Visible true",
        // "UserControl true", "SetBlock 2,1 3x4", "CopyFromRecordset 2,1", "AutoFitColumns",
        // "AutoFitRows", "Release". Single cells and the version are not listed.
        QStringList calls;
        // Every cell set, by (row, column), counted from 1.
        std::map<std::pair<int, int>, QVariant> cells;
        bool visible = false;
        bool userControl = false;
        bool destroyed = false;

        QVariant cell(int row, int column) const;
        // The number of rows that hold at least one cell.
        int rowCount() const;
    };
    // Every application started, in order.
    std::deque<Application> applications;

    // The version text that the applications report.
    QString version = QStringLiteral("16.0");
    // Steps that fail with platform::Error (their call is recorded first).
    bool failAddWorkbook = false;
    bool withoutSheet1 = false;
    std::optional<QString> releaseFailure;
};
