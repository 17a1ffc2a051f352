/*
 * Carries events from the game's calls to a web collector through a queue shared by two threads.
 * LogEvent adds a line and saves the queue; run copies a batch, posts it without holding the lock
 * and removes it once acknowledged. m_mutex guards the queue and the stop flag, and m_changed
 * signals new events, progress and the stop. The constructor loads the saved queue before it
 * starts the thread, so loading needs no lock.
 */
#include "platform/services/HttpAnalytics.h"

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/HttpClient.h"

namespace orchard {

using Json = nlohmann::ordered_json;

HttpAnalytics::HttpAnalytics(HttpClient& http, SaveStore& store, Options options)
    : m_http(http), m_store(store), m_options(std::move(options)) {
    static std::atomic<int> sinks{0};
    // The counter keeps two sinks of one run apart: with session S, their first ids are S-0-0 and
    // S-1-0.
    m_idPrefix = AnalyticsJournal::SessionId() + "-" + std::to_string(sinks++) + "-";
    load();
    m_thread = std::thread([this] { run(); });
}

HttpAnalytics::~HttpAnalytics() {
    {
        // Setting the flag under the lock keeps the thread from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void HttpAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    const Event event{name, parameters};
    m_journal.Append(event);
    Json line = Json::parse(m_journal.Line(event));
    const std::string id = m_idPrefix + std::to_string(m_nextId++);
    line["id"] = id;
    {
        std::lock_guard lock(m_mutex);
        // Bytes that are not valid UTF-8 are replaced, where a strict dump would throw.
        m_queue.push_back({id, line.dump(-1, ' ', false, Json::error_handler_t::replace)});
        // One event enters per call and at most one leaves. The one dropped may belong to a batch
        // being posted, which is why run removes by id and not by position.
        if (m_queue.size() > m_options.maxQueued) {
            Log::Warning("[ANALYTICS] the collector's queue is full; the oldest event (" +
                         m_queue.front().id + ") is dropped");
            m_queue.erase(m_queue.begin());
        }
        save();
    }
    m_changed.notify_all();
}

std::size_t HttpAnalytics::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

bool HttpAnalytics::WaitUntilSent(std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [this] { return m_queue.empty(); });
}

void HttpAnalytics::load() {
    const SaveStore::Read read = m_store.Load(kQueueKey, m_options.seal);
    if (read.status == SaveStore::Status::Missing) {
        return;
    }
    // Without exceptions, bad text parses to a discarded value, which fails the array test below.
    const Json saved = Json::parse(read.text, nullptr, false);
    if (read.status != SaveStore::Status::Ok || !saved.is_array()) {
        Log::Warning("[ANALYTICS] the collector's saved queue cannot be read; it starts empty");
        return;
    }
    for (const Json& entry : saved) {
        if (entry.is_object() && entry.value("id", Json()).is_string() &&
            entry.value("line", Json()).is_string()) {
            m_queue.push_back({entry["id"].get<std::string>(), entry["line"].get<std::string>()});
        }
    }
}

void HttpAnalytics::save() const {
    Json saved = Json::array();
    for (const Queued& queued : m_queue) {
        saved.push_back({{"id", queued.id}, {"line", queued.line}});
    }
    m_store.Save(kQueueKey, saved.dump(), m_options.seal);
}

void HttpAnalytics::run() {
    std::chrono::milliseconds retry = m_options.firstRetry;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            return;
        }
        const std::size_t count = std::min(m_queue.size(), m_options.batchSize);
        // A copy, because LogEvent may grow or trim the queue while the lock is released for the
        // post.
        const std::vector<Queued> batch(m_queue.begin(), m_queue.begin() + count);
        lock.unlock();
        const bool acknowledged = post(batch);
        lock.lock();
        if (acknowledged) {
            std::erase_if(m_queue, [&](const Queued& queued) {
                return std::any_of(batch.begin(), batch.end(),
                                   [&](const Queued& sent) { return sent.id == queued.id; });
            });
            save();
            retry = m_options.firstRetry;
            m_changed.notify_all();
        } else {
            // New events do not cut this wait short, only stopping does. With the default options
            // the waits are 1, 2, 4, 8, 16, 32 and then 60 seconds, until a batch is acknowledged.
            m_changed.wait_for(lock, retry, [this] { return m_stopping; });
            retry = std::min(retry * 2, m_options.longestRetry);
        }
    }
}

bool HttpAnalytics::post(const std::vector<Queued>& batch) {
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // Queued lines are JSON objects already, so A and B become {"events":[A,B]} without being
        // parsed again.
        body += (i ? "," : "") + batch[i].line;
    }
    body += "]}";
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = m_options.url;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    request.timeoutSeconds = m_options.timeoutSeconds;
    const HttpResponse response = m_http.Send(std::move(request)).get();
    if (!response.ok()) {
        Log::Info("[ANALYTICS] the collector at " + HttpClient::Origin(m_options.url) +
                  " did not take " + std::to_string(batch.size()) + " events: " + response.error);
    }
    return response.ok();
}

}  // namespace orchard
