/*
 * Checks which events the analytics calls produce, how the local analytics logs and keeps them,
 * and what is used when nothing is installed. The fixture installs its own LocalAnalytics, so
 * calls made through Analytics::Current() can be read back from that member. The table test
 * compares whole events, while the others look at the log text, the bounded list of kept events
 * and the default instance.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace orchard {
namespace {

using Event = Analytics::Event;

// The member exists before the constructor body installs it and is destroyed only after the
// destructor body has uninstalled it, so the global pointer does not outlive it. Console output is
// off during each test.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        Log::SetConsoleEnabled(false);
        Analytics::Install(&analytics);
    }
    ~AnalyticsTest() override {
        Analytics::Install(nullptr);
        Log::SetConsoleEnabled(true);
    }

    LocalAnalytics analytics;
};

// Every call of the game reaches the installed analytics as one event with
// its parameters, in the order the call gives them.
TEST_F(AnalyticsTest, EachCallBecomesTheEventsItNames) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing and get the
        // analytics as their argument.
        void (*log)(Analytics&);
        std::vector<Event> events;
    };
    // A value given without a name is stored under "index". PlayLevel sends its level and stars as
    // text, while GameoverLevel keeps its numbers as 64-bit integers, and the expected types
    // matter as much as the values.
    const Case cases[] = {
        {"no parameter", [](Analytics& a) { a.LogEvent("rate_us_show"); }, {{"rate_us_show", {}}}},
        {"one text",
         [](Analytics& a) { a.LogEvent("popup_life_show", "map"); },
         {{"popup_life_show", {{"index", std::string("map")}}}}},
        {"one integer",
         [](Analytics& a) { a.LogEvent("rate_us_rate", 4); },
         {{"rate_us_rate", {{"index", std::int64_t{4}}}}}},
        {"a named integer",
         [](Analytics& a) { a.LogEvent("booster_use", "HAMMER", 15); },
         {{"booster_use", {{"HAMMER", std::int64_t{15}}}}}},
        {"a named text",
         [](Analytics& a) { a.LogEvent("booster_popup_close", "reason", "buy"); },
         {{"booster_popup_close", {{"reason", std::string("buy")}}}}},
        {"a level below 100 also names its stars",
         [](Analytics& a) { a.PlayLevel(99, 2); },
         {{"level_play", {{"index", std::string("99")}}},
          {"level_play_99", {{"index", std::string("2")}}}}},
        {"level 100 and up only the level",
         [](Analytics& a) { a.PlayLevel(100, 3); },
         {{"level_play", {{"index", std::string("100")}}}}},
        {"a lost level",
         [](Analytics& a) { a.GameoverLevel("7", "False", 900, 0, "", 1, 4); },
         {{"level_gameover_7",
           {{"isSuccess", std::string("False")},
            {"score", std::int64_t{900}},
            {"moveLeft", std::int64_t{0}},
            {"usedBooster", std::string("")},
            {"boughtMove", std::int64_t{1}},
            {"lifeCount", std::int64_t{4}}}}}},
        {"an install referrer",
         [](Analytics& a) { a.InstallReferrer("store", "cpc", "spring", "fruit", "banner"); },
         {{"installreferrer",
           {{"source", std::string("store")},
            {"medium", std::string("cpc")},
            {"campaign", std::string("spring")},
            {"term", std::string("fruit")},
            {"content", std::string("banner")}}}}},
    };
    for (const Case& call : cases) {
        SCOPED_TRACE(call.name);
        // All cases share one instance, so events of the case before must go or the count would be
        // wrong.
        analytics.clear();
        call.log(Analytics::Current());
        const std::vector<Event> events(analytics.events().begin(), analytics.events().end());
        // Stops the test on a wrong count, so the loop below cannot index past the expected
        // events.
        ASSERT_EQ(events.size(), call.events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i], call.events[i]) << Describe(events[i]);
        }
    }
}

// The local analytics writes each event to the log and keeps only the most
// recent ones in memory.
TEST_F(AnalyticsTest, LocalAnalyticsLogsEveryEventAndKeepsTheLatest) {
    LogCapture log;
    // In the log line text values stand in quotes and integers do not, so an empty text would
    // still be visible.
    Analytics::Current().GameoverLevel("12", "True", 4200, 3, "HAMMER|VERTICAL", 0, 5);
    EXPECT_TRUE(
        log.contains(Log::Level::Info,
                     "[ANALYTICS] level_gameover_12 isSuccess=\"True\" score=4200 "
                     "moveLeft=3 usedBooster=\"HAMMER|VERTICAL\" boughtMove=0 lifeCount=5"));

    const std::size_t extra = 5;
    // With the level event above, MAX_KEPT_EVENTS + 6 events are logged, so the six oldest drop
    // out: the level event and numbers 0 to 4. Number 5 is then at the front and MAX_KEPT_EVENTS +
    // 4 is the latest.
    for (std::size_t i = 0; i < LocalAnalytics::MAX_KEPT_EVENTS + extra; ++i) {
        analytics.LogEvent("spin_use_free", static_cast<std::int64_t>(i));
    }
    ASSERT_EQ(analytics.events().size(), LocalAnalytics::MAX_KEPT_EVENTS);
    EXPECT_EQ(analytics.events().front().parameters[0].value,
              (Analytics::Parameter{"index", std::int64_t{extra}}).value);
    ASSERT_NE(analytics.last("spin_use_free"), nullptr);
    EXPECT_EQ(
        analytics.last("spin_use_free")->parameters[0].value,
        (Analytics::Parameter{"index", std::int64_t{LocalAnalytics::MAX_KEPT_EVENTS + extra - 1}})
            .value);
    EXPECT_EQ(analytics.last("level_gameover_12"), nullptr) << "pushed out by newer events";
}

// With nothing installed the game still has analytics: the local ones.
TEST(AnalyticsDefaultTest, LocalAnalyticsIsTheDefault) {
    // Clears the installed analytics first, so the result does not depend on which tests ran
    // before.
    Analytics::Install(nullptr);
    // The cast gives null if the default is of another type, and the assertion stops the test
    // before it is used.
    auto* local = dynamic_cast<LocalAnalytics*>(&Analytics::Current());
    ASSERT_NE(local, nullptr);
    local->LogEvent("popup_shop_open");
    ASSERT_NE(local->last("popup_shop_open"), nullptr);
}

}  // namespace
}  // namespace orchard
