#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>

#include "capture/Form1.h"
#include "capture/command_buttons.h"
#include "capture/common_dialog.h"
#include "capture/failure_handling.h"
#include "platform/error.h"
#include "platform/key_syntax.h"
#include "support/fake_dialogs.h"
#include "support/program_folder.h"
#include "support/qt_printers.h"

namespace {

using platform::msgbox::Exclamation;
using platform::msgbox::OKOnly;

TEST(TestTextsTest, TheStoredTestLine) {
    const QString line = QString::fromLatin1(capture::kTestRecordLine);
    EXPECT_EQ(line.size(), 92);
    EXPECT_EQ(line, "sdaf dsf sjfhdsjaf hasfdasfkdsaf" + QString(12, u' ') + ",5345345" +
                        QString(11, u' ') + ",345345345345" + QString(4, u' ') + ",345,345,345");
}

TEST(TestTextsTest, TheTypedTextHasNoKeySyntax) {
    const QString keys = QString::fromLatin1(capture::kTestKeysText);
    EXPECT_EQ(keys.size(), 11);
    EXPECT_EQ(platform::LiteralKeys(keys), keys);
    EXPECT_EQ(platform::ParseKeys(keys).size(), 11u);
}

TEST(FailureBoxTest, AFailingHandlerShowsItsDescriptionAndStops) {
    FakeDialogs dialogs;
    bool rest = false;
    capture::ShowFailures([&] {
        throw platform::Error(40020, "Invalid operation at current state");
        rest = true;
    });
    capture::ShowFailures([] {});
    EXPECT_FALSE(rest);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "Invalid operation at current state");
    EXPECT_EQ(dialogs.boxes[0].buttons, OKOnly);
    EXPECT_EQ(dialogs.boxes[0].title, "");
}

TEST(OpenFileTest, AsksForTextOrCsvWithCsvFirstAndKeepsTheLastChoice) {
    FakeDialogs dialogs;
    capture::CommonDialog cd1;
    EXPECT_EQ(capture::openfiletxt(cd1, nullptr), "");
    dialogs.openAnswers = {QString("/data/a.csv"), std::nullopt};
    EXPECT_EQ(capture::openfiletxt(cd1, nullptr), "/data/a.csv");
    // A cancel leaves the name that the dialog holds.
    EXPECT_EQ(capture::openfiletxt(cd1, nullptr), "/data/a.csv");
    ASSERT_EQ(dialogs.openCalls.size(), 3u);
    EXPECT_EQ(dialogs.openCalls[0].filter,
              "Text File (*.txt)|*.txt| EXCEL CSV Files(*.CSV)|*.CSV|");
    EXPECT_EQ(dialogs.openCalls[0].filterIndex, 2);
    EXPECT_EQ(cd1.Flags, 4);
    EXPECT_TRUE(dialogs.boxes.empty());
}

struct ReadCase {
    const char* name;
    // The name handed to the routine, relative to the program folder ("" for none).
    const char* file;
    // Written into the file first, unless null.
    const char* content;
    // The box shown; empty for none.
    const char* prompt;
    int buttons;
    const char* title;
};

class ReadFileTest : public ::testing::TestWithParam<ReadCase> {
  protected:
    ProgramFolder folder;
    FakeDialogs dialogs;
};

TEST_P(ReadFileTest, ShowsWhatStoppedIt) {
    const ReadCase& c = GetParam();
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    if (c.content) {
        folder.write(c.file, c.content);
    }
    capture::readfiletxt(QString(c.file).isEmpty() ? QString() : folder.file(c.file));
    if (QString(c.prompt).isEmpty()) {
        EXPECT_TRUE(dialogs.boxes.empty());
        return;
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].prompt, c.prompt);
    EXPECT_EQ(dialogs.boxes[0].buttons, c.buttons);
    EXPECT_EQ(dialogs.boxes[0].title, c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileTest,
    ::testing::Values(
        ReadCase{"NoName", "", nullptr, "Please Enter File Path !", OKOnly | Exclamation, "Error"},
        ReadCase{"AFolder", "sub", nullptr, "Please Enter File Path !", OKOnly | Exclamation,
                 "Error"},
        ReadCase{"NoFile", "sub/none.txt", nullptr, "File Not Found !", OKOnly | Exclamation,
                 "Error"},
        ReadCase{"NoFolder", "none/a.txt", nullptr, "Path Not Found !", OKOnly | Exclamation,
                 "Error"},
        ReadCase{"Empty", "a.txt", "", "9 Subscript out of range", OKOnly, ""},
        ReadCase{"FiveLines", "a.txt", "a\r\nb\r\nc\r\nd\r\ne\r\n", "9 Subscript out of range",
                 OKOnly, ""},
        ReadCase{"SixLines", "a.txt", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n", "", 0, ""},
        ReadCase{"SixLinesEndedByCarriageReturns", "a.txt", "a\rb\rc\rd\re\rf", "", 0, ""},
        // A line feed alone does not end a line.
        ReadCase{"SixPartsByLineFeeds", "a.txt", "a\nb\nc\nd\ne\nf\n", "9 Subscript out of range",
                 OKOnly, ""},
        ReadCase{"OneLineFiveZeros", "a.csv", "10,20,30,40,50", "", 0, ""},
        ReadCase{"OneLineFourZeros", "a.csv", "10,20,30,40", "9 Subscript out of range", OKOnly,
                 ""},
        ReadCase{"EmptyLinesCount", "a.txt", "\r\n\r\n\r\n\r\n\r\n\r\n", "", 0, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReadLinesTest, EachLineFollowedByZero) {
    ProgramFolder folder;
    folder.write("a.txt", "ab\r\ncd\re\nf\r\n\r\n");
    EXPECT_EQ(capture::ReadLinesJoinedByZero(folder.file("a.txt")), "ab0cd0e\nf00");
}

TEST(Form1Test, OneModelessWindowWithItsButton) {
    Form1* form = Form1::Show();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Form1::Show(), form);
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->size(), QSize(671, 416));
    auto* button = form->findChild<QPushButton*>("Command1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Command1");
    EXPECT_EQ(button->geometry(), QRect(96, 48, 129, 41));
    EXPECT_EQ(form->Winsock1.State(), platform::Winsock::sckClosed);

    // Closing unloads the window; the next Show loads a new one.
    QPointer<Form1> closed(form);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    Form1* again = Form1::Show();
    EXPECT_NE(again, nullptr);
    delete again;
}

}  // namespace
