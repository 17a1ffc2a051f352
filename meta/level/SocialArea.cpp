/*
 * Adds a band to the foot of a dialog and switches it between friends' scores and a login prompt.
 * AddBelow must run first, as the other methods work on the objects it creates. Show draws the
 * current login state and arms a flag; Update then watches for the load to complete and redraws
 * once.
 */
#include "meta/level/SocialArea.h"

#include <utility>

#include "meta/popups/DialogKit.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "social/FacebookScoreCompare.h"
#include "social/FacebookWrapper.h"
#include "social/LoadManager.h"

namespace orchard {

using namespace DialogKit;

SocialArea SocialArea::AddBelow(Transform* panel, std::function<void()> onLogin) {
    auto* rect = panel->gameObject().GetComponent<RectTransform>();
    // Growth is 236 + 24 = 260. The panel grows evenly about its centre, so raising the children
    // by 130 keeps their distance from the top edge.
    const float growth = kSize.y + kMargin;
    // Runs before the band is added, or the band would be shifted along with the old content.
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
        panel->GetChild(i)->localPosition.y += growth / 2;
    }
    rect->size.y += growth;
    SocialArea area;
    // For a panel 760 high the new height is 1020 and the foot lies at -510, so the band's centre
    // is at -510 + 24 + 118 = -368.
    UIImage* band = Inset(panel, kSize, {0, -rect->size.y / 2 + kMargin + kSize.y / 2});
    band->gameObject().setName("Social Area");
    Transform* b = &band->transform();
    area.friendsArea = Ref<GameObject>(Box("Friends Area", b, kSize));
    Label("Login Note", b, "Log in to see your friends' scores and send them lives", 26, {500, 70},
          {0, 45}, kDarkBrown);
    area.loginButton = Ref<UIButton>(TextButton("Login Button", b, "Log in", ButtonColor::Blue,
                                                {280, 86}, {0, -42}, std::move(onLogin)));
    return area;
}

void SocialArea::Show() {
    mLoadFinish = true;
    ShowProfile();
}

void SocialArea::ShowProfile() {
    // Covers an area that was never built, as well as one whose objects are gone.
    if (!friendsArea || !loginButton) {
        return;
    }
    const bool loggedIn = FacebookWrapper::IsLoggedIn();
    friendsArea->SetActive(loggedIn);
    // The note says what logging in brings; it goes with the button.
    Transform* band = friendsArea->transform().parent();
    for (std::size_t i = 0; band && i < band->childCount(); ++i) {
        GameObject& child = band->GetChild(i)->gameObject();
        if (&child != friendsArea.get()) {
            child.SetActive(!loggedIn);
        }
    }
    if (!loggedIn) {
        return;
    }
    Transform& area = friendsArea->transform();
    // The comparison spawned earlier is reused, so repeated calls refresh it instead of stacking
    // copies.
    GameObject* compare = area.childCount() > 0 ? &area.GetChild(0)->gameObject() : nullptr;
    if (!compare) {
        compare = ObjectPool::Current().Spawn(kScoreCompare, {0, 0}, 0.0f, &area);
        if (!compare) {
            return;
        }
        compare->transform().localScale = {1, 1};
        compare->transform().localPosition = {0, 0};
    }
    if (auto* scores = compare->GetComponent<FacebookScoreCompare>()) {
        scores->Show();
    }
}

void SocialArea::Update() {
    // If loading was already complete when the dialog opened, the first Update still redraws once.
    if (mLoadFinish && LoadManager::Instance()->Status == LoadStatus::Complete) {
        mLoadFinish = false;
        ShowProfile();
    }
}

void SocialArea::FacebookLoginButtonOnClick() {
    SoundManager::Instance()->playButtonClick();
    FacebookWrapper::PromptForLogin();
}

}  // namespace orchard
