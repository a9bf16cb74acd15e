#include "support/fake_dialogs.h"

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
    return (buttons & 7) == platform::msgbox::YesNo ? platform::msgbox::Yes : platform::msgbox::OK;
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
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}
