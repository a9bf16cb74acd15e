// The built station, run as a program of its own on the test display, ends when its last
// window closes: with status 0, whichever window goes last, and with the record it stored
// whole in the database.
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "support/control_geometry.h"
#include "support/fake_device.h"
#include "support/program_folder.h"
#include "support/station_database.h"
#include "support/wait_until.h"
#include "support/x11_windows.h"

namespace {

const QString kMainTitle = QStringLiteral("VANTREL - L by ORSKAD");
const QString kReportTitle = QStringLiteral("Report");
const QString kSettingsTitle = QStringLiteral("Setting Form");

QPoint CentreOf(const QString& uiFile, const QString& control) {
    const QRect rect = ControlRectInWindow(StationUiFile(uiFile), control);
    EXPECT_FALSE(rect.isEmpty()) << control.toStdString() << " is not in " << uiFile.toStdString();
    return rect.center();
}

// A program folder with the station's executable in it, so that the folder is the station's
// AppPath, its database, and settings that name the fake device.
class StationProgram {
  public:
    explicit StationProgram(quint16 devicePort) {
        CreateStationDatabaseIn(folder_);
        folder_.write(QStringLiteral("quillet.INI"),
                      QStringLiteral("[Param]\r\nModuleIP=127.0.0.1\r\nModulePort=%1\r\n"
                                     "datasplit=,\r\ndatacol=3\r\n")
                          .arg(devicePort)
                          .toLatin1());
        const QString built = QStringLiteral(STATION_TOOLS_DIR "/vantrel");
        const QString here = folder_.file(QStringLiteral("vantrel"));
        if (::link(QFile::encodeName(built).constData(), QFile::encodeName(here).constData()) !=
            0) {
            QFile::copy(built, here);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        station_.setProcessEnvironment(environment);
        station_.setWorkingDirectory(folder_.path());
        station_.start(here, {});
    }

    ~StationProgram() {
        if (station_.state() != QProcess::NotRunning) {
            station_.kill();
            station_.waitForFinished();
        }
    }

    const ProgramFolder& folder() const { return folder_; }
    QProcess& process() { return station_; }

    bool Ended() {
        return WaitUntil([this] { return station_.state() == QProcess::NotRunning; }, 60000);
    }

    // What the station wrote to its standard error, for a failure's message.
    std::string Errors() { return station_.readAllStandardError().toStdString(); }

  private:
    ProgramFolder folder_;
    QProcess station_;
};

class StationEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || !x11_.ok()) {
            GTEST_SKIP() << "no X display";
        }
    }

    unsigned long WaitForWindow(const QString& title) {
        unsigned long window = 0;
        WaitUntil([&] { return (window = x11_.ShownWindow(title)) != 0; }, 60000);
        return window;
    }

    bool WaitForWindowGone(const QString& title) {
        return WaitUntil([&] { return x11_.ShownWindow(title) == 0; }, 60000);
    }

    // The main window up, "&Connect" pressed and the device's record stored.
    unsigned long StartAndStoreARecord(StationProgram& station) {
        const unsigned long main = WaitForWindow(kMainTitle);
        EXPECT_NE(main, 0u) << station.Errors();
        x11_.Click(main, CentreOf(QStringLiteral("capture/frmCLientMain.ui"),
                                  QStringLiteral("cmdConnect")));
        EXPECT_TRUE(WaitUntil([&] { return device_.connected(); }, 60000));
        device_.Send("A1,B2,C3");
        const QString capture = station.folder().file(QStringLiteral("aa.txt"));
        EXPECT_TRUE(WaitUntil(
            [&] { return station.folder().read(QStringLiteral("aa.txt")).count('\n') >= 2; },
            60000))
            << capture.toStdString();
        return main;
    }

    // A report window opened from the main window and one search run in it.
    unsigned long OpenReportAndSearch(unsigned long main) {
        x11_.Click(main, CentreOf(QStringLiteral("capture/frmCLientMain.ui"),
                                  QStringLiteral("cmdReportF")));
        const unsigned long report = WaitForWindow(kReportTitle);
        EXPECT_NE(report, 0u);
        x11_.Click(report, CentreOf(QStringLiteral("reports/report_window.ui"),
                                    QStringLiteral("cmdConnect")));
        // The search of one row ends long before this.
        QTest::qWait(1500);
        return report;
    }

    void ExpectCleanEndWithTheRow(StationProgram& station) {
        ASSERT_TRUE(station.Ended()) << "the station went on running with its windows closed";
        EXPECT_EQ(station.process().exitStatus(), QProcess::NormalExit) << station.Errors();
        EXPECT_EQ(station.process().exitCode(), 0) << station.Errors();
        // Every connection was closed: the engine folds its log into the file at the last
        // close and removes it. (Looked at before this test opens the database itself.)
        EXPECT_FALSE(QFile::exists(station.folder().file(QStringLiteral("pelmora.mdb-wal"))))
            << "a connection of the station was left open at its end";
        const auto rows = DbRows(station.folder());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value("TextString").toString(), QStringLiteral("A1,B2,C3"));
    }

    X11Windows x11_;
    FakeDevice device_;
};

TEST_F(StationEnd, TheMainWindowsCloseBoxEndsTheStation) {
    StationProgram station(device_.port());
    const unsigned long main = StartAndStoreARecord(station);
    x11_.RequestClose(main);
    ExpectCleanEndWithTheRow(station);
}

TEST_F(StationEnd, AReportWindowThatSearchedClosedBeforeTheMainWindow) {
    StationProgram station(device_.port());
    const unsigned long main = StartAndStoreARecord(station);
    const unsigned long report = OpenReportAndSearch(main);
    x11_.RequestClose(report);
    ASSERT_TRUE(WaitForWindowGone(kReportTitle));
    x11_.RequestClose(main);
    ExpectCleanEndWithTheRow(station);
}

TEST_F(StationEnd, AReportWindowThatSearchedClosedLast) {
    StationProgram station(device_.port());
    const unsigned long main = StartAndStoreARecord(station);
    const unsigned long report = OpenReportAndSearch(main);
    x11_.RequestClose(main);
    ASSERT_TRUE(WaitForWindowGone(kMainTitle));
    // The station goes on while a window of it is open.
    QTest::qWait(500);
    EXPECT_EQ(station.process().state(), QProcess::Running);
    x11_.RequestClose(report);
    ExpectCleanEndWithTheRow(station);
}

TEST_F(StationEnd, TheSettingsWindowClosedLast) {
    StationProgram station(device_.port());
    const unsigned long main = StartAndStoreARecord(station);
    x11_.Click(main,
               CentreOf(QStringLiteral("capture/frmCLientMain.ui"), QStringLiteral("cmdsetting")));
    const unsigned long settings = WaitForWindow(kSettingsTitle);
    ASSERT_NE(settings, 0u);
    x11_.RequestClose(main);
    ASSERT_TRUE(WaitForWindowGone(kMainTitle));
    x11_.RequestClose(settings);
    ExpectCleanEndWithTheRow(station);
}

}  // namespace
