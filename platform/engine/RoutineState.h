#pragma once

#include <coroutine>
#include <cstddef>
#include <vector>

#include "platform/engine/Routine.h"

namespace orchard {

class Scheduler;

// The scheduler's record of one started routine (with its nested children).
// Handles look at it through weak pointers; the scheduler keeps it alive
// while the routine runs and while any wake-up, wait or list still names it
// (its pins).
struct RoutineState {
    Scheduler* scheduler = nullptr;
    Routine::Handle top;              // empty once the routine has ended
    std::coroutine_handle<> current;  // the innermost frame to resume
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool failed = false;
    int pins = 0;
    std::size_t held = 0;                // its place in the scheduler's records
    std::vector<RoutineState*> joiners;  // routines awaiting this one (pinned)
};

}  // namespace orchard
