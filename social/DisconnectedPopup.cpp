/*
 * Builds the dialog shown after a logout and registers its builder under a resource id. The
 * builder attaches the component, lets Frame set up the manager, and hangs the ribbon, message and
 * button on the manager's transform. OK plays the click and closes through HideOnce, not through
 * the manager's Hide.
 */
#include "social/DisconnectedPopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void DisconnectedPopup::Show() {
    Popup->Show();
}

void DisconnectedPopup::OkButtonOnClick() {
    PlayButtonClick();
    HideOnce();
}

namespace {

using namespace DialogKit;

GameObject* buildDisconnectedPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Disconnected Popup", parent);
    auto* popup = root->AddComponent<DisconnectedPopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::DisconnectedPopup, {600, 460});
    Transform* panel = &manager->transform();
    // 230 is half the frame's height of 460; the two change together.
    Ribbon(panel, "Logged Out", 560, {0, 230});
    Label("Message", panel, "You have logged out.\nYour progress stays\non this device.", 36,
          {520, 180}, {0, 40}, kDarkBrown);
    TextButton("OK Button", panel, "OK", ButtonColor::Green, {260, 100}, {0, -140},
               [popup] { popup->OkButtonOnClick(); });
    return root;
}

const TemplateRegistration kDisconnectedPopup{ResourcePrefab::ResourceDisconnectedPopup,
                                              buildDisconnectedPopup};

}  // namespace

}  // namespace orchard
