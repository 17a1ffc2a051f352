/*
 * Builds the local sign-in sheet, the recipient picker and the login-code dialog entirely from
 * code, each on its own canvas. A sheet is one panel whose content beginStep swaps, so signing in
 * runs from the profile list, by way of a new name if needed, to the friend switches and Continue.
 * The switch rows live in m_choices, which Continue turns into friendship changes and Send into
 * the list of recipients. The caller's callback waits in a member and is taken out before it is
 * called, so that a button, a cancel and the destruction of the sheet cannot answer twice.
 */
#include "social/LocalSignInSheet.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "meta/popups/DialogKit.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIInputField.h"
#include "platform/render/UIScrollView.h"
#include "platform/render/UIText.h"
#include "platform/services/SocialNetwork.h"
#include "state/BuildSettings.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

using namespace DialogKit;

// Positions on a step count from the panel's centre, so y runs from 500, where beginStep puts the
// ribbon, down to -500.
constexpr Vec2 kPanelSize{620, 1000};
constexpr float kListWidth = 540;
// Five rows of kRowHeight: 5 * 104 = 520. A sixth makes the content taller than the view.
constexpr float kListHeight = 520;
constexpr float kListTop = 250;
constexpr Vec2 kTrackSize{100, 52};
constexpr Color kErrorColor{0.75f, 0.12f, 0.08f, 1.0f};

// The device login's panel while it is up (one at a time).
Ref<LocalSignInSheet> s_loginCode;

// A friend's picture the game has, else the local network's picture of the
// profile once it has come; the face of the map's avatar until then (and
// for good when there is none).
void showPicture(UIImage* slot, const std::string& profileId) {
    // Set before anything else, so that every early return below leaves a usable picture in the
    // slot.
    slot->sprite = Sprites::Get("Map/AvatarFace");
    const GameManager* game = GameManager::Existing();
    if (const std::shared_ptr<Sprite> known =
            game ? game->FriendProfilePicture(profileId) : nullptr) {
        slot->sprite = *known;
        return;
    }
    // The address requested below is in the local service's own form, so with another service the
    // face stays.
    if (BuildSettings::Current().SocialService != "local") {
        return;
    }
    // The answer may come after the row is gone, for instance when the player has moved to another
    // step. The callback therefore holds a Ref and tests it instead of keeping the bare pointer.
    Ref<UIImage> target(slot);
    SocialNetwork::Current().FetchPicture(
        "local://picture/" + profileId, [target, profileId](std::optional<std::string> png) {
            UIImage* image = target.get();
            // The size is read while the bytes are still here, as LoadImage below takes them over.
            // Without an answer there is no size, and the face stays.
            const std::optional<Vec2> size = png ? TextureSource::PngSize(*png) : std::nullopt;
            if (!image || !size) {
                return;
            }
            auto source = std::make_shared<TextureSource>(std::string(), *size);
            if (!source->LoadImage(std::move(*png), "picture of " + profileId)) {
                return;
            }
            Sprite picture;
            picture.name = "Profile " + profileId;
            picture.rect = {0, 0, size->x, size->y};
            // Dividing the width by itself makes any picture one unit wide: 200 by 100 pixels
            // become 1 by 0.5 units.
            picture.pixelsPerUnit = size->x;
            picture.source = std::move(source);
            image->sprite = std::move(picture);
        });
}

// A row's picture and name, from its left end.
void rowFace(Transform* row, const LocalProfile& profile) {
    // 12 less than the row's height, which leaves a gap of 12 between neighbouring rows.
    Inset(row, {kListWidth, LocalSignInSheet::kRowHeight - 12});
    UIImage* picture = Icon("Map/AvatarFace", row, 76, {-kListWidth / 2 + 58, 0});
    picture->gameObject().setName("Picture");
    showPicture(picture, profile.id);
    // The label covers x from -150 to 140, which is where the switch track of addChoice begins
    // (190 - 50). A wider name would run under the switch.
    Label("Name", row, profile.name, 38, {290, 60}, {-5, 0}, kDarkBrown)->alignment =
        TextAlignment::Left;
}

GameObject* rowAt(const std::string& name, Transform* rows, std::size_t index) {
    GameObject* row = Box(name, rows, {kListWidth, LocalSignInSheet::kRowHeight});
    row->GetComponent<RectTransform>()->SetAnchor({0.5f, 1});
    // Rows hang down from the top edge of the content, each centred in its slot: index 0 lies at
    // -52, index 1 at -156, index 2 at -260.
    row->transform().localPosition = {
        0, -LocalSignInSheet::kRowHeight * (static_cast<float>(index) + 0.5f)};
    return row;
}

}  // namespace

// The sheet pointers are dropped here, since from then on a sheet closes itself and reports only
// through `done`.
LocalSocialDialogs LocalSignInSheet::Dialogs() {
    LocalSocialDialogs dialogs;
    dialogs.signIn = [](LocalProfileDirectory& directory, const std::string& currentProfileId,
                        std::function<void(std::optional<std::string>)> done) {
        OpenSignIn(directory, currentProfileId, std::move(done));
    };
    dialogs.pickRecipients = [](const SocialNetwork::AppRequestContent& content,
                                std::vector<LocalProfile> friends,
                                std::function<void(std::vector<std::string>)> done) {
        OpenPicker(content, std::move(friends), std::move(done));
    };
    return dialogs;
}

LocalSignInSheet* LocalSignInSheet::open(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasAutoScaler>();
    // The sheet is a component of the root it has just built, so destroying that root in close()
    // ends the canvas, the panel and the sheet together.
    auto* sheet = root->AddComponent<LocalSignInSheet>();
    Dim(&root->transform(), 0.65f);
    sheet->m_panel = &Panel(&root->transform(), kPanelSize)->gameObject();
    return sheet;
}

// The sheet keeps the address of `directory`, not a copy, so the directory must outlive it. All
// three members are set before ShowProfiles, which uses the directory without testing it.
LocalSignInSheet* LocalSignInSheet::OpenSignIn(LocalProfileDirectory& directory,
                                               const std::string& currentProfileId,
                                               SignInDone done) {
    LocalSignInSheet* sheet = open("Local Sign In Sheet");
    sheet->m_directory = &directory;
    sheet->m_currentProfileId = currentProfileId;
    sheet->m_signInDone = std::move(done);
    sheet->ShowProfiles();
    return sheet;
}

LocalSignInSheet* LocalSignInSheet::OpenPicker(const SocialNetwork::AppRequestContent& content,
                                               std::vector<LocalProfile> friends, PickDone done) {
    // A picker has neither m_directory nor m_signInDone, so CreateProfile and Continue return at
    // once on it.
    LocalSignInSheet* sheet = open("Local Recipient Picker");
    sheet->m_pickDone = std::move(done);
    Transform* step = sheet->beginStep(content.title.empty() ? "Send to" : content.title);
    Label("Message", step, content.message.empty() ? "Choose friends" : content.message, 38,
          {540, 110}, {0, 330}, kDarkBrown);
    // With no friends there is no Send button, and Cancel moves to the middle; the only answer
    // left is the empty list.
    if (friends.empty()) {
        Label("Empty", step, "No friends yet. Befriend other profiles when you sign in.", 36,
              {500, 200}, {0, 60}, kBrown);
    } else {
        Transform* rows = sheet->list(step, friends.size());
        for (std::size_t i = 0; i < friends.size(); ++i) {
            sheet->addChoice(rows, i, "Recipient ", friends[i], false);
        }
        UIButton* send = TextButton("Send", step, "Send", ButtonColor::Green, {250, 100},
                                    {-140, -400}, [sheet] { sheet->Send(); });
        // Nothing is chosen yet. flip enables the button with the first switch turned on and
        // disables it again with the last one turned off.
        send->interactable = false;
        // Stored only now because beginStep clears m_sendButton.
        sheet->m_sendButton = &send->gameObject();
    }
    TextButton("Cancel", step, "Cancel", ButtonColor::Red, {250, 100},
               {friends.empty() ? 0.0f : 140.0f, -400}, [sheet] { sheet->Cancel(); });
    return sheet;
}

void LocalSignInSheet::ShowLoginCode(const std::string& userCode,
                                     const std::string& verificationUri,
                                     std::function<void()> cancel) {
    // Keeps it to one code on screen. An earlier sheet goes away without its cancel callback being
    // called.
    HideLoginCode();
    LocalSignInSheet* sheet = open("Login Code Sheet");
    // The login may go on across a change of scene, so the sheet must not go away with the scene
    // it was opened in.
    DontDestroyOnLoad(&sheet->gameObject());
    s_loginCode = sheet;
    sheet->m_cancelLogin = std::move(cancel);
    Transform* step = sheet->beginStep("Log in");
    Label("Instructions", step, "Open " + verificationUri + " and enter " + userCode, 38,
          {540, 200}, {0, 250}, kDarkBrown);
    UIImage* box = Inset(step, {420, 130}, {0, 40});
    box->gameObject().setName("Code");
    UIText* code = Label("Text", &box->transform(), userCode, 64, {380, 100}, {0, 0}, kDarkBrown);
    // The code stays on one line, as a break in the middle could be read as part of it.
    code->wrap = false;
    // Only a secure web address is opened for the player.
    if (verificationUri.rfind("https://", 0) == 0) {
        TextButton("Open Address", step, "Open the page", ButtonColor::Green, {400, 100}, {0, -170},
                   [verificationUri] { Application::OpenURL(verificationUri); });
    }
    Label("Waiting", step, "Waiting for the network...", 32, {500, 50}, {0, -280}, kBrown);
    TextButton("Cancel", step, "Cancel", ButtonColor::Red, {400, 100}, {0, -400},
               [sheet] { sheet->Cancel(); });
}

void LocalSignInSheet::HideLoginCode() {
    if (LocalSignInSheet* sheet = s_loginCode.get()) {
        // Must come before close(): destroying the sheet leads through OnDestroy to answerNothing,
        // which would otherwise call the cancel callback of a login that was not cancelled by the
        // player.
        sheet->m_cancelLogin = nullptr;
        sheet->close();
    }
}

// Starts every step, so whatever belongs to a single step is reset here. The callbacks, the
// directory and m_me stay, since they span the whole dialog.
Transform* LocalSignInSheet::beginStep(const std::string& title) {
    if (GameObject* old = m_step.get()) {
        // Hidden first, so that the old step leaves the screen whenever the destruction itself
        // takes place.
        old->SetActive(false);
        Destroy(old);
    }
    // Rows find their entry by its index in this list, so it must be empty before the next step
    // adds its own.
    m_choices.clear();
    m_nameField = nullptr;
    m_errorText = nullptr;
    m_sendButton = nullptr;
    m_error.clear();
    GameObject* step = Box("Step", &m_panel->transform(), kPanelSize);
    m_step = step;
    Ribbon(&step->transform(), title, 520, {0, kPanelSize.y / 2});
    return &step->transform();
}

Transform* LocalSignInSheet::list(Transform* step, std::size_t count) {
    // The full height of the content, not of the window: 8 rows make 832, of which 520 show at a
    // time.
    const float height = kRowHeight * static_cast<float>(count);
    UIScrollView* view =
        UIScrollView::Create("List", step, {kListWidth + 20, kListHeight}, {kListWidth, height});
    // The position is that of the view's centre: 250 - 260 = -10, which puts its top edge at
    // kListTop.
    view->transform().localPosition = {0, kListTop - kListHeight / 2};
    RectTransform* content = view->content.get();
    content->SetAnchor({0.5f, 1});
    // Anchor and pivot both sit at the top centre, so the list starts at its first row and grows
    // downwards, as rowAt expects.
    content->pivot = {0.5f, 1};
    content->transform().localPosition = {0, 0};
    return &content->transform();
}

void LocalSignInSheet::ShowProfiles() {
    Transform* step = beginStep("Sign in");
    Label("Question", step, "Who is playing?", 42, {540, 70}, {0, 340}, kDarkBrown);
    // Read anew on each visit, so coming back from the name step shows the directory as it is now.
    const std::vector<LocalProfile> profiles = m_directory->Profiles();
    if (profiles.empty()) {
        Label("Empty", step, "No profiles on this computer yet. Make one!", 36, {500, 200}, {0, 60},
              kBrown);
    } else {
        Transform* rows = list(step, profiles.size());
        for (std::size_t i = 0; i < profiles.size(); ++i) {
            const LocalProfile& profile = profiles[i];
            GameObject* row = rowAt("Profile " + profile.name, rows, i);
            rowFace(&row->transform(), profile);
            if (profile.id == m_currentProfileId) {
                Label("Current", &row->transform(), "signed in", 28, {150, 40},
                      {kListWidth / 2 - 100, 0}, kBrown);
            }
            // The capture copies the profile. `profile` refers into a vector that ends with this
            // method, while the button lives on.
            row->AddComponent<UIButton>()->onClick = [this, profile] { PickProfile(profile); };
        }
    }
    TextButton("New Profile", step, "New profile", ButtonColor::Green, {400, 100}, {0, -290},
               [this] { ShowNewProfile(); });
    TextButton("Cancel", step, "Cancel", ButtonColor::Red, {400, 100}, {0, -410},
               [this] { Cancel(); });
}

void LocalSignInSheet::ShowNewProfile() {
    Transform* step = beginStep("New profile");
    Label("Prompt", step, "Your name", 42, {500, 70}, {0, 300}, kDarkBrown);
    UIImage* box = Inset(step, {500, 100}, {0, 190});
    box->gameObject().setName("Name Field");
    auto* field = box->gameObject().AddComponent<UIInputField>();
    UIText* typed = Label("Text", &box->transform(), "", 42, {450, 70}, {0, 0}, kDarkBrown);
    typed->alignment = TextAlignment::Left;
    typed->wrap = false;
    UIText* hint = Label("Placeholder", &box->transform(), "Tap to type your name", 36, {450, 70},
                         {0, 0}, kBrown.withAlpha(0.5f));
    hint->alignment = TextAlignment::Left;
    field->textComponent = typed;
    field->placeholder = hint;
    // Submitting the text and pressing Create take the same path, so a name is checked alike
    // either way.
    field->onSubmit = [this](const std::string&) { CreateProfile(); };
    field->ActivateInputField();
    // CreateProfile reads the text through this, and close() uses it to end the typing.
    m_nameField = field;
    m_errorText = Label("Error", step, "", 32, {520, 110}, {0, 60}, kErrorColor);
    TextButton("Create", step, "Create", ButtonColor::Green, {400, 100}, {0, -170},
               [this] { CreateProfile(); });
    TextButton("Back", step, "Back", ButtonColor::Blue, {400, 100}, {0, -290},
               [this] { ShowProfiles(); });
    TextButton("Cancel", step, "Cancel", ButtonColor::Red, {400, 100}, {0, -410},
               [this] { Cancel(); });
}

// Works only while the name step is up, since beginStep clears m_nameField. A refused name leaves
// the step and the typed text in place to be corrected. An accepted one is in the directory from
// here on, and the sheet does not take it out again if the player then cancels.
void LocalSignInSheet::CreateProfile() {
    UIInputField* field = m_nameField.get();
    if (!field || !m_directory) {
        return;
    }
    std::string error;
    const std::optional<LocalProfile> made = m_directory->CreateProfile(field->text(), error);
    if (!made) {
        // The directory may refuse without giving a reason; the player is still told something.
        setError(error.empty() ? "That name cannot be used." : error);
        return;
    }
    PickProfile(*made);
}

// Shared by the profile list and CreateProfile. It only remembers who is playing: nobody is signed
// in and no friendship changes until Continue.
void LocalSignInSheet::PickProfile(const LocalProfile& profile) {
    m_me = profile;
    const std::vector<LocalProfile> friends = m_directory->FriendsOf(profile.id);
    std::vector<LocalProfile> others = m_directory->Profiles();
    // Nobody can befriend themselves, so the player's own profile leaves the list. Ids are
    // compared, as names need not differ.
    std::erase_if(others, [&](const LocalProfile& p) { return p.id == profile.id; });
    Transform* step = beginStep("Friends");
    Label("Question", step, "Hello " + profile.name + "! Who are your friends?", 38, {540, 110},
          {0, 330}, kDarkBrown);
    if (others.empty()) {
        Label("Empty", step, "No other profiles yet: friends appear here once they make one.", 36,
              {500, 200}, {0, 60}, kBrown);
    } else {
        Transform* rows = list(step, others.size());
        for (std::size_t i = 0; i < others.size(); ++i) {
            const bool befriended =
                std::any_of(friends.begin(), friends.end(),
                            [&](const LocalProfile& f) { return f.id == others[i].id; });
            addChoice(rows, i, "Friend ", others[i], befriended);
        }
    }
    TextButton("Continue", step, "Continue", ButtonColor::Green, {400, 100}, {0, -290},
               [this] { Continue(); });
    TextButton("Cancel", step, "Cancel", ButtonColor::Red, {400, 100}, {0, -410},
               [this] { Cancel(); });
}

// `index` must be the entry's place in m_choices, because the button passes it to flip. The
// callers keep to this by adding rows in order from 0 right after beginStep has emptied the list.
void LocalSignInSheet::addChoice(Transform* rows, std::size_t index, const std::string& prefix,
                                 const LocalProfile& profile, bool on) {
    GameObject* row = rowAt(prefix + profile.name, rows, index);
    Transform* r = &row->transform();
    rowFace(r, profile);
    const float trackX = kListWidth / 2 - 80;
    auto* track = Box("Track", r, kTrackSize, {trackX, 0})->AddComponent<UIImage>();
    track->sprite = Sprites::Get("UI/ToggleTrack");
    track->SetSliced(track->sprite.artHeight() * 0.5f);
    // Lets a tap on the track through to the row, whose button does the switching.
    track->raycastTarget = false;
    UIImage* knob = Icon("UI/Knob", r, kTrackSize.y, {trackX, 0});
    // `on` is stored twice: once as the starting value that Continue compares with, once as the
    // value flip changes.
    m_choices.push_back(
        {profile, on, on, Ref<UIImage>(track), Ref<GameObject>(&knob->gameObject())});
    showChoice(m_choices.back());
    row->AddComponent<UIButton>()->onClick = [this, index] { flip(index); };
}

void LocalSignInSheet::flip(std::size_t index) {
    // Guards against a tap from a row whose entry beginStep has already cleared.
    if (index >= m_choices.size()) {
        return;
    }
    Choice& choice = m_choices[index];
    choice.on = !choice.on;
    showChoice(choice);
    // Only the picker sets m_sendButton; on the friends step Continue stays available with no
    // switch on.
    if (GameObject* send = m_sendButton.get()) {
        send->GetComponent<UIButton>()->interactable =
            std::any_of(m_choices.begin(), m_choices.end(), [](const Choice& c) { return c.on; });
    }
}

void LocalSignInSheet::showChoice(const Choice& choice) {
    if (UIImage* track = choice.track.get()) {
        track->color = choice.on ? kSwitchOn : kSwitchOff;
        // The knob is as wide as the track is high, so it may move (100 - 52) / 2 = 24 either way
        // before it reaches an end. With the track at 190 it sits at 214 when on and 166 when off.
        const float travel = (kTrackSize.x - kTrackSize.y) * 0.5f;
        if (GameObject* knob = choice.knob.get()) {
            knob->transform().localPosition = {
                track->transform().localPosition.x + (choice.on ? travel : -travel), 0};
        }
    }
}

void LocalSignInSheet::Continue() {
    if (!m_me || !m_signInDone) {
        return;
    }
    // Only real changes are written: a friend switched off and on again causes no call, while one
    // switched off is passed on with false. This comes before the callback, so whoever receives
    // the id already finds the new friendships.
    for (const Choice& choice : m_choices) {
        if (choice.on != choice.initially) {
            m_directory->SetFriends(m_me->id, choice.profile.id, choice.on);
        }
    }
    // Taken out before close(), so that OnDestroy finds nothing left to answer and a second press
    // returns at the guard above.
    auto done = std::exchange(m_signInDone, nullptr);
    close();
    done(m_me->id);
}

void LocalSignInSheet::Send() {
    if (!m_pickDone) {
        return;
    }
    std::vector<std::string> chosen;
    for (const Choice& choice : m_choices) {
        if (choice.on) {
            chosen.push_back(choice.profile.id);
        }
    }
    // An empty list is how answerNothing reports a cancelled picker, so it is not sent as a
    // choice; the sheet stays open.
    if (chosen.empty()) {
        return;
    }
    auto done = std::exchange(m_pickDone, nullptr);
    close();
    done(std::move(chosen));
}

void LocalSignInSheet::Cancel() {
    // Closed first, so the sheet is already hidden when a callback opens something else.
    close();
    answerNothing();
}

// Serves every kind of sheet, as the callbacks a sheet was not given are empty and skipped. No
// choice means no id for a sign-in and an empty list for a picker.
void LocalSignInSheet::answerNothing() {
    // All three are emptied before the first call, so a callback that leads back here finds
    // nothing more to call.
    auto signIn = std::exchange(m_signInDone, nullptr);
    auto pick = std::exchange(m_pickDone, nullptr);
    auto cancelLogin = std::exchange(m_cancelLogin, nullptr);
    if (cancelLogin) {
        cancelLogin();
    }
    if (signIn) {
        signIn(std::nullopt);
    }
    if (pick) {
        pick({});
    }
}

void LocalSignInSheet::setError(const std::string& error) {
    // Kept besides the label because ErrorText reports it; beginStep clears it with the next step.
    m_error = error;
    if (UIText* text = m_errorText.get()) {
        text->text = error;
    }
}

// Gives no answer itself. Continue and Send take their callback out beforehand and Cancel answers
// afterwards; a callback still in place when the object is destroyed is answered by OnDestroy.
void LocalSignInSheet::close() {
    if (UIInputField* field = m_nameField.get()) {
        // Ends the text entry explicitly before the field goes away with the sheet.
        field->DeactivateInputField();
    }
    gameObject().SetActive(false);
    Destroy(&gameObject());
}

void LocalSignInSheet::OnDestroy() {
    // Gone with its scene before the player answered: that is no choice.
    answerNothing();
}

}  // namespace orchard
