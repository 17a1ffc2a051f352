#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace orchard {

// The pending delayed calls a component makes where a routine would only
// wait and then act. A call is cheaper than a routine; the owner drops them
// all wherever its routines stop (OnDisable, and its own StopAllRoutines
// calls), so they end exactly as such routines would.
class DelayedCalls {
public:
    void add(DelayedCall call) {
        std::erase_if(m_calls, [](const DelayedCall& c) { return !c.pending(); });
        m_calls.push_back(std::move(call));
    }
    void dropAll() {
        for (const DelayedCall& call : m_calls) {
            call.cancel();
        }
        m_calls.clear();
    }

private:
    std::vector<DelayedCall> m_calls;
};

}  // namespace orchard
