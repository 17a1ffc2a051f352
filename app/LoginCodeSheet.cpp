/*
 * Builds the device login's sheet as a fresh object tree and tears it down again. No pointer to it
 * is kept: closing looks the component up by type. The cancel callback rests in the component
 * until the button takes it.
 */
#include "app/LoginCodeSheet.h"

#include <utility>

#include "meta/popups/DialogKit.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIImage.h"

namespace orchard {

using namespace DialogKit;

void LoginCodeSheet::Open(const std::string& userCode, const std::string& verificationUri,
                          std::function<void()> cancel) {
    // A sheet still open goes first, and its cancel callback is dropped without being called.
    Close();
    GameObject* root = GameObject::Create("Login Code Sheet");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasAutoScaler>();
    auto* sheet = root->AddComponent<LoginCodeSheet>();
    sheet->m_cancel = std::move(cancel);
    Dim(&root->transform(), 0.65f);
    Transform* panel = &Panel(&root->transform(), {620, 640})->transform();
    Ribbon(panel, "Log in", 520, {0, 320});
    Label("Where", panel, "On your phone or computer, open\n" + verificationUri, 34, {540, 130},
          {0, 170}, kDarkBrown);
    Label("Enter", panel, "and enter this code:", 34, {540, 60}, {0, 70}, kDarkBrown);
    Inset(panel, {420, 120}, {0, -40});
    Label("Code", panel, userCode, 64, {400, 100}, {0, -40}, kDarkBrown);
    TextButton("Cancel", panel, "Cancel", ButtonColor::Red, {320, 100}, {0, -220},
               [sheet] { sheet->CancelButtonOnClick(); });
}

void LoginCodeSheet::Close() {
    // With no sheet open this does nothing, so callers need not check first.
    if (auto* sheet = GameObject::FindObjectOfType<LoginCodeSheet>()) {
        sheet->gameObject().SetActive(false);
        Destroy(&sheet->gameObject());
    }
}

void LoginCodeSheet::CancelButtonOnClick() {
    // The callback is moved out before Close because the sheet that holds it is destroyed there. A
    // second click would find it empty.
    auto cancel = std::exchange(m_cancel, nullptr);
    Close();
    if (cancel) {
        cancel();
    }
}

}  // namespace orchard
