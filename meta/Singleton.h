#pragma once

#include "meta/SingletonSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace orchard {

// The services' singleton: the one instance of T, found in the loaded
// scenes or created (and kept across scene loads) on first use. Once the
// instance has been destroyed at the end of the app, late callers get
// null instead of a new object. T derives from Singleton<T>.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        return SingletonSupport::FindOrCreate<T>(
            "[SINGLETON]", SingletonSupport::TypeName(typeid(T)) + " - [Singleton]");
    }

    // The instance going away means the app is ending: no new one after it.
    void OnDestroy() override {
        SingletonSupport::Shared<T>::Current().applicationIsQuitting = true;
    }
};

}  // namespace orchard
