#pragma once

#include <functional>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;
class Transform;
class UIButton;

// The friends' corner of the level target, win and lose dialogs: the score
// comparison with the player's best friends on the level when logged in,
// else a button to log in. A login finished while the dialog is up
// rebuilds it once.
class SocialArea {
public:
    // The band's size at the foot of a dialog's panel, and the margin
    // kept under it.
    static constexpr Vec2 kSize{560, 236};
    static constexpr float kMargin = 24;
    static constexpr const char* kScoreCompare = "Facebook Score Compare";

    Ref<GameObject> friendsArea;
    Ref<UIButton> loginButton;

    // Makes `panel` taller by the band and its margin, moves what it holds
    // up to make room, and puts the band at its foot; the login button calls
    // `onLogin`.
    static SocialArea AddBelow(Transform* panel, std::function<void()> onLogin);

    // As the dialog opens: the area as the login stands now, and the
    // watcher armed.
    void Show();
    // The friends' scores for a logged-in player, else the login button.
    void ShowProfile();
    // Every frame: the first time the login sequence is complete, the area
    // is rebuilt.
    void Update();
    // The login button: the social network's login.
    static void FacebookLoginButtonOnClick();

private:
    bool mLoadFinish = true;
};

}  // namespace orchard
