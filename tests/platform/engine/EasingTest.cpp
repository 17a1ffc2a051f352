/*
 * Checks the easing functions by their shape and the animation curves by their values and slopes.
 * The eases are sampled from a table that says how each should behave, then compared with one
 * another within their families, and a few are held to known powers. Curves are built from presets
 * or from keys and read back through Evaluate, at the keys, between them and outside them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Log.h"

namespace orchard {
namespace {

// Tells on which side an ease may leave the span from 0 to 1 on its way between the ends.
enum class Range { Within, DipsBelow, RisesAbove, Both };

struct EaseCase {
    std::string_view name;
    Ease ease;
    Range range;
    // False asks for nothing: the test then skips the check and does not demand that the curve
    // turn back.
    bool monotone;
};

constexpr EaseCase kEases[] = {
    {"Linear", Ease::Linear, Range::Within, true},
    {"InSine", Ease::InSine, Range::Within, true},
    {"OutSine", Ease::OutSine, Range::Within, true},
    {"InOutSine", Ease::InOutSine, Range::Within, true},
    {"InQuad", Ease::InQuad, Range::Within, true},
    {"OutQuad", Ease::OutQuad, Range::Within, true},
    {"InOutQuad", Ease::InOutQuad, Range::Within, true},
    {"InCubic", Ease::InCubic, Range::Within, true},
    {"OutCubic", Ease::OutCubic, Range::Within, true},
    {"InOutCubic", Ease::InOutCubic, Range::Within, true},
    {"InQuart", Ease::InQuart, Range::Within, true},
    {"OutQuart", Ease::OutQuart, Range::Within, true},
    {"InOutQuart", Ease::InOutQuart, Range::Within, true},
    {"InQuint", Ease::InQuint, Range::Within, true},
    {"OutQuint", Ease::OutQuint, Range::Within, true},
    {"InOutQuint", Ease::InOutQuint, Range::Within, true},
    {"InExpo", Ease::InExpo, Range::Within, true},
    {"OutExpo", Ease::OutExpo, Range::Within, true},
    {"InOutExpo", Ease::InOutExpo, Range::Within, true},
    {"InCirc", Ease::InCirc, Range::Within, true},
    {"OutCirc", Ease::OutCirc, Range::Within, true},
    {"InOutCirc", Ease::InOutCirc, Range::Within, true},
    {"InBack", Ease::InBack, Range::DipsBelow, false},
    {"OutBack", Ease::OutBack, Range::RisesAbove, false},
    {"InOutBack", Ease::InOutBack, Range::Both, false},
    {"InElastic", Ease::InElastic, Range::DipsBelow, false},
    {"OutElastic", Ease::OutElastic, Range::RisesAbove, false},
    {"InOutElastic", Ease::InOutElastic, Range::Both, false},
    {"InBounce", Ease::InBounce, Range::Within, false},
    {"OutBounce", Ease::OutBounce, Range::Within, false},
    {"InOutBounce", Ease::InOutBounce, Range::Within, false},
};

TEST(EasingTest, EveryEaseIsNamedExactAtItsEndsAndStaysInItsRange) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(EaseFromName(c.name), c.ease);
        // The ends are compared exactly, with no tolerance, and times outside 0 to 1 are expected
        // to give the value of the nearer end.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
        // Starting at 0 and 1 means only values outside the span can move these limits.
        float low = 0.0f;
        float high = 1.0f;
        bool monotone = true;
        float previous = 0.0f;
        for (int i = 1; i < 1000; ++i) {
            const float v = Evaluate(c.ease, static_cast<float>(i) / 1000.0f);
            low = std::min(low, v);
            high = std::max(high, v);
            // The small slack keeps float rounding on nearly flat stretches from counting as a
            // step back.
            monotone = monotone && v >= previous - 1e-6f;
            previous = v;
        }
        // A hundredth of margin separates a real overshoot from rounding. The checks below work
        // both ways: a Back or Elastic ease that fails to overshoot is as wrong as a Quad that
        // does.
        const bool dips = low < -0.01f;
        const bool rises = high > 1.01f;
        EXPECT_EQ(dips, c.range == Range::DipsBelow || c.range == Range::Both);
        EXPECT_EQ(rises, c.range == Range::RisesAbove || c.range == Range::Both);
        if (c.monotone) {
            EXPECT_TRUE(monotone);
        }
    }
}

struct Family {
    Ease in;
    Ease out;
    Ease inOut;
    bool inOutScalesIn;  // InOut is In squeezed into each half (not Back, Elastic)
};

TEST(EasingTest, OutMirrorsInAndInOutIsPointSymmetric) {
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        // A family has no name, so a failure is traced by the number of its In ease.
        SCOPED_TRACE(static_cast<int>(f.in));
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
        for (int i = 1; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            // Out is In turned by half a turn. For squares at t = 0.25, In(0.75) is 0.5625, so Out
            // is 0.4375.
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f);
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f);
            // Only the first half is compared, as 2t would pass 1 beyond it; the symmetry above
            // covers the rest. For squares at t = 0.25, In(0.5) / 2 is 0.125.
            if (f.inOutScalesIn && t < 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2.0f * t) / 2.0f, 1e-5f);
            }
        }
    }
    // The relations above would still hold if two families were swapped, so the powers are pinned
    // here: one half gives 0.25, 0.125, 0.0625 and 0.03125.
    for (int n = 2; n <= 5; ++n) {
        const Ease in = n == 2   ? Ease::InQuad
                        : n == 3 ? Ease::InCubic
                        : n == 4 ? Ease::InQuart
                                 : Ease::InQuint;
        EXPECT_FLOAT_EQ(Evaluate(in, 0.5f), std::pow(0.5f, static_cast<float>(n)));
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
}

TEST(EasingTest, UnknownNameFallsBackToLinearWithAWarning) {
    LogCapture capture;
    // The name begins with the valid "OutBack", so matching by prefix would wrongly accept it.
    EXPECT_EQ(EaseFromName("OutBackwards"), Ease::Linear);
    EXPECT_TRUE(capture.contains(Log::Level::Warning, "OutBackwards"));
}

TEST(AnimationCurveTest, PresetsAreALineAndASmoothStepClampedOutside) {
    const AnimationCurve line = AnimationCurve::Linear();
    const AnimationCurve smooth = AnimationCurve::EaseInOut();
    for (int i = 0; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
        // The smooth step has slope zero at both ends; at t = 0.2 it gives 0.12 - 0.016 = 0.104.
        EXPECT_NEAR(smooth.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f);
    }
    EXPECT_EQ(line.Evaluate(-2.0f), 0.0f);
    EXPECT_EQ(smooth.Evaluate(3.0f), 1.0f);
    // A curve without keys gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // The arguments are start time, start value, end time and end value. At 2.5 three quarters of
    // the span have passed, so the value is 2 + 0.75 * 4 = 5.
    const AnimationCurve scaled = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_NEAR(scaled.Evaluate(2.5f), 5.0f, 1e-5f);
}

TEST(AnimationCurveTest, KeysAreHitExactlyAndTangentsAreSlopesPerSecond) {
    // Given out of order; the middle span is two seconds long, so a wrong
    // scaling of the tangents by the span would show in the slopes.
    AnimationCurve curve({{3.0f, 1.0f, 0.5f, -1.0f},
                          {0.0f, 0.0f, 0.0f, 2.0f},
                          {1.0f, 2.0f, 0.0f, 0.0f},
                          {4.0f, 0.0f, 0.0f, 0.0f}});
    // A key holds time, value, incoming slope and outgoing slope, in that order.
    ASSERT_EQ(curve.length(), 4u);
    for (const Keyframe& key : curve.keys()) {
        EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value);
    }
    // Slopes are measured as the change over a thousandth of a second, taken on one side of a key
    // because the two sides may differ.
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0.0f)) / h, 2.0f, 0.02f);
    // This is the end of the two-second span: a tangent not multiplied by the span's length would
    // show here as 0.25 instead of 0.5.
    EXPECT_NEAR((curve.Evaluate(3.0f) - curve.Evaluate(3.0f - h)) / h, 0.5f, 0.02f);
    EXPECT_NEAR((curve.Evaluate(3.0f + h) - curve.Evaluate(3.0f)) / h, -1.0f, 0.02f);

    // A key at a time already taken replaces the old one, so the length stays 4 and the value at 1
    // goes from 2 to 5. The infinite outgoing slope turns the span up to 3 into a step.
    curve.AddKey({1.0f, 5.0f, 0.0f, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(curve.length(), 4u);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.9f), 5.0f);  // a step holds until the next key
}

}  // namespace
}  // namespace orchard
