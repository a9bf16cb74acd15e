#include "support/fake_main_window_host.h"

#include <new>

#include "capture/capture_line.h"
#include "capture/dimension_store.h"
#include "platform/error.h"
#include "services/station_files.h"

void FakeMainWindowHost::FailIfAsked(const QString& name) const {
    if (failing.contains(name)) {
        throw platform::Error(5, name + " failed");
    }
    if (outOfMemory.contains(name)) {
        throw std::bad_alloc();
    }
}

void FakeMainWindowHost::DisplayText(const QString& message) {
    calls << "DisplayText " + message;
    FailIfAsked("DisplayText");
}

void FakeMainWindowHost::CreateTxtFile(const QString& par1) {
    calls << "CreateTxtFile " + par1;
    FailIfAsked("CreateTxtFile");
    capture::AppendCaptureLine(modStrings::StationFile(modStrings::kErrorFile), par1);
}

void FakeMainWindowHost::CloseLink() {
    calls << "CloseLink";
    // As the close procedure does.
    users.clear();
}

void FakeMainWindowHost::ClearUsers() {
    calls << "ClearUsers";
    users.clear();
}

void FakeMainWindowHost::AddUser(const QString& name) {
    calls << "AddUser " + name;
    if (addUserFailure) {
        throw platform::Error(5, *addUserFailure);
    }
    users << name;
}

void FakeMainWindowHost::SetSendText(const QString& text) {
    calls << "SetSendText " + text;
    sendText = text;
}

void FakeMainWindowHost::ClickSend() {
    calls << "ClickSend " + sendText;
    sent << sendText;
    sendText.clear();
}

void FakeMainWindowHost::SaveData(double xheight, double xwidth, double xLength, double xweight,
                                  const QString& xcode, const QString& xbarcode,
                                  const QString& xgate) {
    calls << QStringList{"SaveData",
                         QString::number(xheight),
                         QString::number(xwidth),
                         QString::number(xLength),
                         QString::number(xweight),
                         xcode,
                         xbarcode,
                         xgate}
                 .join(' ');
    capture::SaveData(xheight, xwidth, xLength, xweight, xcode, xbarcode, xgate, xsave);
}

void FakeMainWindowHost::SetXfields(const QStringList& fields) {
    calls << "SetXfields " + fields.join('|');
    xfields = fields;
}

void FakeMainWindowHost::CreateTxtFilenew(const QString& par1) {
    calls << "CreateTxtFilenew " + par1;
    FailIfAsked("CreateTxtFilenew");
}

void FakeMainWindowHost::SaveDataDB(const QString& xPar1) {
    calls << "SaveDataDB " + xPar1 + " [" + xfields.join('|') + "]";
    FailIfAsked("SaveDataDB");
}

void FakeMainWindowHost::Sendkeys(const QString& text, bool wait) {
    calls << "Sendkeys " + text + (wait ? " wait" : " nowait");
    FailIfAsked("Sendkeys");
}
