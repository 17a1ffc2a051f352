#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace orchard {

class UIButton;
class UIText;

// The title scene: the login button while no one is logged in, and Play,
// which takes a returning player to the map and a new one straight into
// the first level.
class MainSceneManager : public Component {
public:
    Ref<UIText> StatusText;
    Ref<UIButton> LoginWithFacebook;

    void Start() override;
    void Update() override;

    void OnLoginButtonClick();
    void OnPlayButtonClick();

private:
    bool mLoadFinish = true;
    // What the title says instead of the login's status, once.
    std::string m_loginNotice;
};

}  // namespace orchard
