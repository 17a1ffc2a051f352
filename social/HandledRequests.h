#pragma once

#include <cstddef>
#include <string>

namespace orchard {

// The app requests this save folder has already accepted or answered, so
// that a request is never acted on twice: not when its deletion failed and
// it comes back in the next list, nor when a refresh races an accept. Kept
// in the preferences of the save folder, a bounded list with the newest ids.
class HandledRequests {
public:
    static constexpr const char* PrefsKey = "HandledRequests";
    // How many ids are kept; the oldest go first.
    static constexpr std::size_t Capacity = 256;

    static bool Contains(const std::string& requestId);
    // Remembers `requestId` and saves the preferences at once.
    static void Mark(const std::string& requestId);
};

}  // namespace orchard
