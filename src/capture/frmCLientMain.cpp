#include "capture/frmCLientMain.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextDocument>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "capture/Form1.h"
#include "capture/capture_line.h"
#include "capture/command_buttons.h"
#include "capture/dimension_store.h"
#include "capture/failure_handling.h"
#include "capture/record_insert.h"
#include "capture/record_intake.h"
#include "capture/scanner_record_142.h"
#include "capture/scanner_record_75.h"
#include "capture/server_messages.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/date_text.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "platform/twips.h"
#include "platform/window_shell.h"
#include "reports/report.h"
#include "reports/reportfull.h"
#include "services/app_state.h"
#include "services/config_keys.h"
#include "services/conversions.h"
#include "services/ini.h"
#include "services/messages.h"
#include "services/station_connection.h"
#include "services/station_files.h"
#include "settings/settingform.h"
#include "ui_frmCLientMain.h"

namespace {

constexpr int kTimerIntervalMs = 100;
constexpr int kMaxArrivalBytes = 800;

QRect TwipsRect(int left, int top, int width, int height) {
    return {platform::Pixels(left), platform::Pixels(top), platform::Pixels(width),
            platform::Pixels(height)};
}

bool IsEnterKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

frmCLientMain::frmCLientMain(QString programFolder, QWidget* parent)
    : QWidget(parent),
      ui(platform::SetUpUi<Ui::frmCLientMain>(this)),
      programFolder_(std::move(programFolder)) {
    ApplyFonts();
    ApplyGreyLabels();
    ApplyStacking();
    platform::CentreOnScreen(*this);
    // A multi-line box would take Enter as a line break; in this window Enter presses
    // "&Send", and Ctrl+Enter types the line break.
    ui->txtSend->installEventFilter(this);
    ui->txtnewoutput->installEventFilter(this);

    // Every handler runs inside the failure boundary: Qt never sees a failure leave a
    // handler, and a failure that a handler passes on does not end the program.
    using modStrings::OnEvent;
    const auto onClick = [this](QAbstractButton* button, void (frmCLientMain::*handler)()) {
        OnEvent(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(ui->cmdConnect, &frmCLientMain::cmdConnect_Click);
    onClick(ui->cmdSend, &frmCLientMain::cmdSend_Click);
    onClick(ui->cmdclear, &frmCLientMain::cmdclear_Click);
    onClick(ui->cmdsavesetting, &frmCLientMain::cmdsavesetting_Click);
    onClick(ui->cmdExitEnd, &frmCLientMain::cmdExitEnd_Click);
    onClick(ui->cmdreport, &frmCLientMain::cmdreport_Click);
    onClick(ui->cmdReportF, &frmCLientMain::cmdReportF_Click);
    onClick(ui->cmdReport2, &frmCLientMain::cmdReport2_Click);
    onClick(ui->cmdsetting, &frmCLientMain::cmdsetting_Click);
    onClick(ui->Command1, &frmCLientMain::Command1_Click);
    onClick(ui->Command2, &frmCLientMain::Command2_Click);
    onClick(ui->Command3, &frmCLientMain::Command3_Click);
    onClick(ui->Command4, &frmCLientMain::Command4_Click);
    onClick(ui->Command5, &frmCLientMain::Command5_Click);

    using platform::Winsock;
    OnEvent(&wsckCLient, &Winsock::DataArrival, this,
            [this](qint64 bytes) { wsckCLient_DataArrival(bytes); });
    OnEvent(&wsckCLient, &Winsock::CloseEvent, this, [this] { wsckCLient_Close(); });
    OnEvent(
        &wsckCLient, &Winsock::ErrorEvent, this,
        [this](int number, const QString& description) { wsckCLient_Error(number, description); });
    OnEvent(&wsckCLient, &Winsock::ConnectionRequest, this,
            [this](qint64 id) { wsckCLient_ConnectionRequest(id); });
    OnEvent(&Winsock1, &Winsock::DataArrival, this,
            [this](qint64 bytes) { Winsock1_DataArrival(bytes); });

    Timer1.setInterval(kTimerIntervalMs);
    OnEvent(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1.start();
}

frmCLientMain::~frmCLientMain() {
    // The sockets go before the window's QObject part: nothing they signal while closing
    // may reach a window that is half gone.
    wsckCLient.disconnect(this);
    Winsock1.disconnect(this);
    Timer1.stop();
}

frmCLientMain* frmCLientMain::Start(QString programFolder) {
    auto* window = new frmCLientMain(std::move(programFolder));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
    return window;
}

void frmCLientMain::ApplyFonts() {
    // Set here rather than in the .ui file, which takes whole point sizes only.
    platform::SetStationFont(*this);
    QFont sansSerif(QStringLiteral("MS Sans Serif"));
    sansSerif.setPointSizeF(8.25);
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->txtSend, ui->cmdreport, ui->Check1, ui->chkNewSystem,
                                         ui->Command1, ui->Command2, ui->Command3}) {
        control->setFont(sansSerif);
    }
}

void frmCLientMain::ApplyGreyLabels() {
    // Through the palette, not a style sheet: a style sheet would also replace the label's
    // font.
    for (QLabel* label : {ui->lblstatus, ui->LBLPCNAME, ui->LBLPCIP, ui->LBLDATE, ui->LBLTIME}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor(192, 192, 192));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
}

void frmCLientMain::ApplyStacking() {
    // Bottom first: each raise() puts a control above all those raised before it. Frame4
    // lies above "&Report", "BARCODE SHOW MSG" and "New System", so once the load step has
    // moved it into the corner the operator sees an empty frame there.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->lstUsers, ui->txtSend, ui->txtOutput, ui->Command1, ui->Command2, ui->Frame1,
             ui->cmdreport, ui->chkNewSystem, ui->Command3, ui->Check1, ui->Frame2, ui->Frame3,
             ui->Frame4, ui->txtnewoutput, ui->Command4}) {
        control->raise();
    }
}

void frmCLientMain::Form_Load() {
    try {
        modStrings::AppPath =
            programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_;
        ui->LBLPCNAME->setText(WinPC.LocalHostName());
        ui->LBLPCIP->setText(WinPC.LocalIP());
        ui->Frame4->setGeometry(TwipsRect(10680, 7320, 4815, 1215));
        ui->txtHost->setText(modStrings::ReadParam(modStrings::kKeyModuleIP));
        ui->txtPort->setText(modStrings::ReadParam(modStrings::kKeyModulePort));
        xsplit = modStrings::ReadParam(modStrings::kKeyDataSplit);
        xcol = modStrings::CInt(modStrings::ReadParam(modStrings::kKeyDataCol));
        modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    } catch (const std::exception& failure) {
        platform::dialogs().MsgBox(modStrings::FailureDescription(failure),
                                   platform::msgbox::OKOnly,
                                   QString::fromLatin1(platform::kApplicationTitle));
    }
}

// --- Output pane and capture files ---

void frmCLientMain::DisplayText(const QString& message) {
    try {
        ui->txtOutput->AppendText(message + QStringLiteral("\r\n"));
        // The box is set from a value that nothing assigns: every line leaves it empty.
        if (!ui->txtnewoutput->document()->isEmpty()) {
            ui->txtnewoutput->clear();
        }
    } catch (const platform::Error& failure) {
        CreateTxtFile(failure.description());
    } catch (const std::bad_alloc&) {
        CreateTxtFile(QStringLiteral("Out of memory"));
    }
}

void frmCLientMain::CreateTxtFilenew(const QString& par1) {
    capture::AppendCaptureLine(modStrings::StationFile(modStrings::kCaptureFile), par1);
}

void frmCLientMain::CreateTxtFile(const QString& par1) {
    capture::AppendCaptureLine(modStrings::StationFile(modStrings::kErrorFile), par1);
}

void frmCLientMain::cmdclear_Click() {
    ui->txtOutput->setText(QString());
}

void frmCLientMain::cmdsavesetting_Click() {
    modStrings::WriteParam(modStrings::kKeyModuleIP, ui->txtHost->text());
    modStrings::WriteParam(modStrings::kKeyModulePort, ui->txtPort->text());
}

void frmCLientMain::cmdExitEnd_Click() {
    // At once, closing nothing: the text files are never held open between lines, and the
    // connections end with the process.
    std::_Exit(EXIT_SUCCESS);
}

void frmCLientMain::cmdreport_Click() {
    report::Show();
}
void frmCLientMain::cmdReportF_Click() {
    report::Show();
}
void frmCLientMain::cmdReport2_Click() {
    reportfull::Show();
}
void frmCLientMain::cmdsetting_Click() {
    settingform::Show();
}

// --- Device link ---

void frmCLientMain::cmdConnect_Click() {
    capture::ShowFailures([this] {
        if (wsckCLient.State() == platform::Winsock::sckConnected) {
            wsckCLient_Close();
            return;
        }
        wsckCLient.setRemoteHost(ui->txtHost->text());
        wsckCLient.setRemotePort(modStrings::CLng(ui->txtPort->text()));
        wsckCLient.setProtocol(platform::Winsock::sckTCPProtocol);
        wsckCLient.Connect();
        ui->cmdConnect->setText(QStringLiteral("&Disconnect"));
    });
}

void frmCLientMain::wsckCLient_Close() {
    wsckCLient.Close();
    ui->lstUsers->clear();
    ui->cmdConnect->setText(QStringLiteral("&Connect"));
    DisplayText(QStringLiteral("Disconnected from Server"));
}

void frmCLientMain::wsckCLient_Error(int /*number*/, const QString& description) {
    DisplayText(QStringLiteral("Error: ") + description + QStringLiteral("\r\n"));
    wsckCLient_Close();
}

void frmCLientMain::Timer1_Timer() {
    const QDateTime now = platform::clock().Now();
    ui->LBLDATE->setText(platform::ShortDateText(now.date()));
    ui->LBLTIME->setText(platform::LongTimeText(now.time()));
    if (wsckCLient.State() == platform::Winsock::sckConnecting) {
        ui->lblstatus->setText(QStringLiteral("Connecting......"));
    } else if (wsckCLient.State() == platform::Winsock::sckConnected) {
        ui->lblstatus->setText(QStringLiteral("Connected"));
    } else {
        ui->lblstatus->setText(QStringLiteral("Waiting for connection"));
    }
}

QString frmCLientMain::SendBoxText() const {
    // The raw text: toPlainText() would also turn every no-break space into a blank.
    QString text = ui->txtSend->document()->toRawText();
    for (const QChar lineBreak : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)}) {
        text.replace(lineBreak, QStringLiteral("\r\n"));
    }
    return text;
}

void frmCLientMain::cmdSend_Click() {
    const QString text = SendBoxText();
    if (text.compare(u"/clr", Qt::CaseInsensitive) == 0) {
        ui->txtOutput->setText(QString());
    }
    SendMessage(ui->chkenter->isChecked() ? text + u'\r' : text);
    DisplayText(QStringLiteral("You Said ") + text);
    ui->txtSend->clear();
}

void frmCLientMain::SendMessage(const QString& strMessage) {
    // Not connected, or the socket refused: nothing goes out and nothing is said.
    capture::SkipFailure([&] { wsckCLient.SendData(strMessage); });
}

void frmCLientMain::wsckCLient_ConnectionRequest(qint64 /*requestId*/) {
    modStrings::ShowMsg(QStringLiteral("Start"));
}

void frmCLientMain::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // As with any default button: a button that has the focus takes Enter for itself.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused ? focused : ui->cmdSend)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmCLientMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == ui->txtSend || watched == ui->txtnewoutput)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(key)) {
            if (key->modifiers() & Qt::ControlModifier) {
                static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
            } else {
                ui->cmdSend->click();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Record intake ---

void frmCLientMain::wsckCLient_DataArrival(qint64 /*bytesTotal*/) {
    // One read per event: bytes beyond it come back as a further arrival of their own,
    // raised by the socket after this one, and before the socket reports a close.
    QString strData;
    capture::SkipFailure(
        [&] { strData = platform::FromCodePage(wsckCLient.GetData(kMaxArrivalBytes)); });
    TakeArrival(strData);
}

void frmCLientMain::TakeArrival(const QString& strData) {
    capture::TakeArrival(*this, strData);
}

void frmCLientMain::Sendkeys(const QString& text, bool wait) {
    platform::CreateKeyTyper()->SendKeys(text, wait);
}

// --- Record insert ---

void frmCLientMain::SaveDataDB(const QString& xPar1) {
    capture::SaveDataDB(xPar1, xfields, xcol);
}

// --- Dimension store and scanner records ---

void frmCLientMain::SaveData(double xheight, double xwidth, double xLength, double xweight,
                             const QString& xcode, const QString& xbarcode, const QString& xgate) {
    capture::SaveData(xheight, xwidth, xLength, xweight, xcode, xbarcode, xgate, xsave);
}

void frmCLientMain::datareceived_proc(const QString& xst) {
    capture::datareceived_proc(*this, xst);
}

void frmCLientMain::datareceived_proc_New(const QString& xst) {
    capture::datareceived_proc_New(*this, xst);
}

// --- Server-message channel ---

void frmCLientMain::Winsock1_DataArrival(qint64 /*bytesTotal*/) {
    capture::ServerMessageArrival(*this,
                                  [this](int maxLength) { return Winsock1.GetData(maxLength); });
}

void frmCLientMain::ParseServerMessage(const QString& strText) {
    capture::ParseServerMessage(*this, strText);
}

// --- Test buttons ---

void frmCLientMain::Command1_Click() {
    capture::ShowFailures([this] {
        if (wsckCLient.State() == platform::Winsock::sckConnected) {
            wsckCLient_Close();
            return;
        }
        const capture::DeviceAddress& device = capture::Command1DeviceAddress();
        wsckCLient.Connect(device.host, device.port);
        ui->cmdConnect->setText(QStringLiteral("&Disconnect"));
        modStrings::OpenConnection(modStrings::StationFile(modStrings::kDatabaseFile));
    });
}

void frmCLientMain::Command2_Click() {
    capture::ShowFailures([] { Form1::Show(); });
}

void frmCLientMain::Command3_Click() {
    capture::ShowFailures([this] { readfiletxt(openfiletxt(cd1)); });
}

QString frmCLientMain::openfiletxt(capture::CommonDialog& dialog) {
    return capture::openfiletxt(dialog, this);
}

void frmCLientMain::readfiletxt(const QString& path) {
    capture::readfiletxt(path);
}

void frmCLientMain::Command4_Click() {
    capture::ShowFailures([this] {
        const QString line = QString::fromLatin1(capture::kTestRecordLine);
        SaveDataDB(line);
        platform::dialogs().MsgBox(line, platform::msgbox::OKOnly, QString());
    });
}

void frmCLientMain::Command5_Click() {
    capture::ShowFailures([this] { Sendkeys(QString::fromLatin1(capture::kTestKeysText), true); });
}

// --- What the further operations need of the window ---

void frmCLientMain::CloseLink() {
    wsckCLient_Close();
}

void frmCLientMain::ClearUsers() {
    ui->lstUsers->clear();
}

void frmCLientMain::AddUser(const QString& name) {
    ui->lstUsers->addItem(name);
}

void frmCLientMain::SetSendText(const QString& text) {
    ui->txtSend->setPlainText(text);
}

void frmCLientMain::ClickSend() {
    cmdSend_Click();
}

bool frmCLientMain::BarcodeShowMsg() const {
    return ui->Check1->checkState() == Qt::Checked;
}

QString frmCLientMain::Xsave() const {
    return xsave;
}

bool frmCLientMain::DirectIntoExcel() const {
    return ui->Check2->checkState() == Qt::Checked;
}

QString frmCLientMain::Xsplit() const {
    return xsplit;
}

void frmCLientMain::SetXfields(const QStringList& fields) {
    xfields = fields;
}
