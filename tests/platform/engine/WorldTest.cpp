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

class Kept final : public Component {};
class Plain : public Component {};
class Derived : public Plain {};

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

// A final class is found among its own kind: the first added on an active
// object, as the walk over every component finds it, through activation,
// destruction and later additions; other classes still match by base.
TEST(WorldTest, FindObjectOfTypeFollowsActivationDestructionAndOrder) {
    Engine engine;
    World& world = engine.world();
    EXPECT_EQ(world.FindObjectOfType<Kept>(), nullptr);

    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    auto* firstKept = first->AddComponent<Kept>();
    auto* secondKept = second->AddComponent<Kept>();
    auto* derived = second->AddComponent<Derived>();
    EXPECT_EQ(world.FindObjectOfType<Kept>(), firstKept);
    EXPECT_EQ(world.FindObjectOfType<Plain>(), derived);

    first->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Kept>(), secondKept);
    first->SetActive(true);
    EXPECT_EQ(world.FindObjectOfType<Kept>(), firstKept);

    Destroy(first);
    engine.step(0.1);
    EXPECT_EQ(world.FindObjectOfType<Kept>(), secondKept);
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* childKept = child->AddComponent<Kept>();
    second->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Kept>(), childKept);
    parent->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Kept>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Plain>(), nullptr);
}

}  // namespace
}  // namespace orchard
