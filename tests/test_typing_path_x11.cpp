#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSignalSpy>
#include <optional>

#include "support/main_window_fixture.h"
#include "support/station_database.h"
#include "support/wait_until.h"
#include "typing_target/typing_target_client.h"

// The whole typing path: a record from the device, "Direct Into Excel" ticked, the real X11
// typer, and a text box in another program that has the keyboard focus.
class TypingPathX11 : public MainWindowTest {
  protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            GTEST_SKIP() << "no X display";
        }
        SetUpStation();
        Load();
        control<QCheckBox>("Check2")->setChecked(true);
        ConnectToDevice();
        target.emplace(QStringLiteral(TYPING_TARGET_PROGRAM));
        ASSERT_TRUE(target->Start()) << "the typing target did not get the keyboard focus";
    }

    std::optional<TypingTargetClient> target;
};

TEST_F(TypingPathX11, TheRecordArrivesInTheFocusedTextBoxFollowedByEnterAndIsNotStored) {
    // Characters of the key syntax, blanks, and characters above 127 (Windows-1252 bytes
    // from the device: e-acute, a-umlaut, the euro sign).
    const QByteArray record = "a+b(1) ^%~ {x} [y] \xE9\xE4\x80 end";
    // The window's handler is connected before the spy, so once the spy has seen the
    // arrival the record has been typed.
    QSignalSpy arrivals(&window->DeviceSocket(), &platform::Winsock::DataArrival);
    device.Send(record);
    ASSERT_TRUE(WaitUntil([&] { return arrivals.count() > 0; }));

    EXPECT_EQ(target->NextEnteredLine(), QString::fromUtf8("a+b(1) ^%~ {x} [y] éä€ end"));
    EXPECT_TRUE(captureFile().isEmpty());
    EXPECT_TRUE(DbRows(folder).empty());
    EXPECT_TRUE(errorFile().isEmpty());
}
