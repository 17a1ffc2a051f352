/*
 * Keeps one bus that maps event names to listener lists. Listening creates the bus and the entry
 * when needed, while stopping and triggering only look them up. Triggering runs the listeners
 * before it returns.
 */
#include "social/EventManager.h"

#include "platform/engine/GameObject.h"

namespace orchard {

namespace {
EventManager* s_instance = nullptr;
}

EventManager* EventManager::Instance() {
    if (!s_instance) {
        GameObject* object = GameObject::Create("EventManager");
        DontDestroyOnLoad(object);
        // Awake sets s_instance, so the return below depends on it having run by then.
        object->AddComponent<EventManager>();
    }
    return s_instance;
}

void EventManager::Awake() {
    // A second bus destroys its own object and leaves the first, with its listeners, in place.
    if (s_instance && s_instance != this) {
        Destroy(&gameObject());
        return;
    }
    s_instance = this;
}

void EventManager::OnDestroy() {
    // Only the bus in use clears the pointer; a discarded duplicate leaves it alone.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

EventManager::Listener::Key EventManager::StartListening(const std::string& eventName,
                                                         const Object& owner,
                                                         std::function<void()> listener) {
    // Indexing the map adds an empty entry for a new name.
    return Instance()->eventDictionary[eventName].Add(owner, std::move(listener));
}

// Stopping and triggering never create the bus: with none there is nothing
// to stop or to call (and the game may be shutting down).
void EventManager::StopListening(const std::string& eventName, const Listener::Key& key) {
    if (!s_instance) {
        return;
    }
    if (auto it = s_instance->eventDictionary.find(eventName);
        it != s_instance->eventDictionary.end()) {
        // The entry stays even when its last listener goes, so HasEvent still answers true while
        // ListenerCount can be 0.
        it->second.Remove(key);
    }
}

void EventManager::TriggerEvent(const std::string& eventName) {
    if (!s_instance) {
        return;
    }
    if (auto it = s_instance->eventDictionary.find(eventName);
        it != s_instance->eventDictionary.end()) {
        it->second.Invoke();
    }
}

bool EventManager::HasEvent(const std::string& eventName) const {
    return eventDictionary.contains(eventName);
}

std::size_t EventManager::ListenerCount(const std::string& eventName) {
    const auto it = eventDictionary.find(eventName);
    // Looking up with find keeps a query for an unknown name from creating an entry.
    return it == eventDictionary.end() ? 0 : it->second.size();
}

}  // namespace orchard
