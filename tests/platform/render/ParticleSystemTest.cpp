#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/render/FakeGraphics.h"

namespace orchard {
namespace {

ParticleSystem* addSystem() {
    auto* system = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    system->rateOverTime = 0;
    system->loop = false;
    system->duration = 2.0f;
    system->startLifetime = {0.8f, 1.0f};
    return system;
}

TEST(ParticleSystemTest, BurstsSpawnTheirCountAndParticlesDieAfterTheirLifetime) {
    Engine engine;
    ParticleSystem* system = addSystem();
    system->bursts = {{0.0f, 12}, {0.5f, 3}};
    ASSERT_TRUE(system->isPlaying());  // plays when enabled

    struct Step {
        double seconds;  // frame length
        int alive;       // particles after it
        bool playing;
    };
    const Step steps[] = {
        {0.1, 12, true},  // t 0.1: the first burst
        {0.5, 15, true},  // t 0.6: the second; none of the first is 0.8 s old
        {0.45, 3, true},  // t 1.05: the first burst's particles lived at most 1 s
        {0.5, 0, true},   // t 1.55: all gone, still emitting until 2 s
        {0.5, 0, false},  // t 2.05: done
    };
    for (const Step& step : steps) {
        engine.step(step.seconds);
        EXPECT_EQ(system->particleCount(), step.alive) << "at " << engine.clock().now();
        EXPECT_EQ(system->isPlaying(), step.playing) << "at " << engine.clock().now();
    }
    EXPECT_FALSE(system->isAlive());

    system->Play();  // a new cycle fires its bursts again
    engine.step(0.1);
    EXPECT_EQ(system->particleCount(), 12);
    system->Stop();
    EXPECT_TRUE(system->isAlive());
    system->Clear();
    EXPECT_FALSE(system->isAlive());
}

TEST(ParticleSystemTest, RateEmitsOverTimeAndALongJumpStaysBounded) {
    Engine engine;
    ParticleSystem* system = addSystem();
    system->rateOverTime = 10;
    system->startLifetime = {5.0f, 5.0f};
    for (int i = 0; i < 10; ++i) {
        engine.step(0.1);
    }
    EXPECT_EQ(system->particleCount(), 10);

    system->loop = true;
    system->startLifetime = {1.0f, 1.0f};
    engine.step(3600.0);  // a warp over an hour keeps only the last second
    EXPECT_GE(system->particleCount(), 9);
    EXPECT_LE(system->particleCount(), 11);
}

// A simulation shows nothing: no particle is born while the presentation is
// off, and emission picks up again once it is back on.
TEST(ParticleSystemTest, NothingIsEmittedWithThePresentationOff) {
    Engine engine;
    ParticleSystem* system = addSystem();
    system->rateOverTime = 10;
    system->startLifetime = {5.0f, 5.0f};
    engine.presentation().setShown(false);
    for (int i = 0; i < 10; ++i) {
        engine.step(0.1);
    }
    EXPECT_EQ(system->particleCount(), 0);
    engine.presentation().setShown(true);
    for (int i = 0; i < 10; ++i) {
        engine.step(0.1);
    }
    EXPECT_EQ(system->particleCount(), 10);
}

TEST(ParticleSystemTest, WorldSpaceParticlesFallUnderGravityAndDrawAsQuads) {
    Engine engine;
    test::FakeGraphics graphics;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<Camera>();
    ParticleSystem* system = addSystem();
    system->bursts = {{0.0f, 1}};
    system->startLifetime = {10.0f, 10.0f};
    system->startSpeed = {0.0f, 0.0f};
    system->startSize = {0.5f, 0.5f};
    system->gravity = {0.0f, -2.0f};
    system->simulationSpace = ParticleSystem::Space::World;
    system->sizeOverLifeEnd = 0.0f;

    engine.step(1.0);
    system->transform().localPosition = {3.0f, 3.0f};  // world particles stay behind
    RenderSystem::Current().render();

    const auto triangles = graphics.triangles(0);
    ASSERT_EQ(triangles.size(), 2u);
    Vec2 centre;
    for (const auto& t : triangles) {
        for (const Vertex& v : t) {
            centre += v.position / 6.0f;
        }
    }
    // Fallen 2 units in the first second (one step), at 90% of its size.
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 640 + 200, 1e-3);
    EXPECT_NEAR(test::Area(triangles), 45.0f * 45.0f, 1e-1);
}

}  // namespace
}  // namespace orchard
