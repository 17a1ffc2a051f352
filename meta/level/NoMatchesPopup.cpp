/*
 * Builds a framed notice from a ribbon and one line of text, and registers the builder under the
 * popup's resource name so that it can be made on demand.
 */
#include "meta/level/NoMatchesPopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void NoMatchesPopup::Show() {
    Popup->Show();
}

namespace {

// The builder adds no button and keeps no pointer to the texts, which never change after this.
GameObject* buildNoMatchesPopup(Transform* parent) {
    GameObject* root = GameObject::Create("No Matches Popup", parent);
    auto* popup = root->AddComponent<NoMatchesPopup>();
    PopupManager* manager =
        DialogKit::Frame(root, *popup, PopupObjectType::NoMatchesPopup, {600, 300});
    Transform* panel = &manager->transform();
    DialogKit::Ribbon(panel, "No More Moves", 540, {0, 150});
    DialogKit::Label("Message", panel, "Shuffling the fruits...", 40, {500, 70}, {0, -10});
    return root;
}

const TemplateRegistration kNoMatchesPopup{ResourcePrefab::ResourceNoMatchesPopup,
                                           buildNoMatchesPopup};

}  // namespace

}  // namespace orchard
