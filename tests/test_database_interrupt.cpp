#include <gtest/gtest.h>

#include <QString>
#include <exception>
#include <future>

#include "platform/database.h"
#include "platform/error.h"
#include "support/program_folder.h"
#include "support/station_database.h"

namespace {

// A statement that would run for a very long time, a step of the engine at a time.
const platform::Statement kEndless{
    QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c) "
                   "select count(*) from c"),
    {}};

QString FailureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const platform::Error& failure) {
        return failure.description();
    }
    return {};
}

// Whether the interrupt comes before the statement starts or while it runs, the statement
// fails, and so does every later one; another connection of the same file goes on.
TEST(ConnectionInterrupt, StopsTheRunningStatementFromAnotherThreadAndEveryLaterOne) {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    const std::shared_ptr<platform::Connection> connection = OpenTestConnection(folder);
    const std::shared_ptr<platform::Connection> other = OpenTestConnection(folder);

    std::future<QString> running = std::async(std::launch::async, [connection] {
        return FailureOf([&] { connection->Execute(kEndless); });
    });
    connection->Interrupt();
    EXPECT_EQ(running.get(), QStringLiteral("interrupted"));

    EXPECT_EQ(FailureOf([&] {
                  connection->Execute({QStringLiteral("select 1"), {}});
              }),
              QStringLiteral("interrupted"));
    EXPECT_EQ(FailureOf([&] {
                  platform::Recordset::Create()->Open({QStringLiteral("select 1"), {}}, connection);
              }),
              QStringLiteral("interrupted"));
    EXPECT_EQ(connection->State(), platform::Connection::Open);

    const auto rows = platform::Recordset::Create();
    rows->Open({QStringLiteral("select count(*) from db"), {}}, other);
    EXPECT_EQ(rows->Value(0, 0).toInt(), 0);
}

}  // namespace
