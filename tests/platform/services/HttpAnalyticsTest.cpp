/*
 * Runs the HTTP analytics sink against a collector on the loopback address and checks that events
 * survive failed answers, time-outs and a restart. Events logged on the test thread reach
 * Collector::take on a server thread as JSON batches; take counts the request, lets the fault slot
 * answer in its place if one is set, and otherwise records the batch. The counters and the record
 * are shared by both threads under one mutex. Sinks from open() work over the fixture's scratch
 * save folder, so a second one takes up the queue the first left.
 */
#include "platform/services/HttpAnalytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SaveStore.h"
#include "platform/services/HttpClient.h"
#include "tests/platform/ScratchFile.h"
#include "tests/platform/services/LoopbackServer.h"

namespace orchard {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// A collector on 127.0.0.1 that keys on the event ids, as a real one does:
// it records the events of every batch it acknowledges, and notes an id
// that comes again after it was acknowledged.
class Collector {
public:
    // The route is in place before the server starts, so no request can come in unrouted. The
    // handler keeps this, so a Collector has to stay where it was built.
    Collector() {
        m_server.server().Post("/collect", [this](const httplib::Request& req,
                                                  httplib::Response& res) { take(req, res); });
        m_server.start();
    }

    std::string url() const { return m_server.address() + "/collect"; }
    int requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    int resentAfterAck() const {
        std::lock_guard lock(m_mutex);
        return m_resentAfterAck;
    }
    // Every event acknowledged: its name by id.
    std::map<std::string, std::string> recorded() const {
        std::lock_guard lock(m_mutex);
        return m_recorded;
    }
    // An answer slower than the sink waits for: the events arrive, the
    // acknowledgement does not.
    static LoopbackServer::Fault late() {
        // Returning true makes take() leave before it records, so these events stay unacknowledged
        // here as well. The 400 ms are twice the 0.2 s time-out that open() sets.
        return [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(400ms);
            res.status = 200;
            return true;
        };
    }

    LoopbackServer::FaultSlot fault;

private:
    void take(const httplib::Request& req, httplib::Response& res) {
        const Json body = Json::parse(req.body, nullptr, false);
        std::map<std::string, std::string> events;
        for (const Json& event : body.value("events", Json::array())) {
            events[event.value("id", "")] = event.value("name", "");
        }
        {
            // Counted before the fault has its say, so refused requests show in requests() too.
            // The lock ends with this block because late() sleeps 400 ms, and requests() on the
            // test thread would have to wait as long.
            std::lock_guard lock(m_mutex);
            ++m_requests;
            for (const auto& [id, name] : events) {
                m_resentAfterAck += static_cast<int>(m_recorded.count(id));
            }
        }
        if (fault(req, res)) {
            return;
        }
        // The batch is recorded before the handler returns and the answer goes out, so once the
        // sink has seen the 200 its events are in recorded().
        std::lock_guard lock(m_mutex);
        m_recorded.insert(events.begin(), events.end());
        res.status = 200;
        res.set_content("{}", "application/json");
    }

    LoopbackServer m_server;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_recorded;
    int m_requests = 0;
    int m_resentAfterAck = 0;
};

// Polls 10 ms apart for about 5 s at most, and asks once more at the end, so a condition met
// during the last sleep still counts.
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 500 && !condition(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

class HttpAnalyticsTest : public ::testing::Test {
protected:
    HttpAnalyticsTest() {
        Log::SetConsoleEnabled(false);
        m_dir = test::ScratchFolder("collector");
        SaveStore::SetDirectory(m_dir);
        m_engine = std::make_unique<Engine>();
    }
    ~HttpAnalyticsTest() override {
        // The engine goes while the scratch folder is still the save directory, and the folder is
        // removed only after the store has been pointed away from it.
        m_engine.reset();
        SaveStore::SetDirectory({});
        std::filesystem::remove_all(m_dir);
        Log::SetConsoleEnabled(true);
    }

    std::unique_ptr<HttpAnalytics> open() {
        HttpAnalytics::Options options;
        options.url = collector.url();
        options.seal = {true, "collector-test"};
        options.batchSize = 4;
        options.timeoutSeconds = 0.2;
        options.firstRetry = 20ms;
        options.longestRetry = 80ms;
        return std::make_unique<HttpAnalytics>(HttpClient::Default(), SaveStore::Current(),
                                               options);
    }

    Collector collector;
    std::filesystem::path m_dir;
    std::unique_ptr<Engine> m_engine;
};

// Failures, a time-out and a restart on the way: every event reaches the
// collector, and none is sent again once the collector has acknowledged it.
TEST_F(HttpAnalyticsTest, NoEventIsLostOrSentAgainAcrossFailuresAndARestart) {
    std::vector<std::string> logged;
    auto log = [&](HttpAnalytics& sink, const std::string& name) {
        sink.LogEvent(name, {{"index", std::int64_t{static_cast<std::int64_t>(logged.size())}}});
        logged.push_back(name);
    };

    collector.fault = LoopbackServer::answer(500, "{}");
    auto sink = open();
    for (int i = 0; i < 5; ++i) {
        log(*sink, "failed_" + std::to_string(i));
    }
    ASSERT_TRUE(eventually([&] { return collector.requests() >= 3; })) << "retried";
    EXPECT_EQ(sink->Pending(), 5u);

    collector.fault = Collector::late();
    // Read after the swap, and take() counts before it asks the fault, so the requests beyond this
    // number all meet the slow answer.
    const int before = collector.requests();
    log(*sink, "late_0");
    ASSERT_TRUE(eventually([&] { return collector.requests() >= before + 2; }));
    EXPECT_EQ(sink->Pending(), 6u);
    sink.reset();  // the app goes, the collector still not answering in time
    ASSERT_TRUE(SaveStore::Current().Exists(HttpAnalytics::kQueueKey));

    collector.fault = nullptr;
    // Six events wait in the store and two more follow, so eight names must arrive.
    sink = open();
    log(*sink, "after_restart_0");
    log(*sink, "after_restart_1");
    ASSERT_TRUE(sink->WaitUntilSent(5s));

    // Names are compared with their counts, whatever the order: a lost event leaves a name short,
    // and one recorded under two ids leaves a name too many.
    std::multiset<std::string> names;
    for (const auto& [id, name] : collector.recorded()) {
        names.insert(name);
    }
    EXPECT_EQ(names, std::multiset<std::string>(logged.begin(), logged.end()));
    EXPECT_EQ(collector.resentAfterAck(), 0);

    // The next run has nothing left to send.
    const int sent = collector.requests();
    sink.reset();
    sink = open();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(sink->Pending(), 0u);
    EXPECT_EQ(collector.requests(), sent);
}

TEST_F(HttpAnalyticsTest, EventsGoInBatchesWithTheirIdsAndLocalLine) {
    auto sink = open();
    for (int i = 0; i < 9; ++i) {
        sink->LogEvent("popup_shop_open", {});
    }
    ASSERT_TRUE(sink->WaitUntilSent(5s));
    // Nine events at four a batch need at least three requests, 4 + 4 + 1; there may be more when
    // a batch leaves before it is full.
    EXPECT_GE(collector.requests(), 3) << "no more than four events a batch";
    const auto recorded = collector.recorded();
    EXPECT_EQ(recorded.size(), 9u) << "each event has an id of its own";
    for (const auto& [id, name] : recorded) {
        EXPECT_EQ(id.rfind(AnalyticsJournal::SessionId(), 0), 0u) << id;
        EXPECT_EQ(name, "popup_shop_open");
    }
    EXPECT_TRUE(std::filesystem::exists(m_dir / "analytics" / "engine.jsonl"));
}

TEST_F(HttpAnalyticsTest, AFullQueueDropsItsOldestEvent) {
    collector.fault = LoopbackServer::answer(503, "{}");
    HttpAnalytics::Options options;
    options.url = collector.url();
    options.maxQueued = 3;
    // After a 503 the next try is 10 s off and nothing is acknowledged, so events leave the queue
    // only by being dropped: five logged, three kept.
    options.firstRetry = 10s;
    HttpAnalytics sink(HttpClient::Default(), SaveStore::Current(), options);
    for (int i = 0; i < 5; ++i) {
        sink.LogEvent("spin_use_free", {{"index", std::int64_t{i}}});
    }
    EXPECT_EQ(sink.Pending(), 3u);
}

}  // namespace
}  // namespace orchard
