/*
 * Events sent to the local analytics are checked in two places: the line each one writes to the
 * log and the bounded list kept in memory. The fixture installs its own LocalAnalytics as the
 * current one, so logging through Analytics::Current() and reading the member concern the same
 * object. A separate test covers the state with nothing installed.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace orchard {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        Log::SetConsoleEnabled(false);
        Analytics::Install(&analytics);
    }
    ~AnalyticsTest() override {
        // Install was given a pointer to the member below, so it is withdrawn before that member
        // is destroyed.
        Analytics::Install(nullptr);
        Log::SetConsoleEnabled(true);
    }

    LocalAnalytics analytics;
};

// The local analytics writes each event to the log and keeps only the most
// recent ones in memory.
TEST_F(AnalyticsTest, LocalAnalyticsLogsEveryEventAndKeepsTheLatest) {
    LogCapture log;
    Analytics::Current().LogEvent("level_gameover_12",
                                  {{"isSuccess", std::string("True")},
                                   {"score", std::int64_t{4200}},
                                   {"moveLeft", std::int64_t{3}},
                                   {"usedBooster", std::string("HAMMER|VERTICAL")},
                                   {"boughtMove", std::int64_t{0}},
                                   {"lifeCount", std::int64_t{5}}});
    // Strings are quoted and whole numbers are not, with the parameters in the order they were
    // given.
    EXPECT_TRUE(
        log.contains(Log::Level::Info,
                     "[ANALYTICS] level_gameover_12 isSuccess=\"True\" score=4200 "
                     "moveLeft=3 usedBooster=\"HAMMER|VERTICAL\" boughtMove=0 lifeCount=5"));

    // MAX_KEPT_EVENTS + 5 events push out the game over and indexes 0 to 4. The front is then
    // index 5 and the last is MAX_KEPT_EVENTS + 4.
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < LocalAnalytics::MAX_KEPT_EVENTS + extra; ++i) {
        analytics.LogEvent("spin_use_free", {{"index", static_cast<std::int64_t>(i)}});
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
    // Clears whatever was installed, so Current() has to fall back on an object of its own.
    Analytics::Install(nullptr);
    auto* local = dynamic_cast<LocalAnalytics*>(&Analytics::Current());
    ASSERT_NE(local, nullptr);
    local->LogEvent("popup_shop_open");
    ASSERT_NE(local->last("popup_shop_open"), nullptr);
}

}  // namespace
}  // namespace orchard
