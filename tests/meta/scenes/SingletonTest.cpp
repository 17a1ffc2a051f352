/*
 * Pins down how the game's service base classes find, create, name, keep and end their one
 * instance. Two kinds are reached through a static Instance() call that makes the object on
 * demand; a third fills a static Instance field when its component wakes. Small classes declared
 * here show the rules by themselves, then tables of real services run through similar checks.
 * Every test builds its own Engine with a HeadlessBackend on it, and stepFixed(0) gives pending
 * starts, destructions and scene loads a step in which to happen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/Board.h"
#include "board/Configuration.h"
#include "board/LevelLoader.h"
#include "goals/TargetManager.h"
#include "meta/economy/DailyRewards.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/EngineSingleton.h"
#include "meta/scenes/SceneService.h"
#include "meta/scenes/Singleton.h"
#include "meta/scenes/WindowChange.h"
#include "meta/sound/SoundManager.h"
#include "meta/tutorial/TutorialController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "social/EventDispatcher.h"
#include "social/EventManager.h"
#include "social/FirebaseWrapper.h"
#include "social/LoadManager.h"
#include "specials/BoosterManager.h"
#include "specials/EffectManager.h"
#include "state/GameManager.h"
#include "state/WorldClock.h"
#include "store/ShopManager.h"

namespace orchard {
namespace {

// Only registers the scene; the callers load it. Its builder does nothing, so whatever is there
// after the load was kept, not built again. The check lets several tests in one process call this
// without registering the name twice.
void LoadEmptyScene() {
    if (!SceneManager::HasScene("Singleton Test Scene")) {
        SceneManager::RegisterScene("Singleton Test Scene", [] {});
    }
}

// Empty services, one on each base, so the checks meet the behaviour of the base alone.
class ServiceA : public Singleton<ServiceA> {};
class ServiceB : public EngineSingleton<ServiceB> {};

// The four messages of each kind, and the name a created object gets.
struct Kind {
    const char* prefix;
    std::string createdName;
};

// Runs two situations on either kind: an empty scene, then a scene with two copies. They need
// separate engines because the first half destroys its service, and a destroyed Singleton<T>
// answers with nullptr for the rest of that engine's run.
template <class T>
void checkFindCreateAndDuplicates(const Kind& kind, const std::string& typeName) {
    Engine engine;
    HeadlessBackend backend(engine);
    {
        // None in the scene: one is created, named and kept across loads.
        LogCapture log;
        T* created = T::Instance();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->gameObject().name(), kind.createdName);
        EXPECT_TRUE(log.contains(Log::Level::Info, std::string(kind.prefix) + " An instance of " +
                                                       typeName + " is needed in the scene, so '" +
                                                       kind.createdName + "' was created"));
        EXPECT_TRUE(log.contains(Log::Level::Info, "DontDestroyOnLoad"));
        EXPECT_EQ(T::Instance(), created);
        LoadEmptyScene();
        SceneManager::LoadScene("Singleton Test Scene");
        backend.stepFixed(0);
        EXPECT_EQ(T::Instance(), created) << "kept across the load";
        Destroy(&created->gameObject());
        backend.stepFixed(0);
    }
    Engine fresh;
    HeadlessBackend freshBackend(fresh);
    {
        // Two in the scene: reported, the first taken, none removed.
        T* first = GameObject::Create("First")->template AddComponent<T>();
        GameObject::Create("Second")->template AddComponent<T>();
        LogCapture log;
        EXPECT_EQ(T::Instance(), first);
        EXPECT_TRUE(log.contains(Log::Level::Error,
                                 std::string(kind.prefix) +
                                     " Something went really wrong  - there should never be more "
                                     "than 1 singleton! Reopening the scene might fix it."));
        EXPECT_TRUE(log.contains(
            Log::Level::Info, std::string(kind.prefix) + " Using instance already created: First"));
    }
}

TEST(SingletonTest, BothKindsFindCreateAndReportDuplicatesInTheirOwnWords) {
    checkFindCreateAndDuplicates<ServiceA>({"[SINGLETON]", "ServiceA - [Singleton]"}, "ServiceA");
    checkFindCreateAndDuplicates<ServiceB>({"[Singleton]", "(singleton) ServiceB"}, "ServiceB");
}

// Once destroyed, a Singleton<T> counts as ended for the rest of its engine's run: each further
// call returns nullptr and logs one warning.
TEST(SingletonTest, AServiceAskedForAfterItsEndGetsNothingAndAWarningEachTime) {
    Engine engine;
    HeadlessBackend backend(engine);
    ServiceA* service = ServiceA::Instance();
    ASSERT_NE(service, nullptr);
    Destroy(&service->gameObject());
    backend.stepFixed(0);
    LogCapture log;
    EXPECT_EQ(ServiceA::Instance(), nullptr);
    EXPECT_EQ(ServiceA::Instance(), nullptr);
    int warnings = 0;
    // contains() tells only whether a message is there, so the entries are counted: two calls must
    // leave two warnings, where a warning given just once would leave 1.
    for (const Log::Entry& entry : log.entries()) {
        if (entry.level == Log::Level::Warning &&
            entry.message ==
                "[SINGLETON] Instance 'ServiceA' already destroyed on application quit. Won't "
                "create again - returning null.") {
            ++warnings;
        }
    }
    EXPECT_EQ(warnings, 2);
    // A new run of the app starts afresh.
    Engine next;
    // The end is remembered per run, not per process; otherwise later tests using ServiceA in the
    // same process would get nullptr.
    HeadlessBackend nextBackend(next);
    EXPECT_NE(ServiceA::Instance(), nullptr);
}

// These copies are placed by hand, not made by Instance(). The first gets a step to itself, so it
// has started and claimed the place before the second exists.
TEST(SingletonTest, ASecondEngineSideServiceInTheSceneDestroysItselfWhenItStarts) {
    Engine engine;
    HeadlessBackend backend(engine);
    ServiceB* first = GameObject::Create("Sound")->AddComponent<ServiceB>();
    backend.stepFixed(0);
    ServiceB* second = GameObject::Create("Another Sound")->AddComponent<ServiceB>();
    // A Ref can still be asked whether its target exists after the object has gone; the plain
    // pointer must not be followed by then.
    Ref<ServiceB> secondRef = second;
    // Two steps, since the copy has to start before it can remove itself, and the removal may need
    // the next step to finish.
    backend.stepFixed(0);
    backend.stepFixed(0);
    EXPECT_FALSE(secondRef) << "the later copy is gone";
    EXPECT_EQ(ServiceB::Instance(), first);
    LoadEmptyScene();
    SceneManager::LoadScene("Singleton Test Scene");
    backend.stepFixed(0);
    EXPECT_EQ(ServiceB::Instance(), first) << "the one that claimed itself is kept across loads";
}

// The game's services, each on the kind it belongs to.
struct ServiceCase {
    std::string typeName;
    bool framework;  // Singleton<T>; otherwise EngineSingleton<T>
    std::function<Component*()> instance;
    std::function<Component*()> existing;
};

template <class T>
ServiceCase serviceCase(const char* typeName, bool framework) {
    // Both lambdas turn the pointer into a Component*, so unrelated services fit one table and the
    // two results can be compared with each other.
    return {typeName, framework, [] { return static_cast<Component*>(T::Instance()); },
            [] { return static_cast<Component*>(T::Existing()); }};
}

TEST(SingletonTest, EveryGameServiceIsCreatedNamedAndEndedByItsKind) {
    const ServiceCase cases[] = {
        serviceCase<GameManager>("GameManager", true),
        serviceCase<LoadManager>("LoadManager", true),
        serviceCase<FirebaseWrapper>("FirebaseWrapper", true),
        serviceCase<EventManager>("EventManager", true),
        serviceCase<EventDispatcher>("EventDispatcher", true),
        serviceCase<WorldClock>("WorldClock", true),
        serviceCase<SoundManager>("SoundManager", false),
        serviceCase<ShopManager>("ShopManager", false),
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.typeName);
        // A new engine for each case, so no service is left over and existing() can start from
        // nullptr.
        Engine engine;
        HeadlessBackend backend(engine);
        const std::string prefix = c.framework ? "[SINGLETON]" : "[Singleton]";
        // GameManager gives "GameManager - [Singleton]", SoundManager gives "(singleton)
        // SoundManager".
        const std::string name =
            c.framework ? c.typeName + " - [Singleton]" : "(singleton) " + c.typeName;
        EXPECT_EQ(c.existing(), nullptr) << "looking never creates";
        LogCapture log;
        Component* service = c.instance();
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(service->gameObject().name(), name);
        EXPECT_TRUE(log.contains(Log::Level::Info, prefix + " An instance of " + c.typeName +
                                                       " is needed in the scene, so '" + name +
                                                       "' was created with DontDestroyOnLoad."));
        EXPECT_EQ(c.instance(), service);
        EXPECT_EQ(c.existing(), service);
        // Lets the service start. An EngineSingleton removes later copies at that moment, so it
        // has to recognise itself as the one in place.
        backend.stepFixed(0);
        EXPECT_EQ(c.instance(), service) << "it claimed itself, or stayed, when it started";

        Destroy(&service->gameObject());
        backend.stepFixed(0);
        EXPECT_EQ(c.existing(), nullptr);
        // Opened after the destruction, so the warning looked for can only come from the
        // instance() call below.
        LogCapture late;
        Component* after = c.instance();
        const bool warned = late.contains(
            Log::Level::Warning, prefix + " Instance '" + c.typeName +
                                     "' already destroyed on application quit. Won't create "
                                     "again - returning null.");
        if (c.framework) {
            EXPECT_EQ(after, nullptr) << "the end of the service is the end of the app";
            EXPECT_TRUE(warned);
        } else {
            EXPECT_NE(after, nullptr) << "an engine-side service is simply created again";
            EXPECT_FALSE(warned);
        }
    }
}

// A service asked for while it wakes is the one waking, not a second one.
class SelfAsking : public Singleton<SelfAsking> {
public:
    SelfAsking* seenWhileWaking = nullptr;
    // Runs while the outer Instance() call is still adding the component and has not returned yet.
    // If the inner call did not recognise the waking component, it could make a second object,
    // which would wake and ask in turn.
    void Awake() override { seenWhileWaking = Instance(); }
};

TEST(SingletonTest, AServiceThatAsksForItselfWhileItWakesFindsItself) {
    Engine engine;
    HeadlessBackend backend(engine);
    LogCapture log;
    SelfAsking* service = SelfAsking::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->seenWhileWaking, service);
    // This message goes with an instance found by searching the scene. Its absence shows that the
    // inner call already knew the waking service.
    EXPECT_FALSE(log.contains(Log::Level::Info, "Using instance already created"));
}

// Only the end of the real instance may count as the end of the service. If the stray's
// destruction counted too, Instance() would return nullptr here.
TEST(SingletonTest, AStrayCopyThatGoesLeavesTheServiceRunning) {
    Engine engine;
    HeadlessBackend backend(engine);
    ServiceA* service = ServiceA::Instance();
    GameObject* stray = GameObject::Create("Stray");
    stray->AddComponent<ServiceA>();
    Destroy(stray);
    backend.stepFixed(0);
    EXPECT_EQ(ServiceA::Instance(), service);
}

// Here Instance is a static field, not a call: reading it creates nothing. With the default claim
// the first copy keeps the place; with Newest the latest copy takes it.
class OnlyOneWatcher : public SceneService<OnlyOneWatcher> {};
class NewestWatcher : public SceneService<NewestWatcher, SceneServiceClaim::Newest> {};

// Adds two objects carrying T and tells how the claim went.
template <class T>
void checkClaim(bool newestWins) {
    Engine engine;
    HeadlessBackend backend(engine);
    EXPECT_EQ(T::Instance, nullptr);
    GameObject* firstObject = GameObject::Create("First");
    T* first = firstObject->template AddComponent<T>();
    EXPECT_EQ(T::Instance, first) << "claimed when it wakes";
    GameObject* secondObject = GameObject::Create("Second");
    T* second = secondObject->template AddComponent<T>();
    EXPECT_EQ(T::Instance, newestWins ? second : first);
    // When the first copy wins, the second object is already marked destroyed as AddComponent
    // returns, with no step in between. When the newest wins, both objects live on.
    EXPECT_EQ(secondObject->isDestroyed(), !newestWins) << "a second copy removes itself";
    EXPECT_FALSE(firstObject->isDestroyed());
    // Destroys whichever object holds the claim. With Newest the first object is still alive at
    // this point, yet the field goes to nullptr and does not fall back to it.
    Destroy(newestWins ? secondObject : firstObject);
    backend.stepFixed(0);
    EXPECT_EQ(T::Instance, nullptr) << "cleared when the instance goes";
}

TEST(SingletonTest, ASceneServiceIsClaimedWhenItWakesAndClearedWhenItGoes) {
    checkClaim<OnlyOneWatcher>(false);
    checkClaim<NewestWatcher>(true);
}

// The play scene's services, and the screen and daily-reward watchers:
// claimed on waking, by their own rule, and cleared with their engine.
struct SceneCase {
    const char* typeName;
    bool newestWins;
    bool needsConfiguration;  // sizes its grids from the scene's configuration
    std::function<Component*(GameObject&)> add;
    std::function<Component*()> instance;
};

template <class T>
SceneCase sceneCase(const char* typeName, bool newestWins, bool needsConfiguration = false) {
    return {typeName, newestWins, needsConfiguration,
            [](GameObject& object) -> Component* { return object.AddComponent<T>(); },
            [] { return static_cast<Component*>(T::Instance); }};
}

TEST(SingletonTest, EveryPlaySceneServiceIsReachedThroughItsOwnInstance) {
    const SceneCase cases[] = {
        sceneCase<Configuration>("Configuration", false),
        sceneCase<LevelLoader>("LevelLoader", false, true),
        sceneCase<Board>("Board", false),
        sceneCase<TargetManager>("TargetManager", false),
        sceneCase<EffectManager>("EffectManager", false),
        sceneCase<BoosterManager>("BoosterManager", false),
        sceneCase<TutorialController>("TutorialController", false),
        sceneCase<WindowChange>("WindowChange", true),
        sceneCase<DailyRewards>("DailyRewards", true),
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.typeName);
        {
            // The engine lives only inside this block and the test destroys nothing by hand, so
            // the check after the block shows that the engine's own end clears the field.
            Engine engine;
            HeadlessBackend backend(engine);
            if (c.needsConfiguration) {
                // Has to exist before the LevelLoader is added, because the loader already wakes
                // inside AddComponent.
                GameObject::Create("Configuration")->AddComponent<Configuration>();
            }
            EXPECT_EQ(c.instance(), nullptr);
            GameObject* firstObject = GameObject::Create("First");
            Component* first = c.add(*firstObject);
            EXPECT_EQ(c.instance(), first);
            GameObject* secondObject = GameObject::Create("Second");
            Component* second = c.add(*secondObject);
            EXPECT_EQ(c.instance(), c.newestWins ? second : first);
            EXPECT_EQ(secondObject->isDestroyed(), !c.newestWins);
            EXPECT_FALSE(firstObject->isDestroyed());
        }
        EXPECT_EQ(c.instance(), nullptr) << "nothing left pointing into a finished engine";
    }
}

// Any scene may open a dialog: the popup manager is the scene's own, made on
// first use, and a copy the scene builds besides goes.
TEST(SingletonTest, ThePopupManagerIsTheScenesOwnAndMadeOnFirstUse) {
    {
        Engine engine;
        HeadlessBackend backend(engine);
        // The name is shared by the base's field, which only tells, and the class's own Instance()
        // function, which creates. Going through the base reaches the field without making the
        // manager.
        EXPECT_EQ(UIPopupManager::SceneService::Instance, nullptr);
        UIPopupManager* made = UIPopupManager::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(UIPopupManager::Instance(), made) << "made once";
        GameObject* second = GameObject::Create("Second");
        second->AddComponent<UIPopupManager>();
        EXPECT_TRUE(second->isDestroyed());
        EXPECT_EQ(UIPopupManager::Instance(), made);
    }
    EXPECT_EQ(UIPopupManager::SceneService::Instance, nullptr)
        << "nothing left pointing into a finished engine";
}

}  // namespace
}  // namespace orchard
