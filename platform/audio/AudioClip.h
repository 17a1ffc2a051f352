#pragma once

#include <filesystem>
#include <string>

namespace orchard {

// One sound as the game knows it: its name, how long it lasts and, when an
// audio device has loaded it, the device's handle for it. Clips live in the
// catalogue (AudioClips); everything else holds `const AudioClip*`.
struct AudioClip {
    using Handle = int;
    static constexpr Handle kNoHandle = 0;

    std::string name;
    std::filesystem::path file;
    // Seconds. Known without a device, so headless runs time sounds the same.
    float length = 0;
    Handle handle = kNoHandle;
};

}  // namespace orchard
