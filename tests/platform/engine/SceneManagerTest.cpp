/*
 * Checks how SceneManager replaces scenes, both at once and through a load whose activation is
 * held back. Scenes registered at namespace scope build small root objects, some of which note
 * their name in a shared list when destroyed. The fixture steps an Engine and then applies pending
 * loads, in that order, so each frame() is one complete frame. Tests compare the remaining roots,
 * the destroyed names and the active scene after such frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneRegistration.h"

namespace orchard {
namespace {

// Shared by all tests here and cleared in SetUp. It is global because the scene builders capture
// nothing and so cannot reach into a fixture.
std::vector<std::string> g_destroyed;

class Tracked : public Component {
public:
    void OnDestroy() override { g_destroyed.push_back(gameObject().name()); }
};

GameObject* makeTracked(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Tracked>();
    return object;
}

// Constructed at namespace scope, before the tests run, so the names are known without any setup.
// The lambda runs when the scene is activated, not here.
const SceneRegistration kMap{"SceneTest/Map", [] { makeTracked("map-root"); }};
const SceneRegistration kPlay{"SceneTest/Play", [] { makeTracked("play-root"); }};

// Like the game's loading scene: survives the load it starts, lets the scene
// activate once loaded, then removes itself.
class LoadingController : public Component {
public:
    std::shared_ptr<SceneLoad> load;
    void Start() override {
        // Without this the object would be destroyed along with the loading scene, and its routine
        // would stop before the last step of its work.
        DontDestroyOnLoad(&gameObject());
        StartRoutine(run());
    }
    Routine run() {
        load = SceneManager::LoadSceneAsync("SceneTest/Play");
        // Set in the same run as the load call, before a frame can pass, so the load has no chance
        // to activate unasked.
        load->allowSceneActivation = false;
        // Looks every 0.1 s. The load gains 0.3 a frame, so at 60 frames a second the first look
        // already finds 0.9 and lets the scene activate; a later look finds it done and removes
        // the object.
        for (;;) {
            co_await wait::seconds(0.1f);
            if (load->isDone()) {
                Destroy(&gameObject());
                co_return;
            }
            if (load->progress() >= 0.9f) {
                load->allowSceneActivation = true;
            }
        }
    }
};

const SceneRegistration kLoading{
    "SceneTest/Loading", [] { GameObject::Create("loading")->AddComponent<LoadingController>(); }};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override { g_destroyed.clear(); }
    void frame(double seconds = 1.0 / 60.0) {
        engine.step(seconds);
        // Loads take effect only here, because the tests step the engine themselves.
        scenes.applyPending();  // the engine's place for it: after late destruction
    }
    std::vector<std::string> rootNames() {
        std::vector<std::string> names;
        for (const auto& root : engine.world().roots()) {
            names.push_back(root->name());
        }
        return names;
    }

    // Declared before `scenes`, so the engine is built first and outlives the manager.
    Engine engine;
    SceneManager scenes;
};

TEST_F(SceneManagerTest, LoadingReplacesEverythingNotKeptAtTheEndOfTheFrame) {
    makeTracked("service");
    DontDestroyOnLoad(GameObject::Find("service"));
    makeTracked("leftover");

    SceneManager::LoadScene("SceneTest/Map");
    EXPECT_EQ(SceneManager::GetActiveScene(), "");
    EXPECT_TRUE(g_destroyed.empty()) << "nothing happens before the frame ends";
    frame();
    EXPECT_EQ(SceneManager::GetActiveScene(), "SceneTest/Map");
    // Only "leftover" went: "service" was kept, and "map-root" was built after the clearing.
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"leftover"}));
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"service", "map-root"}));

    SceneManager::LoadScene("SceneTest/Play");
    frame();
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"service", "play-root"}));

    LogCapture log;
    SceneManager::LoadScene("SceneTest/Nowhere");
    // An unknown name still gives an object, already done and marked failed, so code that waits
    // for isDone() does not wait for good. The current scene must survive both calls.
    const auto unknown = SceneManager::LoadSceneAsync("SceneTest/Nowhere");
    EXPECT_TRUE(unknown->isDone());
    EXPECT_TRUE(unknown->failed());
    frame();
    EXPECT_TRUE(log.contains(Log::Level::Error, "[SCENE] no scene named \"SceneTest/Nowhere\""));
    EXPECT_EQ(SceneManager::GetActiveScene(), "SceneTest/Play");
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"service", "play-root"}));
}

TEST_F(SceneManagerTest, HeldActivationWaitsAtNinetyPercent) {
    SceneManager::LoadScene("SceneTest/Map");
    frame();
    const auto load = SceneManager::LoadSceneAsync("SceneTest/Play");
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress(), 0.0f);
    // One entry per frame: three steps of 0.3 reach 0.9, and then the load stands still until
    // activation is allowed.
    const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f};
    for (float progress : expected) {
        frame();
        EXPECT_FLOAT_EQ(load->progress(), progress);
        EXPECT_FALSE(load->isDone());
        EXPECT_EQ(SceneManager::GetActiveScene(), "SceneTest/Map");
    }
    // EXPECT_FLOAT_EQ above lets tiny differences pass, but a value just under 0.9f would leave
    // the waiting controller stuck, so the comparison itself is checked too.
    EXPECT_GE(load->progress(), 0.9f) << "the loading scene compares with >= 0.9";
    load->allowSceneActivation = true;
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene(), "SceneTest/Play");
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"play-root"}));
}

TEST_F(SceneManagerTest, TheLoadingSceneFlowEndsInTheTargetSceneAlone) {
    SceneManager::LoadScene("SceneTest/Map");
    frame();
    SceneManager::LoadScene("SceneTest/Loading");
    // Gives up after 200 frames, about 3.3 s of game time, so a flow that gets stuck fails the
    // checks below and does not hang.
    for (int i = 0; i < 200 && rootNames() != std::vector<std::string>{"play-root"}; ++i) {
        frame();
    }
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"play-root"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), "SceneTest/Play");
    // The loading object carries no Tracked component, so it does not appear here although it was
    // destroyed as well.
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"map-root"}));
}

}  // namespace
}  // namespace orchard
