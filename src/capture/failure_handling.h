#pragma once

#include <QString>

#include "platform/dialogs.h"
#include "platform/error.h"

namespace capture {

// Runs one step whose failure is skipped without a word, so that the next step runs.
template <class Step>
void SkipFailure(Step&& step) {
    try {
        step();
    } catch (const platform::Error&) {
    }
}

// Runs a handler whose failures the operator sees: the error's description in an OK-only
// box without a title of its own, and the rest of the handler skipped. Nothing leaves it,
// so the window stays open.
template <class Handler>
void ShowFailures(Handler&& handler) {
    try {
        handler();
    } catch (const platform::Error& failure) {
        platform::dialogs().MsgBox(failure.description(), platform::msgbox::OKOnly, QString());
    }
}

}  // namespace capture
