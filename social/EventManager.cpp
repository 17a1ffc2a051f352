/*
 * Maps event names to listener lists and calls them when a name is triggered. Listening goes
 * through Instance(), while stopping and triggering use Existing(), so only the former can bring
 * the bus into being.
 */
#include "social/EventManager.h"

namespace orchard {

EventManager::Listener::Key EventManager::StartListening(const std::string& eventName,
                                                         const Object& owner,
                                                         std::function<void()> listener) {
    EventManager* bus = Instance();
    // The index operator creates the event on first use. Without a bus the caller gets a default
    // key, which StopListening accepts quietly while there is still no bus.
    return bus ? bus->eventDictionary[eventName].Add(owner, std::move(listener)) : Listener::Key{};
}

// Stopping and triggering never create the bus: with none there is nothing
// to stop or to call (and the game may be shutting down).
void EventManager::StopListening(const std::string& eventName, const Listener::Key& key) {
    EventManager* bus = Existing();
    if (!bus) {
        return;
    }
    if (auto it = bus->eventDictionary.find(eventName); it != bus->eventDictionary.end()) {
        it->second.Remove(key);
    }
}

void EventManager::TriggerEvent(const std::string& eventName) {
    EventManager* bus = Existing();
    if (!bus) {
        return;
    }
    if (auto it = bus->eventDictionary.find(eventName); it != bus->eventDictionary.end()) {
        it->second.Invoke();
    }
}

// An event outlives its listeners, since StopListening keeps the entry: this can be true while
// ListenerCount gives 0.
bool EventManager::HasEvent(const std::string& eventName) const {
    return eventDictionary.contains(eventName);
}

std::size_t EventManager::ListenerCount(const std::string& eventName) {
    const auto it = eventDictionary.find(eventName);
    return it == eventDictionary.end() ? 0 : it->second.size();
}

}  // namespace orchard
