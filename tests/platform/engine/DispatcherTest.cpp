/*
 * Checks that work queued on a Dispatcher from other threads runs only inside runPending, on the
 * thread that calls it. Producers reach the dispatcher through Dispatcher::Current(), so it has to
 * exist before they start and outlive them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"

namespace orchard {
namespace {

TEST(DispatcherTest, ActionsFromManyThreadsRunOnTheMainThreadInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    Dispatcher dispatcher;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    int offMainThread = 0;
    std::atomic<int> finished = 0;

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // The indices are captured by value because both loops move on before the action
                // runs. seen and offMainThread need no lock as long as the actions run on the main
                // thread alone.
                Dispatcher::Current().Enqueue([&, t, i] {
                    seen[t].push_back(i);
                    offMainThread += std::this_thread::get_id() != mainThread;
                });
            }
            // Counted after the last Enqueue, so once it reaches 4 nothing more will be queued.
            ++finished;
        });
    }
    // Frames keep running while the producers queue.
    while (finished < kThreads) {
        dispatcher.runPending();
    }
    for (auto& producer : producers) {
        producer.join();
    }
    // Actions may have been queued after the loop's last run, so one more run empties the queue.
    dispatcher.runPending();

    EXPECT_EQ(offMainThread, 0);
    // Order is promised within a thread only; how the four threads interleave is left open.
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
    EXPECT_EQ(dispatcher.pendingCount(), 0u);
}

TEST(DispatcherTest, RequeuedActionsWaitAFrameAndAFailureSkipsOnlyItself) {
    Dispatcher dispatcher;
    LogCapture log;
    std::vector<std::string> trace;
    // This action queues another while the queue is being run; the new one must wait for the next
    // runPending, or an action that requeues itself would never let the frame end.
    dispatcher.Enqueue([&] {
        trace.push_back("first");
        dispatcher.Enqueue([&] { trace.push_back("requeued"); });
    });
    dispatcher.Enqueue([] { throw std::runtime_error("service went away"); });
    dispatcher.Enqueue([&] { trace.push_back("after-failure"); });

    dispatcher.runPending();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "after-failure"}));
    EXPECT_TRUE(log.contains(Log::Level::Error, "[DISPATCHER] queued action failed: service"));
    EXPECT_EQ(dispatcher.pendingCount(), 1u);

    dispatcher.runPending();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "after-failure", "requeued"}));
}

}  // namespace
}  // namespace orchard
