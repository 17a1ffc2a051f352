#pragma once

namespace orchard {

// The events of the enumerated bus (EventDispatcher).
enum class EventID : int {
    None = 0,
    IAPProductUpdate = 1,
};

}  // namespace orchard
