#include "platform/services/LocalWorker.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"

namespace orchard {
namespace {

// Jobs run in the order they were posted, from any mix of Ask and Post; one
// that throws is reported and the ones after it still run.
TEST(LocalWorkerTest, JobsRunInOrderAndAFailingOneStopsNothing) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Dispatcher dispatcher;
    std::vector<std::string> ran;
    std::vector<std::string> answered;
    {
        LocalWorker worker;
        worker.Ask<std::string>(
            [&] {
                ran.push_back("ask 1");
                return std::string("one");
            },
            [&](std::string value) { answered.push_back(value); });
        worker.Post<int>([]() -> int { throw std::runtime_error("the disk is gone"); },
                         [&](int) { answered.push_back("post that threw"); });
        worker.Ask<int>([]() -> int { throw std::runtime_error("boom"); },
                        [&](int) { answered.push_back("ask that threw"); });
        worker.Post<int>(
            [&] {
                ran.push_back("post 2");
                return 2;
            },
            [&](int value) { answered.push_back("post " + std::to_string(value)); });
        worker.Ask<std::string>(
            [&] {
                ran.push_back("ask 3");
                return std::string("three");
            },
            [&](std::string value) { answered.push_back(value); });
        worker.WaitIdle();
        EXPECT_EQ(ran, (std::vector<std::string>{"ask 1", "post 2", "ask 3"}));
        // Posted answers come on the worker; asked ones wait for the frame.
        EXPECT_EQ(answered, std::vector<std::string>{"post 2"});
        dispatcher.runPending();
        EXPECT_EQ(answered, (std::vector<std::string>{"post 2", "one", "three"}));
    }
    EXPECT_TRUE(log.contains(Log::Level::Error, "[LOCAL SERVICES] a request failed: boom"));
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace orchard
