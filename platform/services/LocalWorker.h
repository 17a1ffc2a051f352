#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/engine/Dispatcher.h"

namespace orchard {

// The local services' own thread: it runs jobs one after another, in the
// order they were posted, each once its delay has passed. A job's answer goes
// either to the main thread (Ask: through the Dispatcher of the engine that
// asked) or to the caller on this thread (Post).
//
// The worker never touches a Dispatcher: Ask queues a small poll on the
// asking engine's Dispatcher, which looks each frame whether the answer is
// there. So an engine replaced while a job runs simply drops its polls with
// its queue, and no thread is left holding a dead Dispatcher.
//
// Going away, the worker finishes the jobs still queued (a sent life or an
// upload is not lost) but delivers none of their answers.
//
// The worker writes nothing to the log (the log is the main thread's): what
// a job has to say goes back in its answer.
class LocalWorker {
public:
    using Clock = std::chrono::steady_clock;

    LocalWorker();
    ~LocalWorker();
    LocalWorker(const LocalWorker&) = delete;
    LocalWorker& operator=(const LocalWorker&) = delete;

    // Seconds each job waits before it runs (counted from when it is posted).
    void setLatency(double seconds);

    // Main thread. `work` runs on the worker; `answer` gets its result on the
    // main thread, at the earliest on the next frame, and never once this
    // worker is gone.
    template <class Result>
    void Ask(std::function<Result()> work, std::function<void(Result)> answer);

    // Any thread. `work` runs on the worker; `answer` gets its result there,
    // unless the worker is going away.
    template <class Result>
    void Post(std::function<Result()> work, std::function<void(Result)> answer);

    // Blocks until every job posted so far has run. Not from the worker's
    // own thread.
    void WaitIdle();

private:
    // `run` does the job and hands back what delivers its answer on this
    // thread (empty: nothing to deliver here).
    struct Job {
        Clock::time_point due;
        std::function<std::function<void()>()> run;
    };

    template <class Result>
    struct Slot {
        std::mutex mutex;
        std::optional<Result> result;
        // Why the job threw instead of answering.
        std::optional<std::string> failure;
    };

    template <class Result>
    static void Poll(Dispatcher& dispatcher, std::shared_ptr<const bool> alive,
                     std::shared_ptr<Slot<Result>> slot,
                     std::shared_ptr<std::function<void(Result)>> answer);

    // Main thread: a job that threw, in the log (its caller gets no answer).
    static void LogFailure(const std::string& what);
    void enqueue(std::function<std::function<void()>()> run);
    void loop();
    bool stopping();

    std::mutex m_mutex;
    std::mutex m_deliverMutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_running = false;
    bool m_stopping = false;
    Clock::duration m_latency;
    // Main thread: whether answers may still be delivered there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::thread m_thread;
};

template <class Result>
void LocalWorker::Ask(std::function<Result()> work, std::function<void(Result)> answer) {
    auto slot = std::make_shared<Slot<Result>>();
    enqueue([slot, work = std::move(work)]() -> std::function<void()> {
        try {
            Result result = work();
            const std::lock_guard lock(slot->mutex);
            slot->result.emplace(std::move(result));
        } catch (const std::exception& e) {
            const std::lock_guard lock(slot->mutex);
            slot->failure = e.what();
        }
        return {};
    });
    Dispatcher& dispatcher = Dispatcher::Current();
    auto shared = std::make_shared<std::function<void(Result)>>(std::move(answer));
    std::shared_ptr<const bool> alive = m_alive;
    dispatcher.Enqueue(
        [&dispatcher, alive, slot, shared] { Poll<Result>(dispatcher, alive, slot, shared); });
}

template <class Result>
void LocalWorker::Poll(Dispatcher& dispatcher, std::shared_ptr<const bool> alive,
                       std::shared_ptr<Slot<Result>> slot,
                       std::shared_ptr<std::function<void(Result)>> answer) {
    if (!*alive) {
        return;
    }
    std::optional<Result> result;
    std::optional<std::string> failure;
    {
        const std::lock_guard lock(slot->mutex);
        result.swap(slot->result);
        failure.swap(slot->failure);
    }
    if (failure) {
        LogFailure(*failure);
        return;
    }
    if (!result) {
        dispatcher.Enqueue(
            [&dispatcher, alive, slot, answer] { Poll<Result>(dispatcher, alive, slot, answer); });
        return;
    }
    if (*answer) {
        (*answer)(std::move(*result));
    }
}

template <class Result>
void LocalWorker::Post(std::function<Result()> work, std::function<void(Result)> answer) {
    enqueue([work = std::move(work), answer = std::move(answer)]() -> std::function<void()> {
        auto result = std::make_shared<Result>(work());
        return [answer, result] {
            if (answer) {
                answer(*result);
            }
        };
    });
}

}  // namespace orchard
