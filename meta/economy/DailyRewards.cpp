/*
 * Decides which day of the streak can be claimed, and pays it out. A clock of its own, timer, is
 * set from the device and moved on by Update; CheckRewards compares it with the stored moment of
 * the last claim to set availableReward and lastReward. ClaimPrize tells the dialog, stores the
 * claim, grants the prize read from the day's card, then checks again so the same day is no longer
 * on offer. Both the dialog and its cards must exist for a claim to go through.
 */
#include "meta/economy/DailyRewards.h"

#include <cmath>
#include <cstdio>

#include "meta/economy/DailyRewardUI.h"
#include "meta/economy/DailyRewardsInterface.h"
#include "meta/map/HeaderBarGroup.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "state/GameManager.h"
#include "state/Utility.h"

namespace orchard {

namespace {

constexpr double kSecondsPerDay = 24 * 3600;

void refreshHeaderCoins() {
    if (GameObject* header = Utility::FindHeaderBarGroup()) {
        if (auto* bar = header->GetComponent<HeaderBarGroup>()) {
            bar->UpdateCoinAmount();
        }
    }
}

// The prizes live on the dialog's cards, not in this class. Null when no dialog is found or the
// day has no card.
DailyRewardUI* slotOf(int day) {
    GameObject* popup = Utility::FindDailyRewardPopup();
    auto* dialog = popup ? popup->GetComponent<DailyRewardsInterface>() : nullptr;
    return dialog ? dialog->Slot(day) : nullptr;
}

}  // namespace

void DailyRewards::Initialize() {
    timer = Utility::Now();
    t = 0;
    isInitialized = true;
}

// Gathers frame time and moves the clock by whole seconds, so the countdown reads a steady value
// between steps.
void DailyRewards::Update() {
    t += Time::deltaTime();
    if (t >= 1.0f) {
        timer = timer.AddSeconds(1);
        t = 0;
    }
}

void DailyRewards::OnApplicationPause(bool paused) {
    if (!paused && isInitialized) {
        Initialize();
    }
}

std::string DailyRewards::ToRoundTrip(DateTime moment) {
    char fraction[16];
    // Pads the ticks within the second to seven digits, so leading zeros survive: 1234 ticks
    // become ".0001234".
    std::snprintf(fraction, sizeof fraction, ".%07lld",
                  static_cast<long long>(moment.ticks() % DateTime::kTicksPerSecond));
    return moment.ToString() + fraction;
}

std::optional<DateTime> DailyRewards::ParseRoundTrip(std::string_view text) {
    if (!text.empty() && text.back() == 'Z') {
        // An offset such as "+02:00" takes six characters. The colon test matters because a bare
        // yyyy-MM-dd also has a '-' six from its end and must not be cut.
        text.remove_suffix(1);
    } else if (text.size() > 6 && (text[text.size() - 6] == '+' || text[text.size() - 6] == '-') &&
               text[text.size() - 3] == ':') {
        text.remove_suffix(6);
    }
    return DateTime::Parse(text);
}

// Reads the stored claim afresh each time, so it can be called again after a claim, a reset or
// when the countdown ends. With no stored moment, day 1 is on offer.
void DailyRewards::CheckRewards() {
    if (!isInitialized) {
        Initialize();
    }
    const std::string stored = Prefs::GetString(LAST_REWARD_TIME);
    lastReward = Prefs::GetInt(LAST_REWARD);
    if (stored.empty()) {
        availableReward = 1;
        return;
    }
    const std::optional<DateTime> last = ParseRoundTrip(stored);
    if (!last) {
        // Nothing can be told from it: the streak starts again rather than
        // the player losing the day.
        Log::Warning("[DAILY REWARD] " + std::string(LAST_REWARD_TIME) + " \"" + stored +
                     "\" is not a moment; the streak starts again");
        availableReward = 1;
        lastReward = 0;
        return;
    }
    lastRewardTime = *last;
    // Counts whole spans of 24 hours, not calendar days. With day 3 claimed last, 23 hours give 0
    // and nothing to claim, 30 hours give 1 and day 4, and 49 hours give 2 and day 1 again.
    const auto days = static_cast<long long>(
        std::floor(std::abs(timer.SecondsSince(lastRewardTime)) / kSecondsPerDay));
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1 && lastReward < kStreakDays) {
        availableReward = lastReward + 1;
    } else {
        // A day missed, or the whole streak done: day 1 again.
        availableReward = 1;
        // The cards tick every day up to lastReward, so zero clears the old streak's ticks.
        lastReward = 0;
    }
}

void DailyRewards::ClaimPrize(int day) {
    // With nothing on offer availableReward is 0, so a claim for day 0 passes this test; it stops
    // at the card lookup below, as no card has day 0.
    if (day != availableReward) {
        if (onPrizeAlreadyClaimed) {
            onPrizeAlreadyClaimed(day);
        }
        return;
    }
    // Checked before anything is stored, because grant uses the card without testing it and a
    // claim once saved would use up the day.
    if (!slotOf(day)) {
        Log::Error("[DAILY REWARD] no card says what day " + std::to_string(day) +
                   " gives; it stays to be claimed");
        return;
    }
    if (onClaimPrize) {
        onClaimPrize(day);
    }
    Prefs::SetInt(LAST_REWARD, day);
    Prefs::SetString(LAST_REWARD_TIME, ToRoundTrip(timer));
    Prefs::Save();
    grant(day);
    GameManager::Instance()->SetSessionID();
    // The claim just stored is zero days old, so this sets availableReward to 0. It also loads
    // lastRewardTime, from which the dialog counts down.
    CheckRewards();
}

void DailyRewards::grant(int day) {
    const DailyRewardUI* slot = slotOf(day);
    GameManager& game = *GameManager::Instance();
    const int count = slot->rewardCount;
    // Each flag adds the full count to its own booster: a BOOSTER_ALL card with count 1 gives one
    // of all three.
    const auto addBoosters = [&game, count](bool single, bool row, bool column) {
        if (single) {
            game.setSingleBooster(game.SingleBooster() + count);
        }
        if (row) {
            game.setHorizontalBooster(game.HorizontalBooster() + count);
        }
        if (column) {
            game.setVerticalBooster(game.VerticalBooster() + count);
        }
    };
    const auto addBeginBoosters = [&game, count](bool bomb, bool striped, bool wrapped) {
        if (bomb) {
            game.setBeginBoosterBomb(game.BeginBoosterBomb() + count);
        }
        if (striped) {
            game.setBeginBoosterStripped(game.BeginBoosterStripped() + count);
        }
        if (wrapped) {
            game.setBeginBoosterWrapped(game.BeginBoosterWrapped() + count);
        }
    };
    switch (slot->rewardType) {
        case DAILY_REWARD_TYPE::COIN:
            game.setCoin(game.Coin() + count);
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->playBuyCoin();
            }
            refreshHeaderCoins();
            // Coins have played their own sound, so this returns before the booster sound after
            // the switch.
            return;
        case DAILY_REWARD_TYPE::BOOSTER_SINGLE:
            addBoosters(true, false, false);
            break;
        case DAILY_REWARD_TYPE::BOOSTER_ROW:
            addBoosters(false, true, false);
            break;
        case DAILY_REWARD_TYPE::BOOSTER_COLUMN:
            addBoosters(false, false, true);
            break;
        case DAILY_REWARD_TYPE::BOOSTER_ALL:
            addBoosters(true, true, true);
            break;
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_BOMB:
            addBeginBoosters(true, false, false);
            break;
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_STRIPED:
            addBeginBoosters(false, true, false);
            break;
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_WRAPPED:
            addBeginBoosters(false, false, true);
            break;
        case DAILY_REWARD_TYPE::BEGIN_BOOSTER_ALL:
            addBeginBoosters(true, true, true);
            break;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playBuyBooster();
    }
}

// With the keys gone, CheckRewards takes its path for no stored claim and offers day 1. The cards
// are not redrawn here; that is left to the dialog's UpdateUI.
void DailyRewards::Reset() {
    Prefs::DeleteKey(LAST_REWARD);
    Prefs::DeleteKey(LAST_REWARD_TIME);
    Prefs::Save();
    CheckRewards();
}

}  // namespace orchard
