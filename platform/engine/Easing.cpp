/*
 * Maps progress from 0 to 1 onto an easing curve, and curve names onto Ease values. Evaluate
 * settles both ends first, then picks a formula; inOut builds the two-sided curves from their "in"
 * half. Back and elastic curves leave the 0 to 1 range on the way, so callers must cope with
 * results outside it.
 */
#include "platform/engine/Easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace orchard {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inBounce(float t) {
    return 1.0f - outBounce(1.0f - t);
}

float inElastic(float t, float period) {
    // A quarter period puts the sine at its extreme at t = 1, where the exponential is 1, so the
    // curve ends at 1 whatever the period.
    const float shift = period / 4.0f;
    t -= 1.0f;
    return -std::exp2(10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period);
}

float outElastic(float t, float period) {
    // Here the same shift makes the sine -1 at t = 0, which the added 1 brings to 0.
    const float shift = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

float inBack(float t, float s) {
    // Negative while t is below s / (s + 1), which is the pull backwards; s = 0 leaves a plain
    // cubic.
    return t * t * ((s + 1.0f) * t - s);
}

float outBack(float t, float s) {
    t -= 1.0f;
    // Equals 1 - inBack(1 - t, s), multiplied out.
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

// Builds an in-out curve from the "in" half, mirrored for the second half.
template <class In>
float inOut(float t, In in) {
    // The halves meet at 0.5 because in(1) is 1. For InOutQuad, t = 0.25 gives 0.25 * 0.5 = 0.125
    // and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float inPower(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

float outPower(float t, int n) {
    return 1.0f - inPower(1.0f - t, n);
}

// The length is written out, so a new entry must raise it too.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames = {{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Negated so that NaN gives 0. The fixed ends also matter for curves that only come near them:
    // the InExpo formula gives about 0.001 at t = 0.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * kPi);
        case Ease::InQuad:
            return inPower(t, 2);
        case Ease::OutQuad:
            return outPower(t, 2);
        case Ease::InOutQuad:
            return inOut(t, [](float x) { return inPower(x, 2); });
        case Ease::InCubic:
            return inPower(t, 3);
        case Ease::OutCubic:
            return outPower(t, 3);
        case Ease::InOutCubic:
            return inOut(t, [](float x) { return inPower(x, 3); });
        case Ease::InQuart:
            return inPower(t, 4);
        case Ease::OutQuart:
            return outPower(t, 4);
        case Ease::InOutQuart:
            return inOut(t, [](float x) { return inPower(x, 4); });
        case Ease::InQuint:
            return inPower(t, 5);
        case Ease::OutQuint:
            return outPower(t, 5);
        case Ease::InOutQuint:
            return inOut(t, [](float x) { return inPower(x, 5); });
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return inOut(t, [](float x) { return std::exp2(10.0f * (x - 1.0f)); });
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            // (2 - t) * t is 1 - (1 - t)^2, so this is InCirc mirrored.
            return std::sqrt((2.0f - t) * t);
        case Ease::InOutCirc:
            return inOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
        case Ease::InBack:
            return inBack(t, kBackOvershoot);
        case Ease::OutBack:
            return outBack(t, kBackOvershoot);
        case Ease::InOutBack:
            // The factor deepens the dip from about 0.1 to 0.2, and inOut then halves it back to
            // about 0.1.
            return inOut(t, [](float x) { return inBack(x, kBackOvershoot * 1.525f); });
        case Ease::InElastic:
            return inElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return outElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            // inOut runs each half at double speed, so this period of 0.45 spans 0.225 of the
            // whole curve.
            return inOut(t, [](float x) { return inElastic(x, kElasticPeriod * 1.5f); });
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(t, inBounce);
    }
    // Reached only by a value outside the cases above, which then behaves as Linear.
    return t;
}

Ease EaseFromName(std::string_view name) {
    for (const auto& [text, ease] : kNames) {
        // The match is exact, including case; an unknown name costs a warning and falls back to
        // Linear.
        if (text == name) {
            return ease;
        }
    }
    Log::Warning("[TWEEN] unknown ease \"" + std::string(name) + "\", using Linear");
    return Ease::Linear;
}

}  // namespace orchard
