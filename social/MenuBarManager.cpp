/*
 * Runs the map's menu bar and builds its whole object tree. A dock button reaches ShowMenuBar,
 * which slides the panel in or out, and SetActivePanel, which picks a tab and refreshes it.
 * Requests arrive by event: opening the messages tab asks for them, and the listener set in Start
 * fills the list or offers an invite. Pressed rows come back through GetLife and SendLife, which
 * settle a request once and let HandleScrollViewUi close the gap. The builders at the end fill the
 * arrays whose indices the methods rely on.
 */
#include "social/MenuBarManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "meta/map/MapSceneManager.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIScrollView.h"
#include "platform/render/UIText.h"
#include "social/EventManager.h"
#include "social/FacebookWrapper.h"
#include "social/HandledRequests.h"
#include "social/LoadManager.h"
#include "social/RequestUiManager.h"
#include "state/BuildSettings.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LifeManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) {
        target->SetActive(active);
    }
}

void handleMapLevels() {
    if (GameObject* map = Utility::FindMapSceneManager()) {
        if (auto* controller = map->GetComponent<MapSceneManager>()) {
            controller->HandleLevelUi();
        }
    }
}

LifeManager* headerLives() {
    GameObject* header = Utility::FindHeaderBarGroup();
    return header ? header->GetComponent<LifeManager>() : nullptr;
}

}  // namespace

void MenuBarManager::playClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playButtonClick();
    }
}

void MenuBarManager::Start() {
    // The listener has to be in place before the messages tab first asks for requests, since that
    // tab stays blank until this event arrives.
    EventManager::StartListening(EventManager::EventLoadFacebookAppRequestCompleteUiUpdate, *this,
                                 &MenuBarManager::LoadFacebookAppRequestCompleteUiUpdate);
    keepMapAboveDock();
}

void MenuBarManager::keepMapAboveDock() {
    GameObject* map = Utility::FindMapSceneManager();
    auto* controller = map ? map->GetComponent<MapSceneManager>() : nullptr;
    UIScrollView* view = controller ? controller->Content.get() : nullptr;
    if (auto* rect = view ? view->GetComponent<RectTransform>() : nullptr) {
        rect->Stretch(0, kDockHeight, 0, 0);
    }
}

void MenuBarManager::Update() {
    const LoadManager* load = LoadManager::Existing();
    // mLoadFinish is true while a refresh is owed. It starts true, is cleared here, and is set
    // again by the logout button, so that the next login refreshes once and not on each frame.
    if (mLoadFinish && load && load->Status == LoadStatus::Complete &&
        FacebookWrapper::IsLoggedIn()) {
        mLoadFinish = false;
        FacebookLoginCompleteUiHandle();
        handleMapLevels();
    }
    if (GameObject* notice = MessageNotice.get()) {
        // Polled, so the mark also goes out when GetLife or SendLife takes the last request off
        // the list. SetActive is called just when the state differs.
        const bool waiting =
            FacebookWrapper::IsLoggedIn() && !GameManager::Instance()->MyRequests().empty();
        if (notice->activeSelf() != waiting) {
            notice->SetActive(waiting);
        }
    }
}

// As with the other three dock buttons, a press while the panel is in slides it out again, and
// SetActivePanel still changes the tab as it leaves. The numbers 0 to 3 are indices into Panels.
void MenuBarManager::MessageButtonOnClick() {
    playClick();
    ShowMenuBar();
    SetActivePanel(0);
}

void MenuBarManager::ViewmapButtonOnClick() {
    playClick();
    ShowMenuBar();
    SetActivePanel(1);
}

void MenuBarManager::AchievementButtonOnClick() {
    playClick();
    ShowMenuBar();
    SetActivePanel(2);
}

void MenuBarManager::SettingButtonOnClick() {
    playClick();
    ShowMenuBar();
    SetActivePanel(3);
}

void MenuBarManager::CloseButtonOnClick() {
    playClick();
    HideMenuBar();
}

void MenuBarManager::privacyButtonOnClick() {
    playClick();
    Application::OpenURL(BuildSettings::Current().PrivacyPolicyURL);
}

// A toggle in spite of its name: called while the panel is in, it hides it. mIsShowing flips even
// when Popup is empty.
void MenuBarManager::ShowMenuBar() {
    if (PopupManager* popup = Popup.get()) {
        if (mIsShowing) {
            popup->Hide();
        } else {
            popup->Show();
        }
    }
    mIsShowing = !mIsShowing;
}

// Unlike ShowMenuBar this may be called repeatedly, as the early return keeps a second close from
// doing anything. The active tab is left as it is, so activePanel still reports it afterwards.
void MenuBarManager::HideMenuBar() {
    if (!mIsShowing) {
        return;
    }
    if (PopupManager* popup = Popup.get()) {
        popup->Hide();
    }
    mIsShowing = false;
}

// Hides all tabs before showing one, so that two never overlap, and refreshes the chosen tab each
// time. An order outside 0 to 3 leaves all of them hidden.
void MenuBarManager::SetActivePanel(int order) {
    for (const Ref<GameObject>& panel : Panels) {
        setActive(panel, false);
    }
    if (order < 0 || order >= static_cast<int>(Panels.size())) {
        return;
    }
    setActive(Panels[static_cast<std::size_t>(order)], true);
    const bool loggedIn = FacebookWrapper::IsLoggedIn();
    switch (order) {
        case 0:
            if (loggedIn) {
                // The list follows when the requests have come.
                FacebookWrapper::GetAppRequest(false);
                // Clears the tab until LoadFacebookAppRequestCompleteUiUpdate runs, so that rows
                // of an earlier visit do not stand there while the requests are fetched.
                SetMessagePanelObject(MessagePanelStatus::None);
            } else {
                SetMessagePanelObject(MessagePanelStatus::FacebookIsNotLoggedIn);
            }
            break;
        case 1:
            refreshProgress();
            break;
        case 2:
            refreshAchievements();
            break;
        case 3:
            SetSettingPanelObject(loggedIn ? SettingPanelStatus::FacebookIsLoggedIn
                                           : SettingPanelStatus::FacebookIsNotLoggedIn);
            break;
        default:
            break;
    }
}

// Entry 0 is the frame shared by the two states without a list; the list takes the tab alone. The
// indices follow the order in which buildMessages stores the objects.
void MenuBarManager::SetMessagePanelObject(MessagePanelStatus status) {
    for (const Ref<GameObject>& object : MessagePanelObjects) {
        setActive(object, false);
    }
    switch (status) {
        case MessagePanelStatus::FacebookRequest:
            setActive(MessagePanelObjects[3], true);
            FacebookRequestScrollViewUiHandle();
            break;
        case MessagePanelStatus::FacebookIsLoggedIn:
            setActive(MessagePanelObjects[0], true);
            setActive(MessagePanelObjects[2], true);
            break;
        case MessagePanelStatus::FacebookIsNotLoggedIn:
            setActive(MessagePanelObjects[0], true);
            setActive(MessagePanelObjects[1], true);
            break;
        case MessagePanelStatus::None:
            break;
    }
}

// The log in and log out buttons share one place, as do the two faces of each switch, so all go
// off before one of each pair comes on. With sound on and music off, entries 2 and 5 show. Status
// None hides both login buttons but still shows the switches.
void MenuBarManager::SetSettingPanelObject(SettingPanelStatus status) {
    for (const Ref<GameObject>& object : SettingPanelObjects) {
        setActive(object, false);
    }
    if (status == SettingPanelStatus::FacebookIsLoggedIn) {
        setActive(SettingPanelObjects[1], true);
    } else if (status == SettingPanelStatus::FacebookIsNotLoggedIn) {
        setActive(SettingPanelObjects[0], true);
    }
    const GameManager& game = *GameManager::Instance();
    setActive(SettingPanelObjects[game.SoundOn ? 2 : 3], true);
    setActive(SettingPanelObjects[game.MusicOn ? 4 : 5], true);
}

void MenuBarManager::LoadFacebookAppRequestCompleteUiUpdate() {
    SetMessagePanelObject(GameManager::Instance()->MyRequests().empty()
                              ? MessagePanelStatus::FacebookIsLoggedIn
                              : MessagePanelStatus::FacebookRequest);
}

void MenuBarManager::FacebookLoginButtonOnClick() {
    playClick();
    FacebookWrapper::PromptForLogin();
}

void MenuBarManager::FacebookInviteButtonOnClick() {
    playClick();
    FacebookWrapper::AppInvite();
    // The network's invite shows nothing: the game's page opens instead, for
    // the player to pass on.
    const std::string& page = BuildSettings::Current().SharePageURL;
    if (!page.empty()) {
        Application::OpenURL(page);
    }
}

// Touches the messages and settings tabs alone, and just the active one; an inactive tab reads the
// login state when SetActivePanel opens it.
void MenuBarManager::FacebookLoginCompleteUiHandle() {
    const int active = activePanel();
    if (active == 0) {
        LoadFacebookAppRequestCompleteUiUpdate();
    } else if (active == 3) {
        SetSettingPanelObject(SettingPanelStatus::FacebookIsLoggedIn);
    }
}

// Rebuilds the list from scratch: drops the old rows, makes one for each request of a known type
// and sizes the content to the rows placed.
void MenuBarManager::FacebookRequestScrollViewUiHandle() {
    RectTransform* content = FacebookRequestContent.get();
    if (!content) {
        return;
    }
    Transform& parent = content->transform();
    // Counting down keeps the remaining indices right whether Destroy detaches a row at once or
    // later. The row is switched off first so that a HandleScrollViewUi still waiting for it stops
    // at its activeSelf check.
    for (std::size_t i = parent.childCount(); i-- > 0;) {
        GameObject& row = parent.GetChild(i)->gameObject();
        row.SetActive(false);
        Destroy(&row);
    }
    int placed = 0;
    for (const Request& request : GameManager::Instance()->MyRequests()) {
        const char* path =
            request.Type() == RequestType::SEND     ? ResourcePrefab::ResourceSendRequestUI
            : request.Type() == RequestType::ASKFOR ? ResourcePrefab::ResourceAskRequestUI
                                                    : nullptr;
        if (!path) {
            continue;
        }
        GameObject* row = Resources::Instantiate(path, &parent);
        auto* ui = row ? row->GetComponent<RequestUiManager>() : nullptr;
        if (!ui) {
            continue;
        }
        ui->SetInfo(request);
        // buildRow puts a new row at y -100, so with a step of 200 three rows rest at -100, -300
        // and -500 and the content becomes 600 high. Counting placed rows, not requests, leaves no
        // gap for a skipped one. The slot keeps this resting place for later slides.
        Vec2 at = row->transform().localPosition;
        at.y -= requestUiheight * static_cast<float>(placed);
        row->transform().localPosition = at;
        ui->setSlot(at);
        ++placed;
    }
    content->size.y = requestUiheight * static_cast<float>(placed);
}

// A press with a valid id takes the request off the list and its row away, even when the life was
// granted before. The row passes its own RequestId by reference, so the id must not be used after
// the routine that destroys the row has started.
void MenuBarManager::GetLife(const std::string& requestId, RequestUiManager* requestUi) {
    if (requestId.empty()) {
        return;
    }
    // A life is granted once per request, however often its row is pressed
    // or the list comes back with it.
    if (!HandledRequests::Contains(requestId)) {
        // Marked before the life and the network call, so that whatever those set off already
        // finds the request handled.
        HandledRequests::Mark(requestId);
        if (LifeManager* lives = headerLives()) {
            lives->AddLife(1);
        }
        FacebookWrapper::DeleteAppRequest(requestId);
    }
    removeRequest(requestId);
    StartRoutine(HandleScrollViewUi(requestUi, 0));
}

// No LifeManager is touched here: the friend's life is a SEND request addressed to fromId. If
// either id is missing nothing happens and the row stays. The request is marked first, as in
// GetLife.
void MenuBarManager::SendLife(const std::string& fromId, const std::string& requestId,
                              RequestUiManager* requestUi) {
    if (fromId.empty() || requestId.empty()) {
        return;
    }
    if (!HandledRequests::Contains(requestId)) {
        HandledRequests::Mark(requestId);
        FacebookWrapper::AppRequest(RequestType::SEND, std::vector<std::string>{fromId});
        FacebookWrapper::DeleteAppRequest(requestId);
    }
    removeRequest(requestId);
    StartRoutine(HandleScrollViewUi(requestUi, kSendLifeDelay));
}

// Takes out each entry with this id, so duplicates go together, and an unknown id changes nothing.
// The id must not refer into MyRequests itself, whose entries shift during the erase.
void MenuBarManager::removeRequest(const std::string& requestId) {
    std::erase_if(GameManager::Instance()->MyRequests(),
                  [&](const Request& request) { return request.RequestId() == requestId; });
}

// Takes the Ref by value because the coroutine outlives the call that started it. The row and the
// content are looked up after the wait, as either may be gone by then. An inactive row was already
// taken out by another run or by a rebuild of the list.
Routine MenuBarManager::HandleScrollViewUi(Ref<RequestUiManager> requestUi, float delay) {
    co_await wait::seconds(delay);
    RequestUiManager* removed = requestUi.get();
    RectTransform* content = FacebookRequestContent.get();
    if (!removed || !content || !removed->gameObject().activeSelf()) {
        co_return;
    }
    Transform& parent = content->transform();
    std::size_t index = 0;
    // If the row is not among the children, index ends at childCount and no row slides.
    while (index < parent.childCount() && parent.GetChild(index) != &removed->transform()) {
        ++index;
    }
    // Switched off before the count, so that active holds just the rows that stay; at zero the tab
    // turns to the invite button.
    removed->gameObject().SetActive(false);
    int active = 0;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.GetChild(i)->gameObject();
        if (!child.activeSelf()) {
            continue;
        }
        ++active;
        if (i > index) {
            if (auto* row = child.GetComponent<RequestUiManager>()) {
                // Moves the slot, not the current position, which may be halfway through an
                // earlier slide. With rows at -100, -300 and -500, taking out the first sends the
                // others to -100 and -300; taking out the next during that slide sends the last
                // one on to -100.
                row->setSlot(row->slot() + Vec2{0, requestUiheight});
                row->SlideToSlot(kRemoveRowSeconds);
            }
        }
    }
    if (active > 0) {
        content->size.y = requestUiheight * static_cast<float>(active);
    } else {
        SetMessagePanelObject(MessagePanelStatus::FacebookIsLoggedIn);
    }
    Destroy(&removed->gameObject());
}

void MenuBarManager::FacebookLogoutButtonOnClick() {
    playClick();
    Ref<MenuBarManager> self(this);
    // The callback holds a Ref and not the bare pointer, because the bar may be destroyed before
    // the logout completes.
    FacebookWrapper::LogOut([self] {
        if (MenuBarManager* bar = self.get()) {
            bar->OnFacebookLogOutComplete();
        }
    });
    mLoadFinish = true;
    handleMapLevels();
}

void MenuBarManager::OnFacebookLogOutComplete() {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceDisconnectedPopup);
    SetSettingPanelObject(SettingPanelStatus::FacebookIsNotLoggedIn);
}

// 2 is the sound's on face in SettingPanelObjects; flipSwitch takes the next entry, 3, as the off
// face. Music uses 4 and 5 likewise.
void MenuBarManager::SoundButtonOnClick() {
    flipSwitch(GameManager::Instance()->SoundOn, ResourcePrefab::PrefsSoundOn, 2);
}

void MenuBarManager::MusicButtonOnClick() {
    flipSwitch(GameManager::Instance()->MusicOn, ResourcePrefab::PrefsMusicOn, 4);
}

// The reference is to the game manager's own field, so the flip takes effect there. Turning music
// off stores 0, hides entry 4 and shows entry 5. The sound manager is refreshed last, when the
// flag already holds its new value.
void MenuBarManager::flipSwitch(bool& on, const char* key, std::size_t onMark) {
    playClick();
    on = !on;
    Prefs::SetInt(key, on ? 1 : 0);
    Prefs::Save();
    setActive(SettingPanelObjects[onMark], on);
    setActive(SettingPanelObjects[onMark + 1], !on);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->refresh();
    }
}

// Reads the tabs' own flags and not mIsShowing, so a tab left active in a closed panel is reported
// too.
int MenuBarManager::activePanel() const {
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        if (Panels[i] && Panels[i]->activeSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MenuBarManager::refreshProgress() {
    UIText* text = ProgressText.get();
    if (!text) {
        return;
    }
    GameManager& game = *GameManager::Instance();
    // Together with the max below this keeps the number between 1 and MaxLevel: an open level past
    // the last shows as the last, and 0 shows as 1.
    const int open = std::min(game.OpenLevel(), GameConfig::MaxLevel);
    std::string line = "You are on level " + std::to_string(std::max(open, 1)) + " of " +
                       std::to_string(GameConfig::MaxLevel) + ".";
    if (FacebookWrapper::IsLoggedIn()) {
        const std::size_t friends = game.MyFriends().size();
        line += "\n" + std::to_string(friends) +
                (friends == 1 ? " friend plays" : " friends play") + " with you.";
    }
    text->text = line;
}

void MenuBarManager::refreshAchievements() {
    UIText* text = AchievementsText.get();
    if (!text) {
        return;
    }
    int completed = 0;
    int stars = 0;
    int perfect = 0;
    // A level without stars counts as not completed. Levels with 3, 1, 0 and 2 stars give 3
    // completed, 6 stars and 1 perfect.
    for (const LevelStats& level : GameManager::Instance()->LevelStats()) {
        if (level.Star() > 0) {
            ++completed;
            stars += level.Star();
            perfect += level.Star() == 3 ? 1 : 0;
        }
    }
    text->text = "Levels completed: " + std::to_string(completed) +
                 "\nStars collected: " + std::to_string(stars) + " of " +
                 std::to_string(3 * GameConfig::MaxLevel) +
                 "\nLevels with three stars: " + std::to_string(perfect);
}

namespace {

using namespace DialogKit;

constexpr Vec2 kPanelSize{620, 960};
// The panel rests a little above the screen's middle, clear of the dock;
// PopupManager slides it between these two places of its holder.
constexpr Vec2 kHolderPosition{840, -30};

// A tab's panel: its ribbon and its text (none: no text).
GameObject* tabPanel(Transform* panel, const std::string& name, const std::string& title) {
    GameObject* tab = Box(name, panel, kPanelSize);
    Ribbon(&tab->transform(), title, 520, {0, kPanelSize.y / 2});
    tab->SetActive(false);
    return tab;
}

// The groups of the messages tab lie over one another at full panel size and start hidden;
// SetMessagePanelObject decides which show.
GameObject* group(const std::string& name, Transform* parent) {
    GameObject* object = Box(name, parent, kPanelSize);
    object->SetActive(false);
    return object;
}

void buildMessages(MenuBarManager* bar, Transform* panel) {
    GameObject* tab = tabPanel(panel, "Messages Panel", "Messages");
    Transform* t = &tab->transform();
    GameObject* frame = group("Message Frame", t);
    Icon("UI/Heart", &frame->transform(), 200, {0, 220});
    Label("Lives Line", &frame->transform(), "Friends send each other lives.", 38, {520, 100},
          {0, 40}, kDarkBrown);

    GameObject* loggedOut = group("Not Logged In", t);
    Label("Text", &loggedOut->transform(),
          "Log in to get lives from your friends and send them yours.", 34, {520, 130}, {0, -110},
          kBrown);
    TextButton("Log In Button", &loggedOut->transform(), "Log in", ButtonColor::Blue, {400, 100},
               {0, -290}, [bar] { bar->FacebookLoginButtonOnClick(); });

    GameObject* noRequests = group("No Requests", t);
    Label("Text", &noRequests->transform(), "No messages yet. Invite your friends to play!", 34,
          {520, 130}, {0, -110}, kBrown);
    TextButton("Invite Button", &noRequests->transform(), "Invite friends", ButtonColor::Green,
               {400, 100}, {0, -290}, [bar] { bar->FacebookInviteButtonOnClick(); });

    GameObject* requests = group("Request List", t);
    UIScrollView* list = UIScrollView::Create("List", &requests->transform(), {570, 800}, {560, 0});
    list->transform().localPosition = {0, -40};
    RectTransform* content = list->content.get();
    // With anchor and pivot at the top middle, the content keeps its top edge and grows downward
    // as size.y follows the number of rows.
    content->SetAnchor({0.5f, 1});
    content->pivot = {0.5f, 1};
    content->transform().localPosition = {0, 0};
    bar->FacebookRequestContent = content;
    bar->MessagePanelObjects = {Ref<GameObject>(frame), Ref<GameObject>(loggedOut),
                                Ref<GameObject>(noRequests), Ref<GameObject>(requests)};
    bar->Panels[0] = tab;
}

void buildMapView(MenuBarManager* bar, Transform* panel) {
    GameObject* tab = tabPanel(panel, "Map Panel", "Your journey");
    Transform* t = &tab->transform();
    Icon("Menu/Map", t, 200, {0, 220});
    bar->ProgressText = Label("Progress", t, "", 38, {520, 200}, {0, -20}, kDarkBrown);
    TextButton("Back To Map Button", t, "Back to the map", ButtonColor::Green, {420, 100},
               {0, -290}, [bar] { bar->CloseButtonOnClick(); });
    bar->Panels[1] = tab;
}

void buildAchievements(MenuBarManager* bar, Transform* panel) {
    GameObject* tab = tabPanel(panel, "Achievements Panel", "Achievements");
    Transform* t = &tab->transform();
    Icon("Menu/Achievements", t, 200, {0, 220});
    UIText* text = Label("Achievements", t, "", 38, {520, 260}, {0, -60}, kDarkBrown);
    text->alignment = TextAlignment::Left;
    bar->AchievementsText = text;
    bar->Panels[2] = tab;
}

void buildSettings(MenuBarManager* bar, Transform* panel) {
    GameObject* tab = tabPanel(panel, "Settings Panel", "Settings");
    Transform* t = &tab->transform();
    const auto row = [t](const char* text, const char* badge, float y) {
        Icon(badge, t, 76, {-220, y});
        Label(std::string(text) + " Label", t, text, 40, {190, 60}, {-80, y})->alignment =
            TextAlignment::Left;
    };
    row("Sound", "Settings/Sound", 280);
    // Both faces of a switch stand on one spot and call the same handler, so a press on whichever
    // shows flips the setting.
    UIButton* soundOn =
        SwitchFace("Sound Button", t, true, {140, 280}, [bar] { bar->SoundButtonOnClick(); });
    UIButton* soundOff =
        SwitchFace("Sound Off Button", t, false, {140, 280}, [bar] { bar->SoundButtonOnClick(); });
    row("Music", "Settings/Music", 170);
    UIButton* musicOn =
        SwitchFace("Music Button", t, true, {140, 170}, [bar] { bar->MusicButtonOnClick(); });
    UIButton* musicOff =
        SwitchFace("Music Off Button", t, false, {140, 170}, [bar] { bar->MusicButtonOnClick(); });
    UIButton* logIn = TextButton("Settings Log In Button", t, "Log in", ButtonColor::Blue,
                                 {420, 100}, {0, 0}, [bar] { bar->FacebookLoginButtonOnClick(); });
    UIButton* logOut = TextButton("Log Out Button", t, "Log out", ButtonColor::Red, {420, 100},
                                  {0, 0}, [bar] { bar->FacebookLogoutButtonOnClick(); });
    TextButton("Privacy Button", t, "Privacy policy", ButtonColor::Orange, {420, 100}, {0, -140},
               [bar] { bar->privacyButtonOnClick(); });
    bar->SettingPanelObjects = {&logIn->gameObject(),   &logOut->gameObject(),
                                &soundOn->gameObject(), &soundOff->gameObject(),
                                &musicOn->gameObject(), &musicOff->gameObject()};
    bar->Panels[3] = tab;
}

// One tab of the dock: its badge with the name under it.
GameObject* dockButton(Transform* dock, const std::string& name, const std::string& sprite,
                       const std::string& caption, float x, std::function<void()> onClick) {
    // The width of 170 is also the step between the places buildDock passes, -255, -85, 85 and
    // 255, so the press areas meet without gap or overlap.
    GameObject* root = Box(name, dock, {170, MenuBarManager::kDockHeight});
    auto* rect = root->GetComponent<RectTransform>();
    rect->SetAnchor({0.5f, 0.5f});
    root->transform().localPosition = {x, 0};
    root->AddComponent<UIButton>()->onClick = std::move(onClick);
    Icon(sprite, &root->transform(), 84, {0, 16});
    UIText* text =
        Label("Caption", &root->transform(), caption, 28, {168, 36}, {0, -45}, Color::White());
    text->wrap = false;
    text->outline = true;
    text->outlineColor = {0.22f, 0.12f, 0.05f, 0.85f};
    text->outlineWidth = 3;
    return root;
}

void buildDock(MenuBarManager* bar, Transform* root) {
    GameObject* dock = Box("Menu Dock", root, {0, MenuBarManager::kDockHeight});
    auto* rect = dock->GetComponent<RectTransform>();
    // The anchors run from 0 to 1 across and stay at the bottom, so the dock spans its parent's
    // width whatever the screen; its own width of 0 adds nothing to that.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    dock->transform().localPosition = {0, 0};
    auto* back = dock->AddComponent<UIImage>();
    back->sprite = Sprites::Get("UI/Header");
    back->SetSliced(40);
    Transform* d = &dock->transform();
    GameObject* messages = dockButton(d, "Messages Button", "Menu/Messages", "Messages", -255,
                                      [bar] { bar->MessageButtonOnClick(); });
    UIImage* notice = Icon("Map/Notice", &messages->transform(), 40, {36, 48});
    notice->gameObject().setName("Notice");
    notice->gameObject().SetActive(false);
    bar->MessageNotice = &notice->gameObject();
    dockButton(d, "Map Button", "Menu/Map", "Map", -85, [bar] { bar->ViewmapButtonOnClick(); });
    dockButton(d, "Achievements Button", "Menu/Achievements", "Awards", 85,
               [bar] { bar->AchievementButtonOnClick(); });
    dockButton(d, "Settings Button", "Menu/Settings", "Settings", 255,
               [bar] { bar->SettingButtonOnClick(); });
}

GameObject* buildMenuBarGroup(Transform* parent) {
    GameObject* root = GameObject::Create(ResourcePrefab::ResourceMenuBarGroup, parent);
    root->AddComponent<RectTransform>()->Stretch();
    root->setTag(ResourcePrefab::TagMenuBarGroup);
    // Added before any button is built, because the handlers capture this raw pointer. The buttons
    // sit under the bar's own object, so they are not meant to outlive it.
    auto* bar = root->AddComponent<MenuBarManager>();
    Transform* r = &root->transform();

    // A tap beside the panel closes it.
    UIImage* veil = Dim(r, 0.5f);
    veil->gameObject().AddComponent<UIButton>()->onClick = [bar] { bar->CloseButtonOnClick(); };
    veil->gameObject().SetActive(false);

    GameObject* holder = Box("Menu Bar Holder", r, {0, 0}, kHolderPosition);
    UIImage* panel = Panel(&holder->transform(), kPanelSize, {50, 50});
    panel->gameObject().setName("Menu Bar Panel");
    auto* manager = panel->gameObject().AddComponent<PopupManager>();
    manager->Type = PopupType::MenuBarGroup;
    manager->ObjectType = PopupObjectType::MenuBarGroup;
    manager->Direction = PopupManager::MoveDirection::RightToLeft;
    manager->Background = &veil->gameObject();
    manager->Popup = root;
    // Two fields share a name: the bar's Popup is the manager on the sliding panel, while the
    // manager's Popup is the root of the whole group.
    bar->Popup = manager;
    Transform* p = &panel->transform();
    buildMessages(bar, p);
    buildMapView(bar, p);
    buildAchievements(bar, p);
    buildSettings(bar, p);
    // Works out at {272, 442}, which is 38 in from the panel's right and top edges.
    CloseButton(p, {kPanelSize.x / 2 - 38, kPanelSize.y / 2 - 38},
                [bar] { bar->CloseButtonOnClick(); });
    // The dock is a child of the root and not of the holder, so it stays in place while the panel
    // slides.
    buildDock(bar, r);
    return root;
}

// Ties the builder to its resource name when the globals are set up; no line here calls
// buildMenuBarGroup directly.
const TemplateRegistration kMenuBarGroup{ResourcePrefab::ResourceMenuBarGroup, buildMenuBarGroup};

}  // namespace

}  // namespace orchard
