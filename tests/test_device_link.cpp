/*
 * Tests the main window's link to a device, from the connect button through sending to every way
 * the link can end. The tests work the window's real controls against a test device and read the
 * results from the text pane, the button caption, the status label and the recorded message boxes.
 * Network results arrive through the event loop, so they are waited for, while effects of a click
 * itself are checked at once. The status label follows the window's timer handler, which the
 * helper for it calls before reading.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include "platform/date_text.h"
#include "support/main_window_fixture.h"
#include "support/wait_until.h"

namespace {

// The text as the send box holds it: a line break typed into it is a CR LF.
QString SendLine(QString text) {
    // So "x\ny" goes out as "x\r\ny". The text passed in must hold bare line feeds, since an
    // existing CR LF would gain a second carriage return.
    return text.replace("\n", "\r\n");
}

class DeviceLink : public MainWindowTest {
  protected:
    void SetUp() override {
        SetUpStation();
        Load();
    }
    QString caption() const { return control<QAbstractButton>("cmdConnect")->text(); }
    // Running the handler by hand saves waiting for a tick. Tests that need the label as it stands
    // read lblstatus directly instead.
    QString status() {
        window->Timer1_Timer();
        return control<QLabel>("lblstatus")->text();
    }
    // The check box is set on each call, so no test depends on its starting state or on the call
    // before. The click runs its handler before it returns.
    void Send(const QString& text, bool withEnter) {
        control<QCheckBox>("chkenter")->setChecked(withEnter);
        control<QPlainTextEdit>("txtSend")->setPlainText(text);
        control<QAbstractButton>("cmdSend")->click();
    }
    // Only the end of the pane is compared, because received data or an error line may stand
    // before the closing message.
    bool closed() const { return pane().endsWith("Disconnected from Server\r\n"); }
};

TEST_F(DeviceLink, ConnectThenDisconnectWalksTheStates) {
    EXPECT_EQ(caption(), "&Connect");
    EXPECT_EQ(status(), "Waiting for connection");
    // These names are there only so that disconnecting has a list to empty.
    control<QListWidget>("lstUsers")->addItems({"Ann", "Bo"});

    control<QAbstractButton>("cmdConnect")->click();
    // The caption changes with the request; the label only with the next tick.
    EXPECT_EQ(caption(), "&Disconnect");
    EXPECT_EQ(control<QLabel>("lblstatus")->text(), "Waiting for connection");
    ASSERT_TRUE(WaitUntil([&] { return device.connected() && status() == "Connected"; }));

    control<QAbstractButton>("cmdConnect")->click();
    // No waiting here: closing from the station's side does its work within the click. The device
    // learns of it over the network, so its state is waited for below.
    EXPECT_EQ(pane(), "Disconnected from Server\r\n");
    EXPECT_EQ(caption(), "&Connect");
    EXPECT_EQ(control<QListWidget>("lstUsers")->count(), 0);
    EXPECT_EQ(status(), "Waiting for connection");
    EXPECT_TRUE(WaitUntil([&] { return !device.connected(); }));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DeviceLink, TimerWritesDateAndTimeFromTheClock) {
    clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    // The window's own timer, not a call of the handler.
    EXPECT_TRUE(WaitUntil([&] {
        return control<QLabel>("LBLTIME")->text() == platform::LongTimeText(QTime(23, 59, 58));
    }));
    EXPECT_EQ(control<QLabel>("LBLDATE")->text(), platform::ShortDateText(QDate(2026, 12, 31)));
    EXPECT_EQ(control<QLabel>("lblstatus")->text(), "Waiting for connection");
}

TEST_F(DeviceLink, PressingAgainBeforeTheLinkIsUpRequestsAgain) {
    control<QAbstractButton>("cmdConnect")->click();
    // No events are processed between the two clicks, so the link cannot come up in between. This
    // stops the test if that should ever fail to hold, as the second click would then mean
    // disconnect.
    ASSERT_NE(window->DeviceSocket().State(), platform::Winsock::sckConnected);
    // Not yet connected, so the button connects again; the socket's refusal of a second
    // request comes up as a box.
    control<QAbstractButton>("cmdConnect")->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_FALSE(dialogs.boxes[0].prompt.isEmpty());
    EXPECT_EQ(caption(), "&Disconnect");
    EXPECT_EQ(pane(), "");
}

TEST_F(DeviceLink, RefusedConnectionIsReportedInThePaneAndNotRetried) {
    // The port accepts no connections, so the request itself succeeds and the failure arrives
    // later as a socket error.
    control<QLineEdit>("txtPort")->setText(QString::number(RefusingPort()));
    control<QAbstractButton>("cmdConnect")->click();
    ASSERT_TRUE(WaitUntil([&] { return closed(); }));
    // The wording of the error is left to the system; the pattern asks only for one non-empty
    // line, a blank line and then a single closing message.
    EXPECT_TRUE(QRegularExpression("^Error: [^\r\n]+\r\n\r\nDisconnected from Server\r\n$")
                    .match(pane())
                    .hasMatch())
        << pane().toStdString();
    EXPECT_EQ(caption(), "&Connect");
    EXPECT_EQ(status(), "Waiting for connection");
    EXPECT_TRUE(dialogs.boxes.empty());
}

struct BadPort {
    QString text;
    QString description;  // empty: the socket's own refusal
};

// Adds a parameter to the device fixture, so each port text runs as a test of its own with a fresh
// window.
class RefusedPort : public DeviceLink, public ::testing::WithParamInterface<BadPort> {};

// The caption must still offer to connect: the failure comes before the window changes over to the
// connecting state, and neither the socket nor the pane is touched.
TEST_P(RefusedPort, ShowsTheFailureAndRequestsNothing) {
    control<QLineEdit>("txtPort")->setText(GetParam().text);
    control<QAbstractButton>("cmdConnect")->click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    if (GetParam().description.isEmpty()) {
        EXPECT_FALSE(dialogs.boxes[0].prompt.isEmpty());
    } else {
        EXPECT_EQ(dialogs.boxes[0].prompt, GetParam().description);
    }
    EXPECT_EQ(dialogs.boxes[0].buttons, platform::msgbox::OKOnly);
    EXPECT_EQ(caption(), "&Connect");
    EXPECT_EQ(status(), "Waiting for connection");
    EXPECT_EQ(window->DeviceSocket().State(), platform::Winsock::sckClosed);
    EXPECT_EQ(pane(), "");
}

// Text that is no number fails the conversion, and 4294967296, which is 2 to the power of 32, is
// too large for it. The values 70000 and -1 convert but lie outside the port range of 0 to 65535,
// so the socket refuses them.
INSTANTIATE_TEST_SUITE_P(Ports, RefusedPort,
                         ::testing::Values(BadPort{"", "Type mismatch"},
                                           BadPort{"port", "Type mismatch"},
                                           BadPort{"4294967296", "Overflow"}, BadPort{"70000", ""},
                                           BadPort{"-1", ""}));

TEST_F(DeviceLink, DeviceClosingRunsTheCloseProcedureOnce) {
    ConnectToDevice();
    device.Close();
    ASSERT_TRUE(WaitUntil([&] { return closed(); }));
    // Closing the socket there raises no second close.
    ASSERT_TRUE(WaitUntil([&] { return !device.connected(); }));
    // Gives a second close, if one were waiting in the event queue, the chance to run and add
    // another line to the pane.
    QCoreApplication::processEvents();
    EXPECT_EQ(pane(), "Disconnected from Server\r\n");
    EXPECT_EQ(caption(), "&Connect");
    EXPECT_EQ(status(), "Waiting for connection");
}

TEST_F(DeviceLink, PressWhileTheClosedLinkIsStillHandingOverIsRefusedAndLosesNothing) {
    ConnectToDevice();
    // The press comes while the socket reads "closing" (8) with received bytes and the
    // close still to be handed over, as an operator's press between two arrivals would.
    bool pressed = false;
    // The slot runs inside the socket's own signal, which is how the press gets in at that moment.
    // The flag allows one press only, since more data may arrive while the socket is still
    // closing.
    QObject::connect(&window->DeviceSocket(), &platform::Winsock::DataArrival, window.get(), [&] {
        if (!pressed && window->DeviceSocket().State() == platform::Winsock::sckClosing) {
            pressed = true;
            control<QAbstractButton>("cmdConnect")->click();
        }
    });
    // Less than the socket holds at once, so that it learns of the close before the
    // station has taken everything; no blank or line break, so the pane shows it whole.
    QByteArray sent;
    // Builds "0,1,2," and so on. The loop ends after 777 with 3002 bytes, and the running numbers
    // make a lost or repeated piece show in the comparison.
    for (int i = 0; sent.size() < 3000; ++i) {
        sent += QByteArray::number(i) + ',';
    }
    device.Send(sent);
    device.Close();

    ASSERT_TRUE(WaitUntil([&] { return closed(); }));
    QCoreApplication::processEvents();
    // Without this the test could pass with no press made at the moment it is about.
    ASSERT_TRUE(pressed) << "the station never read the closing state";
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "Invalid operation at current state");
    // Line breaks are taken out of the pane before comparing. The sent data has none, so nothing
    // that arrived is hidden by this.
    EXPECT_EQ(QString(pane()).remove("\r\n"),
              QString::fromLatin1(sent) + "Disconnected from Server");
    EXPECT_EQ(caption(), "&Connect");
    EXPECT_EQ(window->DeviceSocket().State(), platform::Winsock::sckClosed);
}

TEST_F(DeviceLink, SocketErrorLineThenTheCloseProcedure) {
    ConnectToDevice();
    // The handler is called directly, since such an abort is hard to bring about on demand. The
    // link is really up, so the wait below shows that the procedure also closes the socket.
    window->wsckCLient_Error(10053, "Software caused connection abort");
    EXPECT_EQ(pane(),
              "Error: Software caused connection abort\r\n\r\nDisconnected from Server\r\n");
    EXPECT_TRUE(WaitUntil([&] { return !device.connected(); }));
}

TEST_F(DeviceLink, SendAddsOnlyTheCarriageReturnThatIsAskedFor) {
    ConnectToDevice();
    Send("ABC", true);
    Send("", true);
    Send(QString::fromUtf8("d\xC3\xA9"), false);
    Send("x\ny", false);
    ASSERT_TRUE(device.WaitForReceived(10));
    // The box adds a lone carriage return, so an empty text still sends one. The accented letter
    // is two bytes in the source but goes out as the single byte E9. The pane shows the text
    // without the added return.
    EXPECT_EQ(device.received(), "ABC\r\rd\xE9x\r\ny");
    EXPECT_EQ(pane(), QString::fromUtf8("You Said ABC\r\nYou Said \r\nYou Said d\xC3\xA9\r\n"
                                        "You Said x\r\ny\r\n"));
    EXPECT_EQ(control<QPlainTextEdit>("txtSend")->toPlainText(), "");
}

TEST_F(DeviceLink, TypedTextGoesOutAsTyped) {
    ConnectToDevice();
    control<QCheckBox>("chkenter")->setChecked(false);
    // A no-break space is a character of its own in the station's code page, not a blank.
    const QString typed = QString::fromUtf8(
        "a\xC2\xA0"
        "b");
    // The text is typed and not set, as an operator would enter it. QPlainTextEdit::toPlainText()
    // turns a no-break space into a plain blank, so text fetched that way would reach the device
    // as 20 instead of A0.
    QTest::keyClicks(control<QPlainTextEdit>("txtSend"), typed);
    control<QAbstractButton>("cmdSend")->click();
    ASSERT_TRUE(device.WaitForReceived(3));
    // The literal is split because a b straight after \xA0 would be read as another hexadecimal
    // digit.
    EXPECT_EQ(device.received(),
              "a\xA0"
              "b");
    EXPECT_EQ(pane(), "You Said " + typed + "\r\n");
}

// Without a link the text is still echoed and the box emptied, and no message box comes up.
TEST_F(DeviceLink, SendWhileNotConnectedStillEchoes) {
    Send("hello", true);
    EXPECT_EQ(pane(), "You Said hello\r\n");
    EXPECT_EQ(control<QPlainTextEdit>("txtSend")->toPlainText(), "");
    EXPECT_TRUE(dialogs.boxes.empty());
}

struct ClearCase {
    QString text;
    bool clears;
};

class ClearCommand : public DeviceLink, public ::testing::WithParamInterface<ClearCase> {};

// The pane is emptied before the echo is written, so the command's own echo is what remains.
// Letter case is ignored, but a blank or a line break around the word makes it ordinary text.
TEST_P(ClearCommand, EmptiesThePaneOnlyForTheExactWord) {
    ConnectToDevice();
    Send("before", false);
    Send(GetParam().text, false);
    const QString echo = "You Said " + SendLine(GetParam().text) + "\r\n";
    EXPECT_EQ(pane(), GetParam().clears ? echo : "You Said before\r\n" + echo);
    // The command goes to the device like any other text.
    const QByteArray sent = ("before" + SendLine(GetParam().text)).toLatin1();
    ASSERT_TRUE(device.WaitForReceived(sent.size()));
    EXPECT_EQ(device.received(), sent);
}

INSTANTIATE_TEST_SUITE_P(Texts, ClearCommand,
                         ::testing::Values(ClearCase{"/clr", true}, ClearCase{"/CLR", true},
                                           ClearCase{"/cLr", true}, ClearCase{" /clr", false},
                                           ClearCase{"/clr ", false}, ClearCase{"/clr\n", false},
                                           ClearCase{"clr", false}));

TEST_F(DeviceLink, ConnectionRequestShowsStart) {
    // The handler is called directly, as the station makes connections itself here and no request
    // comes in by the network.
    window->wsckCLient_ConnectionRequest(1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "Start");
    EXPECT_EQ(dialogs.boxes[0].buttons, platform::msgbox::OKOnly);
}

}  // namespace
