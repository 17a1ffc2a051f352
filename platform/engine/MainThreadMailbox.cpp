/*
 * Passes actions from other code to the current engine's Dispatcher for as long as the mailbox is
 * open. Post drops an action when closed, and a queued one checks again when it runs, so Close
 * also cancels what is still waiting.
 */
#include "platform/engine/MainThreadMailbox.h"

#include <utility>

#include "platform/engine/Dispatcher.h"

namespace orchard {

std::shared_ptr<MainThreadMailbox> MainThreadMailbox::Opened() {
    auto mailbox = std::make_shared<MainThreadMailbox>();
    mailbox->Open();
    return mailbox;
}

void MainThreadMailbox::Open() {
    const std::lock_guard lock(m_mutex);
    m_dispatcher = &Dispatcher::Current();
}

void MainThreadMailbox::Post(std::function<void()> action) {
    const std::lock_guard lock(m_mutex);
    if (!m_dispatcher) {
        return;
    }
    // Holding self keeps the mailbox alive until the queued action is gone; shared_from_this needs
    // a shared_ptr owner, as Opened provides.
    m_dispatcher->Enqueue([self = shared_from_this(), action = std::move(action)] {
        if (self->isOpen() && action) {
            action();
        }
    });
}

std::function<void()> MainThreadMailbox::Wrap(std::function<void()> action) {
    return [self = shared_from_this(), action = std::move(action)] { self->Post(action); };
}

void MainThreadMailbox::Close() {
    const std::lock_guard lock(m_mutex);
    m_dispatcher = nullptr;
}

bool MainThreadMailbox::isOpen() {
    const std::lock_guard lock(m_mutex);
    return m_dispatcher != nullptr;
}

}  // namespace orchard
