/*
 * Collects actions under a lock and runs them outside it, so a running action may call Enqueue
 * without deadlock and other threads wait only for short list operations.
 */
#include "platform/engine/Dispatcher.h"

#include <cassert>
#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace orchard {

namespace {
Dispatcher* s_current = nullptr;
}

Dispatcher::Dispatcher() : m_previous(s_current) {
    s_current = this;
}

Dispatcher::~Dispatcher() {
    s_current = m_previous;
}

Dispatcher& Dispatcher::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

void Dispatcher::Enqueue(std::function<void()> action) {
    // Calling an empty std::function throws, so it is dropped before it is queued.
    if (!action) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(action));
}

void Dispatcher::runPending() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(m_mutex);
        // The batch starts empty, so the swap empties m_queue; whatever is queued from here on
        // waits for the next call.
        batch.swap(m_queue);
    }
    // One failing callback must not drop the ones queued after it.
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("[DISPATCHER] queued action failed: ") + e.what());
        } catch (...) {
            Log::Error("[DISPATCHER] queued action failed: unknown exception");
        }
    }
}

std::size_t Dispatcher::pendingCount() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

}  // namespace orchard
