/*
 * Shows the streak kept by DailyRewards as a grid of day cards, with a claim button or a countdown
 * below. Show refreshes the streak, hooks up its two callbacks and draws; from then on UpdateUI
 * copies the streak's state to the cards whenever it may have changed. A claim goes to
 * DailyRewards::ClaimPrize, which calls back into onClaimPrize to show the prize for a while. The
 * builder puts both components on one root and fills in the cards, whose type and count are also
 * what the claim pays out.
 */
#include "meta/economy/DailyRewardsInterface.h"

#include <cstdio>
#include <string>

#include "meta/economy/DailyRewardUI.h"
#include "meta/economy/DailyRewards.h"
#include "meta/map/MapSceneManager.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

// Must agree with the day length CheckRewards uses, or the countdown would reach zero at a
// different moment from the next prize.
constexpr double kSecondsPerDay = 24 * 3600;

// Show and the other handlers use the result untested, so the streak component must exist before
// the dialog is shown.
DailyRewards* rewards() {
    return DailyRewards::Instance;
}

const char* prizeSprite(DAILY_REWARD_TYPE type) {
    switch (type) {
        case DAILY_REWARD_TYPE::COIN:
            return "UI/Coin";
        case DAILY_REWARD_TYPE::BOOSTER_SINGLE:
            return "Economy/Hammer";
        case DAILY_REWARD_TYPE::BOOSTER_ROW:
            return "Economy/RowRocket";
        case DAILY_REWARD_TYPE::BOOSTER_COLUMN:
            return "Economy/ColumnRocket";
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_BOMB:
            return "Items/ColorBomb";
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_STRIPED:
            return "Items/Red_StripedH";
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_WRAPPED:
            return "Items/Blue_Wrapped";
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_ALL:
        case DAILY_REWARD_TYPE::BOOSTER_ALL:
            return "Economy/Gift";
    }
    // Reached only by a value outside the enum, as the switch covers the listed kinds.
    return "UI/Coin";
}

// The wording follows the day in the prize message: the fourth card gives "Day 4: 1 x Striped
// Fruit!".
std::string prizeText(const DailyRewardUI& slot) {
    const std::string n = std::to_string(slot.rewardCount);
    switch (slot.rewardType) {
        case DAILY_REWARD_TYPE::COIN:
            return n + " coins";
        case DAILY_REWARD_TYPE::BOOSTER_SINGLE:
            return n + " x Hammer";
        case DAILY_REWARD_TYPE::BOOSTER_ROW:
            return n + " x Row Rocket";
        case DAILY_REWARD_TYPE::BOOSTER_COLUMN:
            return n + " x Column Rocket";
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_BOMB:
            return n + " x Color Bomb";
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_STRIPED:
            return n + " x Striped Fruit";
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_WRAPPED:
            return n + " x Wrapped Fruit";
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_ALL:
            return n + " of each begin booster";
        case DAILY_REWARD_TYPE::BOOSTER_ALL:
            return n + " of each booster";
    }
    return n;
}

}  // namespace

// Day n is child n - 1 of the reward panel, so the panel must hold the cards alone and in day
// order. The null past the last card is what ends the loop in UpdateUI.
DailyRewardUI* DailyRewardsInterface::Slot(int day) const {
    Transform& days = rewardPanel->transform();
    if (day < 1 || static_cast<std::size_t>(day) > days.childCount()) {
        return nullptr;
    }
    return days.GetChild(static_cast<std::size_t>(day - 1))
        ->gameObject()
        .GetComponent<DailyRewardUI>();
}

void DailyRewardsInterface::Show() {
    DailyRewards* streak = rewards();
    rewardedPanel->SetActive(false);
    // Brings availableReward and lastReward up to date before UpdateUI reads them.
    streak->CheckRewards();
    streak->onClaimPrize = [this](int day) { onClaimPrize(day); };
    streak->onPrizeAlreadyClaimed = [this](int day) { onPrizeAlreadyClaimed(day); };
    UpdateUI();
    Popup->Show();
}

void DailyRewardsInterface::UpdateUI() {
    const DailyRewards* streak = rewards();
    bool anyAvailable = false;
    // With day 3 claimed and day 4 on offer, cards 1 to 3 get the tick and card 4 the bright
    // background.
    for (int day = 1; DailyRewardUI* slot = Slot(day); ++day) {
        slot->isAvailable = day == streak->availableReward;
        slot->isClaimed = day <= streak->lastReward;
        slot->Refresh();
        anyAvailable = anyAvailable || slot->isAvailable;
    }
    btnClaim->SetActive(anyAvailable);
    if (GameObject* map = Utility::FindMapSceneManager()) {
        if (auto* controller = map->GetComponent<MapSceneManager>()) {
            controller->ShowDailyRewardNoticeIcon(anyAvailable);
        }
    }
    // The countdown sits where the claim button does, so it shows only when nothing can be
    // claimed, and it waits until the prize panel has gone.
    txtTimeDue->gameObject().SetActive(!anyAvailable && !rewardedPanel->activeSelf());
}

void DailyRewardsInterface::Update() {
    // The label's visibility doubles as the switch for the countdown: while it is hidden there is
    // nothing to count.
    if (!txtTimeDue->gameObject().activeSelf()) {
        return;
    }
    DailyRewards* streak = rewards();
    // Seconds until 24 hours have passed since the last claim, measured on the streak's own clock.
    const double left =
        streak->lastRewardTime.AddSeconds(kSecondsPerDay).SecondsSince(streak->timer);
    // At zero a full day has passed, so CheckRewards finds a new prize, and UpdateUI swaps the
    // label for the button.
    if (left <= 0) {
        streak->CheckRewards();
        UpdateUI();
        return;
    }
    // Drops the fraction before splitting: 3725.8 seconds become 3725 and read 01:02:05.
    const auto seconds = static_cast<long long>(left);
    char text[80];
    std::snprintf(text, sizeof text, "Return in %02lld:%02lld:%02lld\nto claim your reward!",
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    txtTimeDue->text = text;
}

void DailyRewardsInterface::OnClaimClick() {
    PlayButtonClick();
    DailyRewards* streak = rewards();
    // Runs onClaimPrize before it returns, so the prize panel is already up when UpdateUI hides
    // the button, and the countdown stays hidden behind it.
    streak->ClaimPrize(streak->availableReward);
    UpdateUI();
}

// Called by ClaimPrize before the claim is stored, and only after it has found the day's card,
// which is why the slot is used without a test.
void DailyRewardsInterface::onClaimPrize(int day) {
    const DailyRewardUI* slot = Slot(day);
    txtRewarded->text = "Day " + std::to_string(day) + ": " + prizeText(*slot) + "!";
    imgRewarded->sprite = Sprites::Get(prizeSprite(slot->rewardType));
    rewardedPanel->SetActive(true);
    Invoke(
        [this] {
            rewardedPanel->SetActive(false);
            // The claim has long been stored by now, so this second update brings out the
            // countdown that the prize panel was holding back.
            UpdateUI();
        },
        kRewardedSeconds);
}

void DailyRewardsInterface::onPrizeAlreadyClaimed(int /*day*/) {
    UpdateUI();
}

void DailyRewardsInterface::OnCloseClick() {
    PlayButtonClick();
    HideOnce();
}

namespace {

using namespace DialogKit;

// Each day's prize; scene data a designer may change.
struct DayPrize {
    DAILY_REWARD_TYPE type;
    int count;
};
// Sized by the streak length: an entry too many does not compile, while a missing one would become
// a card of 0 coins.
constexpr DayPrize kDayPrizes[DailyRewards::kStreakDays] = {
    {DAILY_REWARD_TYPE::COIN, 20},
    {DAILY_REWARD_TYPE::BOOSTER_SINGLE, 1},
    {DAILY_REWARD_TYPE::COIN, 30},
    {DAILY_REWARD_TYPE::BEGIN_BOOSTER_STRIPED, 1},
    {DAILY_REWARD_TYPE::COIN, 40},
    {DAILY_REWARD_TYPE::BOOSTER_ROW, 1},
    {DAILY_REWARD_TYPE::BEGIN_BOOSTER_WRAPPED, 1},
    {DAILY_REWARD_TYPE::COIN, 50},
    {DAILY_REWARD_TYPE::BOOSTER_COLUMN, 1},
    {DAILY_REWARD_TYPE::BEGIN_BOOSTER_BOMB, 1},
    {DAILY_REWARD_TYPE::COIN, 60},
    {DAILY_REWARD_TYPE::BOOSTER_SINGLE, 2},
    {DAILY_REWARD_TYPE::BEGIN_BOOSTER_ALL, 1},
    {DAILY_REWARD_TYPE::COIN, 80},
    {DAILY_REWARD_TYPE::BOOSTER_ALL, 1},
    {DAILY_REWARD_TYPE::COIN, 150},
};

constexpr float kCardWidth = 132;
constexpr float kCardHeight = 160;
// The steps are measured from card to card, so they must exceed the card size; these leave gaps of
// 16 across and 12 down.
constexpr float kCardStepX = 148;
constexpr float kCardStepY = 172;
constexpr float kGridTopY = 300;

void buildDay(Transform* days, int day, DayPrize prize) {
    const int column = (day - 1) % 4;
    const int row = (day - 1) / 4;
    // Four cards a row, centred on x = 0 by the 1.5. Day 6 has column 1 and row 1, which puts it
    // at x = -74 and y = 300 - 172 = 128.
    const Vec2 at{(static_cast<float>(column) - 1.5f) * kCardStepX,
                  kGridTopY - static_cast<float>(row) * kCardStepY};
    GameObject* card = Box("Day " + std::to_string(day), days, {kCardWidth, kCardHeight}, at);
    auto* slot = card->AddComponent<DailyRewardUI>();
    slot->rewardType = prize.type;
    slot->rewardCount = prize.count;
    slot->imgBackground = card->AddComponent<UIImage>();
    slot->imgBackground->SetSliced(32);
    slot->imgBackground->raycastTarget = false;
    Transform* c = &card->transform();
    Label("Day", c, "Day " + std::to_string(day), 26, {120, 34}, {0, 56}, kDarkBrown);
    Icon(prizeSprite(prize.type), c, 72, {0, 2});
    // Coins show the bare amount, such as "20", and boosters a multiplier, such as "x1".
    const std::string count = prize.type == DAILY_REWARD_TYPE::COIN
                                  ? std::to_string(prize.count)
                                  : "x" + std::to_string(prize.count);
    Label("Count", c, count, 28, {120, 34}, {0, -54}, kBrown);
    slot->tick = &Icon("UI/Check", c, 60, {34, -14})->gameObject();
    // Neither flag is set yet, so the card starts with the plain background and its tick hidden
    // until UpdateUI runs.
    slot->Refresh();
}

GameObject* buildDailyRewardPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Daily Reward Popup", parent);
    root->setTag(DailyRewardsInterface::kTag);
    root->AddComponent<DailyRewards>();
    auto* popup = root->AddComponent<DailyRewardsInterface>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::DailyRewardsPopup, {660, 1060});
    Transform* panel = &manager->transform();
    Ribbon(panel, "Daily Reward", 560, {0, 530});
    CloseButton(panel, {300, 500}, [popup] { popup->OnCloseClick(); });
    Label("Come Back", panel, "Come back every day for a bigger prize!", 28, {600, 40}, {0, 440},
          kBrown);
    popup->rewardPanel = Box("Reward Panel", panel, {600, 700});
    // Adds the cards in day order, which Slot relies on to find a day by its child index.
    for (int day = 1; day <= DailyRewards::kStreakDays; ++day) {
        buildDay(&popup->rewardPanel->transform(), day, kDayPrizes[day - 1]);
    }
    popup->btnClaim = &TextButton("Claim Button", panel, "Claim", ButtonColor::Green, {320, 110},
                                  {0, -420}, [popup] { popup->OnClaimClick(); })
                           ->gameObject();
    popup->txtTimeDue = Label("Time Due", panel, "", 32, {560, 100}, {0, -420}, kDarkBrown);
    UIImage* rewarded = Panel(panel, {520, 300}, {0, 80});
    popup->rewardedPanel = &rewarded->gameObject();
    Icon("Economy/Rays", &rewarded->transform(), 260, {0, 50});
    popup->imgRewarded = Icon("Economy/Gift", &rewarded->transform(), 130, {0, 50});
    popup->txtRewarded =
        Label("Rewarded", &rewarded->transform(), "", 34, {460, 90}, {0, -80}, kDarkBrown);
    // Starts hidden, as UpdateUI keeps the countdown away while this panel is active.
    popup->rewardedPanel->SetActive(false);
    return root;
}

const TemplateRegistration kDailyRewardPopup{ResourcePrefab::ResourceDailyRewardPopup,
                                             buildDailyRewardPopup};

}  // namespace

}  // namespace orchard
