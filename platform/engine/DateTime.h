#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orchard {

// A local wall-clock date and time, counted in ticks of 100 ns since
// 0001-01-01 00:00:00 (no time zone: the device's local time as it reads).
// Stored texts always use one fixed form, "yyyy-MM-ddTHH:mm:ss", whatever the
// device's language, so a save stays readable when the player changes it.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(std::int64_t ticks) { return DateTime(ticks); }
    // Nothing when a field is out of range (month 13, 30 February, hour 24...).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);
    // The zero date, 0001-01-01T00:00:00: "no time recorded".
    static constexpr DateTime Zero() { return DateTime(); }
    static const DateTime& Max();

    // Reads exactly "yyyy-MM-ddTHH:mm:ss" (a fraction of a second, if any, is
    // kept); nothing for any other text.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToString() const;

    std::int64_t ticks() const { return m_ticks; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    // Saturates at the zero date and at the end of year 9999.
    DateTime AddSeconds(double seconds) const;
    // this − other, in seconds with fraction.
    double SecondsSince(DateTime other) const;

    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    explicit constexpr DateTime(std::int64_t ticks) : m_ticks(ticks) {}
    struct Civil {
        int year, month, day, hour, minute, second;
    };
    Civil civil() const;

    std::int64_t m_ticks = 0;
};

}  // namespace orchard
