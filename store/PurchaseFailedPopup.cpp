/*
 * Builds the note shown after a failed purchase, with an icon and two fixed texts. It carries no
 * button and no timer: ShopManager opens it once the connecting note has gone and hides it a
 * second later.
 */
#include "store/PurchaseFailedPopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIImage.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void PurchaseFailedPopup::Show() {
    Popup->Show();
}

namespace {

using namespace DialogKit;

GameObject* buildPurchaseFailedPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Purchase Failed Popup", parent);
    auto* popup = root->AddComponent<PurchaseFailedPopup>();
    // The popup type given to Frame has to match the one ShopManager passes when hiding the note,
    // since nothing in this dialog closes it.
    PopupManager* manager =
        Frame(root, *popup, PopupObjectType::PurchaseFailedPopup, {500, 420}, 0.45f);
    Transform* panel = &manager->transform();
    Icon("Shop/Failed", panel, 140, {0, 70});
    Label("Title", panel, "Purchase failed", 44, {420, 60}, {0, -60},
          Color{0.75f, 0.1f, 0.05f, 1.0f});
    Label("Text", panel, "The store did not complete it.\nPlease try again later.", 26, {420, 80},
          {0, -130});
    return root;
}

const TemplateRegistration kPurchaseFailedPopup{ResourcePrefab::ResourcePurchaseFailedPopup,
                                                buildPurchaseFailedPopup};

}  // namespace

}  // namespace orchard
