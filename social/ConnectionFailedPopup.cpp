/*
 * Builds the pooled dialog that reports a failed login and registers its builder under a resource
 * id. The builder adds the component to the root first, because Frame needs it and returns the
 * manager whose transform carries the ribbon, message and button. A tap on OK runs
 * OkButtonOnClick, which plays the click and hides the dialog.
 */
#include "social/ConnectionFailedPopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void ConnectionFailedPopup::Show() {
    Popup->Show();
}

void ConnectionFailedPopup::OkButtonOnClick() {
    PlayButtonClick();
    Popup->Hide();
}

namespace {

using namespace DialogKit;

GameObject* buildConnectionFailedPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Connection Failed Popup", parent);
    auto* popup = root->AddComponent<ConnectionFailedPopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::ConnectionFailedPopup, {600, 480});
    Transform* panel = &manager->transform();
    // The y offset of 240 is half the frame's height of 480, so a new height needs a new offset.
    Ribbon(panel, "No Connection", 580, {0, 240});
    Label("Message", panel, "Could not log in. Check your connection and try again.", 36,
          {500, 160}, {0, 40}, kDarkBrown);
    TextButton("OK Button", panel, "OK", ButtonColor::Green, {260, 100}, {0, -140},
               [popup] { popup->OkButtonOnClick(); });
    return root;
}

const TemplateRegistration kConnectionFailedPopup{ResourcePrefab::ResourceConnectionFailedPopup,
                                                  buildConnectionFailedPopup};

}  // namespace

}  // namespace orchard
