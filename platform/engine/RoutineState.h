#pragma once

#include <coroutine>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace orchard {

class Scheduler;

// The scheduler's record of one started routine (with its nested children).
struct RoutineState {
    Scheduler* scheduler = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> current;  // the innermost frame to resume
    Ref<Component> owner;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool failed = false;
    std::vector<std::weak_ptr<RoutineState>> joiners;  // routines awaiting this one
};

}  // namespace orchard
