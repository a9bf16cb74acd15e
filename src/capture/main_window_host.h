#pragma once

#include <QString>
#include <QStringList>

namespace capture {

// What the record intake and the main window's further operations (the server-message
// channel and the scanner-record parsers) need of the window, so that their logic runs and
// is tested without one.
class MainWindowHost {
  public:
    virtual ~MainWindowHost() = default;

    // Appends the text and a line break to the output pane; handles its own failures.
    virtual void DisplayText(const QString& message) = 0;
    // One capture line to the error file. Throws platform::Error.
    virtual void CreateTxtFile(const QString& par1) = 0;
    // The device link's close procedure.
    virtual void CloseLink() = 0;
    // The user list of the server-message channel: empty it, append one name.
    virtual void ClearUsers() = 0;
    virtual void AddUser(const QString& name) = 0;
    // The text of the send box, replaced as a whole.
    virtual void SetSendText(const QString& text) = 0;
    // The Click handler of "&Send": sends the send box's text to the device.
    virtual void ClickSend() = 0;
    // Whether "BARCODE SHOW MSG" is ticked.
    virtual bool BarcodeShowMsg() const = 0;
    // The dimension store, which sets the flag that Xsave() then reads.
    virtual void SaveData(double xheight, double xwidth, double xLength, double xweight,
                          const QString& xcode, const QString& xbarcode, const QString& xgate) = 0;
    // The outcome of the last SaveData: empty, "N" or "Y".
    virtual QString Xsave() const = 0;

    // Whether "Direct Into Excel" is ticked: arrivals are typed, not stored.
    virtual bool DirectIntoExcel() const = 0;
    // The separator read at load, and the fields of the last stored record, which the
    // insert reads.
    virtual QString Xsplit() const = 0;
    virtual void SetXfields(const QStringList& fields) = 0;
    // One capture line to the capture file. Throws platform::Error.
    virtual void CreateTxtFilenew(const QString& par1) = 0;
    // Stores one record with the fields set last; silent on every failure.
    virtual void SaveDataDB(const QString& xPar1) = 0;
    // Types text in the key syntax into the focused window. Throws platform::Error.
    virtual void Sendkeys(const QString& text, bool wait) = 0;
};

}  // namespace capture
