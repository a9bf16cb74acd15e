#pragma once

#include <QString>
#include <optional>
#include <vector>

// While it lives, every typer the station makes records its calls here instead of typing
// into a window; a set failure makes SendKeys fail as a real typer would.
class RecordingKeyTyper {
  public:
    RecordingKeyTyper();
    ~RecordingKeyTyper();
    RecordingKeyTyper(const RecordingKeyTyper&) = delete;
    RecordingKeyTyper& operator=(const RecordingKeyTyper&) = delete;

    struct Call {
        QString keys;
        bool wait;
    };
    std::vector<Call> calls;
    // When set, SendKeys throws platform::Error with this description (after recording the
    // call).
    std::optional<QString> failure;
    // When set, SendKeys throws std::bad_alloc instead, as any step may when memory runs out.
    bool outOfMemory = false;
};
