#include "platform/services/RequestThread.h"

#include <algorithm>

namespace orchard {

RequestThread::RequestThread() : m_thread([this] { run(); }) {}

RequestThread::~RequestThread() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void RequestThread::Post(std::function<void()> task) {
    PostAfter(0, std::move(task));
}

void RequestThread::PostAfter(double seconds, std::function<void()> task) {
    if (!task) {
        return;
    }
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(std::max(0.0, seconds)));
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.emplace(std::make_pair(due, m_posted++), std::move(task));
    }
    m_wake.notify_all();
}

void RequestThread::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_tasks.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto first = m_tasks.begin();
        if (first->first.first > Clock::now()) {
            m_wake.wait_until(lock, first->first.first);
            continue;
        }
        std::function<void()> task = std::move(first->second);
        m_tasks.erase(first);
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace orchard
