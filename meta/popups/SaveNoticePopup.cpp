/*
 * Tells the player about a damaged save by turning the game manager's pending notice into a
 * dialog. ShowPending takes the notice, has the popup manager build the dialog from the template
 * registered below, then picks the wording. OK goes through HideOnce, so a repeated tap has no
 * further effect.
 */
#include "meta/popups/SaveNoticePopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIText.h"
#include "state/GameManager.h"

namespace orchard {

void SaveNoticePopup::ShowPending() {
    const GameManager::SaveNotice notice = GameManager::Instance()->TakeSaveNotice();
    if (notice == GameManager::SaveNotice::None) {
        return;
    }
    // CreatePopup calls the dialog's Show before it returns, so the panel has been told to slide
    // in before the texts below are chosen.
    GameObject* root = UIPopupManager::Instance()->CreatePopup(kResource);
    auto* popup = root ? root->GetComponent<SaveNoticePopup>() : nullptr;
    if (!popup) {
        return;
    }
    // A notice that is neither None nor Restored gets the reset wording.
    const bool restored = notice == GameManager::SaveNotice::Restored;
    if (popup->titleText) {
        popup->titleText->text = restored ? kRestoredTitle : kResetTitle;
    }
    if (popup->messageText) {
        popup->messageText->text = restored ? kRestoredText : kResetText;
    }
}

void SaveNoticePopup::Show() {
    Popup->Show();
}

void SaveNoticePopup::OkButtonOnClick() {
    PlayButtonClick();
    HideOnce();
}

namespace {

using namespace DialogKit;

GameObject* buildSaveNoticePopup(Transform* parent) {
    GameObject* root = GameObject::Create("Save Notice Popup", parent);
    auto* popup = root->AddComponent<SaveNoticePopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::SaveNoticePopup, {600, 520});
    Transform* panel = &manager->transform();
    // The builder puts in the restored wording as a start; ShowPending overwrites the title and
    // message.
    popup->titleText = Ribbon(panel, SaveNoticePopup::kRestoredTitle, 540, {0, 260});
    Icon("UI/Heart", panel, 110, {0, 140});
    popup->messageText = Label("Message", panel, SaveNoticePopup::kRestoredText, 32, {540, 190},
                               {0, -25}, kDarkBrown);
    TextButton("OK Button", panel, "OK", ButtonColor::Green, {260, 100}, {0, -180},
               [popup] { popup->OkButtonOnClick(); });
    return root;
}

const TemplateRegistration kSaveNoticePopup{SaveNoticePopup::kResource, buildSaveNoticePopup};

}  // namespace

}  // namespace orchard
