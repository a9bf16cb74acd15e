/*
 * Checks the wrappers that stop exceptions at the edge of a handler. ShowFailures turns an
 * exception into a message box and tells its caller whether the handler ran to its end.
 * SkipFailure and handlers connected through OnEvent drop the exception without a word. OnEvent
 * matters because Qt does not support exceptions thrown out of a slot through its signal code.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "platform/error.h"
#include "services/failure_boundary.h"
#include "support/fake_dialogs.h"

namespace {

TEST(FailureBoundaryTest, ShowFailuresShowsAFailureOfAnyKindAndSaysWhetherTheHandlerEnded) {
    FakeDialogs dialogs;
    EXPECT_FALSE(modStrings::ShowFailures([] { throw platform::Error(10061, "Refused"); }));
    EXPECT_FALSE(modStrings::ShowFailures([] { throw std::runtime_error("not a number"); }));
    EXPECT_FALSE(modStrings::ShowFailures([] { throw std::bad_alloc(); }));
    EXPECT_TRUE(modStrings::ShowFailures([] {}));
    // Three failures, three boxes: the handler that ended normally adds none.
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_EQ(dialogs.boxes[0].prompt, "Refused");
    EXPECT_EQ(dialogs.boxes[1].prompt, "not a number");
    // The text of bad_alloc differs between standard libraries, so it only has to be there.
    EXPECT_FALSE(dialogs.boxes[2].prompt.isEmpty());
    for (const FakeDialogs::Box& box : dialogs.boxes) {
        EXPECT_EQ(box.buttons, platform::msgbox::OKOnly);
        EXPECT_EQ(box.title, "");
    }
}

TEST(FailureBoundaryTest, SkipFailureSaysNothing) {
    FakeDialogs dialogs;
    bool after = false;
    modStrings::SkipFailure([] { throw std::bad_alloc(); });
    // The wrapper runs its handler at once, and a handler that does not throw does its work as
    // usual.
    modStrings::SkipFailure([&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST(FailureBoundaryTest, NoFailureOfAnEventHandlerReachesQt) {
    FakeDialogs dialogs;
    QPushButton button;
    int clicks = 0;
    modStrings::OnEvent(&button, &QPushButton::clicked, &button, [&] {
        ++clicks;
        throw std::bad_alloc();
    });
    button.click();
    // The second click proves that the connection outlives a handler that threw.
    button.click();
    EXPECT_EQ(clicks, 2);

    // A handler that takes the signal's arguments gets them.
    QObject context;
    QString seen;
    modStrings::OnEvent(&button, &QObject::objectNameChanged, &context, [&](const QString& name) {
        seen = name;
        // Thrown after the name is stored, so one signal shows both that the argument arrived and
        // that the exception went no further.
        throw platform::Error(5, "Invalid procedure call or argument");
    });
    button.setObjectName("cmdConnect");
    EXPECT_EQ(seen, "cmdConnect");
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
