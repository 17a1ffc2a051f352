/*
 * Checks how the two singleton bases find, create, report and end their instance inside a running
 * engine. A shared template takes one service type through both the empty scene and the scene with
 * two copies, and the test fixes the texts that set the two bases apart. The other tests cover
 * asking again after the instance has ended, and an extra copy removing itself. Each test builds
 * an engine first and a headless backend on it, then steps the backend so that scene loads, starts
 * and destructions take effect before the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "meta/EngineSingleton.h"
#include "meta/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace orchard {
namespace {

// Registers the scene but does not load it, so callers follow with SceneManager::LoadScene. The
// guard lets more than one test call this without registering the name twice.
void LoadEmptyScene() {
    if (!SceneManager::HasScene("Singleton Test Scene")) {
        SceneManager::RegisterScene("Singleton Test Scene", [] {});
    }
}

// One empty service per base: what the tests see of them comes from the base classes alone.
class ServiceA : public Singleton<ServiceA> {};
class ServiceB : public EngineSingleton<ServiceB> {};

// The four messages of each kind, and the name a created object gets.
struct Kind {
    const char* prefix;
    std::string createdName;
};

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
        // The pointer comparison after the step shows that the same object survived, not that a
        // new one was made in its place.
        SceneManager::LoadScene("Singleton Test Scene");
        backend.stepFixed(0);
        EXPECT_EQ(T::Instance(), created) << "kept across the load";
        // Ends the service before the next part; the created pointer must not be used after the
        // step.
        Destroy(&created->gameObject());
        backend.stepFixed(0);
    }
    // A new engine starts a new run, so the service that ended above can be asked for again. The
    // first engine stays alive until the function returns.
    Engine fresh;
    HeadlessBackend freshBackend(fresh);
    {
        // Two in the scene: reported, the first taken, none removed.
        T* first = GameObject::Create("First")->template AddComponent<T>();
        GameObject::Create("Second")->template AddComponent<T>();
        // Capturing starts after both copies are added, so the messages checked below come from
        // the Instance call.
        LogCapture log;
        EXPECT_EQ(T::Instance(), first);
        // The double space after "wrong" belongs to the expected text.
        EXPECT_TRUE(log.contains(Log::Level::Error,
                                 std::string(kind.prefix) +
                                     " Something went really wrong  - there should never be more "
                                     "than 1 singleton! Reopening the scene might fix it."));
        EXPECT_TRUE(log.contains(
            Log::Level::Info, std::string(kind.prefix) + " Using instance already created: First"));
    }
}

TEST(SingletonTest, BothKindsFindCreateAndReportDuplicatesInTheirOwnWords) {
    // The prefixes differ only in letter case, and the created names differ in form, so a mix-up
    // between the two bases fails here.
    checkFindCreateAndDuplicates<ServiceA>({"[SINGLETON]", "ServiceA - [Singleton]"}, "ServiceA");
    checkFindCreateAndDuplicates<ServiceB>({"[Singleton]", "(singleton) ServiceB"}, "ServiceB");
}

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
    for (const Log::Entry& entry : log.entries()) {
        // Level and whole text must both match, so other log entries do not add to the count.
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
    HeadlessBackend nextBackend(next);
    EXPECT_NE(ServiceA::Instance(), nullptr);
}

TEST(SingletonTest, ASecondEngineSideServiceInTheSceneDestroysItselfWhenItStarts) {
    Engine engine;
    HeadlessBackend backend(engine);
    ServiceB* first = GameObject::Create("Sound")->AddComponent<ServiceB>();
    // Lets the first copy start and claim its place before a second one exists.
    backend.stepFixed(0);
    ServiceB* second = GameObject::Create("Another Sound")->AddComponent<ServiceB>();
    // A raw pointer could not tell that the object is gone; the Ref turns false once it is
    // destroyed.
    Ref<ServiceB> secondRef = second;
    backend.stepFixed(0);
    backend.stepFixed(0);
    EXPECT_FALSE(secondRef) << "the later copy is gone";
    EXPECT_EQ(ServiceB::Instance(), first);
    LoadEmptyScene();
    SceneManager::LoadScene("Singleton Test Scene");
    backend.stepFixed(0);
    EXPECT_EQ(ServiceB::Instance(), first) << "the one that claimed itself is kept across loads";
}

}  // namespace
}  // namespace orchard
