#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>
#include <limits>
#include <vector>

#include "platform/error.h"
#include "platform/xlsx_spreadsheet.h"
#include "services/excel_export.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "support/fake_dialogs.h"
#include "support/program_folder.h"
#include "support/qt_printers.h"
#include "support/station_database.h"

namespace {

// Reads a workbook back with openpyxl: the sheet names, every cell of "Sheet1" as
// [kind, value, number format] (or null), and the column widths by letter.
constexpr const char* kReadBack = R"py(
import datetime, json, sys, openpyxl
def cell(c):
    v = c.value
    if v is None: return None
    if isinstance(v, datetime.datetime): kind = "datetime"; v = v.isoformat()
    elif isinstance(v, datetime.time): kind = "time"; v = v.isoformat()
    elif isinstance(v, bool): kind = "bool"
    elif isinstance(v, (int, float)): kind = "number"
    else: kind = "text"
    return [kind, v, c.number_format]
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Sheet1"]
print(json.dumps({
    "sheets": wb.sheetnames,
    "rows": [[cell(c) for c in row] for row in ws.iter_rows()],
    "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth},
}))
)py";

QJsonObject ReadBack(const QString& file) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), kReadBack, file});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QJsonArray Cell(const QJsonObject& book, int row, int column) {
    return book[QStringLiteral("rows")].toArray()[row - 1].toArray()[column - 1].toArray();
}

// Counts the workbooks shown and can refuse to show them.
struct RecordingOpener {
    std::vector<QUrl> shown;
    bool succeeds = true;

    platform::XlsxSpreadsheet::Opener opener() {
        return [this](const QUrl& file) {
            shown.push_back(file);
            return succeeds;
        };
    }
};

void StartWorkbook(platform::XlsxSpreadsheet& sheet) {
    sheet.AddWorkbook();
    sheet.SelectWorksheet(QStringLiteral("Sheet1"));
    sheet.setVisible(true);
    sheet.setUserControl(true);
}

TEST(XlsxSpreadsheet, WritesHeaderAndTypedRowsInOrderWithFittedWidths) {
    RecordingOpener opener;
    platform::XlsxSpreadsheet sheet(opener.opener());
    StartWorkbook(sheet);
    const QStringList header{QStringLiteral("id"), QStringLiteral("TextString"),
                             QStringLiteral("xdate"), QStringLiteral("xtime"),
                             QStringLiteral("stamp")};
    for (int k = 1; k <= header.size(); ++k) {
        sheet.SetCell(1, k, header[k - 1]);
    }
    platform::VariantArray2D block(2, 5);
    const QString longText(60, QLatin1Char('w'));
    block.at(0, 0) = 7;
    block.at(0, 1) = longText;
    block.at(0, 2) = QDate(2026, 12, 26);
    block.at(0, 3) = QTime(13, 45, 30);
    block.at(0, 4) = QDateTime(QDate(2026, 1, 2), QTime(8, 5, 0));
    block.at(1, 0) = 2.5;
    block.at(1, 1) = QStringLiteral("ÄÖÜ ẞ");
    block.at(1, 2) = QDate(1850, 5, 1);  // before the first day a sheet can hold
    // The rest of the second row stays empty.
    sheet.SetBlock(2, 1, 2, 5, block);
    sheet.AutoFitColumns();
    sheet.AutoFitRows();
    const QString file = sheet.FilePath();
    sheet.Release();

    ASSERT_EQ(opener.shown.size(), 1u);
    EXPECT_EQ(opener.shown[0], QUrl::fromLocalFile(file));
    const QJsonObject book = ReadBack(file);
    EXPECT_EQ(book[QStringLiteral("sheets")].toArray(), QJsonArray{QStringLiteral("Sheet1")});
    ASSERT_EQ(book[QStringLiteral("rows")].toArray().size(), 3);
    for (int k = 1; k <= header.size(); ++k) {
        EXPECT_EQ(Cell(book, 1, k)[1].toString(), header[k - 1]);
    }
    EXPECT_EQ(Cell(book, 2, 1)[0], QStringLiteral("number"));
    EXPECT_EQ(Cell(book, 2, 1)[1].toDouble(), 7);
    EXPECT_EQ(Cell(book, 2, 2)[1].toString(), longText);
    EXPECT_EQ(Cell(book, 2, 3)[0], QStringLiteral("datetime"));
    EXPECT_EQ(Cell(book, 2, 3)[1], QStringLiteral("2026-12-26T00:00:00"));
    EXPECT_EQ(Cell(book, 2, 4)[0], QStringLiteral("time"));
    EXPECT_EQ(Cell(book, 2, 4)[1], QStringLiteral("13:45:30"));
    EXPECT_EQ(Cell(book, 2, 5)[0], QStringLiteral("datetime"));
    EXPECT_EQ(Cell(book, 2, 5)[1], QStringLiteral("2026-01-02T08:05:00"));
    EXPECT_TRUE(Cell(book, 2, 5)[2].toString().contains(QLatin1String("h:mm")));
    EXPECT_EQ(Cell(book, 3, 1)[1].toDouble(), 2.5);
    EXPECT_EQ(Cell(book, 3, 2)[1].toString(), QStringLiteral("ÄÖÜ ẞ"));
    EXPECT_EQ(Cell(book, 3, 3)[0], QStringLiteral("text"));
    EXPECT_EQ(Cell(book, 3, 3)[1], QStringLiteral("1850-05-01"));
    EXPECT_TRUE(Cell(book, 3, 4).isEmpty());

    const QJsonObject widths = book[QStringLiteral("widths")].toObject();
    EXPECT_GE(widths[QStringLiteral("B")].toDouble(), longText.size());
    EXPECT_GE(widths[QStringLiteral("C")].toDouble(), 10);
    EXPECT_LT(widths[QStringLiteral("A")].toDouble(), widths[QStringLiteral("C")].toDouble());
    QDir(QFileInfo(file).path()).removeRecursively();
}

TEST(XlsxSpreadsheet, NumbersASheetCannotHoldGoInAsTextAndKeepTheWorkbookReadable) {
    RecordingOpener opener;
    platform::XlsxSpreadsheet sheet(opener.opener());
    StartWorkbook(sheet);
    const double infinity = std::numeric_limits<double>::infinity();
    sheet.SetCell(1, 1, infinity);
    sheet.SetCell(1, 2, -infinity);
    sheet.SetCell(1, 3, std::numeric_limits<double>::quiet_NaN());
    sheet.SetCell(1, 4, 1.5);
    const QString file = sheet.FilePath();
    sheet.Release();

    const QJsonObject book = ReadBack(file);
    ASSERT_EQ(book[QStringLiteral("rows")].toArray().size(), 1);
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(Cell(book, 1, column)[0], QStringLiteral("text")) << column;
    }
    EXPECT_EQ(Cell(book, 1, 1)[1], QStringLiteral("inf"));
    EXPECT_EQ(Cell(book, 1, 2)[1], QStringLiteral("-inf"));
    EXPECT_EQ(Cell(book, 1, 3)[1], QStringLiteral("nan"));
    EXPECT_EQ(Cell(book, 1, 4)[1].toDouble(), 1.5);
    QDir(QFileInfo(file).path()).removeRecursively();
}

// The texts of row 1 as a spreadsheet application reads the sheet's XML: "_x" four hex
// digits and "_" stand for the UTF-16 code unit of that code. Each text comes back as its
// UTF-16 code units, so that NULs and surrogates without their pair are compared exactly.
constexpr const char* kReadRowOneAsStored = R"py(
import json, re, sys, zipfile
import xml.etree.ElementTree as ET
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
sheet = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read("xl/worksheets/sheet1.xml"))
texts = ["".join(t.text or "" for t in c.iter("{%s}t" % ns["m"]))
         for c in sheet.find("m:sheetData/m:row", ns)]
def units(t):
    t = re.sub("_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), t)
    b = t.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(b[i:i + 2], "little") for i in range(0, len(b), 2)]
print(json.dumps([units(t) for t in texts]))
)py";

TEST(XlsxSpreadsheet, EveryTextReadsBackAsStoredWhateverCharactersItHolds) {
    const QChar nul(0);
    const QChar highAlone(0xD83D);
    const QChar lowAlone(0xDE00);
    const QStringList texts{
        // Texts that look like the format's escape.
        "_x0041_", "_x0041_x0042_", "a_x005F_b", "_X0041_", "_x00zz_", "__x0041__", "plain_text",
        "a\x01_x0041_", "_x0041",
        // Characters that XML does not allow, alone, among others and after what looks like
        // the start of an escape.
        QStringLiteral("\uFFFE"), QStringLiteral("\uFFFF"), QStringLiteral("a\uFFFEb\uFFFFc"),
        QString(nul), QStringLiteral("a") + nul + u'b', QString(highAlone), QString(lowAlone),
        QStringLiteral("x") + lowAlone + highAlone + u'y', QStringLiteral("_x0041\uFFFF"),
        QStringLiteral("_x0041") + nul, "_x0041\x01", "_x0041\r",
        // What XML allows is kept as it is: a character outside the Basic Multilingual Plane,
        // tabs and line breaks, the last characters before the surrogates and before U+FFFE.
        QStringLiteral("a\U0001F600b"), QStringLiteral("_x0041\U0001F600"), "\t\n",
        QStringLiteral("\uD7FF\uE000\uFFFD")};
    RecordingOpener opener;
    platform::XlsxSpreadsheet sheet(opener.opener());
    StartWorkbook(sheet);
    for (int k = 1; k <= texts.size(); ++k) {
        sheet.SetCell(1, k, texts[k - 1]);
    }
    const QString file = sheet.FilePath();
    sheet.Release();

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), kReadRowOneAsStored, file});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray read = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(read.size(), texts.size());
    for (int k = 0; k < texts.size(); ++k) {
        QString units;
        for (const QJsonValue& unit : read[k].toArray()) {
            units += QChar(char16_t(unit.toInt()));
        }
        EXPECT_EQ(units, texts[k]) << "column " << k + 1;
    }
    // The whole workbook stays readable.
    EXPECT_EQ(ReadBack(file)[QStringLiteral("sheets")].toArray(),
              QJsonArray{QStringLiteral("Sheet1")});
    QDir(QFileInfo(file).path()).removeRecursively();
}

TEST(XlsxSpreadsheet, ShowingFailsWithClearDescriptionWhenNoApplicationOpensIt) {
    RecordingOpener opener;
    opener.succeeds = false;
    platform::XlsxSpreadsheet sheet(opener.opener());
    StartWorkbook(sheet);
    sheet.SetCell(1, 1, QStringLiteral("id"));
    const QString file = sheet.FilePath();
    try {
        sheet.Release();
        FAIL() << "a workbook that nothing shows must be reported";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("No spreadsheet application could show the workbook ") + file);
    }
    // The operator can still open the file by hand.
    EXPECT_EQ(Cell(ReadBack(file), 1, 1)[1], QStringLiteral("id"));
    QDir(QFileInfo(file).path()).removeRecursively();
}

TEST(XlsxSpreadsheet, DesktopWithoutDisplayOrApplicationCannotShowTheWorkbook) {
    // The tests run without a display (offscreen), where no application can show anything.
    platform::XlsxSpreadsheet sheet;
    StartWorkbook(sheet);
    const QString file = sheet.FilePath();
    try {
        sheet.Release();
        FAIL() << "nothing can show a workbook here";
    } catch (const platform::Error& error) {
        EXPECT_TRUE(error.description().endsWith(file)) << error.description().toStdString();
    }
    QDir(QFileInfo(file).path()).removeRecursively();
}

TEST(XlsxSpreadsheet, WorkbookNeverMadeVisibleIsNotShownAndLeavesNoFolder) {
    RecordingOpener opener;
    QString folder;
    {
        platform::XlsxSpreadsheet sheet(opener.opener());
        sheet.AddWorkbook();
        folder = QFileInfo(sheet.FilePath()).path();
        ASSERT_TRUE(QFileInfo::exists(folder));
    }
    EXPECT_TRUE(opener.shown.empty());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(XlsxSpreadsheet, LettingGoOfAVisibleWorkbookShowsWhatWasFilled) {
    RecordingOpener opener;
    QString file;
    {
        platform::XlsxSpreadsheet sheet(opener.opener());
        StartWorkbook(sheet);
        sheet.SetCell(1, 1, QStringLiteral("only the header"));
        file = sheet.FilePath();
    }
    ASSERT_EQ(opener.shown.size(), 1u);
    EXPECT_EQ(Cell(ReadBack(file), 1, 1)[1], QStringLiteral("only the header"));
    QDir(QFileInfo(file).path()).removeRecursively();
}

TEST(XlsxSpreadsheet, RefusesMissingSheetAndRowsAboveOnesWritten) {
    platform::XlsxSpreadsheet sheet([](const QUrl&) { return true; });
    sheet.AddWorkbook();
    try {
        sheet.SelectWorksheet(QStringLiteral("Sheet2"));
        FAIL() << "a workbook from the default template has no Sheet2";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Subscript out of range"));
    }
    sheet.SelectWorksheet(QStringLiteral("Sheet1"));
    sheet.SetCell(3, 1, 1);
    sheet.SetCell(3, 2, 2);  // the same row, further right, is still open
    EXPECT_THROW(sheet.SetCell(2, 1, 0), platform::Error);
}

TEST(XlsxSpreadsheet, ExportOfTableRowsWritesTheirDatesTimesNumbersAndTextsNewestFirst) {
    ProgramFolder folder;
    FakeDialogs dialogs;
    CreateStationDatabaseIn(folder);
    InsertDbRow(folder, {{"TextString", "older"},
                         {"xdate", QDate(2026, 3, 1)},
                         {"xtime", QTime(0, 0, 1)},
                         {"Weight", 12.25}});
    InsertDbRow(
        folder,
        {{"TextString", "newer"}, {"xdate", QDate(2026, 12, 31)}, {"xtime", QTime(23, 59, 59)}});
    modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    RecordingOpener opener;
    platform::setSpreadsheetFactory(
        [&]() { return std::make_unique<platform::XlsxSpreadsheet>(opener.opener()); });
    platform::Statement query{
        QStringLiteral("SELECT id, TextString, xdate, xtime, Weight FROM db ORDER BY id DESC"), {}};
    modStrings::ExportToExcel(folder.path(), QStringLiteral("db"), query, QStringLiteral("add"));
    platform::setSpreadsheetFactory({});

    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes[0].prompt.toStdString();
    ASSERT_EQ(opener.shown.size(), 1u);
    const QString file = opener.shown[0].toLocalFile();
    const QJsonObject book = ReadBack(file);
    ASSERT_EQ(book[QStringLiteral("rows")].toArray().size(), 3);
    EXPECT_EQ(Cell(book, 1, 3)[1], QStringLiteral("xdate"));
    EXPECT_EQ(Cell(book, 2, 1)[1].toDouble(), 2);
    EXPECT_EQ(Cell(book, 2, 2)[1], QStringLiteral("newer"));
    EXPECT_EQ(Cell(book, 2, 3)[1], QStringLiteral("2026-12-31T00:00:00"));
    EXPECT_EQ(Cell(book, 2, 4)[1], QStringLiteral("23:59:59"));
    EXPECT_TRUE(Cell(book, 2, 5).isEmpty());
    EXPECT_EQ(Cell(book, 3, 2)[1], QStringLiteral("older"));
    EXPECT_EQ(Cell(book, 3, 4)[1], QStringLiteral("00:00:01"));
    EXPECT_EQ(Cell(book, 3, 5)[1].toDouble(), 12.25);
    EXPECT_EQ(book[QStringLiteral("widths")].toObject().size(), 5);
    QDir(QFileInfo(file).path()).removeRecursively();
}

}  // namespace
