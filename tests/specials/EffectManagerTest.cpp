/*
 * Runs effects on a simulated clock and checks which objects appear on the board or at the root,
 * how they are placed and when they return to the pool. A typical test starts a routine or spawns
 * from the pool, moves the clock to a chosen moment, then looks objects up by template name.
 * Table-driven tests reuse one fixture for all their rows, so each row that starts an effect runs
 * the clock on until it has gone; leftovers would otherwise be counted in the next row. Despawn
 * times come from a probe component attached to the object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "specials/BeamSweep.h"
#include "specials/LightningBolt.h"
#include "tests/specials/EffectsFixture.h"

namespace orchard::effecttest {
namespace {

using Type = Item::Type;

class EffectManagerTest : public EffectsFixture {};

TEST_F(EffectManagerTest, AnEffectWaitsItsDelayAndNoMore) {
    // Zero and negative delays must both show the effect within the starting call, before the
    // clock is moved; only 40 takes the timed branch.
    for (int delay : {0, -50, 40}) {
        SCOPED_TRACE(delay);
        const double called = now();
        start(effects->showWrappedExplosion(delay, {1, 1}));
        EXPECT_EQ(onBoard("vfx_match_l").size(), delay > 0 ? 0u : 1u);
        if (delay > 0) {
            // Delays are in milliseconds and the clock in seconds, so 40 stops here at 0.0399 s,
            // just before the effect is due.
            backend.runFor(delay * 0.001 - 1e-4, HeadlessBackend::Mode::Warp());
            EXPECT_TRUE(onBoard("vfx_match_l").empty());
            // The remaining time is worked out from now(), so the part already run is not counted
            // twice: about 0.000101 s is left to reach 0.040001 s.
            backend.runFor(called + delay * 0.001 + 1e-6 - now(), HeadlessBackend::Mode::Warp());
            EXPECT_EQ(onBoard("vfx_match_l").size(), 1u);
        }
        runTo(now() + 1.0, 0.25);
        EXPECT_TRUE(onBoard("vfx_match_l").empty()) << "a one-shot effect goes back by itself";
    }
}

TEST_F(EffectManagerTest, LineBlastsAreLaidByColourAndDirection) {
    struct Spawn {
        Vec2 at;
        float rotation;
    };
    struct Case {
        const char* what;
        std::function<Routine()> show;
        std::string name;
        std::vector<Spawn> expected;
    };
    const Vec2 p{2, 3};
    // Half of the 1.16 cell size used in the beam test below. Moving by h on both axes shifts a
    // diagonal sideways: from (2, 3), the offset (-h, h) gives (1.42, 3.58), a parallel line about
    // 0.82 away.
    const float h = 0.58f;
    const std::vector<Case> cases = {
        {"row",
         [&] { return effects->showStripedHorz(0, p, Type::RED); },
         "vfx_double_red2",
         {{p, 0}}},
        {"column",
         [&] { return effects->showStripedVert(0, p, Type::ORANGE); },
         "vfx_double_orange2",
         {{p, 90}}},
        // Pieces without a colour of their own blast blue.
        {"colour bomb row",
         [&] { return effects->showStripedHorz(0, p, Type::BOMB); },
         "vfx_double_blue2",
         {{p, 0}}},
        {"no type column",
         [&] { return effects->showStripedVert(0, p, Type::NONE); },
         "vfx_double_blue2",
         {{p, 90}}},
        {"diagonals",
         [&] { return effects->showCrossWiseExplosion(0, p, Type::YELLOW); },
         "vfx_double_yellow2",
         {{p, 45}, {p, -45}}},
        {"big diagonals",
         [&] { return effects->showCrossWiseBigExplosion(0, p); },
         "vfx_double_blue2",
         {{p, 45},
          {p + Vec2{-h, h}, 45},
          {p + Vec2{h, -h}, 45},
          {p, -45},
          {p - Vec2{h, h}, -45},
          {p + Vec2{h, h}, -45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.show());
        const std::vector<GameObject*> found = onBoard(c.name);
        // Equal counts matter because the search below does not mark an object as used. The
        // expected spawns within a row all differ, so one object cannot satisfy two of them, and a
        // full set of matches leaves no extra or misplaced blast.
        ASSERT_EQ(found.size(), c.expected.size());
        for (const Spawn& s : c.expected) {
            bool matched = false;
            for (GameObject* object : found) {
                const Transform& t = object->transform();
                // Rotations are compared as plain numbers with no wrap-around, so a blast
                // reporting 315 would not match an expected -45.
                matched = matched || (Vec2::Distance(t.position(), s.at) < 1e-4f &&
                                      std::abs(t.rotation() - s.rotation) < 1e-3f);
            }
            EXPECT_TRUE(matched) << s.at.x << ", " << s.at.y << " at " << s.rotation;
        }
        runTo(now() + 1.0, 0.25);
        EXPECT_TRUE(onBoard(c.name).empty());
    }
}

TEST_F(EffectManagerTest, LineBlastBeamsStopAtTheBoardsEdges) {
    // Unequal sides make a mix-up of rows and columns visible. Reach is measured from the cell's
    // centre to the board's edge: in column 0 of 6 that is 0.5 cell back and 5.5 forward, or 0.58
    // and 6.38; in row 1 of 8 it is 1.5 and 6.5 cells.
    board->rows = 8;
    board->cols = 6;
    const float cell = 1.16f;
    // A diagonal covers this length per cell crossed. From the corner, the right side is 5.5 cells
    // off and the top 7.5, so the nearer one limits the beam to 5.5 * 1.6405, about 9.02.
    const float diagonal = cell * std::sqrt(2.0f);
    struct Case {
        const char* what;
        int r;
        int c;
        std::function<Routine(Vec2)> show;
        std::string name;
        float rotation;
        float back;
        float forward;
    };
    const std::vector<Case> cases = {
        {"row from the left column", 2, 0,
         [&](Vec2 p) { return effects->showStripedHorz(0, p, Type::GREEN); }, "vfx_double_green2",
         0, 0.5f * cell, 5.5f * cell},
        {"column from the second row", 1, 3,
         [&](Vec2 p) { return effects->showStripedVert(0, p, Type::GREEN); }, "vfx_double_green2",
         90, 1.5f * cell, 6.5f * cell},
        // Up-right diagonal from the bottom-left cell: the top-right side is 5.5 cells away.
        {"diagonal from a corner", 0, 0,
         [&](Vec2 p) { return effects->showCrossWiseExplosion(0, p, Type::BLUE); },
         "vfx_double_blue2", 45, 0.5f * diagonal, 5.5f * diagonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.show(board->transformBoardWorld(c.r, c.c)));
        GameObject* blast = nullptr;
        for (GameObject* object : onBoard(c.name)) {
            // The crosswise explosion lays two blasts under the same name, so rotation picks out
            // the one whose reach the row describes.
            if (std::abs(object->transform().rotation() - c.rotation) < 1e-3f) {
                blast = object;
            }
        }
        ASSERT_NE(blast, nullptr);
        const std::vector<BeamSweep*> beams = blast->GetComponentsInChildren<BeamSweep>();
        // Without this check, a blast with no beams would pass, since the loop below would have
        // nothing to compare.
        ASSERT_FALSE(beams.empty());
        for (const BeamSweep* beam : beams) {
            EXPECT_NEAR(beam->reachBack, c.back, 1e-4f);
            EXPECT_NEAR(beam->reachForward, c.forward, 1e-4f);
        }
        runTo(now() + 1.0, 0.25);
    }
}

TEST_F(EffectManagerTest, TheBoltsGlowShowsFromItsArrivalUntilTheEndTime) {
    const Vec2 from{0, 0};
    const Vec2 to{3, 4};
    // Serves both as the flight time passed to the bolt and as the basis for the expected arrival.
    // The rows' outcomes hold only while it lies between 0.2 and 1.4 s.
    const float grow = LightningBolt::getEstimateTime(from, to);
    struct Case {
        const char* what;
        int delay;
        // The delay does not push this back: the staggered row starts at 0.15 s, yet its glow must
        // still end at 1.6 s, not 1.75.
        float endTime;  // seconds from the call
        bool glows;
    };
    const Case cases[] = {
        {"ends after arrival", 0, 1.4f, true},
        {"staggered", 150, 1.6f, true},
        {"ends before arrival", 0, 0.2f, false},
        {"staggered past its end", 200, 0.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double called = now();
        const double arrival = called + c.delay * 0.001 + grow;
        start(effects->showLightningBolt(c.delay, from, to, grow, c.endTime));
        backend.runFor(arrival - now() - 1e-4, HeadlessBackend::Mode::Warp());
        EXPECT_TRUE(atRoot("vfx_lighting_bolt_2").empty());
        // Carries the clock from 0.1 ms before the arrival to 0.1 ms after it, so the glow must
        // appear inside that window.
        backend.runFor(2e-4, HeadlessBackend::Mode::Warp());
        const std::vector<GameObject*> glow = atRoot("vfx_lighting_bolt_2");
        // A fatal check, because front() below must not be called on an empty list.
        ASSERT_EQ(glow.size(), c.glows ? 1u : 0u);
        if (c.glows) {
            EXPECT_NEAR(Vec2::Distance(glow.front()->transform().position(), to), 0.0f, 1e-5f);
            const auto* particles = glow.front()->GetComponentInChildren<ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            EXPECT_TRUE(particles->isPlaying());
            auto* probe = glow.front()->GetComponent<DespawnProbe>();
            // A pooled object may come back still carrying the probe from an earlier row, so an
            // existing one is reused instead of adding a second.
            if (!probe) {
                probe = glow.front()->AddComponent<DespawnProbe>();
            }
            runTo(called + c.endTime + 0.1, 0.25);
            // The probe's recorded time is compared, not the time at which the run stopped, so
            // overshooting the end by 0.1 s does not loosen the tolerance.
            EXPECT_NEAR(probe->despawnedAt, called + c.endTime, 1e-5);
        }
        runTo(now() + 2.0, 0.25);
        EXPECT_TRUE(atRoot("vfx_lighting_bolt_2").empty());
    }
}

TEST_F(EffectManagerTest, DespawnEffectReturnsTheTargetAfterItsDelay) {
    for (float delay : {-1.0f, 0.0f, 0.3f}) {
        SCOPED_TRACE(delay);
        GameObject* idle = engine.pool().Spawn(EffectManager::VFX_FRUIT_MATCH_5_IDLE, {0, 0}, 0);
        ASSERT_NE(idle, nullptr);
        const double called = now();
        effects->DespawnEffect(idle, delay);
        // The clock has not moved since the call, so -1 and 0 must return the object within
        // DespawnEffect itself, while 0.3 leaves it spawned. This delay is in seconds, unlike the
        // milliseconds of the show calls.
        EXPECT_EQ(engine.pool().IsSpawned(idle), delay > 0);
        if (delay > 0) {
            auto* probe = idle->GetComponent<DespawnProbe>();
            if (!probe) {
                probe = idle->AddComponent<DespawnProbe>();
            }
            runTo(called + 1.0, 0.25);
            EXPECT_NEAR(probe->despawnedAt, called + delay, 1e-5);
        }
    }
    effects->DespawnEffect(nullptr, 0.5f);  // a missing effect is no error
}

TEST_F(EffectManagerTest, ASecondManagerRemovesItself) {
    const Ref<GameObject> second = GameObject::Create("Second Effect Manager");
    second->AddComponent<EffectManager>();
    EXPECT_EQ(EffectManager::Instance, effects);
    // A step of zero length lets the second object's removal take effect without advancing time.
    // The Ref then tests false, where a raw pointer would give no way to tell.
    engine.step(0.0);
    EXPECT_FALSE(second);
    EXPECT_EQ(EffectManager::Instance, effects);
}

TEST_F(EffectManagerTest, EveryEffectHasATemplateAndTheOneShotsGoBackByThemselves) {
    std::vector<std::string> oneShots = {EffectManager::VFX_COMBINE_5,
                                         EffectManager::VFX_MATCH_L,
                                         EffectManager::VFX_CHOCOLATE,
                                         EffectManager::VFX_BEE_NEST,
                                         EffectManager::VFX_HONEY,
                                         EffectManager::VFX_MOCHI,
                                         EffectManager::VFX_MOCHI_2,
                                         EffectManager::VFX_SUGAR,
                                         EffectManager::VFX_MILK_BOX,
                                         EffectManager::VFX_BISCUIT,
                                         EffectManager::VFX_CONFETTI,
                                         EffectManager::VFX_LIGHTING_BOLT_3,
                                         "Lock Explosion"};
    // Takes the first six entries of four tables, adding 24 names to the 13 listed above.
    for (std::size_t i = 0; i < 6; ++i) {
        for (const auto* table : {&EffectManager::ITEM_EFFECT, &EffectManager::STRIPED_NAME,
                                  &EffectManager::COMBINE_NAME, &EffectManager::SPECIAL_COLOR_2}) {
            oneShots.push_back((*table)[i]);
        }
    }
    const std::vector<std::string> staying = {EffectManager::VFX_FRUIT_MATCH_5_IDLE,
                                              EffectManager::VFX_LIGHTING_BOLT_2};
    std::vector<GameObject*> spawned;
    // The order is relied on at the end: one-shots fill indices 0 to 36 of spawned, and the two
    // staying effects follow at 37 and 38.
    for (const auto& names : {oneShots, staying}) {
        for (const std::string& name : names) {
            GameObject* object = engine.pool().Spawn(name, {0, 0}, 0);
            ASSERT_NE(object, nullptr) << name;
            EXPECT_EQ(object->name(), name);
            spawned.push_back(object);
        }
    }
    // These names and the streams below are only looked up, not spawned, so nothing here covers
    // how long they live.
    for (const char* flight : {"Rocket", "LightingBolt", "Fruit Fly", "Item Fly"}) {
        EXPECT_TRUE(Resources::HasTemplate(flight)) << flight;
    }
    for (const char* stream : EffectManager::SPECIAL_COLOR) {
        EXPECT_TRUE(Resources::HasTemplate(stream)) << stream;
    }
    // Sets the upper limit on a one-shot's life: each must be back within 3.1 s of this point,
    // while the staying pair must still be out.
    runTo(now() + 3.1, 0.25);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        const bool stays = i >= oneShots.size();
        EXPECT_EQ(engine.pool().IsSpawned(spawned[i]), stays) << spawned[i]->name();
    }
}

}  // namespace
}  // namespace orchard::effecttest
