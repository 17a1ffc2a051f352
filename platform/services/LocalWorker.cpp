#include "platform/services/LocalWorker.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace orchard {

namespace {

LocalWorker::Clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<LocalWorker::Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, seconds)));
}

}  // namespace

LocalWorker::LocalWorker() : m_latency(Clock::duration::zero()) {
    m_thread = std::thread([this] { loop(); });
}

LocalWorker::~LocalWorker() {
    *m_alive = false;
    {
        // An answer being delivered on the worker ends first; none starts after.
        const std::lock_guard delivering(m_deliverMutex);
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void LocalWorker::LogFailure(const std::string& what) {
    Log::Error("[LOCAL SERVICES] a request failed: " + what);
}

void LocalWorker::setLatency(double seconds) {
    const std::lock_guard lock(m_mutex);
    m_latency = toDuration(seconds);
}

void LocalWorker::enqueue(std::function<std::function<void()>()> run) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_jobs.push_back(Job{Clock::now() + m_latency, std::move(run)});
    }
    m_wake.notify_all();
}

bool LocalWorker::stopping() {
    const std::lock_guard lock(m_mutex);
    return m_stopping;
}

void LocalWorker::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

void LocalWorker::loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) {
            return;
        }
        // Going away, what is queued runs at once.
        if (!m_stopping) {
            const Clock::time_point due = m_jobs.front().due;
            m_wake.wait_until(lock, due, [this] { return m_stopping; });
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_running = true;
        lock.unlock();
        // A job or answer that throws must not take the thread down; the
        // caller then gets no answer, and its own time limit ends the wait.
        try {
            std::function<void()> deliver = job.run();
            if (deliver) {
                const std::lock_guard delivering(m_deliverMutex);
                if (!stopping()) {
                    deliver();
                }
            }
        } catch (const std::exception&) {
        }
        job.run = nullptr;
        lock.lock();
        m_running = false;
        if (m_jobs.empty()) {
            m_idle.notify_all();
        }
    }
}

}  // namespace orchard
