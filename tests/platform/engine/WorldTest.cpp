#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace orchard {
namespace {

class Starter : public Component {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

// A component waits for its Start while it is enabled on an active object
// and has not started; an update step starts it. Activation, the enabled
// flag and destruction all count, in any order.
TEST(WorldTest, PendingStartsFollowActivationEnablingAndStarting) {
    Engine engine;
    World& world = engine.world();
    EXPECT_FALSE(world.hasPendingStarts());

    GameObject* parked = GameObject::Create("parked");
    parked->SetActive(false);
    auto* parkedStarter = parked->AddComponent<Starter>();
    GameObject* shown = GameObject::Create("shown");
    auto* shownStarter = shown->AddComponent<Starter>();
    EXPECT_TRUE(world.hasPendingStarts());

    shownStarter->enabled = false;
    EXPECT_FALSE(world.hasPendingStarts());
    engine.step(0.1);
    EXPECT_EQ(shownStarter->starts, 0);
    shownStarter->enabled = true;
    EXPECT_TRUE(world.hasPendingStarts());
    engine.step(0.1);
    EXPECT_EQ(shownStarter->starts, 1);
    EXPECT_FALSE(world.hasPendingStarts());

    parked->SetActive(true);
    EXPECT_TRUE(world.hasPendingStarts());
    parked->SetActive(false);
    EXPECT_FALSE(world.hasPendingStarts());
    parked->SetActive(true);
    engine.step(0.1);
    EXPECT_EQ(parkedStarter->starts, 1);
    EXPECT_FALSE(world.hasPendingStarts());

    auto* late = shown->AddComponent<Starter>();
    EXPECT_TRUE(world.hasPendingStarts());
    engine.step(0.1);
    EXPECT_EQ(late->starts, 1);

    // Destroyed before it ever started: it never counts again.
    parked->SetActive(false);
    Destroy(parked->AddComponent<Starter>());
    engine.step(0.1);
    parked->SetActive(true);
    EXPECT_FALSE(world.hasPendingStarts());
    engine.step(0.1);
    EXPECT_EQ(shownStarter->starts, 1);
    EXPECT_EQ(parkedStarter->starts, 1);
}

}  // namespace
}  // namespace orchard
