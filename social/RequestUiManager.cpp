/*
 * Runs one row of the request list and builds its two kinds. The menu bar makes a row, hands it
 * the request through SetInfo and gives it a resting place; the row then looks for the sender's
 * picture until there is one. A press goes back to the menu bar along with the row itself, and the
 * bar, not the row, settles the request, has the rows below slide up and destroys the pressed one.
 */
#include "social/RequestUiManager.h"

#include <memory>

#include "meta/popups/DialogKit.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "social/MenuBarManager.h"
#include "social/Request.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

void playClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playButtonClick();
    }
}

// Null when the group is gone or was not found; a press then does nothing beyond its click sound.
MenuBarManager* menuBar(const Ref<GameObject>& group) {
    GameObject* object = group.get();
    return object ? object->GetComponent<MenuBarManager>() : nullptr;
}

// The name a row calls its sender by: the request's, else the friend list's.
std::string senderName(const Request& request) {
    if (!request.FromName().empty()) {
        return request.FromName();
    }
    const std::string known = GameManager::Instance()->FriendName(request.FromId());
    return known.empty() ? "A friend" : known;
}

}  // namespace

void RequestUiManager::Start() {
    MenuBarGroup = Utility::FindMenuBarGroup();
}

void RequestUiManager::Update() {
    // A friend's picture may come after the list was made.
    if (!m_pictureShown) {
        showPicture();
    }
}

void RequestUiManager::showPicture() {
    UIImage* image = FromProfileImage.get();
    GameManager* game = GameManager::Instance();
    const std::shared_ptr<Sprite> picture =
        image && game ? game->FriendProfilePicture(FromId) : nullptr;
    // While there is no picture the flag stays false and Update asks again on the next frame; once
    // one is shown the lookups end.
    if (picture) {
        image->sprite = *picture;
        m_pictureShown = true;
    }
}

void RequestUiManager::SetInfo(const Request& request) {
    RequestId = request.RequestId();
    FromId = request.FromId();
    // FromId has to be set by now, since showPicture looks the picture up by it. Clearing the flag
    // makes a row that is given another request search anew.
    m_pictureShown = false;
    showPicture();
    const std::string name = senderName(request);
    if (UIText* text = MessageText.get()) {
        text->text = request.Type() == RequestType::SEND ? name + " sent you a life"
                                                         : name + " asks for a life";
    }
    // Each row's button is named after its sender, so a script can tell
    // them apart.
    for (UIButton* button : gameObject().GetComponentsInChildren<UIButton>()) {
        button->gameObject().setName(
            (request.Type() == RequestType::SEND ? "Accept Life From " : "Send Life To ") + name);
    }
}

void RequestUiManager::GetLifeOnClick() {
    playClick();
    if (MenuBarManager* bar = menuBar(MenuBarGroup)) {
        bar->GetLife(RequestId, this);
    }
}

void RequestUiManager::SendLifeOnClick() {
    playClick();
    if (MenuBarManager* bar = menuBar(MenuBarGroup)) {
        bar->SendLife(FromId, RequestId, this);
    }
}

void RequestUiManager::SlideToSlot(float seconds) {
    // Stops an earlier slide so that two routines do not move the row at once. The slot is the
    // target, so setSlot has to come before this call.
    m_slide.stop();
    m_slide = StartRoutine(Utility::MoveOverSecondsForUi(&gameObject(), m_slot, seconds));
}

namespace {

using namespace DialogKit;

constexpr Vec2 kRowSize{540, 184};

// A row: the sender's picture, the message and the row's one button.
GameObject* buildRow(Transform* parent, const char* name, const char* caption, ButtonColor color,
                     bool accepts) {
    GameObject* root = Box(name, parent, kRowSize);
    root->GetComponent<RectTransform>()->SetAnchor({0.5f, 1});
    // Gives y = -184 / 2 - 8 = -100, so the row's upper edge lies 8 below the top of the list. The
    // menu bar's step of 200 then leaves 16 between rows; change the row height and that step
    // together.
    root->transform().localPosition = {0, -kRowSize.y / 2 - 8};
    auto* row = root->AddComponent<RequestUiManager>();
    Transform* r = &root->transform();
    Inset(r, kRowSize);
    UIImage* face = Icon("Map/AvatarFace", r, 112, {-kRowSize.x / 2 + 80, 0});
    face->gameObject().setName("Picture");
    row->FromProfileImage = face;
    Icon(accepts ? "UI/Heart" : "Menu/Messages", r, 48, {-kRowSize.x / 2 + 122, -40});
    UIText* message = Label("Message", r, "", 34, {206, 140}, {-15, 0}, kDarkBrown);
    row->MessageText = message;
    TextButton(caption, r, caption, color, {172, 88}, {kRowSize.x / 2 - 100, 0},
               [row, accepts] { accepts ? row->GetLifeOnClick() : row->SendLifeOnClick(); });
    return root;
}

// In spite of its name this is the row for a life received: the friend did the sending, so the
// button accepts. The row for ASKFOR is the one whose button sends.
GameObject* buildSendRequestUi(Transform* parent) {
    return buildRow(parent, ResourcePrefab::ResourceSendRequestUI, "Accept", ButtonColor::Green,
                    true);
}

GameObject* buildAskRequestUi(Transform* parent) {
    return buildRow(parent, ResourcePrefab::ResourceAskRequestUI, "Send", ButtonColor::Orange,
                    false);
}

// FacebookRequestScrollViewUiHandle asks for rows by these two names, one for each RequestType.
const TemplateRegistration kSendRequestUi{ResourcePrefab::ResourceSendRequestUI,
                                          buildSendRequestUi};
const TemplateRegistration kAskRequestUi{ResourcePrefab::ResourceAskRequestUI, buildAskRequestUi};

}  // namespace

}  // namespace orchard
