#pragma once

#include <any>
#include <functional>
#include <map>

#include "meta/scenes/Singleton.h"
#include "platform/engine/Multicast.h"
#include "social/EventID.h"

namespace orchard {

// The bus of enumerated events, each delivery carrying one optional value:
// the shop posts IAPProductUpdate when the store is ready, and the product
// items and the piggy bank refresh their prices. A callback belongs to an
// owner and is never called once its owner is gone.
class EventDispatcher : public Singleton<EventDispatcher> {
public:
    using Callback = Multicast<const std::any&>;

    // Creates the bus; nothing else.
    void Initialize() {}

    template <class T>
    void RegisterListener(EventID eventID, T& owner, void (T::*callback)(const std::any&)) {
        _listeners[eventID].Add(owner, callback);
    }
    Callback::Key RegisterListener(EventID eventID, const Object& owner,
                                   std::function<void(const std::any&)> callback);
    // Calls every callback of the id in the order they were registered; an
    // id whose callbacks have all gone loses its entry instead.
    void PostEvent(EventID eventID, const std::any& param = {});
    // Removes the most recently registered occurrence; the entry stays.
    template <class T>
    void RemoveListener(EventID eventID, T& owner, void (T::*callback)(const std::any&)) {
        RemoveListener(eventID, Callback::KeyOf(owner, callback));
    }
    void RemoveListener(EventID eventID, const Callback::Key& key);
    void ClearAllListener();

    bool HasEntry(EventID eventID) const { return _listeners.contains(eventID); }

private:
    std::map<EventID, Callback> _listeners;
};

// The bus's operations for any component, as the component's own. Once the
// app is shutting down there is no bus and they do nothing; removing never
// brings one back.
namespace EventDispatcherExtension {

template <class T>
void RegisterListener(T& listener, EventID eventID, void (T::*callback)(const std::any&)) {
    if (EventDispatcher* bus = EventDispatcher::Instance()) {
        bus->RegisterListener(eventID, listener, callback);
    }
}
template <class T>
void RemoveListener(T& listener, EventID eventID, void (T::*callback)(const std::any&)) {
    if (EventDispatcher* bus = EventDispatcher::Existing()) {
        bus->RemoveListener(eventID, listener, callback);
    }
}
inline void PostEvent(const Component& /*sender*/, EventID eventID, const std::any& param = {}) {
    if (EventDispatcher* bus = EventDispatcher::Instance()) {
        bus->PostEvent(eventID, param);
    }
}

}  // namespace EventDispatcherExtension

}  // namespace orchard
