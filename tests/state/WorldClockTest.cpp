/*
 * Drives the world clock against a real HTTP server on the loopback address, so requests, timeouts
 * and retries take the actual network path. A test starts a service with a prepared reply, points
 * the build settings at it, creates a clock and steps frames until the fetch is over. The service
 * answers on threads of its own while the test's thread steps the frames. The fixture puts the
 * build settings back when the test ends, since they are global.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "state/BuildSettings.h"
#include "state/WorldClock.h"

namespace orchard {
namespace {

// The 53 seconds matter: the service's reply carries only hours and minutes, and the first test
// expects the seconds to come from here.
const DateTime kDeviceTime = *DateTime::FromCivil(2026, 3, 14, 9, 26, 53);

// A world-clock service on 127.0.0.1 that answers with `reply`.
class FakeService {
public:
    using Reply = std::function<void(httplib::Response&)>;

    // The port is bound before the thread starts, so it is already valid when host() is read.
    // Taking any free port keeps parallel runs from colliding.
    explicit FakeService(Reply reply) : m_reply(std::move(reply)) {
        m_server.Get(WorldClock::kPath, [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            m_reply(res);
        });
        port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Without this wait, a destructor that runs at once could call stop() before the server
        // listens, and then join a thread that goes on listening.
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FakeService() {
        m_server.stop();
        // The thread uses m_server, so it has to end before the members are destroyed. Destroying
        // a thread that is still joinable would also terminate the program.
        m_thread.join();
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Raised on the server's threads and read by the test, hence atomic.
    std::atomic<int> requests = 0;
    int port = 0;

private:
    httplib::Server m_server;
    Reply m_reply;
    std::thread m_thread;
};

class WorldClockTest : public ::testing::Test {
protected:
    // m_saved holds the settings from before any override, for the destructor to put back. The
    // engine is declared before the backend that is built on it, so it is also destroyed after it.
    WorldClockTest() : m_saved(BuildSettings::Current()), m_backend(m_engine, kDeviceTime) {}
    ~WorldClockTest() override { BuildSettings::Override(m_saved); }

    WorldClock& start(const std::string& host, double timeoutSeconds = 2) {
        BuildSettings settings = m_saved;
        settings.WorldClockHost = host;
        settings.WorldClockTimeoutSeconds = timeoutSeconds;
        // The override comes before Init, because the fetch that Init starts goes by the host and
        // timeout in the settings.
        BuildSettings::Override(settings);
        // A clock of its own, not the service: a case can drop it and start
        // the next afresh, and the service's end is the app's.
        WorldClock& clock = *GameObject::Create("World Clock")->AddComponent<WorldClock>();
        clock.Init();
        return clock;
    }
    // Frames until the fetch is over, at most 10 s of wall time.
    bool settle(WorldClock& clock) {
        // The deadline is in wall time because the reply comes over a real socket, while the
        // frames advance only the simulated time. The short sleep gives the server's thread room
        // to answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (clock.Fetching() && std::chrono::steady_clock::now() < deadline) {
            m_backend.stepFixed(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !clock.Fetching();
    }

    BuildSettings m_saved;
    Engine m_engine;
    HeadlessBackend m_backend;
};

TEST_F(WorldClockTest, AReplySetsTheTimeInTheDevicesZoneWithTheDevicesSecond) {
    FakeService service([](httplib::Response& res) {
        res.set_content(R"({"$id": "1", "currentDateTime": "2026-03-14T04:26-05:00",
            "utcOffset": "-05:00:00", "isDayLightSavingsTime": false, "dayOfTheWeek": "Saturday",
            "timeZoneName": "Eastern Standard Time", "currentFileTime": 134178675600000000,
            "ordinalDate": "2026-73", "serviceResponse": null})",
                        "application/json");
    });
    WorldClock& clock = start(service.host());
    EXPECT_EQ(clock.WorldClockUrl(), service.host() + "/api/json/est/now");
    ASSERT_TRUE(settle(clock));
    ASSERT_TRUE(clock.Info());
    EXPECT_EQ(clock.Info()->dayOfTheWeek, "Saturday");
    EXPECT_EQ(clock.Info()->currentFileTime, 134178675600000000);
    EXPECT_EQ(clock.Tries(), 0);
    // 04:26 at -05:00 is 09:26 UTC. The device's offset moves that into its own zone, and the 53
    // seconds are added from the device's clock. The margin of two seconds leaves room for the
    // frames stepped while fetching.
    const DateTime expected = DateTime::FromCivil(2026, 3, 14, 9, 26, 0)
                                  ->AddSeconds(DeviceClock::UtcOffsetSeconds() + 53);
    EXPECT_LT(std::abs(clock.Now().SecondsSince(expected)), 2.0);
    const DateTime before = clock.Now();
    m_backend.stepFixed(3);
    EXPECT_NEAR(clock.Now().SecondsSince(before), 3, 1e-3) << "it runs on by itself";
    EXPECT_EQ(clock.NowToString(), clock.Now().ToString());
}

TEST_F(WorldClockTest, ABadReplyIsRetriedThreeTimesThenGivenUp) {
    struct Case {
        const char* name;
        FakeService::Reply reply;
        const char* finalError;
    };
    // An error status, a body that is not JSON and a time without its hour and minute are all
    // retried alike. Only the final error differs: the first names the HTTP status, the other two
    // share one message.
    const Case cases[] = {
        {"server error", [](httplib::Response& res) { res.status = 500; }, "HTTP 500"},
        {"not JSON",
         [](httplib::Response& res) { res.set_content("<html>busy</html>", "text/html"); },
         "not a world-clock reply"},
        {"minutes missing",
         [](httplib::Response& res) {
             res.set_content(R"({"currentDateTime": "2026-03-14"})", "application/json");
         },
         "not a world-clock reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeService service(c.reply);
        LogCapture log;
        WorldClock& clock = start(service.host());
        ASSERT_TRUE(settle(clock));
        EXPECT_EQ(service.requests, 4) << "the first try and three more";
        for (const char* retry :
             {"Retrying connection 1", "Retrying connection 2", "Retrying connection 3"}) {
            EXPECT_TRUE(log.contains(Log::Level::Error, retry)) << retry;
        }
        EXPECT_TRUE(log.contains(Log::Level::Error, "[WORLD CLOCK] Error Loading World Clock:"));
        EXPECT_TRUE(log.contains(Log::Level::Error, c.finalError));
        EXPECT_FALSE(clock.Info());
        EXPECT_LT(std::abs(clock.Now().SecondsSince(DeviceClock::Now())), 1.0)
            << "the device's time runs on";
        Destroy(&clock.gameObject());
        m_backend.stepFixed(0);
    }
}

TEST_F(WorldClockTest, AServerThatNeverAnswersIsBoundedByTheTimeout) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    {
        // Holds each request open until it is released or 20 s have passed, which is far beyond
        // the five seconds the test allows. The clock can therefore get on only through its own
        // timeout.
        FakeService service([&](httplib::Response&) {
            std::unique_lock lock(mutex);
            released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        });
        LogCapture log;
        const auto began = std::chrono::steady_clock::now();
        // Four tries of 0.2 s add up to 0.8 s of waiting, well inside the limit checked below.
        WorldClock& clock = start(service.host(), 0.2);
        ASSERT_TRUE(settle(clock));
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
        EXPECT_TRUE(log.contains(Log::Level::Error, "Retrying connection 3"));
        EXPECT_TRUE(log.contains(Log::Level::Error, "Error Loading World Clock:"));
        {
            // The handlers must be released before the service leaves this scope, or its
            // destructor would wait for them to run out. The mutex, condition and flag live
            // outside the scope because the handlers use them by reference.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    }
}

TEST_F(WorldClockTest, WithoutAHostNothingIsAsked) {
    FakeService service([](httplib::Response& res) { res.status = 500; });
    WorldClock& clock = start("");
    EXPECT_FALSE(clock.Fetching());
    m_backend.stepFixed(1);
    EXPECT_EQ(service.requests, 0);
    EXPECT_EQ(clock.WorldClockUrl(), "");
    EXPECT_EQ(WorldClock::UrlFor("worldclock.example/"),
              "https://worldclock.example/api/json/est/now");
}

TEST_F(WorldClockTest, TheReplysTimeReadsOnlyInItsOwnForm) {
    const auto utc = WorldClock::ParseCurrentDateTime("2026-03-14T09:26Z");
    ASSERT_TRUE(utc);
    const auto east = WorldClock::ParseCurrentDateTime("2026-03-14T04:26-05:00");
    ASSERT_TRUE(east);
    EXPECT_EQ(*utc, *east);
    // Each text misses the form in one way: no zone, a one-digit offset, a space in place of the
    // T, a day February does not have, and an offset of fifteen hours.
    for (const char* text : {"2026-03-14T09:26", "2026-03-14T09:26+5", "2026-03-14 09:26Z",
                             "2026-02-30T09:26Z", "2026-03-14T09:26+15:00"}) {
        EXPECT_FALSE(WorldClock::ParseCurrentDateTime(text)) << text;
    }
}

}  // namespace
}  // namespace orchard
