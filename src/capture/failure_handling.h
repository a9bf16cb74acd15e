#pragma once

#include <exception>

#include "services/messages.h"

namespace capture {

// Runs one step whose failure is skipped without a word, so that the next step runs. Any
// exception counts: one that got past a handler into Qt would end the program.
template <class Step>
void SkipFailure(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Runs a handler whose failures the operator sees: the error's description in an OK-only
// box without a title of its own, and the rest of the handler skipped. Nothing leaves it,
// so the window stays open.
template <class Handler>
void ShowFailures(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        modStrings::ShowFailure(failure);
    }
}

}  // namespace capture
