#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

FakeDialogs::FakeDialogs() : previous_(&platform::dialogs()) {
    platform::setDialogs(this);
}

FakeDialogs::~FakeDialogs() {
    platform::setDialogs(previous_);
}

int FakeDialogs::MsgBox(const QString& prompt, int buttons, const QString& title) {
    boxes.push_back({prompt, buttons, title});
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The low bits choose the button set; the rest are icon and default-button flags.
    if ((buttons & 7) == platform::msgbox::YesNo) {
        // A question that no test scripted is answered No, so an unconfirmed action (a
        // delete, say) does not happen, and the test fails.
        ADD_FAILURE() << "no answer was scripted for the Yes/No box \"" << prompt.toStdString()
                      << "\"";
        return platform::msgbox::No;
    }
    return platform::msgbox::OK;
}

void FakeDialogs::Beep() {
    ++beeps;
}

std::optional<QString> FakeDialogs::ShowOpen(QWidget* /*parent*/, const QString& filter,
                                             int filterIndex) {
    openCalls.push_back({filter, filterIndex});
    if (openAnswers.empty()) {
        return std::nullopt;
    }
    // Taken apart rather than moved out whole: GCC takes a moved-from optional QString for
    // one that may be used uninitialized.
    const bool chosen = openAnswers.front().has_value();
    const QString name = openAnswers.front().value_or(QString());
    openAnswers.pop_front();
    if (!chosen) {
        return std::nullopt;
    }
    return name;
}
