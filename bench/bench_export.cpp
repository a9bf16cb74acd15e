// Writing a record set of every column of table db to an .xlsx file: through the station's
// workbook writer, against a bare libxlsxwriter loop writing the same cells in the same run.
// Run by hand: bench_export [rows] (100000 by default). Prints the best of three runs of each,
// their ratio, and the process's memory before and after the writes (run it for two row
// counts to see that the writes do not grow with the rows).

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/database.h"
#include "platform/xlsx_spreadsheet.h"
#include "services/database_setup.h"
#include "services/station_files.h"

namespace {

constexpr const char* kPassword = "bench-password";

// Rows of table db with every column filled, made by one statement.
void FillTable(platform::Connection& connection, int rows) {
    // The recursion counts x from 1 up to the bound value. Its first row has no condition, so a
    // count of 0 or less still inserts one row. The other values are computed from x: x = 100
    // gives the text '00000100;700;3;9;scanner record text', the xdate 2026-04-11 and the xtime
    // 00:01:40.
    connection.Execute(
        {QStringLiteral(
             "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
             "INSERT INTO db (TextString, pcname, pcip, h1, h2, h3, h4, h5, h6, h7, h8, h9, "
             "xdate, xtime, Height, Width, Length, Weight, plccode, barcode, xuser, gate, "
             "dtplc, timeplc) "
             "SELECT printf('%08d;%d;%d;%d;scanner record text', x, x * 7, x % 97, x % 13), "
             "'STATION-PC', '192.168.10.25', 'a' || x, 'b' || x, 'c' || x, 'd' || x, "
             "'e' || x, 'f' || x, 'g' || x, 'h' || x, 'i' || x, "
             "date('2026-01-01', '+' || (x % 365) || ' days'), time(x % 86400, 'unixepoch'), "
             "x * 0.5, x * 0.25, x * 1.5, x * 2.75, 'PLC' || x, '4006381333931', 'Vormel', "
             "'G' || (x % 9), date('2026-06-01', '+' || (x % 30) || ' days'), "
             "time((x * 7) % 86400, 'unixepoch') FROM n"),
         {rows}});
}

// What the operating system reports of this process, in kB.
long StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        // -1 stands for a figure that could not be read, here and when no line carries the field;
        // main prints it as it is.
        return -1;
    }
    // With the colon in the prefix, a field matches by its whole name and not by the start of a
    // longer one.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            // A line such as "VmRSS:   1234 kB" is cut to "1234 kB" and then split at the space,
            // which leaves 1234.
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

qint64 ThroughLayer(const platform::Recordset& records) {
    QElapsedTimer timer;
    timer.start();
    QString file;
    {
        // The callback opens nothing and only reports success, so the timing includes no work of
        // its own for the URL.
        platform::XlsxSpreadsheet sheet([](const QUrl&) { return true; });
        sheet.AddWorkbook();
        sheet.SelectWorksheet(QStringLiteral("Sheet1"));
        sheet.setVisible(true);
        // Sheet cells count from 1 and record set fields from 0, so k = 1 puts field 0 into the
        // first column. The headings take row 1, which is why the records start at row 2.
        for (int k = 1; k <= records.FieldCount(); ++k) {
            sheet.SetCell(1, k, records.FieldName(k - 1));
        }
        sheet.CopyFromRecordset(2, 1, records);
        sheet.AutoFitColumns();
        sheet.AutoFitRows();
        // The path is taken while the sheet still exists; it is needed after the block to clear
        // up.
        file = sheet.FilePath();
        sheet.Release();
    }
    // Read after the block, so that the sheet's destruction counts, and before the deletion, which
    // does not.
    const qint64 elapsed = timer.elapsed();
    QDir(QFileInfo(file).path()).removeRecursively();
    return elapsed;
}

// Any value that is not a QDate is read as a time. Parts left unset stay zero, and libxlsxwriter
// turns a zero date with a time into a bare fraction of a day: 06:00:00 becomes 0.25.
lxw_datetime DateTimeOf(const QVariant& value) {
    lxw_datetime when{};
    if (value.metaType().id() == QMetaType::QDate) {
        const QDate date = value.toDate();
        when.year = date.year();
        when.month = date.month();
        when.day = date.day();
    } else {
        const QTime time = value.toTime();
        when.hour = time.hour();
        when.min = time.minute();
        when.sec = time.second();
    }
    return when;
}

qint64 Bare(const platform::Recordset& records) {
    QTemporaryDir folder;
    const QByteArray tmpdir = QFile::encodeName(folder.path());
    QElapsedTimer timer;
    timer.start();
    lxw_workbook_options options{};
    // In this mode libxlsxwriter keeps only the current row in memory and writes it out when a
    // later row begins. Cells must therefore be written row by row, downwards, as the loops below
    // do.
    options.constant_memory = LXW_TRUE;
    // The options hold only a pointer, so the byte array has to live until the workbook is closed.
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* workbook = workbook_new_opt(
        QFile::encodeName(folder.filePath(QStringLiteral("bare.xlsx"))).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    lxw_format* dateFormat = workbook_add_format(workbook);
    // Excel stores dates and times as plain numbers; without a number format the cells would show
    // those numbers.
    format_set_num_format_index(dateFormat, 14);
    lxw_format* timeFormat = workbook_add_format(workbook);
    format_set_num_format_index(timeFormat, 21);
    const int fields = records.FieldCount();
    for (int f = 0; f < fields; ++f) {
        worksheet_write_string(sheet, 0, lxw_col_t(f), records.FieldName(f).toUtf8().constData(),
                               nullptr);
    }
    for (int r = 0; r < records.RecordCount(); ++r) {
        for (int f = 0; f < fields; ++f) {
            const QVariant value = records.Value(r, f);
            // Sheet row 0 holds the headings, so record 0 goes to row 1.
            const lxw_row_t row = lxw_row_t(r + 1);
            const lxw_col_t column = lxw_col_t(f);
            switch (value.metaType().id()) {
                // An invalid QVariant carries no value, and its cell is left unwritten.
                case QMetaType::UnknownType:
                    break;
                case QMetaType::QDate: {
                    lxw_datetime when = DateTimeOf(value);
                    worksheet_write_datetime(sheet, row, column, &when, dateFormat);
                    break;
                }
                case QMetaType::QTime: {
                    lxw_datetime when = DateTimeOf(value);
                    worksheet_write_datetime(sheet, row, column, &when, timeFormat);
                    break;
                }
                case QMetaType::QString:
                    worksheet_write_string(sheet, row, column,
                                           value.toString().toUtf8().constData(), nullptr);
                    break;
                // Whatever type is left, such as integers and reals, is written as a double.
                default:
                    worksheet_write_number(sheet, row, column, value.toDouble(), nullptr);
                    break;
            }
        }
    }
    // Closing assembles the .xlsx file and frees the workbook with its sheet and formats, so it
    // belongs inside the timing.
    workbook_close(workbook);
    // The elapsed time is taken before the temporary folder is destroyed, so removing the file is
    // not counted.
    return timer.elapsed();
}

// Starts the peak over from the present size, so that the peak after the writes tells what
// the writes took on top of the record set.
void ResetPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // The buffered write reaches the kernel at the latest when the QFile is destroyed on return,
    // before main reads its baseline. If the file cannot be opened, the old peak stands and later
    // readings still include the fill.
    if (clearRefs.open(QIODevice::WriteOnly)) {
        clearRefs.write("5");
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;

    QTemporaryDir folder;
    modStrings::CreateStationDatabase(folder.path(), QString::fromLatin1(kPassword));
    const QString database = folder.filePath(QString::fromLatin1(modStrings::kDatabaseFile));
    // Declared outside the block because the rounds read from it after the local connection
    // pointer is gone.
    auto records = platform::Recordset::Create();
    {
        auto connection = platform::Connection::Create();
        connection->OpenDatabase(database, QString::fromLatin1(kPassword));
        FillTable(*connection, rows);
        // Started after the fill, so only the query and its fetch are timed.
        QElapsedTimer fetch;
        fetch.start();
        records->Open({QStringLiteral("SELECT * FROM db ORDER BY id DESC"), {}}, connection);
        std::printf("record set: %d rows x %d fields fetched in %lld ms\n", records->RecordCount(),
                    records->FieldCount(), fetch.elapsed());
    }
    // This peak must be read before the reset, which discards it.
    const long peakWithFill = StatusKb("VmHWM");
    ResetPeak();
    const long rssBefore = StatusKb("VmRSS");

    qint64 bestLayer = -1;
    qint64 bestBare = -1;
    // Each round runs both writers one after the other on the same record set, so that they meet
    // similar conditions. The -1 marks that there is no best yet: bare times of 900, 850 and 870
    // ms give 900, then 850, and stay at 850.
    for (int round = 0; round < 3; ++round) {
        const qint64 bare = Bare(*records);
        const qint64 layer = ThroughLayer(*records);
        bestBare = bestBare < 0 ? bare : std::min(bestBare, bare);
        bestLayer = bestLayer < 0 ? layer : std::min(bestLayer, layer);
        std::printf("round %d: bare %lld ms, layer %lld ms\n", round + 1, bare, layer);
    }
    // A ratio of 1.10 means that the layer's best run took 10 percent longer than the bare loop's.
    std::printf("best: bare %lld ms, layer %lld ms, ratio layer/bare %.2f\n", bestBare, bestLayer,
                double(bestLayer) / double(bestBare));
    // The peak was reset once, before the rounds, so this figure covers both writers over all
    // three rounds and cannot be assigned to either one.
    const long peakWrites = StatusKb("VmHWM");
    std::printf(
        "memory: peak %ld kB while filling and fetching; RSS %ld kB with the record set "
        "open; peak %ld kB during the writes (+%ld kB)\n",
        peakWithFill, rssBefore, peakWrites, peakWrites - rssBefore);
    return 0;
}
