/*
 * Keeps one callback list per event id and delivers posted values to it. Registering creates the
 * entry for an id; removing a callback leaves it, and a later post drops it once it is empty.
 */
#include "social/EventDispatcher.h"

namespace orchard {

EventDispatcher::Callback::Key EventDispatcher::RegisterListener(
    EventID eventID, const Object& owner, std::function<void(const std::any&)> callback) {
    return _listeners[eventID].Add(owner, std::move(callback));
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
    const auto it = _listeners.find(eventID);
    if (it == _listeners.end()) {
        return;
    }
    // An emptied list is erased here because RemoveListener keeps the entry.
    if (it->second.empty()) {
        _listeners.erase(it);
        return;
    }
    it->second.Invoke(param);
}

void EventDispatcher::RemoveListener(EventID eventID, const Callback::Key& key) {
    if (auto it = _listeners.find(eventID); it != _listeners.end()) {
        it->second.Remove(key);
    }
}

void EventDispatcher::ClearAllListener() {
    _listeners.clear();
}

}  // namespace orchard
