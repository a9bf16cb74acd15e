#include "reports/latest_search.h"

#include <QMetaObject>
#include <thread>

namespace reports {

struct LatestSearch::Run {
    Fetch fetch;
    Stop stop;
    // Set on this object's thread only: false once a newer search, or none, is wanted.
    bool wanted = true;
    Outcome outcome;
    std::thread thread;
};

LatestSearch::LatestSearch(HandOver handOver) : handOver_(std::move(handOver)) {}

LatestSearch::~LatestSearch() {
    Cancel();
    for (const std::shared_ptr<Run>& run : runs_) {
        if (run->thread.joinable()) {
            run->thread.join();
        }
    }
}

void LatestSearch::Start(Fetch fetch, Stop stop) {
    Cancel();
    auto run = std::make_shared<Run>();
    run->fetch = std::move(fetch);
    run->stop = std::move(stop);
    runs_.push_back(run);
    try {
        run->thread = std::thread([this, run] {
            try {
                run->outcome.records = run->fetch();
            } catch (...) {
                run->outcome.failure = std::current_exception();
            }
            QMetaObject::invokeMethod(
                &context_, [this, run] { Ended(run); }, Qt::QueuedConnection);
        });
    } catch (...) {
        runs_.pop_back();
        throw;
    }
}

void LatestSearch::Cancel() {
    for (const std::shared_ptr<Run>& run : runs_) {
        if (run->wanted) {
            run->wanted = false;
            run->stop();
        }
    }
}

void LatestSearch::Ended(const std::shared_ptr<Run>& run) {
    // The thread has handed its outcome over and is about to end.
    run->thread.join();
    runs_.remove(run);
    if (run->wanted) {
        handOver_(std::move(run->outcome));
    }
}

}  // namespace reports
