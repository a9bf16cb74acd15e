#pragma once

#include "capture/main_window_host.h"

// A main window that does nothing that it is asked; each target overrides what it checks.
class QuietHost : public capture::MainWindowHost {
  public:
    void DisplayText(const QString&) override {}
    void CreateTxtFile(const QString&) override {}
    void CloseLink() override {}
    void ClearUsers() override {}
    void AddUser(const QString&) override {}
    void SetSendText(const QString&) override {}
    void ClickSend() override {}
    bool BarcodeShowMsg() const override { return false; }
    void SaveData(double, double, double, double, const QString&, const QString&,
                  const QString&) override {}
    QString Xsave() const override { return QStringLiteral("N"); }
    bool DirectIntoExcel() const override { return false; }
    QString Xsplit() const override { return {}; }
    void SetXfields(const QStringList&) override {}
    void CreateTxtFilenew(const QString&) override {}
    void SaveDataDB(const QString&) override {}
    void Sendkeys(const QString&, bool) override {}
};
