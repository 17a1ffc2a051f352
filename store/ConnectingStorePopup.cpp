/*
 * Shows a waiting note with a turning spinner while the device's store handles a purchase. It has
 * no button of its own: ShopManager creates it through the registered template and hides it by its
 * popup type when the store answers. The builder hands the spinner's transform to the component,
 * and Update turns it each frame.
 */
#include "store/ConnectingStorePopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIImage.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void ConnectingStorePopup::Show() {
    Popup->Show();
}

void ConnectingStorePopup::Update() {
    if (m_spinner) {
        // Unscaled time keeps the spinner turning while game time is slowed or paused. At one turn
        // per second, a frame of 0.05 s turns it by 18 degrees.
        m_spinner->localRotation -= 360.0f * kSpinnerTurnsPerSecond * Time::unscaledDeltaTime();
    }
}

namespace {

using namespace DialogKit;

GameObject* buildConnectingStorePopup(Transform* parent) {
    GameObject* root = GameObject::Create("Connecting Store Popup", parent);
    auto* popup = root->AddComponent<ConnectingStorePopup>();
    PopupManager* manager =
        Frame(root, *popup, PopupObjectType::ConnectingStorePopup, {480, 380}, 0.45f);
    Transform* panel = &manager->transform();
    popup->m_spinner = &Icon("Shop/Spinner", panel, 120, {0, 50})->transform();
    Label("Connecting", panel, "Connecting to the store...", 34, {400, 56}, {0, -70}, kDarkBrown);
    Label("Wait", panel, "Please wait a moment", 26, {400, 40}, {0, -120});
    return root;
}

const TemplateRegistration kConnectingStorePopup{ResourcePrefab::ResourceConnectingStorePopup,
                                                 buildConnectingStorePopup};

}  // namespace

}  // namespace orchard
