#pragma once

#include <string_view>

namespace orchard {

// The standard easing curves. Each maps a fraction of a tween's duration to
// a fraction of the way from its start value to its end value.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// `t` is clamped to [0, 1]; every ease gives exactly 0 at 0 and 1 at 1. Back
// and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

// "OutBack", "InOutCubic"...; an unknown name logs a warning and gives Linear.
Ease EaseFromName(std::string_view name);

}  // namespace orchard
