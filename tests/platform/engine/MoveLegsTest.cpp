#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tweens.h"

namespace orchard {
namespace {

// One step of a plan: a pause, a move of both coordinates or of the height.
struct Step {
    enum Kind { Pause, Move, MoveY } kind;
    Vec2 to;
    float seconds;
    Ease ease = Ease::Linear;
};

struct Plan {
    std::string name;
    Vec2 from;
    std::vector<Step> steps;
};

// The same plan as a sequence of single tweens, the way a fall was built
// before the legs existed.
Sequence asSequence(Transform& t, const Plan& plan) {
    Sequence sequence = tween::Sequence();
    for (const Step& step : plan.steps) {
        switch (step.kind) {
            case Step::Pause:
                sequence.AppendInterval(step.seconds);
                break;
            case Step::Move:
                sequence.Append(tween::LocalMove(t, step.to, step.seconds).SetEase(step.ease));
                break;
            case Step::MoveY:
                sequence.Append(tween::LocalMoveY(t, step.to.y, step.seconds).SetEase(step.ease));
                break;
        }
    }
    return sequence;
}

MoveLegs legsOf(const Plan& plan) {
    MoveLegs legs;
    for (const Step& step : plan.steps) {
        switch (step.kind) {
            case Step::Pause:
                legs.pause(step.seconds);
                break;
            case Step::Move:
                legs.move(step.to, step.seconds, step.ease);
                break;
            case Step::MoveY:
                legs.moveY(step.to.y, step.seconds, step.ease);
                break;
        }
    }
    return legs;
}

Tween asLegs(Transform& t, const Plan& plan) {
    return tween::LocalMoveLegs(t, legsOf(plan));
}

// A fall of several cells speeding up, a pause, a slide sideways, the
// bounce; one that waits before it starts; a single leg; a bounce alone; a
// hop before and after a slide.
const std::vector<Plan> kPlans = {
    {"fall, pause, slide and bounce",
     {0.3f, 4.1f},
     {{Step::Move, {0.3f, 3.4f}, 0.1f},
      {Step::Move, {0.3f, 2.7f}, 0.09f},
      {Step::Pause, {}, 0.2f},
      {Step::Move, {1.0f, 2.0f}, 0.081f},
      {Step::Move, {1.0f, -0.8f}, 0.25f},
      {Step::MoveY, {0, -0.6f}, 0.1f, Ease::OutCubic},
      {Step::MoveY, {0, -0.8f}, 0.1f, Ease::InCubic},
      {Step::MoveY, {0, -0.75f}, 0.05f, Ease::OutCubic},
      {Step::MoveY, {0, -0.8f}, 0.05f, Ease::InCubic}}},
    {"waits before it starts",
     {-2.0f, 1.0f},
     {{Step::Pause, {}, 0.3f}, {Step::Move, {-2.0f, 0.3f}, 0.1f, Ease::OutQuad}}},
    {"a single leg", {5.0f, 5.0f}, {{Step::Move, {-1.0f, 2.5f}, 0.7f, Ease::InOutSine}}},
    {"height only",
     {1.5f, 0.0f},
     {{Step::MoveY, {0, 0.2f}, 0.1f, Ease::OutCubic}, {Step::MoveY, {0, 0.0f}, 0.1f}}},
    {"hop, slide, hop",
     {0.0f, 0.0f},
     {{Step::MoveY, {0, 0.4f}, 0.1f, Ease::OutCubic},
      {Step::Move, {1.0f, 0.2f}, 0.2f},
      {Step::Pause, {}, 0.05f},
      {Step::MoveY, {0, 0.5f}, 0.1f, Ease::InCubic},
      {Step::MoveY, {0, 0.2f}, 0.1f}}},
};

// Legs show exactly what the sequence of single tweens shows, at every frame
// end and when they end, whatever the frame rate (a zero frame jumps to the
// next wake-up, as the time-warp does); completing either half-way lands
// both on the same end.
TEST(MoveLegsTest, LegsShowWhatTheSequenceOfSingleTweensShows) {
    for (const Plan& plan : kPlans) {
        for (const double dt : {1.0 / 60.0, 0.013, 0.1, 0.0}) {
            SCOPED_TRACE(plan.name + ", frames of " + std::to_string(dt));
            Engine engine;
            engine.step(0.05);
            GameObject* single = GameObject::Create("single");
            GameObject* legged = GameObject::Create("legs");
            single->transform().localPosition = plan.from;
            legged->transform().localPosition = plan.from;
            const Sequence sequence = asSequence(single->transform(), plan);
            const Tween legs = asLegs(legged->transform(), plan);
            EXPECT_EQ(legs.Duration(), sequence.Duration());
            int frames = 0;
            while (sequence.IsActive() || legs.IsActive()) {
                ASSERT_LT(++frames, 10000);
                const double wake = engine.scheduler().nextWakeTime() - engine.clock().now();
                engine.step(dt > 0 ? dt : std::max(0.0, wake));
                ASSERT_EQ(sequence.IsActive(), legs.IsActive()) << "at " << engine.clock().now();
                const Vec2 a = single->transform().localPosition;
                const Vec2 b = legged->transform().localPosition;
                ASSERT_TRUE(a.x == b.x && a.y == b.y)
                    << "at " << engine.clock().now() << ": (" << a.x << ", " << a.y << ") and ("
                    << b.x << ", " << b.y << ")";
            }
            EXPECT_GT(frames, 1);
        }
    }
}

TEST(MoveLegsTest, CompletingHalfWayEndsWhereTheSequenceEnds) {
    for (const Plan& plan : kPlans) {
        SCOPED_TRACE(plan.name);
        Engine engine;
        GameObject* single = GameObject::Create("single");
        GameObject* legged = GameObject::Create("legs");
        single->transform().localPosition = plan.from;
        legged->transform().localPosition = plan.from;
        const Sequence sequence = asSequence(single->transform(), plan);
        const Tween legs = asLegs(legged->transform(), plan);
        engine.step(0.12);
        sequence.Complete();
        legs.Complete();
        EXPECT_FALSE(legs.IsActive());
        const Vec2 a = single->transform().localPosition;
        const Vec2 b = legged->transform().localPosition;
        EXPECT_TRUE(a.x == b.x && a.y == b.y)
            << "(" << a.x << ", " << a.y << ") and (" << b.x << ", " << b.y << ")";
    }
}

// Legs remember where each leg ends once started; starting them again from
// elsewhere shows what legs started there in the first place show.
TEST(MoveLegsTest, StartingAgainFromElsewhereMovesEveryLegsEnd) {
    for (const Plan& plan : kPlans) {
        SCOPED_TRACE(plan.name);
        const Vec2 elsewhere = plan.from + Vec2{3.0f, -2.0f};
        MoveLegs restarted = legsOf(plan);
        restarted.start(plan.from);
        restarted.start(elsewhere);
        MoveLegs fresh = legsOf(plan);
        fresh.start(elsewhere);
        for (double local = 0; local <= fresh.duration() + 0.1; local += 0.01) {
            const Vec2 a = restarted.at(local, {7, 7});
            const Vec2 b = fresh.at(local, {7, 7});
            ASSERT_TRUE(a.x == b.x && a.y == b.y) << "at " << local;
        }
    }
}

}  // namespace
}  // namespace orchard
