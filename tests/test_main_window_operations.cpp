#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "capture/Form1.h"
#include "capture/command_buttons.h"
#include "support/main_window_fixture.h"
#include "support/station_database.h"
#include "support/wait_until.h"

// The window's further operations reach their logic through the window itself: the server-
// message socket, the test buttons and the scanner-record parsers.
class MainWindowOperations : public MainWindowTest {
  protected:
    void SetUp() override {
        SetUpStation(",", "0");
        Load();
    }

    QListWidget* users() const { return control<QListWidget>("lstUsers"); }

    // Opens the server-message socket on the fake device (nothing in the station opens it).
    void ConnectServerChannel() {
        window->ServerMessageSocket().Connect(QStringLiteral("127.0.0.1"), device.port());
        ASSERT_TRUE(WaitUntil([&] {
            return device.connected() &&
                   window->ServerMessageSocket().State() == platform::Winsock::sckConnected;
        }));
    }
};

TEST_F(MainWindowOperations, ServerMessagesFillTheUserListAndDisconnectCloseTheDeviceLink) {
    ConnectServerChannel();
    device.Send("/[SERVER: ADDUSER:Ann]/[SERVER: ADDUSER:Bo]");
    ASSERT_TRUE(WaitUntil([&] { return users()->count() == 2; }));
    EXPECT_EQ(users()->item(1)->text(), "Bo");

    device.Send("/[SERVER: DISCONNECT]");
    ASSERT_TRUE(WaitUntil([&] { return pane().contains("Disconnected from Server"); }));
    EXPECT_EQ(users()->count(), 0);
    EXPECT_TRUE(pane().startsWith("You have been disconnected from the server \r\n\r\n"));
    EXPECT_EQ(control<QPushButton>("cmdConnect")->text(), "&Connect");

    device.Send("plain text");
    ASSERT_TRUE(WaitUntil([&] { return pane().endsWith("plain text\r\n"); }));
}

TEST_F(MainWindowOperations, Command4StoresItsTestLineAndShowsIt) {
    window->Command4_Click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, capture::kTestRecordLine);
    EXPECT_TRUE(dialogs.boxes[0].title.isEmpty());
    // The field count is 0, so the line is stored although no record has been split.
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    // Not split and not cleaned: the insert takes the line as it is.
    EXPECT_EQ(rows[0].value("TextString").toString(), capture::kTestRecordLine);
}

TEST_F(MainWindowOperations, Command1WhileConnectedOnlyRunsTheCloseProcedure) {
    ConnectToDevice();
    window->Command1_Click();
    EXPECT_EQ(window->DeviceSocket().State(), platform::Winsock::sckClosed);
    EXPECT_TRUE(pane().endsWith("Disconnected from Server\r\n"));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowOperations, Command2ShowsOneForm1) {
    window->Command2_Click();
    window->Command2_Click();
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        shown += qobject_cast<Form1*>(top) && top->isVisible();
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(MainWindowOperations, Command3WithTheDialogCancelledAsksForAPath) {
    window->Command3_Click();
    ASSERT_EQ(dialogs.openCalls.size(), 1u);
    EXPECT_EQ(dialogs.openCalls[0].filterIndex, 2);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "Please Enter File Path !");
    EXPECT_EQ(dialogs.boxes[0].title, "Error");
}

TEST_F(MainWindowOperations, A75CharacterRecordIsStoredAndAnsweredOverTheDeviceLink) {
    ConnectToDevice();
    const QString record = QString("A12B34C56D789") + QString("120.50").rightJustified(14) +
                           QString("80").rightJustified(14) + QString("200.25").rightJustified(14) +
                           QString("5.75").rightJustified(14) + " " +
                           QString("042").rightJustified(5);
    window->datareceived_proc(record);
    ASSERT_TRUE(device.WaitForReceived(6));
    EXPECT_EQ(device.received(), "+42+15");
    EXPECT_TRUE(pane().startsWith("A12B34C56D789~"));
    EXPECT_TRUE(control<QPlainTextEdit>("txtSend")->toPlainText().isEmpty());
    const auto rows = DbRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("gate").toString(), "15");
    EXPECT_EQ(window->Xsave(), "Y");
}

TEST_F(MainWindowOperations, AShort142RecordIsAnsweredAtOnceAndItsCodeGoesToTheErrorFile) {
    ConnectToDevice();
    window->datareceived_proc_New("xyz00042");
    ASSERT_TRUE(device.WaitForReceived(6));
    EXPECT_EQ(device.received(), "+42+01");
    EXPECT_EQ(errorFile(), "42" + dated());
}
