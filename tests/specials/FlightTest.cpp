/*
 * Plays the flying effects against their own time formulas: how long a flight lasts, which path it
 * takes, and what colour, size and light it has on the way. A test starts a show routine through
 * the fixture, picks up the one spawned object by template name, and then moves the game clock to
 * the moment it wants to look at. What happens at the end of a flight is caught by a probe
 * component in its OnDisable, since the object goes back to the pool by itself. Pooled objects
 * come round again with their components, so probes are looked up before they are added and
 * cleared before each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "specials/FruitFly.h"
#include "specials/ItemFly.h"
#include "specials/LightningBolt.h"
#include "specials/Rocket.h"
#include "specials/SpecialColor.h"
#include "tests/specials/EffectsFixture.h"

namespace orchard::effecttest {
namespace {

using Type = Item::Type;

// The angle of `v` clockwise from straight up, as the flights measure it.
float angleOf(Vec2 v) {
    // With x passed first, atan2 measures from the upward axis: {5, 0} gives 90 and {-5, 0} gives
    // -90. The factor turns radians into degrees.
    return std::atan2(v.x, v.y) * 57.29578f;
}
// Positive when `point` lies to the left of the way from `from` along `dir`.
float leftOf(Vec2 from, Vec2 dir, Vec2 point) {
    // This is the cross product of the way and the offset. For dir {5, 0} a point one unit above
    // the line gives 5 * 1 - 0 = 5, so left is positive, and a point on the line gives 0. It grows
    // with the length of dir, so use its sign and not its size.
    const Vec2 d = point - from;
    return dir.x * d.y - dir.y * d.x;
}

// The expected values spell out each formula. A rocket's distance is 2.32 up plus the straight
// line from there to the target: in place that is 2.32 + 2.32 = 4.64, and three units below it is
// 2.32 + 5.32 = 7.64. The stream and the fruit fly use the root of the plain distance, here 5,
// while the item fly's 0.8 is expected over a distance of 9.
TEST(FlightEstimateTest, EachKindTakesItsOwnTime) {
    struct Case {
        const char* what;
        float (*estimate)(Vec2, Vec2);
        Vec2 p1;
        Vec2 p2;
        double expected;
    };
    const Case cases[] = {
        // The rocket's distance is counted over its climb first.
        {"rocket in place", Rocket::getEstimateTime, {0, 0}, {0, 0}, 0.45 + 0.01 * std::sqrt(4.64)},
        {"rocket sideways",
         Rocket::getEstimateTime,
         {1, 1},
         {4, 3.32f},
         0.45 + 0.01 * std::sqrt(5.32)},
        {"rocket below", Rocket::getEstimateTime, {0, 0}, {0, -3}, 0.45 + 0.01 * std::sqrt(7.64)},
        {"bolt to a neighbour",
         LightningBolt::getEstimateTime,
         {0, 0},
         {1.16f, 0},
         0.3 + 0.01 * std::sqrt(1.16)},
        {"bolt in place", LightningBolt::getEstimateTime, {2, 2}, {2, 2}, 0.3},
        {"colour stream",
         SpecialColor::getEstimateTime,
         {0, 0},
         {3, 4},
         0.35 + 0.1 * std::sqrt(5.0)},
        {"fruit fly", FruitFly::getEstimateTime, {0, 0}, {-3, 4}, 0.35 + 0.15 * std::sqrt(5.0)},
        {"item fly", ItemFly::getEstimateTime, {1, 1}, {1, 10}, 0.8},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.estimate(c.p1, c.p2), c.expected, 1e-6) << c.what;
    }
    EXPECT_EQ(LightningBolt::TIME_WAIT_VFX, 750);
}

class FlightTest : public EffectsFixture {
protected:
    // The one live copy of a flight, wherever flights of its kind live.
    GameObject* flight(const std::string& name, bool inPoolContainer) {
        // A wrong count is reported here but does not stop the test, because a fatal assertion
        // cannot be used in a function that returns a value. Callers must therefore check for null
        // themselves.
        const std::vector<GameObject*> found = inPoolContainer ? inPool(name) : onBoard(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? nullptr : found.front();
    }
};

// The probe notes the game time of the despawn, so the check does not depend on where frames fall.
// Even with frames of 0.25 s the end has to match the estimate to 1e-5, which a flight that ended
// on the next frame boundary would miss.
TEST_F(FlightTest, EveryFlightIsBackInThePoolExactlyWhenItsTimeIsUp) {
    const Vec2 from{1, 2};
    const Vec2 to{5, 7};
    // The bolt is told how long to grow, so the same estimate goes into the call and into the
    // expected life. The distance is about 6.40, which gives roughly 0.325 s of growth and 0.875 s
    // in all.
    const float bolt = LightningBolt::getEstimateTime(from, to);
    struct Case {
        const char* name;
        bool inPoolContainer;
        std::function<Routine(int delay)> show;
        double lasts;
    };
    const std::vector<Case> cases = {
        {"Rocket", false, [&](int d) { return effects->showRocket(d, from, to, Type::RED); },
         Rocket::getEstimateTime(from, to)},
        // Grows for its estimate, stays lit 350 ms, fades in 200 ms.
        {"LightingBolt", false,
         [&](int d) { return effects->showLightningBolt(d, from, to, bolt, 2.0f); },
         bolt + 0.35 + 0.2},
        {"vfx_Bigcoler_green", false,
         [&](int d) { return effects->showSpecialColor(d, from, to, Type::GREEN); },
         SpecialColor::getEstimateTime(from, to)},
        {"Fruit Fly", true, [&](int d) { return effects->showFruitFly(d, from, to, Type::BLUE); },
         FruitFly::getEstimateTime(from, to)},
        {"Item Fly", true, [&](int d) { return effects->showItemFly(d, from, to, Type::PURPLE); },
         ItemFly::getEstimateTime(from, to)},
    };
    for (double dt : {1.0 / 60.0, 0.25}) {
        for (int delay : {0, 130}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + " dt " + std::to_string(dt) + " delay " +
                             std::to_string(delay));
                const double called = now();
                start(c.show(delay));
                // With a delay of 0 this returns at once, so the object has to exist as soon as
                // start() comes back.
                runTo(called + delay * 0.001, dt);  // it spawns at its own moment
                GameObject* object = flight(c.name, c.inPoolContainer);
                ASSERT_NE(object, nullptr);
                // The same pooled object may serve an earlier pass of these loops and still carry
                // its probe. Adding another each time would pile them up.
                auto* probe = object->GetComponent<DespawnProbe>();
                if (!probe) {
                    probe = object->AddComponent<DespawnProbe>();
                }
                // Clears the time of an earlier flight, which could otherwise stand in for a
                // despawn that never came.
                probe->despawnedAt = -1.0;
                const double expected = called + delay * 0.001 + c.lasts;
                // The extra 0.3 s is longer than the coarsest frame, so a late return would still
                // be recorded and show up as a wrong time.
                runTo(expected + 0.3, dt);
                EXPECT_FALSE(engine.pool().IsSpawned(object));
                EXPECT_NEAR(probe->despawnedAt, expected, 1e-5);
            }
        }
    }
}

// Records the world positions a flight passes through, frame by fine frame.
class PathProbe : public Component {
public:
    // One sample is added per frame, so how closely the path can be judged depends on the frame
    // length the test runs with. The end values are copied while the object is being switched off,
    // before another flight can move or scale it.
    std::vector<Vec2> seen;
    Vec2 endedAt;
    Vec2 endScale;
    void Update() override { seen.push_back(transform().position()); }
    void OnDisable() override {
        endedAt = transform().position();
        endScale = transform().localScale;
    }
};

TEST_F(FlightTest, TheRocketClimbsFirstThenCurvesOntoItsTarget) {
    struct Case {
        const char* what;
        Vec2 from;
        Vec2 to;
    };
    // The climb is 2.32 whatever the target. In the second case the target is just 1.16 above the
    // start, so the rocket has to pass it, turn at y = 3.32 and come back down.
    const Case cases[] = {
        {"down and right", {1, 1}, {4, -2}},
        // A target right above still gets the full climb, then the rocket comes back down.
        {"straight above", {1, 1}, {1, 2.16f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(effects->showRocket(0, c.from, c.to, Type::ORANGE));
        GameObject* object = flight("Rocket", false);
        ASSERT_NE(object, nullptr);
        auto* probe = object->GetComponent<PathProbe>();
        if (!probe) {
            probe = object->AddComponent<PathProbe>();
        }
        // Samples left by the first case pass near the same top point and would let the second
        // case succeed without climbing.
        probe->seen.clear();
        const Vec2 top = c.from + Vec2{0.0f, 2.32f};
        // Frames of a millisecond keep neighbouring samples close together. The second path is
        // 3.48 long and takes about 0.469 s, so a frame covers some 0.007 on average, well inside
        // the 0.02 allowed around the top.
        runTo(now() + Rocket::getEstimateTime(c.from, c.to) + 0.1, 0.001);
        ASSERT_FALSE(probe->seen.empty());
        float closest = 1e9f;
        float highest = -1e9f;
        for (Vec2 p : probe->seen) {
            closest = std::min(closest, Vec2::Distance(p, top));
            highest = std::max(highest, p.y);
        }
        EXPECT_LT(closest, 0.02f);
        EXPECT_GE(highest, top.y - 0.02f);
        EXPECT_NEAR(Vec2::Distance(probe->endedAt, c.to), 0.0f, 1e-4f);
        EXPECT_NEAR(probe->endScale.x, 1.0f, 1e-5f);
    }
}

TEST_F(FlightTest, TheColourStreamBendsAgainstItsTurn) {
    struct Case {
        const char* what;
        Vec2 to;  // from (2, 1)
        bool bendsLeft;
    };
    // The side follows the sign of the clockwise angle: 90 and about 143 degrees bend left, while
    // 0 and -90 bend right. Straight up is the boundary case and belongs to the right.
    const Case cases[] = {
        {"straight up", {2, 6}, false},
        {"to the right", {7, 1}, true},
        {"to the left", {-3, 1}, false},
        {"down and right", {5, -3}, true},
    };
    const Vec2 from{2, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 dir = c.to - from;
        const float d = dir.length();
        const float a = angleOf(dir) * 3.14159265f / 180.0f;
        // The control point, 10 degrees off the line at 0.6 of the way.
        const float g = 0.6f * d;
        // The offset is applied along `right`, so bending left needs the negative sign. For the
        // target {7, 1} the angle is 90 and g is 3, which puts the control point at about {4.954,
        // 1.521}, above a line that runs along y = 1.
        const float side = c.bendsLeft ? -1.0f : 1.0f;
        const Vec2 up{std::sin(a), std::cos(a)};
        const Vec2 right{std::cos(a), -std::sin(a)};
        const Vec2 control = from + right * (side * g * 0.17364818f) + up * (g * 0.9848077f);
        // A linear path reaches its middle point after the share of the time
        // its first leg has of the whole length.
        const float first = Vec2::Distance(from, control);
        // For the target {7, 1} the legs are 3 and about 2.111, so the share is 3 / 5.111 = 0.587.
        // Of a flight of 0.574 s that is about 0.337 s.
        const float reach = first / (first + Vec2::Distance(control, c.to));
        const float time = SpecialColor::getEstimateTime(from, c.to);

        const double called = now();
        start(effects->showSpecialColor(0, from, c.to, Type::YELLOW));
        GameObject* object = flight("vfx_Bigcoler_yellow", false);
        ASSERT_NE(object, nullptr);
        // The clock must stop at the bend itself, because a frame that ended later would find the
        // stream already on its second leg.
        backend.runFor(reach * time, HeadlessBackend::Mode::Warp());
        const Vec2 at = object->transform().position();
        EXPECT_NEAR(at.x, control.x, 2e-3f);
        EXPECT_NEAR(at.y, control.y, 2e-3f);
        EXPECT_EQ(leftOf(from, dir, at) > 0, c.bendsLeft);
        // The rotation counts the other way round from angleOf, hence the minus. It follows the
        // straight line to the target, not the leg being flown.
        EXPECT_NEAR(object->transform().rotation(), -angleOf(dir), 1e-3f);

        // On arrival the piece's colour change shows where the stream ends.
        runTo(called + time, 0.25);
        const std::vector<GameObject*> change = onBoard("vfx_bigcoler_yellow2");
        ASSERT_EQ(change.size(), 1u);
        EXPECT_NEAR(Vec2::Distance(change.front()->transform().position(), c.to), 0.0f, 1e-4f);
        // Lets the colour change finish, since a copy still live in the next case would be counted
        // along with the new one.
        runTo(now() + 1.0, 0.25);
    }
}

TEST_F(FlightTest, TheFruitFlyTakesItsCustomersColour) {
    struct Case {
        Type type;
        Color expected;
    };
    // The order matters: the last row expects green because the row before it left the pooled fly
    // green.
    const Case cases[] = {
        {Type::RED, {1.0f, 0.157f, 0.169f, 1.0f}},
        {Type::BEE, {1.0f, 0.682f, 0.0f, 1.0f}},  // honey
        {Type::NONE, {1.0f, 1.0f, 1.0f, 1.0f}},   // milk
        {Type::GREEN, {0.337f, 0.871f, 0.231f, 1.0f}},
        // No colour of its own: the pooled fly keeps the one it had.
        {Type::ICE_CREAM1, {0.337f, 0.871f, 0.231f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        start(effects->showFruitFly(0, {0, 0}, {3, 6}, c.type));
        GameObject* object = flight("Fruit Fly", true);
        ASSERT_NE(object, nullptr);
        const ParticleSystem* particles = object->GetComponent<FruitFly>()->particleSystem;
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->startColor, c.expected);
        EXPECT_TRUE(particles->isPlaying());
        // The flight takes about 0.74 s, so two seconds put the fly back in the pool before the
        // next colour asks for one.
        runTo(now() + 2.0, 0.25);
    }
}

TEST_F(FlightTest, TheItemFlyStartsAtBoardSizeAndLandsAtHalf) {
    start(effects->showItemFly(0, {1, 1}, {-2, 6}, Type::NONE));
    GameObject* object = flight("Item Fly", true);
    ASSERT_NE(object, nullptr);
    auto* fly = object->GetComponent<ItemFly>();
    EXPECT_EQ(fly->spriteRenderer->sprite.name, fly->chocolateSprite.name);
    // The fly lives under the pool's container and not under the board, so it has to take on the
    // board's scale of 0.8 itself.
    EXPECT_EQ(object->transform().localScale, board->transform().localScale);
    auto* probe = object->AddComponent<PathProbe>();
    runTo(now() + 2.0, 0.25);
    EXPECT_NEAR(probe->endScale.x, 0.5f, 1e-5f);
    EXPECT_NEAR(Vec2::Distance(probe->endedAt, {-2, 6}), 0.0f, 1e-4f);
}

TEST_F(FlightTest, TheBoltReachesItsPieceOnAScaledBoardThenFades) {
    const Vec2 from{0, 0};
    const Vec2 to{1.16f, 0};  // the neighbouring cell
    // Growth takes about 0.311 s, the bolt then stays lit until about 0.661 s, and it has faded
    // out by about 0.861 s. The three looks below fall into the lit time, the middle of the fade
    // and just after its end.
    const float grow = LightningBolt::getEstimateTime(from, to);
    const double called = now();
    start(effects->showLightningBolt(0, from, to, grow, 5.0f));
    GameObject* object = flight("LightingBolt", false);
    ASSERT_NE(object, nullptr);
    auto* bolt = object->GetComponent<LightningBolt>();
    EXPECT_TRUE(bolt->running);
    EXPECT_EQ(bolt->lineRenderer->sortingLayerName, "TransparentFX");

    // Lit and at full length once grown; the first frame after lays the tip on the piece.
    runTo(called + grow + 0.1, 1.0 / 60.0);
    EXPECT_EQ(bolt->endPoint, bolt->destPoint);
    ASSERT_EQ(bolt->lineRenderer->positionCount(), bolt->zigs);
    const Vec2 tip = bolt->lineRenderer->getPosition(bolt->zigs - 1);
    // Line points are local to the bolt, which hangs under a board scaled by 0.8 and moved.
    // Converting the tip back to world space shows that the length was corrected for that scale.
    EXPECT_NEAR(Vec2::Distance(object->transform().TransformPoint(tip), to), 0.0f, 1e-4f);
    EXPECT_EQ(bolt->endLine->localPosition, tip);
    EXPECT_NEAR(bolt->lineRenderer->startColor.a, 0.5f, 1e-6f);

    // Halfway through its fade.
    backend.runFor(called + grow + 0.35 + 0.1 - now(), HeadlessBackend::Mode::Warp());
    // The fade starts from an alpha of 0.5 and lasts 0.2 s, so 0.1 s into it half of that is left.
    EXPECT_NEAR(bolt->lineRenderer->endColor.a, 0.25f, 1e-4f);
    runTo(called + grow + 0.55 + 0.01, 1.0 / 60.0);
    EXPECT_FALSE(bolt->running);
    EXPECT_FALSE(engine.pool().IsSpawned(object));
}

}  // namespace
}  // namespace orchard::effecttest
