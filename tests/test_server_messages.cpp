/*
 * Hands arrivals of bytes to ServerMessageArrival and checks what it asks of the main window.
 * Commands stand between "/[SERVER: " and "]"; complete ones are carried out in order, an opened
 * one without its end is reported with a beep, and text without a tag is displayed. Nothing is
 * kept from one arrival to the next, so the tests treat an arrival as a whole message.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "capture/server_messages.h"
#include "support/fake_dialogs.h"
#include "support/fake_main_window_host.h"
#include "support/qt_printers.h"

namespace {

struct ArrivalCase {
    const char* arrival;
    QStringList calls;
    int beeps;
};

const QString kIncomplete = "DisplayText Recieved an Incomplete command";

class ServerMessagesTest : public ::testing::TestWithParam<ArrivalCase> {
  protected:
    void Arrive(const QByteArray& bytes) {
        // The reader takes the place of the link: it notes the length it is asked for and hands
        // over no more than that many bytes.
        capture::ServerMessageArrival(host, [&](int maxLength) {
            maxLengths.push_back(maxLength);
            return bytes.left(maxLength);
        });
    }

    FakeDialogs dialogs;
    FakeMainWindowHost host;
    std::vector<int> maxLengths;
};

TEST_P(ServerMessagesTest, ArrivalActsOnItsTagsOrIsShown) {
    const ArrivalCase& c = GetParam();
    Arrive(c.arrival);
    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(dialogs.beeps, c.beeps);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// CLEARLIST is trimmed and ignores case, but ADDUSER: must follow the prefix's single blank
// directly: with two blanks nothing is called. The name after the colon is passed on untrimmed, so
// " Ann " keeps both blanks and an empty name still counts.
INSTANTIATE_TEST_SUITE_P(
    Tags, ServerMessagesTest,
    ::testing::Values(
        ArrivalCase{"/[SERVER: CLEARLIST]", {"ClearUsers"}, 0},
        ArrivalCase{"/[SERVER:   clearList  ]", {"ClearUsers"}, 0},
        // The prefix is compared exactly.
        ArrivalCase{"/[server: CLEARLIST]", {"DisplayText /[server: CLEARLIST]"}, 0},
        ArrivalCase{"/[SERVER: AddUser:Ann]", {"AddUser Ann"}, 0},
        ArrivalCase{"/[SERVER:  AddUser:Ann]", {}, 0},
        ArrivalCase{"/[SERVER: ADDUSER: Ann ]", {"AddUser  Ann "}, 0},
        ArrivalCase{"/[SERVER: ADDUSER:]", {"AddUser "}, 0},
        ArrivalCase{"hello /[SERVER: CLEARLIST] world", {"ClearUsers"}, 0},
        ArrivalCase{"/[SERVER: CLEARLIST]/[SERVER: ADDUSER:Bo", {"ClearUsers", kIncomplete}, 1},
        ArrivalCase{"/[SERVER: DISCONNECT]/[SERVER: ADDUSER:Cy]",
                    {"DisplayText You have been disconnected from the server \r\n", "CloseLink",
                     "AddUser Cy"},
                    0},
        // A further prefix inside a command is part of it.
        ArrivalCase{"/[SERVER: A/[SERVER: CLEARLIST]", {}, 0}, ArrivalCase{"/[SERVER: ]", {}, 0},
        ArrivalCase{"/[SERVER: ] DISCONNECT]", {}, 0},
        // The trimmed copy loses the prefix's own blank.
        ArrivalCase{"note /[SERVER: ", {"DisplayText note /[SERVER: "}, 0},
        ArrivalCase{"note /[SERVER:    ", {"DisplayText note /[SERVER:    "}, 0},
        ArrivalCase{"note /[SERVER: x", {kIncomplete}, 1},
        ArrivalCase{"plain text", {"DisplayText plain text"}, 0}));

TEST_F(ServerMessagesTest, ClearListEmptiesTheUsersAndAddUserAppends) {
    host.users = {"Old"};
    Arrive("/[SERVER: CLEARLIST]/[SERVER: ADDUSER:Ann]");
    EXPECT_EQ(host.users, QStringList({"Ann"}));
}

TEST_F(ServerMessagesTest, ATagSplitOverTwoArrivalsIsNeverJoined) {
    Arrive("/[SERVER: CLEAR");
    Arrive("LIST]");
    EXPECT_EQ(host.calls, QStringList({kIncomplete, "DisplayText LIST]"}));
    EXPECT_EQ(dialogs.beeps, 1);
}

TEST_F(ServerMessagesTest, AnArrivalTakesAtMostFiftyBytes) {
    const QByteArray longText = QByteArray(48, 'a') + "bcdefg";
    // 48 letters a and "bcdefg" make 54 bytes. The single read asks for 50, so "bc" is displayed
    // and "defg" is left.
    Arrive(longText);
    EXPECT_EQ(maxLengths, std::vector<int>({50}));
    EXPECT_EQ(host.calls, QStringList({"DisplayText " + QString(48, 'a') + "bc"}));
}

TEST_F(ServerMessagesTest, AFailureIsShownAndDropsTheRestOfTheArrival) {
    host.addUserFailure = "Invalid procedure call or argument";
    // AddUser fails here, so the CLEARLIST after it is not carried out, and the message goes to a
    // box instead of to the caller.
    Arrive("/[SERVER: ADDUSER:Ann]/[SERVER: CLEARLIST]");
    EXPECT_EQ(host.calls, QStringList({"AddUser Ann"}));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "Invalid procedure call or argument");
    EXPECT_EQ(dialogs.boxes[0].buttons, platform::msgbox::OKOnly);
    EXPECT_EQ(dialogs.boxes[0].title, "");
}

}  // namespace
