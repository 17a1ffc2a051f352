/*
 * Checks that ObjectPool reuses the objects a template builds instead of building new ones. The
 * tests spawn by template name, despawn, and then use pointers, g_builds and the enable and
 * disable counts to tell a reused copy from a new one. Time passes only when frame() steps the
 * engine, so delayed returns are checked by adding up the steps. Log captures confirm which calls
 * complain and which stay silent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateRegistration.h"

namespace orchard {
namespace {

// Counts builder runs, so an unchanged count after a spawn proves that a parked copy was reused.
int g_builds = 0;

// Counts the active-state callbacks, which shows whether parking really switches a copy off and
// respawning switches it on again.
class Spark : public Component {
public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

GameObject* buildSpark(Transform* parent) {
    ++g_builds;
    GameObject* spark = GameObject::Create("Spark", parent);
    spark->AddComponent<Spark>();
    return spark;
}

// Registered during static initialization, so the name is known before the tests run.
const TemplateRegistration kSpark{"PoolTest/Spark", buildSpark};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The counter is global and outlives the fixture, which gtest creates anew for each test;
    // without the reset the exact counts would depend on test order.
    void SetUp() override { g_builds = 0; }
    void frame(double seconds = 0.1) { engine.step(seconds); }

    // Declared before the pool, so the engine is constructed first and destroyed last.
    Engine engine;
    ObjectPool pool;
};

TEST_F(ObjectPoolTest, DespawnedCopiesAreParkedInactiveAndHandedOutAgain) {
    GameObject* board = GameObject::Create("Board");
    // The board is moved and turned so that local and world values differ. Spawn takes a world
    // pose: a rotation of 30 taken as local would read back as 30 + 90 = 120.
    board->transform().localPosition = {10, 0};
    board->transform().localRotation = 90;

    GameObject* first = pool.Spawn("PoolTest/Spark", {1, 2}, 30, &board->transform());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_TRUE(pool.IsSpawned(first));
    EXPECT_EQ(first->transform().parent(), &board->transform());
    EXPECT_NEAR(first->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(first->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(first->transform().rotation(), 30, 1e-5);

    pool.Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(pool.IsSpawned(first));
    EXPECT_EQ(first->transform().parent(), &pool.container());
    EXPECT_EQ(first->GetComponent<Spark>()->disables, 1);
    const auto found = GameObject::FindGameObjectsWithTag("Untagged");
    EXPECT_EQ(std::count(found.begin(), found.end(), first), 0) << "parked copies are not found";

    GameObject* again = pool.Spawn("PoolTest/Spark", {-3, 4}, 0);
    EXPECT_EQ(again, first);
    EXPECT_EQ(g_builds, 1);
    EXPECT_TRUE(again->activeInHierarchy());
    // Without a parent argument the copy leaves the pool's container and becomes a root object.
    EXPECT_EQ(again->transform().parent(), nullptr);
    EXPECT_EQ(again->transform().position(), Vec2(-3, 4));
    // Two spawns give two enables, with the single disable from parking in between.
    EXPECT_EQ(again->GetComponent<Spark>()->enables, 2);

    GameObject* second = pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    EXPECT_NE(second, first) << "a copy in use is never handed out twice";
    EXPECT_EQ(g_builds, 2);
}

TEST_F(ObjectPoolTest, MisuseIsLoggedAndHarmless) {
    LogCapture log;
    EXPECT_EQ(pool.Spawn("PoolTest/Unknown", {0, 0}, 0), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Error, "[POOL] no template named \"PoolTest/Unknown\""));

    GameObject* spark = pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    pool.Despawn(spark);
    pool.Despawn(spark);
    EXPECT_TRUE(log.contains(Log::Level::Warning, "[POOL] \"Spark\" is already despawned"));
    // The second Despawn only warns; it must not run OnDisable again.
    EXPECT_EQ(spark->GetComponent<Spark>()->disables, 1);

    GameObject* stranger = GameObject::Create("Stranger");
    pool.Despawn(stranger);
    EXPECT_TRUE(log.contains(Log::Level::Warning, "[POOL] \"Stranger\" was not spawned"));
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform().parent(), nullptr);

    pool.Despawn(nullptr);
    pool.Despawn(stranger, 0.5f);
    // Five misuses give five entries: the unknown template, the double despawn, the stranger, the
    // null and the delayed stranger. No frame runs here, so the delayed call is refused at once
    // and not when its time comes.
    EXPECT_EQ(log.entries().size(), 5u);
}

TEST_F(ObjectPoolTest, CopiesDestroyedElsewhereDropOutOfThePool) {
    GameObject* board = GameObject::Create("Board");
    GameObject* onBoard = pool.Spawn("PoolTest/Spark", {0, 0}, 0, &board->transform());
    GameObject* parked = pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    GameObject* loose = pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    pool.Despawn(parked);

    // A scene change: the board and the loose copy go, the parked copy stays.
    engine.world().destroyScene();
    EXPECT_FALSE(pool.IsSpawned(onBoard));
    EXPECT_FALSE(pool.IsSpawned(loose));
    EXPECT_EQ(g_builds, 3);
    // Three builds so far. This spawn must not add one, which the count of 4 after the next real
    // build confirms.
    GameObject* reused = pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    EXPECT_EQ(reused, parked);

    // A parked copy destroyed this frame is not handed out.
    pool.Despawn(reused);
    // No frame runs between Destroy and the next Spawn, so the pool has to skip a copy whose
    // destruction was only just asked for.
    Destroy(reused);
    GameObject* fresh = pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    EXPECT_NE(fresh, reused);
    EXPECT_EQ(g_builds, 4);
    frame();
    EXPECT_TRUE(pool.IsSpawned(fresh));
}

TEST_F(ObjectPoolTest, DelayedDespawnsApplyOnlyToTheSpawnTheyWereAskedFor) {
    GameObject* spark = pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    pool.Despawn(spark, 0.5f);
    frame(0.3);
    EXPECT_TRUE(pool.IsSpawned(spark));
    // The steps add up to 0.6 seconds, past the 0.5 second delay; after the first 0.3 the copy was
    // still in use.
    frame(0.3);
    EXPECT_FALSE(pool.IsSpawned(spark));

    LogCapture log;
    pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    pool.Despawn(spark, 0.5f);
    // Ends this use at once while its delayed despawn is still pending. The same copy is then
    // spawned again, so the old request now names an object in a newer use.
    pool.Despawn(spark);
    EXPECT_EQ(pool.Spawn("PoolTest/Spark", {0, 0}, 0), spark);
    frame(1.0);
    EXPECT_TRUE(pool.IsSpawned(spark)) << "the earlier use's despawn must not end this one";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ObjectPoolTest, ALifetimeReturnsEachSpawnByItself) {
    pool.setLifetime("PoolTest/Spark", 0.25f);
    GameObject* spark = pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    frame(0.2);
    EXPECT_TRUE(pool.IsSpawned(spark));
    // 0.2 + 0.1 = 0.3 seconds, past the lifetime of 0.25.
    frame(0.1);
    EXPECT_FALSE(pool.IsSpawned(spark));

    LogCapture log;
    EXPECT_EQ(pool.Spawn("PoolTest/Spark", {0, 0}, 0), spark);
    pool.Despawn(spark);
    frame(0.5);
    EXPECT_TRUE(log.entries().empty()) << "returned early: the lifetime has nothing left to do";
}

// With the presentation off a template that only shows makes nothing, quietly;
// other templates spawn as ever, and turning it back on spawns again.
TEST_F(ObjectPoolTest, ShowOnlyTemplatesSpawnNothingWithThePresentationOff) {
    LogCapture log;
    pool.setShowOnly("PoolTest/Spark");
    engine.presentation().setShown(false);
    EXPECT_FALSE(Presentation::Shown());
    EXPECT_EQ(pool.Spawn("PoolTest/Spark", {0, 0}, 0), nullptr);
    EXPECT_EQ(g_builds, 0);
    // An unknown name is still reported while the presentation is off, so a misspelt template does
    // not hide behind the quiet case.
    EXPECT_EQ(pool.Spawn("PoolTest/Unknown", {0, 0}, 0), nullptr);
    EXPECT_EQ(log.entries().size(), 1u) << "only the unknown template is an error";

    engine.presentation().setShown(true);
    GameObject* spark = pool.Spawn("PoolTest/Spark", {0, 0}, 0);
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(pool.IsSpawned(spark));
}

}  // namespace
}  // namespace orchard
