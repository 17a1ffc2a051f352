/*
 * Announces a completed level with a ribbon, three stars and a line of text, built from a
 * registered template and shown with no state to prepare.
 */
#include "meta/level/WinMessagePopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void WinMessagePopup::Show() {
    Popup->Show();
}

namespace {

GameObject* buildWinMessagePopup(Transform* parent) {
    GameObject* root = GameObject::Create("Win Message Popup", parent);
    auto* popup = root->AddComponent<WinMessagePopup>();
    PopupManager* manager =
        DialogKit::Frame(root, *popup, PopupObjectType::WinMessagePopup, {600, 340});
    Transform* panel = &manager->transform();
    DialogKit::Ribbon(panel, "Level Complete!", 540, {0, 170});
    // The middle star is larger and higher: x runs -130, 0, 130, with side 120 and y 40 for i = 1,
    // side 96 and y 20 for its neighbours.
    for (int i = 0; i < 3; ++i) {
        DialogKit::Icon("UI/Star", panel, i == 1 ? 120 : 96,
                        {-130.0f + 130.0f * i, i == 1 ? 40.0f : 20.0f});
    }
    DialogKit::Label("Message", panel, "All goals met!", 40, {500, 70}, {0, -100});
    return root;
}

const TemplateRegistration kWinMessagePopup{ResourcePrefab::ResourceWinMessagePopup,
                                            buildWinMessagePopup};

}  // namespace

}  // namespace orchard
