/*
 * Builds the dialog that confirms a login and closes it from its OK button. The registration at
 * the end ties the builder to its prefab resource; the builder adds the component, lays out the
 * panel and connects the button to OkButtonOnClick.
 */
#include "social/ConnectSuccessPopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void ConnectSuccessPopup::Show() {
    Popup->Show();
}

void ConnectSuccessPopup::OkButtonOnClick() {
    PlayButtonClick();
    HideOnce();
}

namespace {

using namespace DialogKit;

GameObject* buildConnectSuccessPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Connect Success Popup", parent);
    auto* popup = root->AddComponent<ConnectSuccessPopup>();
    // Frame returns the manager whose transform is the panel; the contents are parented to it, not
    // to the root.
    PopupManager* manager = Frame(root, *popup, PopupObjectType::ConnectSuccessPopup, {600, 500});
    Transform* panel = &manager->transform();
    Ribbon(panel, "Logged In", 560, {0, 250});
    Icon("UI/Check", panel, 110, {0, 130});
    Label("Message", panel, "You are logged in! Your\nprogress now goes with\nyou to every device.",
          34, {520, 160}, {0, -20}, kDarkBrown);
    // The handler copies the component pointer, since the local variable is gone by the time of a
    // click.
    TextButton("OK Button", panel, "OK", ButtonColor::Green, {260, 100}, {0, -170},
               [popup] { popup->OkButtonOnClick(); });
    return root;
}

// A namespace-scope object, so the builder is registered by its construction and nothing here has
// to call it.
const TemplateRegistration kConnectSuccessPopup{ResourcePrefab::ResourceConnectSuccessPopup,
                                                buildConnectSuccessPopup};

}  // namespace

}  // namespace orchard
