#include "support/main_window_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "platform/codepage.h"
#include "platform/date_text.h"
#include "platform/rich_text_box.h"
#include "support/station_database.h"
#include "support/wait_until.h"

void MainWindowTest::WriteIni(const QStringList& paramLines) {
    folder.write("quillet.INI", ("[Param]\r\n" + paramLines.join("\r\n") + "\r\n").toLatin1());
}

void MainWindowTest::SetUpStation(const QString& separator, const QString& fieldCount) {
    WriteIni({"ModuleIP=127.0.0.1", QString("ModulePort=%1").arg(device.port()),
              "datasplit=" + separator, "datacol=" + fieldCount});
    CreateStationDatabaseIn(folder);
}

void MainWindowTest::Load() {
    window = std::make_unique<frmCLientMain>(folder.path());
    window->Form_Load();
    window->show();
}

QString MainWindowTest::pane() const {
    return control<platform::RichTextBox>("txtOutput")->Text();
}

void MainWindowTest::ConnectToDevice() {
    control<QLineEdit>("txtHost")->setText("127.0.0.1");
    control<QLineEdit>("txtPort")->setText(QString::number(device.port()));
    control<QAbstractButton>("cmdConnect")->click();
    ASSERT_TRUE(WaitUntil([&] {
        return device.connected() &&
               window->DeviceSocket().State() == platform::Winsock::sckConnected;
    }));
}

void MainWindowTest::Arrive(const QByteArray& record) {
    const qsizetype before = pane().size();
    device.Send(record);
    ASSERT_TRUE(WaitUntil([&] { return pane().size() > before; }));
}

QString MainWindowTest::captureFile() const {
    return platform::FromCodePage(folder.read("aa.txt"));
}

QString MainWindowTest::errorFile() const {
    return platform::FromCodePage(folder.read("lennot142.txt"));
}

QString MainWindowTest::dated() const {
    return "-" + platform::GeneralDateText(clock.Now()) + "\r\n";
}
