#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>

#include "capture/command_buttons.h"
#include "services/app_state.h"
#include "support/main_window_fixture.h"
#include "support/qt_printers.h"
#include "support/recording_key_typer.h"
#include "support/wait_until.h"

namespace {

class MainWindowHost : public MainWindowTest {
  protected:
    void SetUp() override {
        SetUpStation(",", "0");
        Load();
    }
    void Click(const char* button) { control<QAbstractButton>(button)->click(); }
};

TEST_F(MainWindowHost, Record142BoxesFollowBarcodeShowMsg) {
    const QString record = QString("A1").leftJustified(80) +
                           QString("1").rightJustified(14).repeated(4) +
                           QString("7").rightJustified(6);
    window->datareceived_proc_New(record);
    EXPECT_TRUE(dialogs.boxes.empty());
    control<QCheckBox>("Check1")->setChecked(true);
    window->datareceived_proc_New(record);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_TRUE(dialogs.boxes[0].prompt.startsWith("Barcode 1-: A1Len2\r"));
    EXPECT_EQ(window->Xsave(), "Y");
}

TEST_F(MainWindowHost, Command1ConnectsToItsFixedAddressAndOpensTheDatabase) {
    // The fixed address stands in for a LAN device; the test's device is on 127.0.0.1.
    capture::DeviceAddress& address = capture::Command1DeviceAddress();
    const capture::DeviceAddress lanDevice = address;
    address = {QStringLiteral("127.0.0.1"), device.port()};
    const auto before = modStrings::DbConn;
    Click("Command1");
    address = lanDevice;

    EXPECT_EQ(control<QAbstractButton>("cmdConnect")->text(), "&Disconnect");
    EXPECT_EQ(window->DeviceSocket().RemoteHost(), "127.0.0.1");
    EXPECT_EQ(window->DeviceSocket().RemotePort(), device.port());
    EXPECT_TRUE(WaitUntil([&] { return device.connected(); }));
    EXPECT_NE(modStrings::DbConn, before);
    EXPECT_EQ(modStrings::DbConn->State(), platform::Connection::Open);
    window->DeviceSocket().Close();
}

TEST_F(MainWindowHost, Command5TypesTheFixedTextAndWaits) {
    RecordingKeyTyper typer;
    Click("Command5");
    ASSERT_EQ(typer.calls.size(), 1u);
    EXPECT_EQ(typer.calls[0].keys, capture::kTestKeysText);
    EXPECT_TRUE(typer.calls[0].wait);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowHost, Command5FailureIsShownInABox) {
    RecordingKeyTyper typer;
    typer.failure = "No window has the keyboard focus.";
    Click("Command5");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "No window has the keyboard focus.");
    EXPECT_EQ(dialogs.boxes[0].buttons, platform::msgbox::OKOnly);
}

TEST_F(MainWindowHost, Command5FailureOfAnyKindIsShownInABoxAndTheWindowStays) {
    RecordingKeyTyper typer;
    typer.outOfMemory = true;
    Click("Command5");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_FALSE(dialogs.boxes[0].prompt.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
