/*
 * Checks that a RequestThread runs its tasks one at a time on a thread of its own, in the order
 * they fall due, and that destroying it waits for the running task and drops those still queued.
 * Each test keeps the thread in an inner scope, so its destructor has finished before the results
 * are read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/RequestThread.h"

namespace orchard {
namespace {

using namespace std::chrono_literals;

TEST(RequestThreadTest, TasksRunOneAtATimeInTheOrderTheyFallDue) {
    std::mutex mutex;
    std::string order;
    std::promise<void> finished;
    const auto note = [&](char step) {
        const std::lock_guard lock(mutex);
        order += step;
    };
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> onCaller = false;
    {
        RequestThread thread;
        thread.PostAfter(0.05, [&] {
            note('d');
            finished.set_value();
        });
        // The sleep would let the task that notes 'b' overtake this one if two could run at once:
        // the order would start "ba" rather than "ab".
        thread.Post([&] {
            onCaller = std::this_thread::get_id() == caller;
            std::this_thread::sleep_for(10ms);
            note('a');
        });
        thread.Post([&] { note('b'); });
        thread.PostAfter(0.02, [&] { note('c'); });
        ASSERT_EQ(finished.get_future().wait_for(5s), std::future_status::ready);
    }
    EXPECT_EQ(order, "abcd");
    EXPECT_FALSE(onCaller);
}

TEST(RequestThreadTest, GoingAwayWaitsForTheRunningTaskAndDropsTheRest) {
    std::atomic<int> ran = 0;
    std::promise<void> started;
    const auto began = std::chrono::steady_clock::now();
    {
        RequestThread thread;
        thread.Post([&] {
            started.set_value();
            std::this_thread::sleep_for(50ms);
            ++ran;
        });
        thread.Post([&] { ran += 10; });
        // Due in 30 s, so a destructor that waited for it would break the 5 s limit below.
        thread.PostAfter(30, [&] { ran += 100; });
        ASSERT_EQ(started.get_future().wait_for(5s), std::future_status::ready);
    }
    EXPECT_EQ(ran, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
}

}  // namespace
}  // namespace orchard
