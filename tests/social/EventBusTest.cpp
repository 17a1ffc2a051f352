/*
 * Checks two event buses, one keyed by string names and one by EventID with an optional payload,
 * and the texts made from load statuses. Listeners here are mostly scene components that append to
 * a vector owned by the test, so one comparison shows who was called, how often and in what order.
 * Registrations are tied to an owning object: destroying the owner silences its callbacks without
 * an explicit removal. An Engine has to exist before a bus or an object is used, which is why the
 * bus tests open with one.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "social/EventDispatcher.h"
#include "social/EventManager.h"
#include "social/LoadStatus.h"

namespace orchard {
namespace {

// A scene component that writes down what it hears.
class Ear : public Component {
public:
    // Borrowed from the test. Both handlers dereference it unchecked, so it must be set before an
    // event can reach this component.
    std::vector<std::string>* heard = nullptr;
    std::string name;

    void onEvent() { heard->push_back(name); }
    // The payload must be empty or exactly a std::string: "ready" is written as "a:ready" and no
    // payload as "a:". Another held type, even const char*, makes any_cast throw.
    void onPost(const std::any& param) {
        heard->push_back(name + ":" + (param.has_value() ? std::any_cast<std::string>(param) : ""));
    }
};

// Fills in both fields before returning, so the caller can register the component at once. The
// component belongs to its new object; destroying that object ends the returned pointer's life.
Ear* addEar(const std::string& name, std::vector<std::string>& heard) {
    auto* ear = GameObject::Create(name)->AddComponent<Ear>();
    ear->heard = &heard;
    ear->name = name;
    return ear;
}

TEST(EventManagerTest, ListenersRunInOrderAndAnUnknownNameDoesNothing) {
    Engine engine;
    std::vector<std::string> heard;
    Ear* a = addEar("a", heard);
    Ear* b = addEar("b", heard);
    EventManager::StartListening(EventManager::EventFacebookIsLoggedIn, *a, &Ear::onEvent);
    EventManager::StartListening(EventManager::EventFacebookIsLoggedIn, *b, &Ear::onEvent);
    EventManager::StartListening(EventManager::EventFecebookLoginError, *b, &Ear::onEvent);

    // Spelled out instead of using the constant, so the constant's text is checked too.
    EventManager::TriggerEvent("EventFacebookIsLoggedIn");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));

    heard.clear();
    EventManager::TriggerEvent("eventfacebookisloggedin");  // names are case-sensitive
    EventManager::TriggerEvent("EventNobodyRegistered");
    EXPECT_TRUE(heard.empty());
    // Triggering an unknown name must not leave an entry behind.
    EXPECT_FALSE(EventManager::Instance()->HasEvent("EventNobodyRegistered"));

    EventManager::StopListening(EventManager::EventFacebookIsLoggedIn, *a, &Ear::onEvent);
    // A repeated removal has to be harmless: it finds nothing of a's and must leave b alone.
    EventManager::StopListening(EventManager::EventFacebookIsLoggedIn, *a, &Ear::onEvent);
    EventManager::TriggerEvent(EventManager::EventFacebookIsLoggedIn);
    EventManager::TriggerEvent(EventManager::EventFecebookLoginError);
    // One "b" comes from each of the two events, since b's registrations are independent.
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "b"}));
}

TEST(EventManagerTest, AListenerOfADestroyedObjectIsNeverCalled) {
    Engine engine;
    std::vector<std::string> heard;
    Ear* kept = addEar("kept", heard);
    Ear* gone = addEar("gone", heard);
    EventManager::StartListening(EventManager::EventLoadFacebookFriendComplete, *gone,
                                 &Ear::onEvent);
    EventManager::StartListening(EventManager::EventLoadFacebookFriendComplete, *kept,
                                 &Ear::onEvent);
    int lambdaCalls = 0;
    // A lambda has no object of its own, so the owner passed beside it decides when it falls
    // silent.
    EventManager::StartListening(EventManager::EventLoadFacebookFriendComplete, *gone,
                                 [&lambdaCalls] { ++lambdaCalls; });

    Destroy(&gone->gameObject());
    // Still waiting for the end of the frame: already silent.
    EventManager::TriggerEvent(EventManager::EventLoadFacebookFriendComplete);
    // Ends the frame, so the second trigger runs after the object has really been destroyed.
    engine.step(1.0 / 60);
    EventManager::TriggerEvent(EventManager::EventLoadFacebookFriendComplete);

    EXPECT_EQ(heard, (std::vector<std::string>{"kept", "kept"}));
    EXPECT_EQ(lambdaCalls, 0);
    // Three registrations were made and two belonged to the destroyed object, which leaves one.
    EXPECT_EQ(
        EventManager::Instance()->ListenerCount(EventManager::EventLoadFacebookFriendComplete), 1u);
}

TEST(EventManagerTest, TheBusSurvivesASceneLoad) {
    Engine engine;
    EventManager* bus = EventManager::Instance();
    engine.world().destroyScene();
    engine.step(1.0 / 60);
    // Compares addresses: the same object must still answer, not merely some bus.
    EXPECT_EQ(EventManager::Instance(), bus);
}

TEST(EventDispatcherTest, CallbacksCountEveryRegistrationAndRemovalTakesTheLatest) {
    Engine engine;
    std::vector<std::string> heard;
    Ear* a = addEar("a", heard);
    Ear* b = addEar("b", heard);
    EventDispatcher& bus = *EventDispatcher::Instance();
    bus.RegisterListener(EventID::IAPProductUpdate, *a, &Ear::onPost);
    bus.RegisterListener(EventID::IAPProductUpdate, *b, &Ear::onPost);
    bus.RegisterListener(EventID::IAPProductUpdate, *a, &Ear::onPost);

    bus.PostEvent(EventID::IAPProductUpdate, std::string("ready"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:ready", "b:ready", "a:ready"}));

    heard.clear();
    // With a, b, a registered, dropping the latest leaves a, b; dropping the earliest would leave
    // b, a. The order checked below tells them apart.
    bus.RemoveListener(EventID::IAPProductUpdate, *a, &Ear::onPost);
    bus.PostEvent(EventID::IAPProductUpdate);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:", "b:"}));

    heard.clear();
    bus.PostEvent(EventID::None);  // no entry: nothing
    EXPECT_FALSE(bus.HasEntry(EventID::None));
    EXPECT_TRUE(heard.empty());
}

TEST(EventDispatcherTest, AnEntryLeftEmptyGoesAtTheNextPostAndComesBackOnRegistration) {
    struct Case {
        const char* name;
        bool destroyOwner;  // the listener's object goes instead of removing itself
    };
    for (const Case c : {Case{"removed", false}, Case{"owner destroyed", true}}) {
        SCOPED_TRACE(c.name);
        Engine engine;
        std::vector<std::string> heard;
        Ear* item = addEar("item", heard);
        EventDispatcher& bus = *EventDispatcher::Instance();
        EventDispatcherExtension::RegisterListener(*item, EventID::IAPProductUpdate, &Ear::onPost);
        if (c.destroyOwner) {
            Destroy(&item->gameObject());
            // Destruction waits for the end of the frame, so the step is needed before the entry's
            // state is examined.
            engine.step(1.0 / 60);
        } else {
            EventDispatcherExtension::RemoveListener(*item, EventID::IAPProductUpdate,
                                                     &Ear::onPost);
        }
        // Losing its last listener does not drop the entry. The following post finds nobody to
        // call and removes it.
        EXPECT_TRUE(bus.HasEntry(EventID::IAPProductUpdate));
        EventDispatcherExtension::PostEvent(bus, EventID::IAPProductUpdate);
        EXPECT_FALSE(bus.HasEntry(EventID::IAPProductUpdate));
        EXPECT_TRUE(heard.empty());

        Ear* again = addEar("again", heard);
        bus.RegisterListener(EventID::IAPProductUpdate, *again, &Ear::onPost);
        bus.PostEvent(EventID::IAPProductUpdate, std::string("x"));
        EXPECT_EQ(heard, (std::vector<std::string>{"again:x"}));
    }
}

TEST(EventDispatcherTest, ChangesDuringAPostApplyFromTheNextPost) {
    Engine engine;
    std::vector<std::string> heard;
    Ear* late = addEar("late", heard);
    GameObject* holder = GameObject::Create("Holder");
    EventDispatcher& bus = *EventDispatcher::Instance();
    // Declared ahead of the first callback, which captures it by reference, and filled in by the
    // later registration. That must happen before the first post, or the callback would remove
    // with an unset key.
    EventDispatcher::Callback::Key second;
    bus.RegisterListener(EventID::IAPProductUpdate, *holder, [&](const std::any&) {
        heard.push_back("first");
        // Registers a newcomer, drops the second callback and posts again.
        bus.RegisterListener(EventID::IAPProductUpdate, *late, &Ear::onPost);
        bus.RemoveListener(EventID::IAPProductUpdate, second);
        // True only in the outer call, where "first" is the sole entry. The inner call sees two
        // entries and does not post again, which ends the recursion.
        if (heard.size() == 1) {
            bus.PostEvent(EventID::IAPProductUpdate, std::string("inner"));
        }
    });
    second = bus.RegisterListener(EventID::IAPProductUpdate, *holder,
                                  [&](const std::any&) { heard.push_back("second"); });

    bus.PostEvent(EventID::IAPProductUpdate, std::string("outer"));
    // The inner post already sees the newcomer and not the second callback;
    // the outer one still calls the second, as it stood when it began.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late:inner", "second"}));

    heard.clear();
    // By now "first" is registered once and the newcomer twice, once per run of the first
    // callback. All of them have to go.
    bus.ClearAllListener();
    bus.PostEvent(EventID::IAPProductUpdate, std::string("after"));
    EXPECT_TRUE(heard.empty());
}

TEST(LoadStatusTest, TheStatusLineSpacesTheNameIntoWords) {
    // A space goes before each capital after the first, so "SnapShot" splits while "Ui" stays
    // whole. The value 16, one past FacebookLogInError, must give an empty text.
    const std::pair<LoadStatus, const char*> cases[] = {
        {LoadStatus::Initial, "Initial"},
        {LoadStatus::FacebookIsNotLoggedIn, "Facebook Is Not Logged In"},
        {LoadStatus::LoadFacebookInfoComplete, "Load Facebook Info Complete"},
        {LoadStatus::LoadFirebaseSnapShotComplete, "Load Firebase Snap Shot Complete"},
        {LoadStatus::CompleteUiHandle, "Complete Ui Handle"},
        {LoadStatus::FacebookLogInError, "Facebook Log In Error"},
        {static_cast<LoadStatus>(16), ""},
    };
    for (const auto& [status, text] : cases) {
        EXPECT_EQ(LoadStatusText(status), text);
    }
    // Pins the number, so inserting or removing a status ahead of this one is noticed.
    EXPECT_EQ(static_cast<int>(LoadStatus::FacebookLogInError), 15);
    EXPECT_EQ(LoadStatusName(LoadStatus::ShowFirebaseSnapshotUiWarning),
              "ShowFirebaseSnapshotUiWarning");
}

}  // namespace
}  // namespace orchard
