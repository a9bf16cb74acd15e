#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/keys.h"
#include "platform/x11_key_typer.h"
#include "support/recording_key_typer.h"

namespace {

bool IsX11Typer(const std::unique_ptr<platform::KeyTyper>& typer) {
    return dynamic_cast<platform::X11KeyTyper*>(typer.get()) != nullptr;
}

TEST(KeyTyperFactory, RecordsWhileInstalledAndRestoresTheX11Typer) {
    EXPECT_TRUE(IsX11Typer(platform::CreateKeyTyper()));
    {
        RecordingKeyTyper recording;
        const auto typer = platform::CreateKeyTyper();
        EXPECT_FALSE(IsX11Typer(typer));
        typer->SendKeys(QStringLiteral("a{+}b"), true);
        platform::CreateKeyTyper()->SendKeys(QStringLiteral("{enter}"), false);
        ASSERT_EQ(recording.calls.size(), 2u);
        EXPECT_EQ(recording.calls[0].keys, QStringLiteral("a{+}b"));
        EXPECT_TRUE(recording.calls[0].wait);
        EXPECT_EQ(recording.calls[1].keys, QStringLiteral("{enter}"));
        EXPECT_FALSE(recording.calls[1].wait);
    }
    EXPECT_TRUE(IsX11Typer(platform::CreateKeyTyper()));
}

TEST(KeyTyperFactory, SetFailureThrowsAfterRecording) {
    RecordingKeyTyper recording;
    recording.failure = QStringLiteral("no window has the keyboard focus");
    try {
        platform::CreateKeyTyper()->SendKeys(QStringLiteral("x"), true);
        ADD_FAILURE() << "no failure";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.description(), *recording.failure);
    }
    ASSERT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls[0].keys, QStringLiteral("x"));
}

}  // namespace
