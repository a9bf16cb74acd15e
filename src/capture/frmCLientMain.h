#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "capture/common_dialog.h"
#include "capture/main_window_host.h"
#include "platform/socket.h"

namespace Ui {
class frmCLientMain;
}

// The station's main window: start-up, the output pane and the capture files, the device
// link, the intake of records and their insert into table db; besides these the server-
// message channel, the test buttons, the dimension store and the scanner-record parsers.
// The intake, the insert and the further operations have their logic in files of their own
// and reach the window as its host.
class frmCLientMain : public QWidget, public capture::MainWindowHost {
    Q_OBJECT
  public:
    // programFolder: where the station's files lie; empty for the folder of the program
    // file. The load step makes it AppPath.
    explicit frmCLientMain(QString programFolder = {}, QWidget* parent = nullptr);
    ~frmCLientMain() override;

    // Loads the window (its load step, with its message box on a failure), then shows it.
    // Closing the window unloads it.
    static frmCLientMain* Start(QString programFolder = {});

    // The load step: runs once, before the window is first shown. Its first failing step
    // ends it with the failure in a message box.
    void Form_Load();

    // Appends the message and a line break to the output pane. Its own failures go to the
    // error file; a failure to write that passes to the caller.
    void DisplayText(const QString& message) override;

    // One capture line to the capture file / the error file. Throws platform::Error.
    void CreateTxtFilenew(const QString& par1) override;
    void CreateTxtFile(const QString& par1) override;

    // Stores one record as one row of db on DbConn; silent on every failure.
    void SaveDataDB(const QString& xPar1) override;

    // Types text in the key syntax into the focused window. Throws platform::Error.
    void Sendkeys(const QString& text, bool wait) override;

    // Hands the text to the device connection; every failure is ignored.
    void SendMessage(const QString& strMessage);

    // Handlers. Public because other parts of the station run some of them directly (the
    // close procedure, the Send click).
    void cmdConnect_Click();
    void cmdSend_Click();
    void cmdclear_Click();
    void cmdsavesetting_Click();
    [[noreturn]] void cmdExitEnd_Click();
    void cmdreport_Click();
    void cmdReportF_Click();
    void cmdReport2_Click();
    void cmdsetting_Click();
    void Timer1_Timer();
    // The close procedure: closes the link, whatever its state.
    void wsckCLient_Close();
    void wsckCLient_Error(int number, const QString& description);
    void wsckCLient_DataArrival(qint64 bytesTotal);
    // One arrival as the handler took it from the socket (capture::TakeArrival).
    void TakeArrival(const QString& strData);
    void wsckCLient_ConnectionRequest(qint64 requestId);

    // Stores one dimension record through a record set; the outcome only in xsave.
    void SaveData(double xheight, double xwidth, double xLength, double xweight,
                  const QString& xcode, const QString& xbarcode, const QString& xgate) override;
    // The scanner-record parsers: a 75-character record, and a 142-character one (any
    // other length answered from its code). Failures they pass on throw platform::Error.
    void datareceived_proc(const QString& xst);
    void datareceived_proc_New(const QString& xst);
    // The name chosen in the Open dialog cd1.
    QString openfiletxt(capture::CommonDialog& cd1);

    // The server-message channel and the test buttons.
    void Winsock1_DataArrival(qint64 bytesTotal);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    // What tests and the station's other parts read of the window's state: the separator and
    // field count read at load, the fields of the last stored record, the outcome of the last
    // dimension store, and the device connection and the server-message channel's socket.
    QString Xsplit() const override;
    qint16 Xcol() const { return xcol; }
    const QStringList& Xfields() const { return xfields; }
    QString Xsave() const override;
    platform::Winsock& DeviceSocket() { return wsckCLient; }
    platform::Winsock& ServerMessageSocket() { return Winsock1; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the intake and the further operations need of the window.
    void CloseLink() override;
    void ClearUsers() override;
    void AddUser(const QString& name) override;
    void SetSendText(const QString& text) override;
    void ClickSend() override;
    bool BarcodeShowMsg() const override;
    bool DirectIntoExcel() const override;
    void SetXfields(const QStringList& fields) override;

    void ParseServerMessage(const QString& strText);
    void readfiletxt(const QString& path);

    // The send box's text with its line breaks as CR LF, as a text box holds them.
    QString SendBoxText() const;
    void ApplyFonts();
    void ApplyGreyLabels();
    void ApplyStacking();

    // Form-level state: the separator and field count read at load, the fields of the last
    // stored record, and the outcome of the last dimension store.
    QString xsplit;
    qint16 xcol = 0;
    QStringList xfields;
    QString xsave;

    // The window's controls that are not widgets (the widgets come from the .ui file).
    QTimer Timer1;
    platform::Winsock wsckCLient;
    platform::Winsock Winsock1;
    platform::Winsock WinPC;
    capture::CommonDialog cd1;

    std::unique_ptr<Ui::frmCLientMain> ui;
    QString programFolder_;
};
