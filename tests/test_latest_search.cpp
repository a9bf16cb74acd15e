#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <future>
#include <vector>

#include "platform/database.h"
#include "platform/error.h"
#include "reports/latest_search.h"
#include "support/wait_until.h"

namespace {

using reports::LatestSearch;
using Records = std::shared_ptr<platform::Recordset>;

// A search that runs until the test lets it end, and notes whether it was told to stop.
struct HeldSearch {
    HeldSearch() : ended(end.get_future().share()) {}

    LatestSearch::Fetch fetch() {
        return [ended = ended, records = records] {
            ended.wait();
            return records;
        };
    }
    LatestSearch::Stop stop() {
        return [this] { stopped = true; };
    }

    std::promise<void> end;
    std::shared_future<void> ended;
    Records records = platform::Recordset::Create();
    bool stopped = false;
};

struct Handed {
    LatestSearch::HandOver handOver() {
        return [this](LatestSearch::Outcome outcome) { outcomes.push_back(std::move(outcome)); };
    }
    std::vector<LatestSearch::Outcome> outcomes;
};

TEST(LatestSearch, OnlyTheNewestIsHandedOverAlsoWhenAnOlderOneEndsLater) {
    Handed handed;
    HeldSearch older;
    LatestSearch searches(handed.handOver());
    searches.Start(older.fetch(), older.stop());
    const Records newer = platform::Recordset::Create();
    searches.Start([newer] { return newer; }, [] {});
    EXPECT_TRUE(older.stopped);

    ASSERT_TRUE(WaitUntil([&] { return !handed.outcomes.empty(); }));
    EXPECT_TRUE(searches.Busy());
    // The older search ends only now, with rows that must never be shown.
    older.end.set_value();
    ASSERT_TRUE(WaitUntil([&] { return !searches.Busy(); }));
    ASSERT_EQ(handed.outcomes.size(), 1u);
    EXPECT_EQ(handed.outcomes[0].records, newer);
    EXPECT_FALSE(handed.outcomes[0].failure);
}

TEST(LatestSearch, AFailureIsHandedOverAndACancelledSearchIsDropped) {
    Handed handed;
    HeldSearch cancelled;
    LatestSearch searches(handed.handOver());
    searches.Start(
        []() -> Records {
            throw platform::Error(platform::errnum::Database, QStringLiteral("refused"));
        },
        [] {});
    ASSERT_TRUE(WaitUntil([&] { return !searches.Busy(); }));
    ASSERT_EQ(handed.outcomes.size(), 1u);
    EXPECT_EQ(handed.outcomes[0].records, nullptr);
    EXPECT_THROW(std::rethrow_exception(handed.outcomes[0].failure), platform::Error);

    searches.Start(cancelled.fetch(), cancelled.stop());
    searches.Cancel();
    EXPECT_TRUE(cancelled.stopped);
    cancelled.end.set_value();
    ASSERT_TRUE(WaitUntil([&] { return !searches.Busy(); }));
    EXPECT_EQ(handed.outcomes.size(), 1u);
}

TEST(LatestSearch, GoingAwayStopsTheRunningSearchWaitsForItAndHandsNothingOver) {
    Handed handed;
    std::atomic<bool> ended = false;
    {
        LatestSearch searches(handed.handOver());
        auto stop = std::make_shared<std::promise<void>>();
        searches.Start(
            [stopped = stop->get_future().share(), &ended] {
                stopped.wait();
                ended = true;
                return platform::Recordset::Create();
            },
            [stop] { stop->set_value(); });
    }
    EXPECT_TRUE(ended);
    // A hand-over left behind would be carried out here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(handed.outcomes.empty());
}

}  // namespace
