/*
 * Shows up to three score columns, the player and at most two friends, for the level being played.
 * Show ranks the scores, fills the columns from the left and records each column's id in
 * mProfileIds. SendLifeButtonOnClick later uses that list to turn a column number into a
 * recipient, so the ids must keep the order of the columns. The builder creates the three columns
 * and wires each button to its own number.
 */
#include "social/FacebookScoreCompare.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "meta/popups/DialogKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "social/FacebookWrapper.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

// The width of one profile's column.
constexpr float kColumn = 180;

// High to low; among equal scores the reverse of the list's order.
void rank(std::vector<FacebookScoreCompare::Score>& scores) {
    // The stable sort keeps the reversed order among ties. A 50, B 70, C 50 becomes C 50, B 70, A
    // 50, and then B 70, C 50, A 50.
    std::reverse(scores.begin(), scores.end());
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
}

// Gives 0 unless the whole text is a decimal number that fits 64 bits: "123" gives 123, while "",
// "12a" and an overflowing number give 0.
std::uint64_t idNumber(const std::string& id) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    return error == std::errc() && end == id.data() + id.size() ? value : 0;
}

// With no image or no picture the slot keeps the sprite it has.
void setPicture(const Ref<UIImage>& slot, const std::shared_ptr<Sprite>& picture) {
    if (UIImage* image = slot.get(); image && picture) {
        image->sprite = *picture;
    }
}

}  // namespace

std::vector<FacebookScoreCompare::Score> FacebookScoreCompare::Ranking(std::vector<Score> friends,
                                                                       Score player) {
    rank(friends);
    // The guard matters because resize would pad a shorter list with empty scores, which would
    // then appear as profiles.
    if (friends.size() > 2) {
        friends.resize(2);
    }
    // Adding the player last and ranking again puts them ahead of a friend with the same score.
    // With friends 1:300, 2:500, 3:300 and player 9:300, the friends kept are 2 and 3, and the
    // result is 2:500, 9:300, 3:300.
    friends.push_back(player);
    rank(friends);
    return friends;
}

void FacebookScoreCompare::Show() {
    mProfileIds.clear();
    GameManager& game = *GameManager::Instance();
    mPlayingLevel = game.PlayingLevel();
    const std::uint64_t me = idNumber(game.FacebookId());
    const std::vector<Score> shown =
        Ranking(game.FriendOnLevel(mPlayingLevel), {me, game.GetLevelScore(mPlayingLevel)});
    // An earlier showing may have used more columns, so all are hidden before the needed ones are
    // switched on.
    for (const Ref<GameObject>& profile : Profiles) {
        if (GameObject* object = profile.get()) {
            object->SetActive(false);
        }
    }
    // Columns are spaced around the middle by count: two stand at -90 and 90, three at -180, 0 and
    // 180.
    const std::size_t count = std::min(shown.size(), Profiles.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto [id, score] = shown[i];
        const std::string text = std::to_string(id);
        if (GameObject* object = Profiles[i].get()) {
            object->SetActive(true);
            // The profiles shown stand centred in the band.
            object->transform().localPosition.x =
                kColumn * (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2);
        }
        // Added even when a widget of the column is missing, so that index i here stays column i.
        mProfileIds.push_back(text);
        const bool own = id == me;
        setPicture(ProfileImages[i],
                   own ? game.FacebookProfilePicture() : game.FriendProfilePicture(text));
        if (UIText* name = ProfileNames[i].get()) {
            name->text = own ? game.FacebookName() : game.FriendName(text);
        }
        if (UIText* scoreText = ProfileScores[i].get()) {
            scoreText->text = std::to_string(score);
        }
        // The player's own column has no send button. A friend's button is enabled again here
        // because SendLifeButtonOnClick disables it for the rest of the showing.
        if (UIButton* button = ProfileSendLifeButtons[i].get()) {
            button->gameObject().SetActive(!own);
            button->interactable = true;
        }
    }
}

void FacebookScoreCompare::SendLifeButtonOnClick(int profile) {
    PlayButtonClick();
    // Column numbers start at 1. A profile of 0 wraps to a huge index, but the range check below
    // returns before the index is used; the check against mProfileIds also turns away columns that
    // were not filled.
    const std::size_t index = static_cast<std::size_t>(profile - 1);
    if (profile < 1 || profile > 3 || index >= mProfileIds.size()) {
        return;
    }
    // One life per friend and showing: a second tap would be a second life.
    UIButton* button = ProfileSendLifeButtons[index].get();
    if (button && !button->interactable) {
        return;
    }
    if (button) {
        button->interactable = false;
    }
    FacebookWrapper::AppRequest(RequestType::SEND, std::vector<std::string>{mProfileIds[index]});
}

namespace {

using namespace DialogKit;

constexpr Vec2 kSize{540, 230};

GameObject* buildFacebookScoreCompare(Transform* parent) {
    GameObject* root = Box(ResourcePrefab::ResourceFacebookScoreCompare, parent, kSize);
    auto* compare = root->AddComponent<FacebookScoreCompare>();
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string number = std::to_string(i + 1);
        const float x = kColumn * (static_cast<float>(i) - 1);
        // A box 172 wide in a column of 180 leaves a gap of 8 between neighbours. The x set here
        // is only the starting layout, as Show moves the columns it uses.
        GameObject* profile =
            Box("Profile " + number, &root->transform(), {kColumn - 8, kSize.y}, {x, 0});
        Transform* p = &profile->transform();
        Inset(p, {kColumn - 8, kSize.y});
        UIImage* picture = Icon("Map/AvatarFace", p, 88, {0, 52});
        picture->gameObject().setName("Picture");
        UIText* name = Label("Name", p, "", 28, {kColumn - 24, 36}, {0, -12}, kDarkBrown);
        name->wrap = false;
        UIText* score = Label("Score", p, "", 26, {kColumn - 24, 32}, {0, -46}, kBrown);
        score->wrap = false;
        // Copied into the click handler, so each button keeps its own number from 1 to 3 after the
        // loop moves on.
        const int which = static_cast<int>(i) + 1;
        UIButton* send =
            TextButton("Send Life Button " + number, p, "Send", ButtonColor::Green, {136, 56},
                       {0, -88}, [compare, which] { compare->SendLifeButtonOnClick(which); });
        // The heart and the word side by side, centred on the button together.
        Icon("UI/Heart", &send->transform(), 40, {-40, 2});
        // The caption made by TextButton is narrowed to make room for the heart. The heart covers
        // -60 to -20 and the caption -20 to 56, both inside the button's half width of 68.
        auto* caption = send->gameObject().GetComponentInChildren<UIText>();
        caption->GetComponent<RectTransform>()->size.x = 76;
        caption->transform().localPosition.x = 18;
        compare->Profiles[i] = profile;
        compare->ProfileImages[i] = picture;
        compare->ProfileNames[i] = name;
        compare->ProfileScores[i] = score;
        compare->ProfileSendLifeButtons[i] = send;
    }
    return root;
}

const TemplateRegistration kFacebookScoreCompare{ResourcePrefab::ResourceFacebookScoreCompare,
                                                 buildFacebookScoreCompare};

}  // namespace

}  // namespace orchard
