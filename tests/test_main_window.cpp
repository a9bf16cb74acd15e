#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "capture/frmCLientMain.h"
#include "platform/date_text.h"
#include "platform/error.h"
#include "reports/report.h"
#include "reports/reportfull.h"
#include "services/app_state.h"
#include "services/ini.h"
#include "settings/settingform.h"
#include "support/main_window_fixture.h"
#include "support/read_only_database_files.h"
#include "support/station_database.h"

namespace {

class MainWindow : public MainWindowTest {
  protected:
    void TearDown() override {
        // The windows that the buttons open live on their own; none may outlast its test.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<report*>(top) || qobject_cast<reportfull*>(top) ||
                qobject_cast<settingform*>(top)) {
                delete top;
            }
        }
    }
    QString text(const char* name) const {
        if (auto* edit = window->findChild<QLineEdit*>(name)) {
            return edit->text();
        }
        return control<QLabel>(name)->text();
    }
};

TEST_F(MainWindow, LoadStepFillsTheWindowFromTheIniFileAndOpensTheDatabase) {
    WriteIni({"ModuleIP=device.local", "ModulePort=4001", "datasplit=;", "datacol=4"});
    CreateStationDatabaseIn(folder);
    Load();

    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(modStrings::AppPath, folder.path());
    EXPECT_EQ(text("txtHost"), "device.local");
    EXPECT_EQ(text("txtPort"), "4001");
    EXPECT_EQ(window->Xsplit(), ";");
    EXPECT_EQ(window->Xcol(), 4);
    EXPECT_EQ(text("LBLPCNAME"), platform::Winsock::LocalHostName());
    EXPECT_EQ(text("LBLPCIP"), platform::Winsock::LocalIP());
    ASSERT_TRUE(modStrings::DbConn);
    EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Open);
}

TEST_F(MainWindow, MissingDeviceKeysLeaveBothBoxesEmpty) {
    WriteIni({"datasplit=,", "datacol=3"});
    CreateStationDatabaseIn(folder);
    Load();
    EXPECT_EQ(text("txtHost"), "");
    EXPECT_EQ(text("txtPort"), "");
    EXPECT_TRUE(dialogs.boxes.empty());
}

struct LoadFailure {
    QStringList ini;
    bool database;
    QString description;  // empty: the database provider's own text
    qint16 xcol;
    bool opened;  // whether OpenConnection ran
};

class LoadStepFailure : public MainWindow, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(LoadStepFailure, ShowsOneBoxBeforeTheWindowAndStopsThere) {
    const LoadFailure& c = GetParam();
    WriteIni(c.ini);
    if (c.database) {
        CreateStationDatabaseIn(folder);
    }
    // The box must come up while no main window is visible yet.
    struct WatchingDialogs : FakeDialogs {
        int MsgBox(const QString& prompt, int buttons, const QString& title) override {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                windowShown =
                    windowShown || (qobject_cast<frmCLientMain*>(top) && top->isVisible());
            }
            return FakeDialogs::MsgBox(prompt, buttons, title);
        }
        bool windowShown = false;
    } watching;
    window.reset(frmCLientMain::Start(folder.path()));

    ASSERT_EQ(watching.boxes.size(), 1u);
    EXPECT_FALSE(watching.windowShown);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(watching.boxes[0].buttons, platform::msgbox::OKOnly);
    EXPECT_EQ(watching.boxes[0].title, "VANTREL");
    if (c.description.isEmpty()) {
        EXPECT_FALSE(watching.boxes[0].prompt.isEmpty());
    } else {
        EXPECT_EQ(watching.boxes[0].prompt, c.description);
    }
    EXPECT_FALSE(watching.boxes[0].prompt.contains(kTestDatabasePassword));
    // The steps before the failing one ran.
    EXPECT_EQ(text("txtHost"), "h");
    EXPECT_EQ(window->Xsplit(), ",");
    EXPECT_EQ(window->Xcol(), c.xcol);
    EXPECT_EQ(modStrings::DbConn != nullptr, c.opened);
    if (modStrings::DbConn) {
        EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Closed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadStepFailure,
    ::testing::Values(
        LoadFailure{{"ModuleIP=h", "datasplit=,"}, true, "Type mismatch", 0, false},
        LoadFailure{{"ModuleIP=h", "datasplit=,", "datacol=x1"}, true, "Type mismatch", 0, false},
        LoadFailure{{"ModuleIP=h", "datasplit=,", "datacol=40000"}, true, "Overflow", 0, false},
        LoadFailure{{"ModuleIP=h", "datasplit=,", "datacol=2"}, false, "", 2, true}));

TEST_F(MainWindow, RefusedPasswordIsReportedWithoutThePassword) {
    SetUpStation();
    folder.write("pelmora.key", "wrong-secret-9\n");
    Load();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    const QString shown = dialogs.boxes[0].prompt;
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains("wrong-secret-9")) << shown.toStdString();
    EXPECT_FALSE(shown.contains(kTestDatabasePassword)) << shown.toStdString();
    EXPECT_EQ(window->Xcol(), 3);
    ASSERT_TRUE(modStrings::DbConn);
    EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Closed);
}

TEST_F(MainWindow, ADatabaseThatCanOnlyBeReadIsReportedByTheLoadStep) {
    SetUpStation();
    const ReadOnlyDatabaseFiles readOnly;
    Load();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt,
              QStringLiteral("The database '%1' can only be read: nothing can be stored in it.")
                  .arg(folder.file("pelmora.mdb")));
    EXPECT_EQ(dialogs.boxes[0].title, "VANTREL");
    ASSERT_TRUE(modStrings::DbConn);
    EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Closed);
}

TEST_F(MainWindow, FrameCoversTheLowerRightCornerAfterTheLoadStep) {
    SetUpStation();
    window = std::make_unique<frmCLientMain>(folder.path());
    auto* frame4 = control<QWidget>("Frame4");
    EXPECT_EQ(frame4->geometry(), QRect(200, 192, 321, 81));
    window->Form_Load();
    window->show();

    EXPECT_EQ(window->size(), QSize(1035, 569));
    EXPECT_EQ(frame4->geometry(), QRect(712, 488, 321, 81));
    for (const char* hidden : {"cmdreport", "Check1", "chkNewSystem"}) {
        auto* covered = control<QWidget>(hidden);
        EXPECT_TRUE(covered->isVisible() && covered->isEnabled()) << hidden;
        EXPECT_EQ(window->childAt(covered->geometry().center()), frame4) << hidden;
    }
    // Of "Command3" only a sliver at the right edge shows.
    auto* command3 = control<QWidget>("Command3");
    EXPECT_EQ(window->childAt(1034, 530), command3);
    EXPECT_EQ(window->childAt(1032, 530), frame4);
}

TEST_F(MainWindow, ResizingMovesNoControl) {
    SetUpStation();
    Load();
    std::vector<std::pair<QWidget*, QRect>> before;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        before.emplace_back(child, child->geometry());
    }
    window->resize(1400, 800);
    QApplication::processEvents();
    for (const auto& [child, geometry] : before) {
        EXPECT_EQ(child->geometry(), geometry) << child->objectName().toStdString();
    }
    EXPECT_EQ(window->childAt(1100, 530), control<QWidget>("Command3"));
}

TEST_F(MainWindow, CaptionFontsAndGreyLabels) {
    SetUpStation();
    Load();
    EXPECT_EQ(window->windowTitle(), "VANTREL - L by ORSKAD");
    EXPECT_EQ(window->font().family(), "Calibri");
    EXPECT_DOUBLE_EQ(window->font().pointSizeF(), 9.75);
    EXPECT_EQ(control<QWidget>("txtHost")->font().family(), "Calibri");
    for (const char* name :
         {"txtSend", "cmdreport", "Check1", "chkNewSystem", "Command1", "Command2", "Command3"}) {
        EXPECT_EQ(control<QWidget>(name)->font().family(), "MS Sans Serif") << name;
        EXPECT_DOUBLE_EQ(control<QWidget>(name)->font().pointSizeF(), 8.25) << name;
    }
    for (const char* name : {"lblstatus", "LBLPCNAME", "LBLPCIP", "LBLDATE", "LBLTIME"}) {
        const QImage image = control<QWidget>(name)->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() / 2), QColor(192, 192, 192))
            << name;
    }
    for (const char* name : {"Command1", "Command2", "Command4"}) {
        EXPECT_FALSE(control<QWidget>(name)->isVisible()) << name;
    }
}

TEST_F(MainWindow, ReportButtonsShowOneWindowEach) {
    SetUpStation();
    Load();
    control<QAbstractButton>("cmdreport")->click();
    control<QAbstractButton>("cmdReportF")->click();
    control<QAbstractButton>("cmdReportF")->click();
    control<QAbstractButton>("cmdReport2")->click();
    control<QAbstractButton>("cmdsetting")->click();
    int reports = 0, fulls = 0, settings = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        reports += qobject_cast<report*>(top) && top->isVisible();
        fulls += qobject_cast<reportfull*>(top) && top->isVisible();
        settings += qobject_cast<settingform*>(top) && top->isVisible();
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(fulls, 1);
    EXPECT_EQ(settings, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindow, ClosingTheMainWindowUnloadsItAndLeavesOtherWindowsOpen) {
    SetUpStation();
    QPointer<frmCLientMain> main = frmCLientMain::Start(folder.path());
    main->findChild<QAbstractButton*>("cmdReportF")->click();
    QPointer<QWidget> reportWindow;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<report*>(top)) {
            reportWindow = top;
        }
    }
    ASSERT_TRUE(reportWindow);
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
    EXPECT_TRUE(reportWindow && reportWindow->isVisible());
}

TEST_F(MainWindow, CaptureLineAtMidnightCarriesTheDateAlone) {
    SetUpStation();
    Load();
    clock.set(QDateTime(QDate(2026, 3, 14), QTime(0, 0, 0)));
    window->CreateTxtFilenew("A");
    clock.set(QDateTime(QDate(2026, 3, 14), QTime(0, 0, 1)));
    window->CreateTxtFilenew("B");
    const QString date = platform::ShortDateText(QDate(2026, 3, 14));
    EXPECT_EQ(captureFile(), "A-" + date + "\r\nB-" + date + " " +
                                 platform::LongTimeText(QTime(0, 0, 1)) + "\r\n");
}

TEST_F(MainWindow, CaptureLinesAppendInTheCodePageAndKeepTheTextsLineBreaks) {
    SetUpStation();
    Load();
    folder.write("lennot142.txt", "earlier\r\n");
    window->CreateTxtFile("A\r\n");
    window->CreateTxtFile(QString::fromUtf8("\xC3\xA9\xE2\x82\xAC"));
    EXPECT_EQ(folder.read("lennot142.txt"),
              "earlier\r\nA\r\n" + dated().toLatin1() + "\xE9\x80" + dated().toLatin1());
    EXPECT_TRUE(folder.read("aa.txt").isEmpty());
}

TEST_F(MainWindow, FailedCaptureLineThrowsAndDoesNotBlockTheNext) {
    SetUpStation();
    Load();
    QDir(folder.path()).mkdir("aa.txt");
    EXPECT_THROW(window->CreateTxtFilenew("lost"), platform::Error);
    window->CreateTxtFile("kept");  // the other file still takes its line
    QDir(folder.path()).rmdir("aa.txt");
    window->CreateTxtFilenew("next");
    EXPECT_EQ(captureFile(), "next" + dated());
    EXPECT_EQ(errorFile(), "kept" + dated());
}

TEST_F(MainWindow, DisplayTextAppendsOneLineAndEmptiesTheSecondBox) {
    SetUpStation();
    Load();
    auto* second = control<QPlainTextEdit>("txtnewoutput");
    QTest::keyClicks(second, "typed by hand");
    control<QPlainTextEdit>("txtSend")->setPlainText("one");
    control<QAbstractButton>("cmdSend")->click();
    control<QPlainTextEdit>("txtSend")->setPlainText("two");
    control<QAbstractButton>("cmdSend")->click();
    EXPECT_EQ(pane(), "You Said one\r\nYou Said two\r\n");
    EXPECT_EQ(second->toPlainText(), "");
}

TEST_F(MainWindow, DisplayClearEmptiesThePaneOnly) {
    SetUpStation("", "0");
    Load();
    ConnectToDevice();
    Arrive("R1 \r\n");
    const QByteArray captured = folder.read("aa.txt");
    ASSERT_FALSE(captured.isEmpty());
    control<QAbstractButton>("cmdclear")->click();
    EXPECT_EQ(pane(), "");
    EXPECT_EQ(folder.read("aa.txt"), captured);
    EXPECT_EQ(DbRows(folder).size(), 1u);
}

TEST_F(MainWindow, SettingSaveWritesHostAndPortAsTyped) {
    SetUpStation();
    Load();
    control<QLineEdit>("txtHost")->setText("device-7");
    control<QLineEdit>("txtPort")->setText("99x");
    control<QAbstractButton>("cmdsavesetting")->click();
    const QString ini = folder.file("quillet.INI");
    EXPECT_EQ(modStrings::ReadIni(ini, "Param", "ModuleIP"), "device-7");
    EXPECT_EQ(modStrings::ReadIni(ini, "Param", "ModulePort"), "99x");
    EXPECT_EQ(modStrings::ReadIni(ini, "Param", "datacol"), "3");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindow, EnterInTheWindowPressesSend) {
    SetUpStation();
    Load();
    auto* send = control<QPlainTextEdit>("txtSend");
    QTest::keyClicks(send, "ab");
    QTest::keyClick(send, Qt::Key_Return, Qt::ControlModifier);  // a line break in the box
    QTest::keyClicks(send, "c");
    EXPECT_EQ(pane(), "");
    QTest::keyClick(send, Qt::Key_Return);
    EXPECT_EQ(pane(), "You Said ab\r\nc\r\n");
    EXPECT_EQ(send->toPlainText(), "");
    QTest::keyClick(control<QLineEdit>("txtHost"), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(control<QCheckBox>("chkenter"), Qt::Key_Return);
    EXPECT_EQ(pane(), "You Said ab\r\nc\r\nYou Said \r\nYou Said \r\n");
}

TEST_F(MainWindow, EnterOnAFocusedButtonPressesThatButtonAndNotSend) {
    SetUpStation();
    Load();
    control<QPlainTextEdit>("txtSend")->setPlainText("kept");
    window->DisplayText("shown");
    auto* clear = control<QAbstractButton>("cmdclear");
    clear->setFocus();
    QTest::keyClick(clear, Qt::Key_Return);
    EXPECT_EQ(pane(), "");
    EXPECT_EQ(control<QPlainTextEdit>("txtSend")->toPlainText(), "kept");

    auto* save = control<QAbstractButton>("cmdsavesetting");
    control<QLineEdit>("txtHost")->setText("typed-host");
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(modStrings::ReadIni(folder.file("quillet.INI"), "Param", "ModuleIP"), "typed-host");
    EXPECT_EQ(pane(), "");
}

TEST_F(MainWindow, ExitEndsTheProgramAtOnce) {
    SetUpStation();
    Load();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(window->cmdExitEnd_Click(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
