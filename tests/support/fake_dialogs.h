#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "platform/dialogs.h"

// While it lives, the station's message boxes, beeps and Open dialogs come here: each is
// logged, and answered from the queues (see answers for a queue that is empty).
class FakeDialogs : public platform::Dialogs {
  public:
    FakeDialogs();
    ~FakeDialogs() override;
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    struct Box {
        QString prompt;
        int buttons;
        QString title;
    };
    // Every box shown, in order.
    std::vector<Box> boxes;
    int beeps = 0;
    // Queued MsgBox answers; when empty: msgbox::OK for OK-only boxes, and for a Yes/No box
    // msgbox::No and a failure of the running test.
    std::deque<int> answers;
    // Queued ShowOpen answers; when empty: cancel (nullopt).
    std::deque<std::optional<QString>> openAnswers;
    struct OpenCall {
        QString filter;
        int filterIndex;
    };
    std::vector<OpenCall> openCalls;

    int MsgBox(const QString& prompt, int buttons, const QString& title) override;
    void Beep() override;
    std::optional<QString> ShowOpen(QWidget* parent, const QString& filter,
                                    int filterIndex) override;

  private:
    platform::Dialogs* previous_;
};
