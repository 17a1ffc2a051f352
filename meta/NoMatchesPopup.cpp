/*
 * Builds a notice without buttons and slides it in; nothing here closes it, as PopupManager starts
 * a timer for this type once the slide ends, then hides it and takes it off the list of open
 * popups.
 */
#include "meta/NoMatchesPopup.h"

#include "meta/DialogKit.h"
#include "meta/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"

namespace orchard {

void NoMatchesPopup::Show() {
    Popup->Show();
}

namespace {

GameObject* buildNoMatchesPopup(Transform* parent) {
    GameObject* root = GameObject::Create("No Matches Popup", parent);
    auto* popup = root->AddComponent<NoMatchesPopup>();
    PopupManager* manager = DialogKit::Frame(root, *popup, PopupManager::PopupType::NoMatchesPopup,
                                             PopupObjectType::NoMatchesPopup, {600, 300});
    Transform* panel = &manager->transform();
    DialogKit::Ribbon(panel, "No More Moves", 540, {0, 150});
    DialogKit::Label("Message", panel, "Shuffling the fruits...", 40, {500, 70}, {0, -10});
    return root;
}

// Constructed during static initialization, it ties the template's name to the builder.
const TemplateRegistration kNoMatchesPopup{"No Matches Popup", buildNoMatchesPopup};

}  // namespace

}  // namespace orchard
