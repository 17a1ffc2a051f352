#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace orchard {

class UIText;

// The load scene: starts the login-and-sync sequence, shows how far it
// has come, and opens the title once it has an outcome.
class LoadSceneManager : public Component {
public:
    Ref<UIText> StatusText;

    void Start() override;
    void Update() override;

private:
    bool mLoadFinish = true;
};

}  // namespace orchard
