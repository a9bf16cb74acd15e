#include "services/excel_export.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <limits>
#include <memory>

#include "platform/date_text.h"
#include "platform/error.h"
#include "services/app_state.h"
#include "services/conversions.h"
#include "services/database_password.h"
#include "services/messages.h"

namespace modStrings {

namespace {

constexpr int kInvalidProcedureCall = 5;
constexpr int kNoCurrentRecord = 3021;

// The export's own connection reads the table whole when the caller has no query yet.
constexpr int kLongestTableQueryText = 6;

// Versions above this copy straight from the record set; older ones take an array.
constexpr double kLastArrayVersion = 8;

std::shared_ptr<platform::Recordset> OpenExportRecords(
    const QString& DbPath, const QString& TableName, platform::Statement& SqlText,
    const QString& ExportMode, std::shared_ptr<platform::Connection>& ownConnection) {
    auto records = platform::Recordset::Create();
    if (ExportMode == QLatin1String("temp")) {
        // Every record set here runs its query on a database connection.
        throw platform::Error(platform::errnum::Database,
                              QStringLiteral("A record set cannot be opened without a connection"));
    }
    if (SqlText.sql.size() > kLongestTableQueryText) {
        records->Open(SqlText, DbConn);
        return records;
    }
    ownConnection = platform::Connection::Create();
    ownConnection->OpenDatabase(DbPath, ReadDatabasePassword());
    SqlText = platform::Statement{
        QStringLiteral("Select * From ") + platform::QuotedIdentifier(TableName), {}};
    records->Open(SqlText, ownConnection);
    return records;
}

// The part of the version text before its first point, read as a number.
bool TakesCopyWay(const QString& version) {
    const qsizetype point = version.indexOf(QLatin1Char('.'));
    if (point < 0) {
        throw platform::Error(kInvalidProcedureCall,
                              QStringLiteral("Invalid procedure call or argument"));
    }
    return Val(version.left(point)) > kLastArrayVersion;
}

// What an element of the fetched array becomes before it goes into the block: dates as their
// general-date text, raw bytes as a marker, everything else as it is.
QVariant BlockValue(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::QDate:
            return platform::GeneralDateText(QDateTime(value.toDate(), QTime(0, 0)));
        case QMetaType::QDateTime:
            return platform::GeneralDateText(value.toDateTime());
        case QMetaType::QTime:
            // A time of day carries no date, and the general date format shows none.
            return platform::LongTimeText(value.toTime());
        case QMetaType::QByteArray:
            return QStringLiteral("Array Field");
        default:
            return value;
    }
}

void FillByArray(platform::SpreadsheetApplication& app, const platform::Recordset& records,
                 int fieldCount) {
    const int recordCount = records.RecordCount();
    if (recordCount == 0) {
        throw platform::Error(kNoCurrentRecord,
                              QString::fromLatin1(platform::errtext::NoCurrentRecord));
    }
    platform::VariantArray2D data(fieldCount, recordCount);
    for (int f = 0; f < fieldCount; ++f) {
        for (int r = 0; r < recordCount; ++r) {
            data.at(f, r) = records.Value(r, f);
        }
    }
    // The record counter is a 16-bit signed number: stepping past its last record overflows
    // before any record reaches the sheet.
    if (recordCount > std::numeric_limits<qint16>::max()) {
        throw platform::OverflowError();
    }
    for (int f = 0; f < fieldCount; ++f) {
        for (int r = 0; r < recordCount; ++r) {
            data.at(f, r) = BlockValue(data.at(f, r));
        }
    }
    app.SetBlock(2, 1, recordCount, fieldCount, TransposeArray(data));
}

}  // namespace

void ExportToExcel(const QString& DbPath, const QString& TableName, platform::Statement& SqlText,
                   const QString& ExportMode) {
    std::shared_ptr<platform::Connection> ownConnection;
    std::shared_ptr<platform::Recordset> records;
    std::unique_ptr<platform::SpreadsheetApplication> app;
    try {
        records = OpenExportRecords(DbPath, TableName, SqlText, ExportMode, ownConnection);

        // Only an open record set starts the application, so a refused query starts none.
        app = platform::CreateSpreadsheetApplication();
        app->AddWorkbook();
        app->SelectWorksheet(QStringLiteral("Sheet1"));
        app->setVisible(true);
        app->setUserControl(true);

        const qint16 fieldCount = qint16(records->FieldCount());
        for (int k = 1; k <= fieldCount; ++k) {
            app->SetCell(1, k, records->FieldName(k - 1));
        }

        if (TakesCopyWay(app->Version())) {
            app->CopyFromRecordset(2, 1, *records);
        } else {
            FillByArray(*app, *records, fieldCount);
        }

        app->AutoFitColumns();
        app->AutoFitRows();

        records->Close();
        if (ownConnection && ownConnection->State() == platform::Connection::Open) {
            ownConnection->Close();
        }
        ownConnection.reset();
        records.reset();
        // The application stays with the operator; showing it is the last step that can fail.
        std::unique_ptr<platform::SpreadsheetApplication> released = std::move(app);
        released->Release();
    } catch (const std::exception& error) {
        // A visible application keeps what was filled so far; one never shown goes quietly.
        app.reset();
        ShowFailure(error);
    }
}

platform::VariantArray2D TransposeArray(const platform::VariantArray2D& Source) {
    platform::VariantArray2D result(Source.count2(), Source.count1());
    for (qint32 r = 0; r < Source.count2(); ++r) {
        for (qint32 f = 0; f < Source.count1(); ++f) {
            result.at(r, f) = Source.at(f, r);
        }
    }
    return result;
}

}  // namespace modStrings
