#pragma once

#include "platform/engine/DateTime.h"

namespace orchard {

// The device's own clock, in local time: what the life timers, daily
// rewards and session ids read. The window backend leaves it on the
// system's clock; the headless backend installs a virtual one that starts
// at a given local time and moves with the engine's unscaled time, so tests
// can play across days and set the clock forward or back.
class DeviceClock {
public:
    // The installed clock's reading; the system's local time when none is.
    static DateTime Now();
    // The system's local time, whatever is installed.
    static DateTime SystemNow();
    // How far the system's local time is ahead of UTC, in seconds.
    static int UtcOffsetSeconds();

    // Installs a virtual clock reading `start` now; it then advances with
    // the running engine's unscaled time. Returns a token for Restore.
    struct Token {
        bool virtualClock = false;
        DateTime base;
        double engineTimeAtBase = 0;
    };
    static Token StartVirtual(DateTime start);
    // Puts back what was installed before StartVirtual.
    static void Restore(const Token& previous);
    static bool IsVirtual();
    // Virtual clock only: jumps to `now` (forward or back) from this moment.
    static void Set(DateTime now);
    static void Advance(double seconds);
};

}  // namespace orchard
