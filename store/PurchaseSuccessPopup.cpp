/*
 * Builds the note that thanks the player for a completed purchase, with an icon over pale rays and
 * two fixed texts. It has no button and grants nothing itself: by the time ShopManager opens it
 * the rewards are already stored, and the same routine hides it after a second.
 */
#include "store/PurchaseSuccessPopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void PurchaseSuccessPopup::Show() {
    Popup->Show();
}

namespace {

using namespace DialogKit;

GameObject* buildPurchaseSuccessPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Purchase Success Popup", parent);
    auto* popup = root->AddComponent<PurchaseSuccessPopup>();
    // ShopManager finds the note by this popup type, both to hide it and to wait until it has gone
    // before refreshing the coin displays.
    PopupManager* manager =
        Frame(root, *popup, PopupObjectType::PurchaseSuccessPopup, {500, 420}, 0.45f);
    Transform* panel = &manager->transform();
    Icon("Economy/Rays", panel, 300, {0, 70})->color.a = 0.8f;
    Icon("Shop/Success", panel, 140, {0, 70});
    UIText* title = Label("Title", panel, "Thank you!", 48, {420, 64}, {0, -70},
                          Color{0.2f, 0.6f, 0.15f, 1.0f});
    title->outline = true;
    Label("Text", panel, "Your purchase is complete.", 28, {420, 44}, {0, -130});
    return root;
}

const TemplateRegistration kPurchaseSuccessPopup{ResourcePrefab::ResourcePurchaseSuccessPopup,
                                                 buildPurchaseSuccessPopup};

}  // namespace

}  // namespace orchard
