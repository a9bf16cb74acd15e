#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <list>
#include <memory>

#include "platform/database.h"

namespace reports {

// Runs a window's searches away from the window's thread: a new search stops the one still
// running, and only the newest one's outcome is handed over, on the thread that made this
// object, once it has ended. What a stopped search found is dropped, so the grid never shows
// the rows of a text that is no longer the window's.
class LatestSearch {
  public:
    // What a search ended with: its rows, or the failure that stopped it.
    struct Outcome {
        std::shared_ptr<platform::Recordset> records;
        std::exception_ptr failure;
    };
    using Fetch = std::function<std::shared_ptr<platform::Recordset>()>;
    using Stop = std::function<void()>;
    using HandOver = std::function<void(Outcome)>;

    explicit LatestSearch(HandOver handOver);
    // Stops every search still running and waits for it to end; hands nothing over.
    ~LatestSearch();
    LatestSearch(const LatestSearch&) = delete;
    LatestSearch& operator=(const LatestSearch&) = delete;

    // Stops the search still running, if any, and runs fetch on a thread of its own. stop is
    // called from this object's thread while fetch runs, and must make fetch end soon.
    void Start(Fetch fetch, Stop stop);

    // Stops the search still running, if any; its outcome is dropped.
    void Cancel();

    // True while a search has not ended and been handed over or dropped.
    bool Busy() const { return !runs_.empty(); }

  private:
    struct Run;
    void Ended(const std::shared_ptr<Run>& run);

    HandOver handOver_;
    std::list<std::shared_ptr<Run>> runs_;
    // Carries an ended search back to this object's thread; going first at destruction, it
    // takes the hand-overs not yet carried out with it.
    QObject context_;
};

}  // namespace reports
