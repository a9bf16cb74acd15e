#pragma once

#include <QObject>
#include <exception>
#include <type_traits>
#include <utility>

#include "services/messages.h"

namespace modStrings {

// The boundary between the station's handlers and Qt: no failure reaches Qt, where an
// exception leaving a slot or an event filter would end the program. A handler's failure
// is either skipped without a word or shown to the operator, as its form of error handling
// says.

// Runs one step whose failure is skipped without a word, so that the next step runs. Any
// exception counts.
template <class Step>
void SkipFailure(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Runs a handler whose failures the operator sees: the error's description in an OK-only
// box without a title of its own, and the rest of the handler skipped. Nothing leaves it,
// so the window stays open. True when the handler ran to its end.
template <class Handler>
bool ShowFailures(Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        ShowFailure(failure);
    }
    return false;
}

// The slot that OnEvent connects. Its call is constrained to the arguments that the handler
// takes, so that Qt, which tries the signal's arguments from the longest list down, settles
// on the list that the handler takes.
template <class Handler>
struct SkippingSlot {
    Handler run;

    template <class... Args,
              std::enable_if_t<std::is_invocable_v<const Handler&, const Args&...>, int> = 0>
    void operator()(const Args&... args) const {
        SkipFailure([&] { run(args...); });
    }
};

// Connects a signal to a handler that runs inside SkipFailure, with the signal's arguments
// when it takes them. A handler that shows its failures does so inside, with ShowFailures;
// whatever then still escapes it stops here.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection OnEvent(Sender* sender, Signal signal, const QObject* context,
                                Handler handler) {
    return QObject::connect(sender, signal, context, SkippingSlot<Handler>{std::move(handler)});
}

}  // namespace modStrings
