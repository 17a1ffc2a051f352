#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace orchard {

// The background thread of a network client: runs its tasks one at a time,
// in the order they fall due (posted now: in the order posted). A client's
// requests thus never block the frame and never overtake each other.
// Destroying it waits for the running task (every request ends within its
// timeout) and drops the tasks not started.
class RequestThread {
public:
    RequestThread();
    ~RequestThread();
    RequestThread(const RequestThread&) = delete;
    RequestThread& operator=(const RequestThread&) = delete;

    void Post(std::function<void()> task);
    void PostAfter(double seconds, std::function<void()> task);

private:
    using Clock = std::chrono::steady_clock;
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Keyed by when each falls due, then by the order posted.
    std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> m_tasks;
    std::uint64_t m_posted = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace orchard
