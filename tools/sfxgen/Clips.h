#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sfxgen/Signal.h"
#include "tools/sfxgen/Synth.h"

namespace orchard {

// Every clip the sound manager plays, in the order it declares them, with
// the recipe that synthesises it.
class Clips {
public:
    static constexpr int kSampleRate = 44100;

    enum class Kind { Effect, Music };

    struct Entry {
        std::string name;
        // The sound manager's clip array this one belongs to ("comboSound",
        // "continuousMatch"), or empty for a single clip.
        std::string group;
        Kind kind;
        // Level of the loudest sample; quiet, frequent sounds sit lower.
        double peakDb;
        std::function<Signal(const Synth&)> recipe;
    };

    [[nodiscard]] static const std::vector<Entry>& catalogue();
    // The finished clip: the recipe, then offset removal, level and, for
    // effects, fades to silence at both ends. Music stays a seamless loop.
    [[nodiscard]] static Signal render(const Entry& entry);
};

}  // namespace orchard
