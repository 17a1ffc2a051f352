#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace orchard {

class Dispatcher;

// Where a service's answers from other threads are posted on their way to
// the main thread: the owner opens it on the main thread and closes it when
// it goes. Once closed, nothing more is handed over, and what was handed but
// has not run yet never runs. Held through a shared_ptr by the owner and the
// callbacks it hands out, so a late callback never reaches a dead owner or a
// dead Dispatcher.
class MainThreadMailbox : public std::enable_shared_from_this<MainThreadMailbox> {
public:
    // Main thread: a new mailbox, already open.
    static std::shared_ptr<MainThreadMailbox> Opened();
    // Main thread: answers go to the running engine's Dispatcher from now on.
    void Open();
    // Any thread: queues `action` on the main thread, unless closed.
    void Post(std::function<void()> action);
    // A callable for any thread that posts `action`.
    std::function<void()> Wrap(std::function<void()> action);
    // Main thread.
    void Close();

private:
    bool isOpen();

    std::mutex m_mutex;
    Dispatcher* m_dispatcher = nullptr;
};

}  // namespace orchard
