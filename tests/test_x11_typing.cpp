#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <iostream>

#include "platform/error.h"
#include "platform/key_syntax.h"
#include "platform/x11_key_typer.h"
#include "support/sanitizer_build.h"
#include "typing_target/typing_target_client.h"

namespace {

using platform::LiteralKeys;
using platform::X11KeyTyper;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value != nullptr) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

QString FailureOf(const QString& keys) {
    try {
        X11KeyTyper().SendKeys(keys, true);
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errnum::Automation);
        return e.description();
    }
    return QString();
}

TEST(X11TypingWithoutDisplay, FailsWhenDisplayIsNotSet) {
    ScopedEnv display("DISPLAY", nullptr);
    EXPECT_TRUE(FailureOf(QStringLiteral("abc")).contains(QStringLiteral("DISPLAY is not set")));
}

TEST(X11TypingWithoutDisplay, FailsWhenDisplayCannotBeReached) {
    const QByteArray unreachable(":4711");
    ScopedEnv display("DISPLAY", &unreachable);
    EXPECT_TRUE(FailureOf(QStringLiteral("abc")).contains(QStringLiteral("cannot connect")));
}

class X11Typing : public ::testing::Test {
  protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            GTEST_SKIP() << "no X display";
        }
    }

    // Starts the target; the test fails when it never gets the focus.
    void StartTarget() {
        target_.emplace(QStringLiteral(TYPING_TARGET_PROGRAM));
        ASSERT_TRUE(target_->Start()) << "the typing target did not get the keyboard focus";
    }

    // Types a record as the station's typing path does: every character as itself, then
    // Enter; returns what the text box held at the Enter.
    std::optional<QString> TypeRecord(const QString& record) {
        X11KeyTyper typer;
        typer.SendKeys(LiteralKeys(record), true);
        typer.SendKeys(QStringLiteral("{enter}"), true);
        return target_->NextEnteredLine();
    }

    std::optional<TypingTargetClient> target_;
};

TEST_F(X11Typing, SpecialCharactersAndBlanksArriveAsThemselves) {
    StartTarget();
    const QString record = QStringLiteral("a+b(1) ^x %y ~z {q} [w]  +^%~(){}[] end");
    EXPECT_EQ(TypeRecord(record), record);
    EXPECT_EQ(TypeRecord(QStringLiteral("a+b(1)")), QStringLiteral("a+b(1)"));
}

// The number of keycodes without a keysym on the display's keyboard map.
QByteArray SpareKeycodes() {
    QProcess count;
    count.start(QStringLiteral(TYPING_TARGET_PROGRAM), {QStringLiteral("--spare-keycodes")});
    count.waitForFinished();
    return count.readAllStandardOutput().trimmed();
}

TEST_F(X11Typing, CharactersAbove127ArriveNoneDroppedAndTheMapIsPutBack) {
    const QByteArray spareBefore = SpareKeycodes();
    ASSERT_FALSE(spareBefore.isEmpty());
    StartTarget();
    const QString record = QStringLiteral("é ä € éé€€ää Ünïcødé ß ¿¡ Straße 12,5€;äöü ÀÉÎÕÜ end€");
    EXPECT_EQ(TypeRecord(record), record);
    EXPECT_EQ(TypeRecord(QStringLiteral("plain after")), QStringLiteral("plain after"));
    EXPECT_EQ(SpareKeycodes(), spareBefore);
}

TEST_F(X11Typing, ControlCharactersTypeAsTheirKeys) {
    StartTarget();
    X11KeyTyper typer;
    // Carriage return is Enter and line feed Ctrl+Enter, both of which end the box's line;
    // a control character that is no key types nothing.
    typer.SendKeys(QStringLiteral("ab\rcd\nef\x01\x7fgh\bi~"), true);
    EXPECT_EQ(target_->NextEnteredLine(), QStringLiteral("ab"));
    EXPECT_EQ(target_->NextEnteredLine(), QStringLiteral("cd"));
    EXPECT_EQ(target_->NextEnteredLine(), QStringLiteral("efgi"));
}

TEST_F(X11Typing, MoreCharactersBeyondTheMapThanSpareKeycodesArriveNoneDropped) {
    StartTarget();
    const QString record =
        QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω ΑΒΓΔΩ абвгдежзийклмнопрстуфхцчшщ ЖЯ ok");
    EXPECT_EQ(TypeRecord(record), record);
}

TEST_F(X11Typing, NamedKeysModifiersAndRepeatsActOnTheTarget) {
    StartTarget();
    const struct {
        const char* keys;
        const char* entered;
    } cases[] = {
        {"abc{home}x{end}y~", "xabcy"},
        {"+(ab)c{enter}", "ABc"},
        {"{x 3}{bs}~", "xx"},
        {"ab{left}{del}~", "a"},
        {"old^anew~", "new"},
        {"12{left 2}{right}+{end}{backspace}~", "1"},
        {"{+}{^}{%}{~}{(}{)}{{}{}}{[}{]}~", "+^%~(){}[]"},
    };
    X11KeyTyper typer;
    for (const auto& c : cases) {
        typer.SendKeys(QString::fromUtf8(c.keys), true);
        EXPECT_EQ(target_->NextEnteredLine(), QString::fromUtf8(c.entered)) << c.keys;
    }
}

// The process's resident memory in kilobytes (VmRSS).
long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// A station that types all day makes two calls a record, each with a typer of its own;
// what the calls take must not stay with the process. The pace is left out: what the
// target makes of keys typed that fast does not matter here, only that each Enter arrives.
TEST_F(X11Typing, TenThousandRecordsLeaveResidentMemoryFlat) {
    SKIP_MEMORY_BOUND_UNDER_ADDRESS_SANITIZER();
    StartTarget();
    const X11KeyTyper::Pace fast{std::chrono::microseconds(0), std::chrono::milliseconds(0)};
    // ASCII and characters that the keyboard map lacks.
    const QString record = QStringLiteral("A1,B2;\u20ac\u0436");
    const auto typeRecords = [&](int count) {
        for (int i = 0; i < count; ++i) {
            X11KeyTyper(fast).SendKeys(LiteralKeys(record), true);
            X11KeyTyper(fast).SendKeys(QStringLiteral("{enter}"), true);
            if (!target_->NextEnteredLine()) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(typeRecords(500));  // what the first calls set up once
    const long before = ResidentKilobytes();
    ASSERT_TRUE(typeRecords(10000));
    const long after = ResidentKilobytes();
    std::cout << "resident memory before 10,000 typed records " << before << " kB, after " << after
              << " kB\n";
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 256) << "grew by " << after - before << " kB";
}

TEST_F(X11Typing, MalformedTextTypesNothing) {
    StartTarget();
    X11KeyTyper typer;
    EXPECT_THROW(typer.SendKeys(QStringLiteral("ab{nokey}cd"), true), platform::Error);
    typer.SendKeys(QStringLiteral("ef~"), true);
    EXPECT_EQ(target_->NextEnteredLine(), QStringLiteral("ef"));
}

TEST_F(X11Typing, FailsWhenNoWindowHasTheFocus) {
    ASSERT_EQ(QProcess::execute(QStringLiteral(TYPING_TARGET_PROGRAM),
                                {QStringLiteral("--release-focus")}),
              0);
    EXPECT_TRUE(FailureOf(QStringLiteral("abc"))
                    .contains(QStringLiteral("no window has the keyboard focus")));
}

}  // namespace
