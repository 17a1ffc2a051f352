/*
 * Announces a newly unlocked booster through one of two views sharing a single panel. The caller
 * picks a Setup overload by the booster's kind; it fills that view's pictures and texts, then
 * showView switches the views and opens the dialog. No separate Show call is made here, so Setup
 * must come after the builder has filled the pointers. Both buttons end in OnButtonClose.
 */
#include "meta/level/PopupBoosterUnlocked.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

// The index of a kind's pictures; −1 for NONE and values off the list.
template <class Type>
int pictureIndex(Type type) {
    // Both enums count from 1 with 0 for none: type 3 gives index 2, while 0 gives -1 and 4 gives
    // 3, which the range check turns into -1.
    const int index = static_cast<int>(type) - 1;
    return index >= 0 && index < 3 ? index : -1;
}

}  // namespace

// The views overlap on the panel, so one goes off as the other comes on. A number other than 0 or
// 1 would open the dialog with both hidden.
void PopupBoosterUnlocked::showView(int view) {
    m_objBooster[0]->SetActive(view == 0);
    m_objBooster[1]->SetActive(view == 1);
    Popup->Show();
}

void PopupBoosterUnlocked::Setup(BoosterManager::BoosterType type) {
    const int index = pictureIndex(type);
    if (index < 0) {
        Log::Warning("[BOOSTER UNLOCKED] no in-play booster of type " +
                     std::to_string(static_cast<int>(type)) + "; the hammer is shown");
    }
    // The fallback to 0 comes before the cast: -1 as an unsigned index would reach far outside the
    // arrays.
    const auto i = static_cast<std::size_t>(index < 0 ? 0 : index);
    m_imgDemo->sprite = Sprites::Get(m_sprDemos[i]);
    m_imgIcon->sprite = Sprites::Get(m_sprIcons[i]);
    m_txtTitle->text = m_strTitles[i];
    m_txtDescription->text = m_strDescriptions[i];
    showView(0);
}

// Sets just a picture and a title, because this view's description is one fixed text for the three
// begin boosters.
void PopupBoosterUnlocked::Setup(BeginBoosterType type) {
    const int index = pictureIndex(type);
    if (index < 0) {
        Log::Warning("[BOOSTER UNLOCKED] no begin booster of type " +
                     std::to_string(static_cast<int>(type)) + "; the striped fruit is shown");
    }
    const auto i = static_cast<std::size_t>(index < 0 ? 0 : index);
    m_imgBeginBooster->sprite = Sprites::Get(m_sprBeginBooster[i]);
    m_txtBeginTitle->text = m_strBeginTitles[i];
    showView(1);
}

void PopupBoosterUnlocked::OnButtonClose() {
    PlayButtonClick();
    // A second tap while it slides out must not open the win dialog twice.
    HideOnce();
}

namespace {

using namespace DialogKit;

GameObject* buildBoosterView(PopupBoosterUnlocked& popup, Transform* panel) {
    GameObject* view = Box("Booster", panel, {560, 560});
    Transform* v = &view->transform();
    Icon("Economy/Rays", v, 420, {0, 120});
    // The first picture only gives the image something to start with; Setup replaces it before the
    // view is shown.
    popup.m_imgIcon = Icon(PopupBoosterUnlocked::m_sprIcons[0], v, 220, {0, 120});
    popup.m_txtTitle = Label("Title", v, "", 48, {520, 64}, {0, -40}, kDarkBrown);
    Inset(v, {500, 130}, {0, -160});
    popup.m_imgDemo = Icon(PopupBoosterUnlocked::m_sprDemos[0], v, 96, {-180, -160});
    // Narrower than the inset and shifted right to leave room for the demo picture at its left
    // end.
    popup.m_txtDescription = Label("Description", v, "", 30, {340, 110}, {50, -160});
    return view;
}

GameObject* buildBeginBoosterView(PopupBoosterUnlocked& popup, Transform* panel) {
    GameObject* view = Box("Begin Booster", panel, {560, 560});
    Transform* v = &view->transform();
    Icon("Economy/Rays", v, 420, {0, 120});
    popup.m_imgBeginBooster = Icon(PopupBoosterUnlocked::m_sprBeginBooster[0], v, 200, {0, 120});
    popup.m_txtBeginTitle = Label("Title", v, "", 48, {520, 64}, {0, -40}, kDarkBrown);
    Inset(v, {500, 130}, {0, -160});
    Label("Description", v, "Pick it before a level starts to begin with it on the board!", 30,
          {460, 110}, {0, -160});
    return view;
}

GameObject* buildPopupBoosterUnlocked(Transform* parent) {
    GameObject* root = GameObject::Create("Popup Booster Unlocked", parent);
    auto* popup = root->AddComponent<PopupBoosterUnlocked>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::PopupBoosterUnlocked, {620, 860});
    Transform* panel = &manager->transform();
    Ribbon(panel, "New Booster!", 540, {0, 430});
    CloseButton(panel, {288, 400}, [popup] { popup->OnButtonClose(); });
    // The order matters: showView takes 0 as the in-play view and 1 as the begin view.
    popup->m_objBooster[0] = buildBoosterView(*popup, panel);
    popup->m_objBooster[1] = buildBeginBoosterView(*popup, panel);
    // Both views are raised by the same 60 units, which keeps them clear of the Continue button
    // below.
    popup->m_objBooster[0]->transform().localPosition = {0, 60};
    popup->m_objBooster[1]->transform().localPosition = {0, 60};
    TextButton("Continue Button", panel, "Continue", ButtonColor::Green, {320, 110}, {0, -320},
               [popup] { popup->OnButtonClose(); });
    return root;
}

const TemplateRegistration kPopupBoosterUnlocked{ResourcePrefab::ResourcePopupBoosterUnlocked,
                                                 buildPopupBoosterUnlocked};

}  // namespace

}  // namespace orchard
