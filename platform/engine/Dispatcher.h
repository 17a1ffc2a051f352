#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace orchard {

// Hands work from other threads to the main thread. Any thread may queue an
// action; the engine runs everything queued once a frame, right after input,
// in the order it was queued. An action queued while the queue is being run
// waits for the next frame, so a self-requeueing action cannot stall a frame.
class Dispatcher {
public:
    Dispatcher();
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // The running engine's dispatcher. Main thread only: a background service
    // takes the reference when it starts and keeps it.
    static Dispatcher& Current();

    // Thread-safe.
    void Enqueue(std::function<void()> action);
    // Main thread, once a frame.
    void runPending();
    std::size_t pendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    Dispatcher* m_previous;
};

}  // namespace orchard
