/*
 * Converts between one tick count and calendar fields, using the same leap-year rules both ways.
 * Parse checks the shape of a text and leaves the ranges to FromCivil, which goes through a day
 * count to ticks. civil() does the reverse and serves the getters and ToString. AddSeconds works
 * on ticks alone and clamps its result.
 */
#include "platform/engine/DateTime.h"

#include <cmath>
#include <cstdio>

namespace orchard {

namespace {

constexpr std::int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86'400;

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    // The month indexes the table, so it must already be 1 to 12; FromCivil tests it before its
    // call here.
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian calendar).
std::int64_t daysFromCivil(int year, int month, int day) {
    const std::int64_t y = year - 1;
    // One extra day for each leap year already past: for 2024, y is 2023, so 738395 + 505 - 20 + 5
    // = 738885 days.
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) {
        days += daysInMonth(year, m);
    }
    return days + day - 1;
}

// Accepts digits only, so signs and spaces fail. Callers ask for at most seven, which an int
// holds.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return DateTime(daysFromCivil(year, month, day) * kTicksPerDay + seconds * kTicksPerSecond);
}

const DateTime& DateTime::Max() {
    // One tick before year 10000. FromCivil refuses that year, so the day count is taken directly.
    static const DateTime max(daysFromCivil(10000, 1, 1) * kTicksPerDay - 1);
    return max;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The length test comes first, so the fixed positions read after it exist.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    const auto second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    auto result = FromCivil(*year, *month, *day, *hour, *minute, *second);
    // Nineteen characters leave no room for a fraction; a failed date is returned here too.
    if (!result || text.size() == 19) {
        return result;
    }
    // An optional fraction of a second: ".f" up to seven digits.
    const std::string_view fraction = text.substr(20);
    if (text[19] != '.' || fraction.empty() || fraction.size() > 7) {
        return std::nullopt;
    }
    const auto value = digits(fraction, 0, fraction.size());
    if (!value) {
        return std::nullopt;
    }
    std::int64_t ticks = *value;
    // Scales to seven decimals, where one unit is one tick: ".25" gives 25, and five steps make it
    // 2500000.
    for (std::size_t i = fraction.size(); i < 7; ++i) {
        ticks *= 10;
    }
    result->m_ticks += ticks;
    return result;
}

DateTime::Civil DateTime::civil() const {
    std::int64_t days = m_ticks / kTicksPerDay;
    const std::int64_t secondOfDay = (m_ticks % kTicksPerDay) / kTicksPerSecond;
    // 400 years hold 146097 days; walk down from there.
    int year = 1 + static_cast<int>(days / 146'097) * 400;
    days %= 146'097;
    // Fewer than 146097 days remain, so this takes at most 399 steps.
    while (days >= (isLeap(year) ? 366 : 365)) {
        days -= isLeap(year) ? 366 : 365;
        ++year;
    }
    int month = 1;
    while (days >= daysInMonth(year, month)) {
        days -= daysInMonth(year, month);
        ++month;
    }
    return {year,
            month,
            static_cast<int>(days) + 1,
            static_cast<int>(secondOfDay / 3600),
            static_cast<int>(secondOfDay / 60 % 60),
            static_cast<int>(secondOfDay % 60)};
}

int DateTime::year() const {
    return civil().year;
}
int DateTime::month() const {
    return civil().month;
}
int DateTime::day() const {
    return civil().day;
}
int DateTime::hour() const {
    return civil().hour;
}
int DateTime::minute() const {
    return civil().minute;
}
int DateTime::second() const {
    return civil().second;
}

// Drops the fraction of a second, so parsing the text back can give a slightly earlier time.
std::string DateTime::ToString() const {
    const Civil c = civil();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return text;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Whole ticks, added exactly: a double holds a date's ticks only to
    // some microseconds.
    const double delta = std::round(seconds * kTicksPerSecond);
    const auto max = static_cast<double>(Max().m_ticks);
    // Negated so that NaN also ends here. Both range tests must precede the cast, since converting
    // a double that does not fit an integer is undefined.
    if (!(delta > -max)) {
        return Zero();
    }
    if (delta >= max) {
        return Max();
    }
    // For a date between Zero and Max both terms stay below about 3.2e18, so the sum fits in 64
    // bits.
    const std::int64_t ticks = m_ticks + static_cast<std::int64_t>(delta);
    if (ticks <= 0) {
        return Zero();
    }
    return ticks >= Max().m_ticks ? Max() : DateTime(ticks);
}

double DateTime::SecondsSince(DateTime other) const {
    // Subtracts as integers first, so two close dates keep their exact difference.
    return static_cast<double>(m_ticks - other.m_ticks) / kTicksPerSecond;
}

}  // namespace orchard
