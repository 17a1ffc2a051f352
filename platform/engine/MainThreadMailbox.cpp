#include "platform/engine/MainThreadMailbox.h"

#include <utility>

#include "platform/engine/Dispatcher.h"

namespace orchard {

void MainThreadMailbox::Open() {
    const std::lock_guard lock(m_mutex);
    m_dispatcher = &Dispatcher::Current();
}

void MainThreadMailbox::Post(std::function<void()> action) {
    const std::lock_guard lock(m_mutex);
    if (m_dispatcher) {
        m_dispatcher->Enqueue(std::move(action));
    }
}

void MainThreadMailbox::Close() {
    const std::lock_guard lock(m_mutex);
    m_dispatcher = nullptr;
}

}  // namespace orchard
