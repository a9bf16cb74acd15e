#include "platform/xlsx_spreadsheet.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/database.h"
#include "platform/error.h"

namespace platform {

namespace {

// Excel's built-in number formats, which the spreadsheet application shows in the
// operator's own date and time conventions.
constexpr int kBuiltinShortDate = 14;
constexpr int kBuiltinTime = 21;
constexpr int kBuiltinDateTime = 22;

// The widths in characters that those formats take, and that the General format gives a
// number at most.
constexpr int kDateChars = 10;
constexpr int kTimeChars = 8;
constexpr int kDateTimeChars = 16;
constexpr int kGeneralNumberChars = 11;

// Column widths are in characters of the default font; a little room keeps the text off the
// grid lines, and the application takes no wider column.
constexpr double kFitPadding = 1.5;
constexpr double kMaxColumnWidth = 255.0;

QString CellName(int row, int column) {
    char name[LXW_MAX_CELL_NAME_LENGTH];
    lxw_rowcol_to_cell(name, lxw_row_t(row), lxw_col_t(column));
    return QString::fromLatin1(name);
}

lxw_datetime ToDateTime(const QDate& date, const QTime& time) {
    lxw_datetime when{};
    if (date.isValid()) {
        when.year = date.year();
        when.month = date.month();
        when.day = date.day();
    }
    if (time.isValid()) {
        when.hour = time.hour();
        when.min = time.minute();
        when.sec = time.second() + time.msec() / 1000.0;
    }
    return when;
}

// The characters that the General format shows for a number; whole numbers, the common
// case, are counted without formatting them.
int NumberChars(double number) {
    const double magnitude = std::fabs(number);
    if (number == std::floor(number) && magnitude < 1e11) {
        int digits = 1;
        for (double limit = 10; magnitude >= limit; limit *= 10) {
            ++digits;
        }
        return digits + (number < 0 ? 1 : 0);
    }
    return std::min(int(QString::number(number, 'g', kGeneralNumberChars - 1).size()),
                    kGeneralNumberChars);
}

// The days that a sheet can hold as dates; others go in as their text so that none shows as
// a negative or meaningless number.
bool IsSheetDate(const QDate& date) {
    return date >= QDate(1900, 1, 1) && date <= QDate(9999, 12, 31);
}

bool IsNumber(int typeId) {
    switch (typeId) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

// The desktop's opener starts xdg-open and calls that a success even when no application
// takes workbooks, which would leave the operator with nothing on the screen and no message;
// so ask first whether the desktop has an application for them.
bool OpenOnDesktop(const QUrl& file) {
    QProcess query;
    query.start(
        QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit &&
        query.exitCode() == 0 && query.readAllStandardOutput().trimmed().isEmpty()) {
        return false;
    }
    return QDesktopServices::openUrl(file);
}

// The workbook format reads "_x" four hex digits and "_" in a text as the UTF-16 code unit of
// that code. The writer itself stores the control characters so (all but tab and line feed: a
// reader would take a raw carriage return for a line feed), after it has checked the text's
// length. What it would write raw although XML does not allow it, U+FFFE, U+FFFF and a
// surrogate without its pair, would make the whole workbook unreadable, and a NUL would end
// the text it is given; those are escaped here.
bool IsNotXmlUnit(const QString& text, qsizetype at) {
    const QChar ch = text.at(at);
    if (ch.isHighSurrogate()) {
        return at + 1 == text.size() || !text.at(at + 1).isLowSurrogate();
    }
    if (ch.isLowSurrogate()) {
        return at == 0 || !text.at(at - 1).isHighSurrogate();
    }
    return ch.unicode() == 0 || ch.unicode() == 0xFFFE || ch.unicode() == 0xFFFF;
}

bool IsEscapedByWriter(QChar ch) {
    return ch.unicode() >= 0x01 && ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n';
}

bool IsStoredAsEscape(const QString& text, qsizetype at) {
    return IsEscapedByWriter(text.at(at)) || IsNotXmlUnit(text, at);
}

// An underscore that begins what the format would read as an escape ("_x" four hex digits,
// then "_" or a character that is itself stored as an escape, beginning with "_") is stored as
// its own escape, "_x005F_", so that the cell reads back as the text it was given; checking
// every underscore also covers overlapping sequences.
bool BeginsFormatEscape(const QString& text, qsizetype at) {
    constexpr qsizetype kLength = 7;  // "_xHHHH_"
    const qsizetype last = at + kLength - 1;
    if (last >= text.size() || text.at(at) != u'_' || text.at(at + 1) != u'x' ||
        (text.at(last) != u'_' && !IsStoredAsEscape(text, last))) {
        return false;
    }
    for (qsizetype i = at + 2; i < last; ++i) {
        const char16_t ch = text.at(i).unicode();
        if (!((ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') ||
              (ch >= u'A' && ch <= u'F'))) {
            return false;
        }
    }
    return true;
}

// The text as it goes to the writer: UTF-8 that reads back, through the format's escapes, as
// every code unit of the text.
QByteArray StoredText(const QString& text) {
    QString stored;
    stored.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (BeginsFormatEscape(text, i)) {
            stored += QStringLiteral("_x005F");
        }
        if (IsNotXmlUnit(text, i)) {
            stored += QString::asprintf("_x%04X_", unsigned(text.at(i).unicode()));
        } else {
            stored += text.at(i);
        }
    }
    return stored.toUtf8();
}

}  // namespace

struct XlsxSpreadsheet::Book {
    QString folder;
    QString file;
    QByteArray tmpdir;  // libxlsxwriter keeps the pointer
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* dateFormat = nullptr;
    lxw_format* timeFormat = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    int lastRow = 0;
    // The widest content of every column so far, and the widths that a fit has fixed.
    std::vector<int> widestChars;
    std::vector<int> fittedChars;

    void Widen(int column, int chars) {
        if (column >= int(widestChars.size())) {
            widestChars.resize(column + 1, 0);
        }
        widestChars[column] = std::max(widestChars[column], chars);
    }
};

XlsxSpreadsheet::XlsxSpreadsheet() : XlsxSpreadsheet(OpenOnDesktop) {}

XlsxSpreadsheet::XlsxSpreadsheet(Opener opener) : opener_(std::move(opener)) {}

XlsxSpreadsheet::~XlsxSpreadsheet() {
    try {
        Release();
    } catch (const Error&) {
        // Letting go cannot report; the export releases explicitly when it can.
    }
}

QString XlsxSpreadsheet::FilePath() const {
    return book_ ? book_->file : QString();
}

QString XlsxSpreadsheet::Version() const {
    return QStringLiteral("16.0");
}

void XlsxSpreadsheet::AddWorkbook() {
    if (released_) {
        throw Error(errnum::Automation, QStringLiteral("The spreadsheet application was released"));
    }
    if (book_) {
        throw Error(errnum::Automation,
                    QStringLiteral("The spreadsheet application holds one workbook only"));
    }
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vantrel-export-XXXXXX"));
    if (!folder.isValid()) {
        throw Error(
            errnum::PathFileAccess,
            QStringLiteral("Could not make a folder for the workbook: ") + folder.errorString());
    }
    // The folder outlives this object when the workbook is shown: the operator's spreadsheet
    // application reads the file from it.
    folder.setAutoRemove(false);

    auto book = std::make_unique<Book>();
    book->folder = folder.path();
    book->file = folder.filePath(QStringLiteral("Book1.xlsx"));
    book->tmpdir = QFile::encodeName(book->folder);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = book->tmpdir.data();
    book->workbook = workbook_new_opt(QFile::encodeName(book->file).constData(), &options);
    if (book->workbook) {
        book->sheet = workbook_add_worksheet(book->workbook, "Sheet1");
    }
    if (!book->sheet) {
        if (book->workbook) {
            workbook_close(book->workbook);
        }
        QDir(book->folder).removeRecursively();
        throw Error(errnum::Automation,
                    QStringLiteral("Could not start the workbook ") + book->file);
    }
    book->dateFormat = workbook_add_format(book->workbook);
    format_set_num_format_index(book->dateFormat, kBuiltinShortDate);
    book->timeFormat = workbook_add_format(book->workbook);
    format_set_num_format_index(book->timeFormat, kBuiltinTime);
    book->dateTimeFormat = workbook_add_format(book->workbook);
    format_set_num_format_index(book->dateTimeFormat, kBuiltinDateTime);
    book_ = std::move(book);
}

void XlsxSpreadsheet::SelectWorksheet(const QString& name) {
    if (!book_ || released_) {
        throw Error(errnum::Automation, QStringLiteral("No workbook has been added"));
    }
    lxw_worksheet* sheet =
        workbook_get_worksheet_by_name(book_->workbook, name.toUtf8().constData());
    if (!sheet) {
        throw SubscriptOutOfRangeError();
    }
    book_->sheet = sheet;
}

XlsxSpreadsheet::Book& XlsxSpreadsheet::RequireSheet() {
    if (!book_ || released_) {
        throw Error(errnum::Automation, QStringLiteral("No workbook has been added"));
    }
    return *book_;
}

void XlsxSpreadsheet::Write(Book& book, int row, int column, const QVariant& value) {
    if (row < 1 || column < 1 || row > int(LXW_ROW_MAX) || column > int(LXW_COL_MAX)) {
        throw Error(errnum::Automation,
                    QStringLiteral("Cell (%1, %2) is outside the sheet").arg(row).arg(column));
    }
    // Each row goes to disk when a later one starts, so the rows must come in order.
    if (row < book.lastRow) {
        throw Error(errnum::Automation, QStringLiteral("Cell %1 lies above rows already written")
                                            .arg(CellName(row - 1, column - 1)));
    }
    book.lastRow = row;
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    const int typeId = value.metaType().id();
    lxw_error error = LXW_NO_ERROR;
    int chars = 0;
    if (value.isNull() || typeId == QMetaType::QByteArray) {
        // Empty values and raw bytes leave the cell empty: a sheet holds no binary data.
        return;
    } else if (typeId == QMetaType::QDate && IsSheetDate(value.toDate())) {
        lxw_datetime when = ToDateTime(value.toDate(), QTime());
        error = worksheet_write_datetime(book.sheet, r, c, &when, book.dateFormat);
        chars = kDateChars;
    } else if (typeId == QMetaType::QTime) {
        lxw_datetime when = ToDateTime(QDate(), value.toTime());
        error = worksheet_write_datetime(book.sheet, r, c, &when, book.timeFormat);
        chars = kTimeChars;
    } else if (typeId == QMetaType::QDateTime && IsSheetDate(value.toDateTime().date())) {
        const QDateTime moment = value.toDateTime();
        lxw_datetime when = ToDateTime(moment.date(), moment.time());
        error = worksheet_write_datetime(book.sheet, r, c, &when, book.dateTimeFormat);
        chars = kDateTimeChars;
    } else if (typeId == QMetaType::Bool) {
        error = worksheet_write_boolean(book.sheet, r, c, value.toBool(), nullptr);
        chars = 5;
    } else if (IsNumber(typeId) && std::isfinite(value.toDouble())) {
        // An infinity or NaN goes in as its text below: a sheet has no such number, and the
        // writer would put one into the file as a word that makes the whole workbook unreadable.
        const double number = value.toDouble();
        error = worksheet_write_number(book.sheet, r, c, number, nullptr);
        chars = NumberChars(number);
    } else {
        const QString text = value.toString();
        error = worksheet_write_string(book.sheet, r, c, StoredText(text).constData(), nullptr);
        chars = int(text.size());
    }
    if (error != LXW_NO_ERROR) {
        throw Error(errnum::Automation,
                    QStringLiteral("Could not set cell %1: %2")
                        .arg(CellName(r, c), QString::fromUtf8(lxw_strerror(error))));
    }
    book.Widen(column - 1, chars);
}

void XlsxSpreadsheet::SetCell(int row, int column, const QVariant& value) {
    Write(RequireSheet(), row, column, value);
}

void XlsxSpreadsheet::SetBlock(int row, int column, int rows, int columns,
                               const VariantArray2D& values) {
    Book& book = RequireSheet();
    const int filledRows = std::min(rows, values.count1());
    const int filledColumns = std::min(columns, values.count2());
    for (int i = 0; i < filledRows; ++i) {
        for (int j = 0; j < filledColumns; ++j) {
            Write(book, row + i, column + j, values.at(i, j));
        }
    }
}

void XlsxSpreadsheet::CopyFromRecordset(int row, int column, const Recordset& records) {
    Book& book = RequireSheet();
    const int fields = records.FieldCount();
    const int count = records.RecordCount();
    for (int record = 0; record < count; ++record) {
        for (int field = 0; field < fields; ++field) {
            Write(book, row + record, column + field, records.Value(record, field));
        }
    }
}

void XlsxSpreadsheet::AutoFitColumns() {
    Book& book = RequireSheet();
    book.fittedChars = book.widestChars;
}

void XlsxSpreadsheet::AutoFitRows() {
    // Rows keep the default height, which fits one line of the default font: the station's
    // values hold no line breaks, and a streamed row cannot be changed once written.
    RequireSheet();
}

void XlsxSpreadsheet::setVisible(bool visible) {
    visible_ = visible;
}

void XlsxSpreadsheet::setUserControl(bool userControl) {
    userControl_ = userControl;
}

void XlsxSpreadsheet::Release() {
    if (released_) {
        return;
    }
    released_ = true;
    if (!book_) {
        return;
    }
    Book& book = *book_;
    for (int column = 0; column < int(book.fittedChars.size()); ++column) {
        if (book.fittedChars[column] > 0) {
            const double width = std::min(book.fittedChars[column] + kFitPadding, kMaxColumnWidth);
            worksheet_set_column(book.sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
        }
    }
    const lxw_error closed = workbook_close(book.workbook);
    book.workbook = nullptr;
    book.sheet = nullptr;
    if (closed != LXW_NO_ERROR) {
        QDir(book.folder).removeRecursively();
        throw Error(errnum::PathFileAccess,
                    QStringLiteral("Could not write the workbook %1: %2")
                        .arg(book.file, QString::fromUtf8(lxw_strerror(closed))));
    }
    if (!visible_) {
        // Nobody will ever see a workbook that was not shown.
        QDir(book.folder).removeRecursively();
        return;
    }
    if (!opener_(QUrl::fromLocalFile(book.file))) {
        throw Error(
            errnum::Automation,
            QStringLiteral("No spreadsheet application could show the workbook ") + book.file);
    }
}

}  // namespace platform
