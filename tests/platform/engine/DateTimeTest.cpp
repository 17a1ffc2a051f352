/*
 * Pins down the text form, the range and the arithmetic of DateTime, then how DeviceClock follows
 * a headless backend. Parse gives an empty result for a text it refuses, so results are checked or
 * known to be good before they are dereferenced. While a HeadlessBackend lives, the clock is
 * virtual and moves with the backend's game time; once it is destroyed, the system clock answers
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/DateTime.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace orchard {
namespace {

TEST(DateTimeTest, TextsRoundTripInOneFixedForm) {
    // The first and fourth texts are the two ends of the range, and the second is a leap day.
    const char* texts[] = {"0001-01-01T00:00:00", "2024-02-29T23:59:59", "1999-12-31T00:00:01",
                           "9999-12-31T23:59:59", "2026-03-14T09:26:53"};
    for (const char* text : texts) {
        const auto parsed = DateTime::Parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->ToString(), text);
    }
    EXPECT_EQ(DateTime::Zero().ToString(), "0001-01-01T00:00:00");
    const auto fraction = DateTime::Parse("2026-03-14T09:26:53.25");
    ASSERT_TRUE(fraction);
    EXPECT_DOUBLE_EQ(fraction->SecondsSince(*DateTime::Parse("2026-03-14T09:26:53")), 0.25);
}

TEST(DateTimeTest, AnyOtherTextIsNoDate) {
    // Near misses: a wrong separator, a field out of range, a zone suffix, a sign in place of a
    // digit, a point with no digits after it. Eight fraction digits are one more than a tick can
    // hold.
    const char* texts[] = {
        "",
        "14/03/2026 09:26:53",  // a culture's own form
        "3/14/2026 9:26:53 AM",
        "2026-03-14 09:26:53",
        "2026-02-29T00:00:00",  // not a leap year
        "2026-13-01T00:00:00",
        "2026-04-31T00:00:00",
        "2026-03-14T24:00:00",
        "2026-03-14T09:60:00",
        "0000-01-01T00:00:00",
        "2026-03-14T09:26:53.",
        "2026-03-14T09:26:53.12345678",
        "2026-03-14T09:26:53Z",
        "+026-03-14T09:26:53",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(DateTimeTest, TicksCountFromYearOneAndArithmeticSaturates) {
    // A tick is a ten-millionth of a second, so one day is 86400 * 10,000,000 ticks.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 2)->ticks(), 864'000'000'000LL);
    // 2000-01-01 is 730119 days after 0001-01-01.
    EXPECT_EQ(DateTime::FromCivil(2000, 1, 1)->ticks(), 730'119LL * 864'000'000'000LL);
    const DateTime leap = *DateTime::FromCivil(2024, 2, 28, 23, 0, 0);
    EXPECT_EQ(leap.AddSeconds(3600).ToString(), "2024-02-29T00:00:00");
    EXPECT_EQ(leap.AddSeconds(86400 + 3600).ToString(), "2024-03-01T00:00:00");
    // 1e12 seconds are more than 31,000 years, past either end of the range, so the result stops
    // at that end.
    EXPECT_EQ(leap.AddSeconds(-1e12), DateTime::Zero());
    EXPECT_EQ(leap.AddSeconds(1e12), DateTime::Max());
    // The sign is this date minus the argument, hence negative for a later argument.
    EXPECT_DOUBLE_EQ(leap.SecondsSince(leap.AddSeconds(1800.5)), -1800.5);
    const DateTime date = *DateTime::FromCivil(2026, 3, 14, 9, 26, 53);
    EXPECT_EQ(date.year(), 2026);
    EXPECT_EQ(date.month(), 3);
    EXPECT_EQ(date.day(), 14);
    EXPECT_EQ(date.hour(), 9);
    EXPECT_EQ(date.minute(), 26);
    EXPECT_EQ(date.second(), 53);
}

TEST(DeviceClockTest, TheHeadlessClockStartsWhereToldAndMovesWithGameTime) {
    const DateTime start = *DateTime::FromCivil(2026, 12, 31, 23, 59, 30);
    Engine engine;
    {
        HeadlessBackend backend(engine, start);
        EXPECT_TRUE(DeviceClock::IsVirtual());
        EXPECT_EQ(DeviceClock::Now(), start);
        // 23:59:30 plus 45 seconds crosses midnight and the year's end, giving 00:00:15.
        backend.runFor(45, HeadlessBackend::Mode::Warp());
        EXPECT_EQ(DeviceClock::Now().ToString(), "2027-01-01T00:00:15");
        DeviceClock::Advance(-3600);
        EXPECT_EQ(DeviceClock::Now().ToString(), "2026-12-31T23:00:15");
        DeviceClock::Set(*DateTime::FromCivil(2027, 6, 1));
        backend.stepFixed(2);
        EXPECT_EQ(DeviceClock::Now().ToString(), "2027-06-01T00:00:02");
    }
    EXPECT_FALSE(DeviceClock::IsVirtual()) << "the system clock is back";
    // The two clocks are read one after the other, so they are compared with some slack.
    const double drift = DeviceClock::Now().SecondsSince(DeviceClock::SystemNow());
    EXPECT_LT(std::abs(drift), 2.0);
}

}  // namespace
}  // namespace orchard
