/*
 * Gives local time from the system or from a virtual clock, held in one static Token as a base
 * date and the engine's unscaled time at that date. StartVirtual and Set anchor the pair afresh,
 * and Restore puts back an earlier Token. The virtual clock needs a running engine Clock.
 */
#include "platform/engine/DeviceClock.h"

#include <chrono>
#include <ctime>

#include "platform/engine/Clock.h"

namespace orchard {

namespace {

DeviceClock::Token s_installed;

double engineTime() {
    return Clock::Current().unscaledTime();
}

}  // namespace

DateTime DeviceClock::SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0. A leap second reads as 59, because FromCivil
    // refuses 60.
    const auto civil =
        DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    const auto fraction =
        duration_cast<microseconds>(now - system_clock::from_time_t(seconds)).count();
    return civil ? civil->AddSeconds(static_cast<double>(fraction) * 1e-6) : DateTime::Zero();
}

int DeviceClock::UtcOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

DateTime DeviceClock::Now() {
    if (!s_installed.virtualClock) {
        return SystemNow();
    }
    // With a base of 12:00:00 taken at engine time 10, a reading at 15 gives 12:00:05.
    return s_installed.base.AddSeconds(engineTime() - s_installed.engineTimeAtBase);
}

DeviceClock::Token DeviceClock::StartVirtual(DateTime start) {
    const Token previous = s_installed;
    s_installed = Token{true, start, engineTime()};
    return previous;
}

void DeviceClock::Restore(const Token& previous) {
    s_installed = previous;
}

bool DeviceClock::IsVirtual() {
    return s_installed.virtualClock;
}

void DeviceClock::Set(DateTime now) {
    if (s_installed.virtualClock) {
        s_installed.base = now;
        s_installed.engineTimeAtBase = engineTime();
    }
}

void DeviceClock::Advance(double seconds) {
    // Without a virtual clock this changes nothing, as Set ignores the call.
    Set(Now().AddSeconds(seconds));
}

}  // namespace orchard
