#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "capture/main_window_host.h"

// A main window for the further operations: it keeps the output pane, the user list and the
// send box, logs every call in order, and stores dimension records with the real store on
// DbConn. The error file is the real one in the program folder.
class FakeMainWindowHost : public capture::MainWindowHost {
  public:
    // Every call, in order: "DisplayText <text>", "CreateTxtFile <text>", "CloseLink",
    // "ClearUsers", "AddUser <name>", "SetSendText <text>", "ClickSend <text sent>",
    // "SaveData <height> <width> <length> <weight> <code> <barcode> <gate>".
    QStringList calls;
    QStringList users;
    QString sendText;
    QStringList sent;
    bool barcodeShowMsg = false;
    QString xsave;
    // When set, AddUser throws platform::Error with this description (after logging).
    std::optional<QString> addUserFailure;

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
};
