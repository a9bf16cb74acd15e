#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "capture/main_window_host.h"

// A main window for the record intake and the further operations: it keeps the output pane,
// the user list, the send box and the fields, logs every call in order, and stores dimension
// records with the real store on DbConn. The error file is the real one in the program
// folder; the capture file, the insert and the typing are only logged.
class FakeMainWindowHost : public capture::MainWindowHost {
  public:
    // Every call, in order: "DisplayText <text>", "CreateTxtFile <text>", "CloseLink",
    // "ClearUsers", "AddUser <name>", "SetSendText <text>", "ClickSend <text sent>",
    // "SaveData <height> <width> <length> <weight> <code> <barcode> <gate>",
    // "SetXfields <fields joined by |>", "CreateTxtFilenew <text>",
    // "SaveDataDB <text> [<fields at that moment joined by |>]", "Sendkeys <keys> <wait>".
    QStringList calls;
    QStringList users;
    QString sendText;
    QStringList sent;
    bool barcodeShowMsg = false;
    QString xsave;
    // When set, AddUser throws platform::Error with this description (after logging).
    std::optional<QString> addUserFailure;
    bool directIntoExcel = false;
    QString xsplit;
    QStringList xfields;
    // The calls named here ("DisplayText", "CreateTxtFile", "CreateTxtFilenew", "SaveDataDB",
    // "Sendkeys") throw platform::Error "<name> failed" after logging.
    QStringList failing;
    // The calls named here throw std::bad_alloc after logging, as any step may when memory
    // runs out.
    QStringList outOfMemory;

    void DisplayText(const QString& message) override;
    void CreateTxtFile(const QString& par1) override;
    void CloseLink() override;
    void ClearUsers() override;
    void AddUser(const QString& name) override;
    void SetSendText(const QString& text) override;
    void ClickSend() override;
    bool BarcodeShowMsg() const override { return barcodeShowMsg; }
    void SaveData(double xheight, double xwidth, double xLength, double xweight,
                  const QString& xcode, const QString& xbarcode, const QString& xgate) override;
    QString Xsave() const override { return xsave; }
    bool DirectIntoExcel() const override { return directIntoExcel; }
    QString Xsplit() const override { return xsplit; }
    void SetXfields(const QStringList& fields) override;
    void CreateTxtFilenew(const QString& par1) override;
    void SaveDataDB(const QString& xPar1) override;
    void Sendkeys(const QString& text, bool wait) override;

  private:
    void FailIfAsked(const QString& name) const;
};
