#pragma once

#include <functional>
#include <mutex>

namespace orchard {

class Dispatcher;

// Where a service's answers from other threads are posted on their way to
// the main thread: the owner opens it on the main thread and closes it when
// it goes, after which answers still arriving are dropped. Shared (through
// a shared_ptr) between the owner and the callbacks it hands out, so a late
// callback never reaches a dead owner or a dead Dispatcher.
class MainThreadMailbox {
public:
    // Main thread: answers go to the running engine's Dispatcher from now on.
    void Open();
    // Any thread: queues `action` on the main thread, unless closed.
    void Post(std::function<void()> action);
    // Main thread.
    void Close();

private:
    std::mutex m_mutex;
    Dispatcher* m_dispatcher = nullptr;
};

}  // namespace orchard
