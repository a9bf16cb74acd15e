/*
 * Drives the two report windows, report and reportfull, through their real widgets: tests set
 * dates, type text and press buttons, then read the grid, the recorded message boxes, the database
 * and the recorded spreadsheet. Searches run in the background, so the helpers Click and Type wait
 * until the window reports none running before a test looks at results. Tests about overlapping
 * searches send keys directly instead, to leave one in progress. The last statement of each window
 * class is static and outlives the window, so the fixture clears it before each test and closes
 * leftover windows afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "platform/dialogs.h"
#include "reports/adodc.h"
#include "reports/report.h"
#include "reports/reportfull.h"
#include "services/app_state.h"
#include "services/config_keys.h"
#include "services/ini.h"
#include "services/station_files.h"
#include "services/table_db.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/program_folder.h"
#include "support/qt_printers.h"
#include "support/read_only_database_files.h"
#include "support/recording_spreadsheet.h"
#include "support/station_database.h"
#include "support/wait_until.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const QDate kToday(2026, 12, 26);

// Looks a child up by object name and type. A miss is recorded as a failure but does not stop the
// test, and the null pointer is returned to the caller.
template <class Control>
Control* Find(QWidget* window, const char* name) {
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QTableView* Grid(QWidget* window) {
    return Find<QTableView>(window, "DataGrid1");
}

QStringList GridHeaders(QWidget* window) {
    QStringList headers;
    const QAbstractItemModel* model = Grid(window)->model();
    for (int c = 0; model && c < model->columnCount(); ++c) {
        headers << model->headerData(c, Qt::Horizontal).toString();
    }
    return headers;
}

// Gives 0 both for a grid that was never bound and for a result without rows. Tests that must tell
// the two apart also compare model() with nullptr.
int GridRows(QWidget* window) {
    const QAbstractItemModel* model = Grid(window)->model();
    return model ? model->rowCount() : 0;
}

// One column of the grid, top to bottom, as the grid shows it.
QStringList GridColumnTexts(QWidget* window, int column) {
    QStringList texts;
    const QAbstractItemModel* model = Grid(window)->model();
    for (int r = 0; model && r < model->rowCount(); ++r) {
        texts << model->data(model->index(r, column)).toString();
    }
    return texts;
}

void SetDates(QWidget* window, const QDate& from, const QDate& to) {
    Find<QDateEdit>(window, "dt1")->setDate(from);
    Find<QDateEdit>(window, "dt2")->setDate(to);
}

// Runs the event loop until the window's searches have ended and been shown or reported.
void WaitForSearch(QWidget* window) {
    // The ASSERT macros return from this helper, not from the test that called it, so a timeout is
    // recorded as a failure and the test carries on.
    auto* reportWindow = qobject_cast<ReportWindow*>(window);
    ASSERT_NE(reportWindow, nullptr);
    ASSERT_TRUE(WaitUntil([reportWindow] { return !reportWindow->SearchRunning(); }));
}

// Waiting is part of the click, because the handler can return while the search it started is
// still running.
void Click(QWidget* window, const char* button) {
    QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
    WaitForSearch(window);
}

// Types into the search text, a search per character, and waits for them.
void Type(QWidget* window, const QString& text) {
    QTest::keyClicks(Find<QLineEdit>(window, "txt1_0"), text);
    WaitForSearch(window);
}

// Closing unloads the window; the deletion it posts is carried out here.
void CloseWindow(QWidget* window) {
    // QPointer turns null when the object is destroyed, which proves that the window is gone and
    // not just hidden. The deferred deletion is sent explicitly because processEvents does not
    // carry it out here.
    QPointer<QWidget> closing(window);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closing.isNull());
}

class ReportWindows : public ::testing::Test {
  protected:
    // Without the reset, a statement left by an earlier test would satisfy or break checks such as
    // strSQL being empty after a search that failed.
    void SetUp() override {
        CreateStationDatabaseIn(folder);
        report::strSQL = {};
        reportfull::strSQL = {};
    }

    // Runs before the fixture's members are destroyed, so the windows go while the folder, dialogs
    // and clock still exist. topLevelWidgets returns a list by value, so deleting windows inside
    // the loop does not disturb the iteration. Matching on the base class name catches both kinds
    // of report window.
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->inherits("ReportWindow")) {
                CloseWindow(window);
            }
        }
    }

    // The text, date and time arguments are inserted last and therefore replace entries of the
    // same name in more, which is meant for further columns such as pcname or h1.
    qint64 Row(const QString& text, const QDate& date = kToday, const QTime& time = QTime(9, 0),
               QVariantMap more = {}) {
        more.insert(QStringLiteral("TextString"), text);
        more.insert(QStringLiteral("xdate"), date);
        more.insert(QStringLiteral("xtime"), time);
        return InsertDbRow(folder, more);
    }

    // Writes to the station's ini file. An open reportfull window does not pick the heading up; it
    // has to be loaded after this call.
    void SetHeading(int field, const QString& heading) {
        modStrings::WriteIni(modStrings::StationFile(modStrings::kIniFile),
                             modStrings::kSectionParam, modStrings::HeadKey(field), heading);
    }

    QString DatabaseFile() const {
        return folder.file(QString::fromLatin1(modStrings::kDatabaseFile));
    }
    // Moving the file away keeps its rows, so MakeDatabaseAvailable brings the same data back.
    void MakeDatabaseUnavailable() {
        ASSERT_TRUE(QFile::rename(DatabaseFile(), DatabaseFile() + QStringLiteral(".away")));
    }
    void MakeDatabaseAvailable() {
        ASSERT_TRUE(QFile::rename(DatabaseFile() + QStringLiteral(".away"), DatabaseFile()));
    }

    QStringList Prompts() const {
        QStringList prompts;
        for (const auto& box : dialogs.boxes) {
            prompts << box.prompt;
        }
        return prompts;
    }

    ProgramFolder folder;
    FakeDialogs dialogs;
    // The clock stands on kToday, which is what makes the default dates of a freshly loaded window
    // predictable.
    FakeClock clock{QDateTime(kToday, QTime(10, 30))};
};

TEST_F(ReportWindows, LoadsWithBothDatesTodayAndAnEmptyGrid) {
    Row(QStringLiteral("today"));
    for (ReportWindow* window : {static_cast<ReportWindow*>(report::Show()),
                                 static_cast<ReportWindow*>(reportfull::Show())}) {
        EXPECT_EQ(Find<QDateEdit>(window, "dt1")->date(), kToday);
        EXPECT_EQ(Find<QDateEdit>(window, "dt2")->date(), kToday);
        EXPECT_EQ(GridRows(window), 0);
        EXPECT_EQ(window->size(), QSize(1032, 615));
    }
    // Show returns the window that is already loaded, so these calls look at the same two windows
    // as the loop.
    EXPECT_EQ(report::Show()->windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(reportfull::Show()->windowTitle(), QStringLiteral("Report With Head"));
}

TEST_F(ReportWindows, EmptyTextShowsEveryRowOfTheRangeNewestFirst) {
    Row(QStringLiteral("before"), kToday.addDays(-2));
    Row(QStringLiteral("first"), kToday.addDays(-1));
    Row(QStringLiteral("second"), kToday);
    Row(QStringLiteral("after"), kToday.addDays(1));
    report* window = report::Show();
    // Both ends of the range are inclusive: the rows of yesterday and today are found, those one
    // day outside on either side are not.
    SetDates(window, kToday.addDays(-1), kToday);
    Click(window, "cmdConnect");
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("second", "first"));
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

TEST_F(ReportWindows, RightAfterLoadingOnlyTodaysRowsShow) {
    Row(QStringLiteral("yesterday"), kToday.addDays(-1));
    Row(QStringLiteral("today"), kToday);
    report* window = report::Show();
    Click(window, "cmdConnect");
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("today"));
}

TEST_F(ReportWindows, FromDateAfterToDateGivesAnEmptyGridWithoutMessage) {
    Row(QStringLiteral("today"));
    report* window = report::Show();
    SetDates(window, kToday.addDays(1), kToday);
    Click(window, "cmdConnect");
    // A bound model with no rows shows that the search ran and found nothing, which the row count
    // alone would not.
    EXPECT_NE(Grid(window)->model(), nullptr);
    EXPECT_EQ(GridRows(window), 0);
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

TEST_F(ReportWindows, ToDateIncludesTheLastSecondOfItsDay) {
    // The two rows lie two seconds apart on either side of midnight, so an end bound taken as the
    // start of the day would lose "late", and one reaching too far would let "next" in.
    Row(QStringLiteral("late"), kToday, QTime(23, 59, 59));
    Row(QStringLiteral("next"), kToday.addDays(1), QTime(0, 0, 1));
    report* window = report::Show();
    Click(window, "cmdConnect");
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("late"));
}

// One search text and the rows expected for it; an empty list means that the search succeeds and
// finds nothing.
struct TextCase {
    const char* searchText;
    std::vector<const char*> found;  // newest first
};

class SearchTexts : public ReportWindows, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SearchTexts, TextIsBoundAsThePatternsMiddle) {
    Row(QStringLiteral("plain"));
    Row(QStringLiteral("say\"hi"));
    Row(QStringLiteral("a;b"));
    Row(QStringLiteral("x--y"));
    Row(QStringLiteral("100%"));
    report* window = report::Show();
    // Typing searches after each character, so unfinished texts such as a lone quote go through
    // the database too. The check for no message boxes covers those intermediate searches as well.
    Type(window, QString::fromUtf8(GetParam().searchText));
    EXPECT_THAT(dialogs.boxes, IsEmpty());
    QStringList expected;
    for (const char* text : GetParam().found) {
        expected << QString::fromUtf8(text);
    }
    EXPECT_EQ(GridColumnTexts(window, 0), expected);
}

// The quote cases find just what literally contains them, because the text is a bound value and
// cannot end the pattern. "AIN" finds "plain" since case is ignored. In "a_b" the underscore
// stands for one character and so matches "a;b", and "%" becomes the pattern "%%%", which matches
// all five rows.
INSTANTIATE_TEST_SUITE_P(ReportWindows, SearchTexts,
                         ::testing::Values(TextCase{"'", {}}, TextCase{"\"", {"say\"hi"}},
                                           TextCase{";", {"a;b"}}, TextCase{"--", {"x--y"}},
                                           TextCase{"' or '1'='1", {}}, TextCase{"AIN", {"plain"}},
                                           // Wildcards typed into the text keep their meaning.
                                           TextCase{"a_b", {"a;b"}},
                                           TextCase{"%",
                                                    {"100%", "x--y", "a;b", "say\"hi", "plain"}}));

TEST_F(ReportWindows, ReportShowsItsSixDesignedColumnsBoundByName) {
    Row(QStringLiteral("text"), kToday, QTime(8, 15, 30),
        {{QStringLiteral("pcname"), QStringLiteral("PC-7")},
         {QStringLiteral("pcip"), QStringLiteral("10.0.0.7")},
         {QStringLiteral("h1"), QStringLiteral("field")}});
    report* window = report::Show();
    Click(window, "cmdConnect");
    EXPECT_THAT(GridHeaders(window), ElementsAre("Text", "Date", "Time", "PcName", "PcIp", "Time"));
    const QAbstractItemModel* model = Grid(window)->model();
    ASSERT_EQ(model->rowCount(), 1);
    // EditRole yields the typed value, so dates and times are compared as such and not in the form
    // the grid displays them.
    const auto cell = [model](int c) { return model->data(model->index(0, c), Qt::EditRole); };
    EXPECT_EQ(cell(0).toString(), QStringLiteral("text"));
    EXPECT_EQ(cell(1).toDate(), kToday);
    EXPECT_EQ(cell(2).toTime(), QTime(8, 15, 30));
    EXPECT_EQ(cell(3).toString(), QStringLiteral("PC-7"));
    EXPECT_EQ(cell(4).toString(), QStringLiteral("10.0.0.7"));
    // The sixth column shows the same field as the third; both carry the heading "Time".
    EXPECT_EQ(cell(5).toTime(), QTime(8, 15, 30));
    std::vector<int> widths;
    for (int c = 0; c < 6; ++c) {
        widths.push_back(Grid(window)->columnWidth(c));
    }
    // The first of the two time columns is one pixel wide, so in practice the operator sees the
    // last one.
    EXPECT_THAT(widths, ElementsAre(555, 101, 1, 101, 134, 78));
}

// headings pairs a field number with its heading, columns is the complete expected header row, and
// firstRow holds just the values of the headed fields between date and time.
struct HeadingCase {
    std::vector<std::pair<int, const char*>> headings;
    std::vector<const char*> columns;
    std::vector<const char*> firstRow;
};

class Headings : public ReportWindows, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(Headings, ReportWithHeadShowsTheHeadedFieldsBetweenDateAndTime) {
    for (const auto& [field, heading] : GetParam().headings) {
        SetHeading(field, QString::fromUtf8(heading));
    }
    QVariantMap fields{{QStringLiteral("pcname"), QStringLiteral("PC")},
                       {QStringLiteral("pcip"), QStringLiteral("IP")}};
    // All ten fields are filled with distinct values, v1 to v10, so a heading placed over the
    // wrong field shows up as a wrong value.
    for (int k = 1; k <= 10; ++k) {
        fields.insert(QStringLiteral("h%1").arg(k), QStringLiteral("v%1").arg(k));
    }
    Row(QStringLiteral("row"), kToday, QTime(7, 0), fields);
    reportfull* window = reportfull::Show();
    Click(window, "cmdConnect");
    EXPECT_THAT(dialogs.boxes, IsEmpty());
    QStringList columns;
    for (const char* column : GetParam().columns) {
        columns << QString::fromUtf8(column);
    }
    EXPECT_EQ(GridHeaders(window), columns);
    QStringList firstRow;
    // Skips XDate at the front and Xtime, PcName and PcIp at the end. With headings for fields 2
    // and 5 there are six columns, so c runs over 1 and 2; without headings there are four and the
    // loop does not run.
    for (int c = 1; c < GridHeaders(window).size() - 3; ++c) {
        // value(0) gives an empty string when the grid has no rows, so a missing row ends in a
        // failed comparison and not in an out-of-range access.
        firstRow << GridColumnTexts(window, c).value(0);
    }
    QStringList expectedRow;
    for (const char* value : GetParam().firstRow) {
        expectedRow << QString::fromUtf8(value);
    }
    EXPECT_EQ(firstRow, expectedRow);
}

// Fields without a heading leave no gap: 2 and 5 become neighbours, in the order of their numbers.
// The case with field 10 covers a number of two digits.
INSTANTIATE_TEST_SUITE_P(
    ReportWindows, Headings,
    ::testing::Values(
        HeadingCase{{}, {"XDate", "Xtime", "PcName", "PcIp"}, {}},
        HeadingCase{{{2, "Two"}, {5, "Five"}},
                    {"XDate", "Two", "Five", "Xtime", "PcName", "PcIp"},
                    {"v2", "v5"}},
        // A heading is a name for the database, whatever its characters.
        HeadingCase{{{1, "a\"b"}, {3, "x\" from db; --"}},
                    {"XDate", "a\"b", "x\" from db; --", "Xtime", "PcName", "PcIp"},
                    {"v1", "v3"}},
        HeadingCase{{{10, "Tenth"}}, {"XDate", "Tenth", "Xtime", "PcName", "PcIp"}, {"v10"}}));

// A heading may carry the name of a column that the search filters or orders by; the rows
// are still the stored ones of the range, newest first.
TEST_F(ReportWindows, AHeadingNamedLikeAColumnChangesNeitherFilterNorOrder) {
    // Each heading would change the result if the search took it for the stored column. Ordering
    // by h1 would give 9, 5, 1 instead of 5, 1, 9; filtering on h2 would look for "ro" in "other"
    // and find nothing; and the date in h3 lies outside the range.
    SetHeading(1, QStringLiteral("ID"));
    SetHeading(2, QStringLiteral("TextString"));
    SetHeading(3, QStringLiteral("xdate"));
    for (const char* h1 : {"9", "1", "5"}) {
        Row(QStringLiteral("row"), kToday, QTime(7, 0),
            {{QStringLiteral("h1"), QString::fromLatin1(h1)},
             {QStringLiteral("h2"), QStringLiteral("other")},
             {QStringLiteral("h3"), QStringLiteral("2000-01-01")}});
    }
    reportfull* window = reportfull::Show();
    Type(window, QStringLiteral("ro"));
    EXPECT_THAT(dialogs.boxes, IsEmpty());
    EXPECT_THAT(GridHeaders(window),
                ElementsAre("XDate", "ID", "TextString", "xdate", "Xtime", "PcName", "PcIp"));
    // The values appear in reverse order of insertion, 9, 1, 5 read backwards.
    EXPECT_THAT(GridColumnTexts(window, 1), ElementsAre("5", "1", "9"));
}

TEST_F(ReportWindows, HeadingsReachReportWithHeadAtItsNextLoad) {
    Row(QStringLiteral("row"));
    reportfull* window = reportfull::Show();
    // Written after the window has loaded, so the first click still shows the old columns and the
    // heading appears once the window has been closed and shown again.
    SetHeading(1, QStringLiteral("Code"));
    Click(window, "cmdConnect");
    EXPECT_THAT(GridHeaders(window), ElementsAre("XDate", "Xtime", "PcName", "PcIp"));
    CloseWindow(window);
    window = reportfull::Show();
    Click(window, "cmdConnect");
    EXPECT_THAT(GridHeaders(window), ElementsAre("XDate", "Code", "Xtime", "PcName", "PcIp"));
}

TEST_F(ReportWindows, SecondShowKeepsDatesAndGrid) {
    Row(QStringLiteral("yesterday"), kToday.addDays(-1));
    report* window = report::Show();
    SetDates(window, kToday.addDays(-1), kToday);
    Click(window, "cmdConnect");
    ASSERT_EQ(GridRows(window), 1);
    // The second call must give back the same object; a newly loaded window would have today's
    // date and an unbound grid.
    EXPECT_EQ(report::Show(), window);
    EXPECT_EQ(Find<QDateEdit>(window, "dt1")->date(), kToday.addDays(-1));
    EXPECT_EQ(GridRows(window), 1);
}

TEST_F(ReportWindows, ReopeningLoadsAnewButKeepsTheLastSearch) {
    Row(QStringLiteral("yesterday"), kToday.addDays(-1));
    for (ReportWindow* window : {static_cast<ReportWindow*>(report::Show()),
                                 static_cast<ReportWindow*>(reportfull::Show())}) {
        SetDates(window, kToday.addDays(-1), kToday);
        Click(window, "cmdConnect");
        ASSERT_EQ(GridRows(window), 1);
    }
    // Copies are needed because the static statements themselves are what the end of the test
    // compares.
    const platform::Statement reportSearch = report::strSQL;
    const platform::Statement fullSearch = reportfull::strSQL;
    ASSERT_FALSE(reportSearch.isEmpty());
    ASSERT_FALSE(fullSearch.isEmpty());

    // Five seconds into the next day, so a reloaded window that kept its old dates, or took them
    // from anywhere but the clock, would show.
    clock.set(QDateTime(kToday.addDays(1), QTime(0, 0, 5)));
    CloseWindow(report::Show());
    CloseWindow(reportfull::Show());
    for (ReportWindow* window : {static_cast<ReportWindow*>(report::Show()),
                                 static_cast<ReportWindow*>(reportfull::Show())}) {
        EXPECT_EQ(Find<QDateEdit>(window, "dt1")->date(), kToday.addDays(1));
        EXPECT_EQ(Find<QDateEdit>(window, "dt2")->date(), kToday.addDays(1));
        EXPECT_EQ(GridRows(window), 0);
    }
    EXPECT_EQ(report::strSQL.sql, reportSearch.sql);
    EXPECT_EQ(report::strSQL.values, reportSearch.values);
    EXPECT_EQ(reportfull::strSQL.sql, fullSearch.sql);
    EXPECT_EQ(reportfull::strSQL.values, fullSearch.values);
}

TEST_F(ReportWindows, EveryChangeOfTheTextSearchesAndFailuresLeaveTheWindowUsable) {
    Row(QStringLiteral("abc"));
    report* window = report::Show();
    Click(window, "cmdConnect");
    ASSERT_EQ(GridRows(window), 1);
    const platform::Statement lastGood = report::strSQL;
    MakeDatabaseUnavailable();

    Type(window, QStringLiteral("xyz"));
    // Three characters start three searches, and each fails with a message of its own.
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.buttons, platform::msgbox::OKOnly);
        EXPECT_FALSE(box.prompt.isEmpty());
    }
    // The grid keeps its result, and the statement of a search that never reached the
    // database is not kept.
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("abc"));
    EXPECT_EQ(report::strSQL.values, lastGood.values);

    MakeDatabaseAvailable();
    Row(QStringLiteral("xyz!"));
    // The text field still holds "xyz" from the failed searches, so this click finds the new row
    // and not "abc".
    Click(window, "cmdConnect");
    EXPECT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("xyz!"));
}

// Typed quickly, every character starts a search, and each stops the one before it: the grid
// is bound once, with the rows of the whole text, never with those of a text left behind.
TEST_F(ReportWindows, OnlyTheNewestTextsRowsReachTheGrid) {
    Row(QStringLiteral("x--"));
    Row(QStringLiteral("xy-"));
    Row(QStringLiteral("xyz"));
    report* window = report::Show();
    std::vector<int> boundRows;
    // Serves as the connection's context. It is declared after boundRows and so destroyed before
    // it, which cuts the connection before the vector goes; the window itself lives on until
    // TearDown.
    QObject watching;
    QObject::connect(Grid(window)->verticalHeader(), &QHeaderView::sectionCountChanged, &watching,
                     [&boundRows](int, int rows) { boundRows.push_back(rows); });
    Type(window, QStringLiteral("xyz"));
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("xyz"));
    // The rows are chosen so that the count tells the searches apart: "x" would bind 3 rows, "xy"
    // 2 and "xyz" 1. A single entry of 1 means that no earlier result was ever shown.
    EXPECT_THAT(boundRows, ElementsAre(1));
    EXPECT_EQ(report::strSQL.values.value(0), QVariant(QStringLiteral("%xyz%")));
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

// The previous result is let go away from the window's thread, but let go all the same.
TEST_F(ReportWindows, ThePreviousResultIsLetGoOnceTheNextIsShown) {
    Row(QStringLiteral("abc"));
    report* window = report::Show();
    Click(window, "cmdConnect");
    // A weak pointer watches the result without keeping it alive; a shared one would make the
    // expiry below impossible.
    const std::weak_ptr<platform::Recordset> first = Find<Adodc>(window, "Adodc1")->Recordset();
    ASSERT_FALSE(first.expired());
    Click(window, "cmdConnect");
    EXPECT_TRUE(WaitUntil([&first] { return first.expired(); }));
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("abc"));
}

// Closing unloads the window with the search it was running: nothing of it reaches the window
// that the next press of an opening button loads.
TEST_F(ReportWindows, ClosingWhileASearchRunsStopsIt) {
    Row(QStringLiteral("abc"));
    report* window = report::Show();
    // Keys are sent directly because Type would wait for the search to end, and the window has to
    // close while it may still be running.
    QTest::keyClicks(Find<QLineEdit>(window, "txt1_0"), QStringLiteral("a"));
    CloseWindow(window);
    window = report::Show();
    // Gives a result left over from the closed window the chance to arrive before the checks.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->SearchRunning());
    EXPECT_EQ(Grid(window)->model(), nullptr);
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

// A search that cannot reach the database still stops the one before it, whose text is no
// longer the window's: the grid keeps what it showed.
TEST_F(ReportWindows, ASearchThatCannotStartStopsTheOneBeforeIt) {
    // This row matches "a" as well as "ab", so if the first search were allowed to finish, the
    // grid would have a model.
    Row(QStringLiteral("ab"));
    report* window = report::Show();
    QTest::keyClicks(Find<QLineEdit>(window, "txt1_0"), QStringLiteral("a"));
    MakeDatabaseUnavailable();
    Type(window, QStringLiteral("b"));
    // The one message belongs to the search for "ab"; the stopped search for "a" reports nothing.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(Grid(window)->model(), nullptr);
}

TEST_F(ReportWindows, RefusedStatementIsKeptButTheGridKeepsItsResult) {
    Row(QStringLiteral("abc"));
    report* window = report::Show();
    Click(window, "cmdConnect");
    ASSERT_EQ(GridRows(window), 1);
    // With the table renamed the database still opens, and the failure comes from the statement
    // itself. That is why the new statement is kept here, unlike when the file cannot be reached.
    OpenTestConnection(folder)->Execute({QStringLiteral("ALTER TABLE db RENAME TO gone"), {}});

    Type(window, QStringLiteral("a"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(report::strSQL.values.value(0), QVariant(QStringLiteral("%a%")));
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("abc"));
}

TEST_F(ReportWindows, EachSearchOpensAFreshSharedConnection) {
    report* window = report::Show();
    Click(window, "cmdConnect");
    // Holding the first connection keeps its address in use, so the later inequality cannot be
    // upset by a reused address.
    const std::shared_ptr<platform::Connection> first = modStrings::DbConn;
    Click(window, "cmdConnect");
    ASSERT_NE(modStrings::DbConn, nullptr);
    EXPECT_NE(modStrings::DbConn, first);
    EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Open);
}

TEST_F(ReportWindows, NoAtTheConfirmationLeavesEverythingAlone) {
    Row(QStringLiteral("kept"));
    report* window = report::Show();
    Click(window, "cmdConnect");
    const std::shared_ptr<platform::Connection> connection = modStrings::DbConn;
    // The answer has to be queued before the click, because the confirmation is asked while the
    // click is being handled.
    dialogs.answers.push_back(platform::msgbox::No);
    Click(window, "cmddelete");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, QStringLiteral("Are you sure delete all data"));
    EXPECT_EQ(dialogs.boxes[0].buttons, platform::msgbox::YesNo | platform::msgbox::DefaultButton1);
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("VANTREL"));
    // An unchanged connection shows that declining neither opened the database nor started a
    // search.
    EXPECT_EQ(modStrings::DbConn, connection);
    EXPECT_EQ(DbRows(folder).size(), 1u);
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("kept"));
}

TEST_F(ReportWindows, DeleteEmptiesTheTableAndOnlyItsOwnGrid) {
    // Outside the window's dates, while "other text" is outside its search text: deleting takes
    // the whole table, not just the rows shown.
    Row(QStringLiteral("old"), kToday.addDays(-30));
    Row(QStringLiteral("other text"));
    Row(QStringLiteral("shown"));
    reportfull* other = reportfull::Show();
    Click(other, "cmdConnect");
    report* window = report::Show();
    Type(window, QStringLiteral("shown"));
    ASSERT_EQ(GridRows(window), 1);

    dialogs.answers.push_back(platform::msgbox::Yes);
    Click(window, "cmddelete");
    EXPECT_THAT(DbRows(folder), IsEmpty());
    // The grid is bound to the empty result of the search that follows the deletion, not merely
    // cleared.
    EXPECT_NE(Grid(window)->model(), nullptr);
    EXPECT_EQ(GridRows(window), 0);
    // The other window keeps the two rows of today that it had loaded, although they are gone from
    // the table; it is not searched again.
    EXPECT_EQ(GridRows(other), 2);
    EXPECT_THAT(Prompts(), ElementsAre("Are you sure delete all data"));
}

TEST_F(ReportWindows, DeleteThatCannotOpenTheDatabaseReportsAndSkipsTheSearch) {
    Row(QStringLiteral("shown"));
    report* window = report::Show();
    Click(window, "cmdConnect");
    MakeDatabaseUnavailable();
    dialogs.answers.push_back(platform::msgbox::Yes);
    Click(window, "cmddelete");
    // The confirmation, then the failure; no search's message follows.
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].buttons, platform::msgbox::OKOnly);
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("shown"));
}

TEST_F(ReportWindows, ADatabaseThatCanOnlyBeReadIsReportedBySearchAndDeleteAndLosesNothing) {
    Row(QStringLiteral("kept"));
    report* window = report::Show();
    const QString readOnly =
        QStringLiteral("The database '%1' can only be read: nothing can be stored in it.")
            .arg(DatabaseFile());
    {
        // Lives for this block alone, so both clicks meet read-only files and the checks after it
        // do not.
        const ReadOnlyDatabaseFiles readOnlyFiles;
        Click(window, "cmdConnect");
        dialogs.answers.push_back(platform::msgbox::Yes);
        Click(window, "cmddelete");
    }
    // The search fails first, then comes the confirmation, then the failed delete. There is no
    // fourth message, as a delete that fails is not followed by a search.
    EXPECT_THAT(Prompts(), ElementsAre(readOnly, "Are you sure delete all data", readOnly));
    EXPECT_EQ(DbRows(folder).size(), 1u);
}

TEST_F(ReportWindows, ExportFromReportCarriesEveryColumnOfTheCurrentSearch) {
    RecordingSpreadsheet spreadsheet;
    Row(QStringLiteral("yesterday"), kToday.addDays(-1));
    Row(QStringLiteral("older"), kToday.addDays(-1));
    Row(QStringLiteral("today"));
    report* window = report::Show();
    Click(window, "cmdConnect");
    // Dates changed without "&Show" take effect at the export.
    SetDates(window, kToday.addDays(-1), kToday.addDays(-1));
    Click(window, "cmdExcel");
    EXPECT_THAT(dialogs.boxes, IsEmpty());
    ASSERT_EQ(spreadsheet.applications.size(), 1u);
    const auto& sheet = spreadsheet.applications[0];
    const QStringList columns = modStrings::DbColumnNames();
    QStringList header;
    // Reads one cell beyond the last column, which must be empty, so a surplus column would be
    // noticed. Cells are counted from 1.
    for (int c = 1; c <= columns.size() + 1; ++c) {
        header << sheet.cell(1, c).toString();
    }
    EXPECT_EQ(header, columns + QStringList{QString()});
    // The header and the two rows of yesterday. The row of today is left out although the grid was
    // showing it, because the export searches again with the dates now set.
    EXPECT_EQ(sheet.rowCount(), 3);
    const int text = int(columns.indexOf(QStringLiteral("TextString"))) + 1;
    EXPECT_EQ(sheet.cell(2, text).toString(), QStringLiteral("older"));
    EXPECT_EQ(sheet.cell(3, text).toString(), QStringLiteral("yesterday"));
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("older", "yesterday"));
}

// The searches of earlier texts may still run when the operator deletes or exports: both act
// on a finished search of the current text and dates, and nothing earlier reaches the grid.
TEST_F(ReportWindows, DeleteWhileSearchesRunShowsOnlyTheSearchAfterIt) {
    Row(QStringLiteral("alpha"));
    Row(QStringLiteral("beta"));
    report* window = report::Show();
    // The letter "a" occurs in both rows, so a late result of this search would put rows into the
    // grid after the deletion.
    QTest::keyClicks(Find<QLineEdit>(window, "txt1_0"), QStringLiteral("a"));
    dialogs.answers.push_back(platform::msgbox::Yes);
    Click(window, "cmddelete");
    EXPECT_THAT(DbRows(folder), IsEmpty());
    EXPECT_NE(Grid(window)->model(), nullptr);
    EXPECT_EQ(GridRows(window), 0);
    EXPECT_THAT(Prompts(), ElementsAre("Are you sure delete all data"));
}

TEST_F(ReportWindows, ExportWhileSearchesRunCarriesTheCurrentTextAndDates) {
    RecordingSpreadsheet spreadsheet;
    Row(QStringLiteral("alpha"), kToday.addDays(-1));
    Row(QStringLiteral("beta"), kToday.addDays(-1));
    Row(QStringLiteral("beta today"));
    report* window = report::Show();
    auto* text = Find<QLineEdit>(window, "txt1_0");
    QTest::keyClicks(text, QStringLiteral("alp"));
    // Replaces the text in one step while the searches for "a", "al" and "alp" may still be
    // running. The dates change after that, so the export has to read both from the window at the
    // moment of the click.
    text->setText(QStringLiteral("bet"));
    SetDates(window, kToday.addDays(-1), kToday.addDays(-1));
    Click(window, "cmdExcel");
    EXPECT_THAT(dialogs.boxes, IsEmpty());
    ASSERT_EQ(spreadsheet.applications.size(), 1u);
    const auto& sheet = spreadsheet.applications[0];
    const int column = int(modStrings::DbColumnNames().indexOf(QStringLiteral("TextString"))) + 1;
    EXPECT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.cell(2, column).toString(), QStringLiteral("beta"));
    EXPECT_THAT(GridColumnTexts(window, 0), ElementsAre("beta"));
    // The bound values are the pattern, the from date and the to date, in that order.
    EXPECT_EQ(report::strSQL.values,
              (QVariantList{QStringLiteral("%bet%"), kToday.addDays(-1), kToday.addDays(-1)}));
}

TEST_F(ReportWindows, ExportFromReportWithHeadCarriesItsSelectList) {
    RecordingSpreadsheet spreadsheet;
    SetHeading(4, QStringLiteral("Weight"));
    Row(QStringLiteral("row"), kToday, QTime(6, 0), {{QStringLiteral("h4"), QStringLiteral("12")}});
    // No search has been made before this click: the export runs its own and needs no earlier
    // result.
    Click(reportfull::Show(), "cmdExcel");
    ASSERT_EQ(spreadsheet.applications.size(), 1u);
    const auto& sheet = spreadsheet.applications[0];
    QStringList header;
    // Five columns are expected, and the sixth cell must be empty to show that the list ends
    // there.
    for (int c = 1; c <= 6; ++c) {
        header << sheet.cell(1, c).toString();
    }
    EXPECT_THAT(header, ElementsAre("XDate", "Weight", "Xtime", "PcName", "PcIp", ""));
    EXPECT_EQ(sheet.rowCount(), 2);
    // Row 1 is the header, so the data starts at row 2; column 2 is the headed field h4.
    EXPECT_EQ(sheet.cell(2, 2).toString(), QStringLiteral("12"));
}

TEST_F(ReportWindows, ExportWithTheDatabaseUnavailableShowsBothMessagesAndNoWorkbook) {
    RecordingSpreadsheet spreadsheet;
    MakeDatabaseUnavailable();
    // Loading the window does not touch the database, so it can be shown while the file is away.
    report* window = report::Show();
    Click(window, "cmdConnect");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    const QString searchMessage = dialogs.boxes[0].prompt;

    Click(window, "cmdExcel");
    // The export adds two messages: the failed search repeats its own, then the export reports in
    // different words that it has nothing to work on.
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_EQ(dialogs.boxes[1].prompt, searchMessage);
    EXPECT_NE(dialogs.boxes[2].prompt, searchMessage);
    EXPECT_EQ(dialogs.boxes[2].buttons, platform::msgbox::OKOnly);
    EXPECT_THAT(spreadsheet.applications, IsEmpty());
    // No search reached the database, so the statement is still the empty one from SetUp.
    EXPECT_TRUE(report::strSQL.isEmpty());
}

}  // namespace
