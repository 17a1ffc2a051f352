#pragma once

#include <functional>
#include <map>
#include <string>

#include "meta/scenes/Singleton.h"
#include "platform/engine/Multicast.h"

namespace orchard {

// The bus of text-named events without data: the social client and the
// cloud wrapper raise them, the load manager and the menu bar listen. Names
// are compared exactly. Every listener has an owner and is never called once
// its owner is gone, so a screen that registers and is unloaded needs no
// clean-up of its own. Once the app is shutting down there is no bus, and
// listening, stopping and triggering do nothing.
class EventManager : public Singleton<EventManager> {
public:
    using Listener = Multicast<>;

    static constexpr const char* EventFacebookIsNotLoggedIn = "EventFacebookIsNotLoggedIn";
    static constexpr const char* EventFacebookIsLoggedIn = "EventFacebookIsLoggedIn";
    static constexpr const char* EventLoadFacebookInfoComplete = "EventLoadFacebookInfoComplete";
    static constexpr const char* EventLoadFacebookProfileComplete =
        "EventLoadFacebookProfileComplete";
    static constexpr const char* EventLoadFacebookAppRequestComplete =
        "EventLoadFacebookAppRequestComplete";
    static constexpr const char* EventLoadFacebookFriendComplete =
        "EventLoadFacebookFriendComplete";
    static constexpr const char* EventFirebaseIsLoggedIn = "EventFirebaseIsLoggedIn";
    static constexpr const char* EventLoadFirebaseSnapshotComplete =
        "EventLoadFirebaseSnapshotComplete";
    // Spelled so by every raiser and listener.
    static constexpr const char* EventFecebookLoginError = "EventFecebookLoginError";
    static constexpr const char* EventFacebookIsLoggedOut = "EventFacebookIsLoggedOut";
    static constexpr const char* EventLoadFacebookAppRequestCompleteUiUpdate =
        "EventLoadFacebookAppRequestCompleteUiUpdate";

    // Adds `listener` (a method of `owner`) to the event named `eventName`,
    // creating the event when it has none.
    template <class T>
    static void StartListening(const std::string& eventName, T& owner, void (T::*listener)()) {
        if (EventManager* bus = Instance()) {
            bus->eventDictionary[eventName].Add(owner, listener);
        }
    }
    // A callable that lives as long as `owner`; the key stops it.
    static Listener::Key StartListening(const std::string& eventName, const Object& owner,
                                        std::function<void()> listener);
    template <class T>
    static void StopListening(const std::string& eventName, T& owner, void (T::*listener)()) {
        StopListening(eventName, Listener::KeyOf(owner, listener));
    }
    static void StopListening(const std::string& eventName, const Listener::Key& key);
    // Calls the event's listeners in the order they were added, at once; a
    // name without an event does nothing.
    static void TriggerEvent(const std::string& eventName);

    // Whether `eventName` has an event, and how many live listeners it has.
    bool HasEvent(const std::string& eventName) const;
    std::size_t ListenerCount(const std::string& eventName);

private:
    std::map<std::string, Listener> eventDictionary;
};

}  // namespace orchard
