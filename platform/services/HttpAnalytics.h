#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/SaveStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsJournal.h"

namespace orchard {

class HttpClient;

// The engine's analytics sent to the studio's collector: each event gets an
// id of its own, is written to the local journal (analytics/engine.jsonl)
// and queued; a service thread posts the queue in batches,
//   {"events":[{"id":..., "name":..., "parameters":{...}, "time":...,
//               "session":..., "sink":"engine"}, ...]}
// and a 2xx answer acknowledges the whole batch, which then leaves the
// queue. Anything else (an error status, no answer in time) keeps the batch
// and waits before trying again, twice as long each time up to a limit. The
// queue is kept sealed in the save database after every change, so events
// not yet acknowledged are sent by the next run; an event is never sent
// again once acknowledged. The collector keys on the id, so a batch whose
// answer was lost and that is sent again is recorded once. The queue is
// bounded: beyond kMaxQueued the oldest event goes (logged).
class HttpAnalytics : public Analytics {
public:
    static constexpr const char* kQueueKey = "AnalyticsQueue";

    struct Options {
        std::string url;
        SaveSettings seal;
        std::size_t maxQueued = 2000;
        std::size_t batchSize = 50;
        double timeoutSeconds = 10;
        std::chrono::milliseconds firstRetry{1000};
        std::chrono::milliseconds longestRetry{60000};
    };

    // `store` keeps the queue; it outlives the sink.
    HttpAnalytics(HttpClient& http, SaveStore& store, Options options);
    // Stops the service thread once a request in flight has ended; what is
    // not acknowledged stays in the save for the next run.
    ~HttpAnalytics() override;
    HttpAnalytics(const HttpAnalytics&) = delete;
    HttpAnalytics& operator=(const HttpAnalytics&) = delete;

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    using Analytics::LogEvent;

    // Events waiting for the collector.
    std::size_t Pending() const;
    // Blocks until the queue is empty or `limit` has passed; whether it is.
    bool WaitUntilSent(std::chrono::milliseconds limit) const;

private:
    struct Queued {
        std::string id;
        std::string line;
    };

    void load();
    // Under m_mutex.
    void save() const;
    void run();
    // One batch to the collector; whether it was acknowledged.
    bool post(const std::vector<Queued>& batch);

    HttpClient& m_http;
    SaveStore& m_store;
    Options m_options;
    AnalyticsJournal m_journal{"engine"};
    // Ids are this run's session, this sink's number in the run and a count.
    std::string m_idPrefix;
    std::uint64_t m_nextId = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Queued> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace orchard
