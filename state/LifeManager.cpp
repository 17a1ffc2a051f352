/*
 * Turns the time passed since a saved stamp into regained lives and shows the result on the header
 * bar. About once a second Update runs the countdown; when none is running and lives are missing,
 * CheckRecoveryTime first settles the time since the stamp. The life count, timer and stamp sit in
 * GameManager's record, which this component shares with the other scenes. Start has to run before
 * the calculations, since it sets the recovery time they divide by.
 */
#include "state/LifeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

struct Clock3 {
    int hours, minutes, seconds;
};

// Rounds down at each step: 3725.9 seconds give 1 hour, 2 minutes and 5 seconds.
Clock3 split(float total) {
    const int h = static_cast<int>(std::floor(total / 3600));
    const int m = static_cast<int>(std::floor((total - 3600.0f * h) / 60));
    const int s = static_cast<int>(std::floor(total - 3600.0f * h - 60.0f * m));
    return {h, m, s};
}

template <class T>
void show(const Ref<T>& widget, bool visible) {
    if (widget) {
        widget->gameObject().SetActive(visible);
    }
}

void setText(const Ref<UIText>& widget, std::string text) {
    if (widget) {
        widget->text = std::move(text);
    }
}

}  // namespace

// Hours are dropped, so 3725 seconds read "02:05".
std::string LifeManager::FormatMinutes(float seconds) {
    const Clock3 t = split(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", t.minutes, t.seconds);
    return text;
}

std::string LifeManager::FormatHours(float seconds) {
    const Clock3 t = split(seconds);
    char text[40];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", t.hours, t.minutes, t.seconds);
    return text;
}

void LifeManager::Start() {
    GameManager& game = *GameManager::Instance();
    if (game.LifeExitDateTime().empty()) {
        // A record moved from the old save: it starts with full lives.
        game.setLifeCount(GameConfig::MaxLife);
        refreshLifeText();
        setText(timerText, ResourcePrefab::StringFull);
        game.SaveUserDataLocal();
    }
    // A zero timer means no countdown was running, so the stamp is cleared. Otherwise
    // CheckRecoveryTime would count an old stamp as waiting time and give back a life spent just
    // now.
    if (game.LifeTimer() == 0) {
        game.setLifeExitDateTime(DateTime::Zero().ToString());
        game.SaveUserDataLocal();
    }
    mOneLifeRecoveryTime = static_cast<float>(Utility::LifeRecoveryTime());
    if (game.LifeCount() >= GameConfig::MaxLife) {
        DisableAskForLifeButton();
    }
}

void LifeManager::Update() {
    // m_timeCount starts equal to the offset, so the first frame already does the work; later
    // frames only add up until a second has gathered.
    if (m_timeCount < m_timeOffset) {
        m_timeCount += Time::deltaTime();
        return;
    }
    const float elapsed = m_timeCount;
    m_timeCount = 0;
    GameManager& game = *GameManager::Instance();
    if (mRunTimer) {
        CalculateTimer(elapsed);
    } else if (game.LifeCount() <= GameConfig::MaxLife - 1 && CheckRecoveryTime()) {
        mRunTimer = true;
        CalculateTimer(elapsed);
    }
    display();
}

void LifeManager::display() {
    GameManager& game = *GameManager::Instance();
    if (game.LifeCount() < GameConfig::MaxLife) {
        setText(timerText, FormatMinutes(game.LifeTimer()));
        refreshLifeText();
        show(lifeText, true);
        show(LifeUnlimitedImage, false);
        return;
    }
    if (Utility::IsLifeUnlimited()) {
        show(lifeText, false);
        show(LifeUnlimitedImage, true);
        setText(timerText, FormatHours(game.LifeUnlimitedTimeLeft()));
    } else {
        refreshLifeText();
        show(lifeText, true);
        show(LifeUnlimitedImage, false);
        setText(timerText, ResourcePrefab::StringFull);
    }
    // Full lives end the countdown; once a life is spent, Update goes through CheckRecoveryTime
    // again.
    mRunTimer = false;
    game.setLifeTimer(0);
}

bool LifeManager::CheckRecoveryTime() {
    GameManager& game = *GameManager::Instance();
    // No stamp, the zero date, or a text that does not read as a date: no
    // time is recorded, so the count starts now.
    auto stamp = DateTime::Parse(game.LifeExitDateTime());
    if (!stamp || *stamp == DateTime::Zero()) {
        stamp = Utility::Now();
        game.setLifeExitDateTime(stamp->ToString());
    }
    const double elapsed = Utility::Now().SecondsSince(*stamp);
    // With a recovery time of 600 and two lives missing, 1300 seconds exceed 1200 and fill the
    // lives, while 700 go on to CalculateTimer.
    if (elapsed >
        static_cast<double>(mOneLifeRecoveryTime) * (GameConfig::MaxLife - game.LifeCount())) {
        game.setLifeCount(GameConfig::MaxLife);
        refreshLifeText();
        game.setLifeTimer(0);
        DisableAskForLifeButton();
        return false;
    }
    CalculateTimer(static_cast<float>(elapsed));
    return true;
}

void LifeManager::CalculateTimer(float duration) {
    GameManager& game = *GameManager::Instance();
    const float recovery = mOneLifeRecoveryTime;
    const float d = duration;
    float t = game.LifeTimer();
    // No countdown yet, so a full period begins. CheckRecoveryTime passes about 0 seconds when it
    // has just set the stamp.
    if (d < 1 && t <= 0) {
        t = recovery;
    }
    if (t > d) {
        game.setLifeTimer(t - d);
        // Moved along at each step, so a later CheckRecoveryTime does not count the same seconds
        // twice.
        game.setLifeExitDateTime(Utility::Now().ToString());
        refreshLifeText();
        return;
    }
    if (d < 1) {
        AddLife(1);
        game.setLifeTimer(recovery);
    } else if (d < recovery) {
        AddLife(1);
        // The overshoot is taken off the next period: 2 seconds left, 5 passed and a recovery time
        // of 600 leave 597.
        game.setLifeTimer(recovery - (d - t));
    } else {
        const auto whole = static_cast<long long>(d);
        const auto period = static_cast<long long>(recovery);
        AddLife(static_cast<int>(std::min<long long>(whole / period, GameConfig::MaxLife)));
        // This can go negative: with a recovery time of 600, 50 left and 700 passed give one life
        // and -50. The next call, with one second, grants the life still due and sets 549.
        game.setLifeTimer(t - static_cast<float>(whole % period));
    }
}

void LifeManager::AddLife(int count) {
    GameManager& game = *GameManager::Instance();
    game.setLifeCount(std::min(GameConfig::MaxLife, game.LifeCount() + count));
    if (game.LifeCount() >= GameConfig::MaxLife) {
        DisableAskForLifeButton();
    }
    // Stamped before saving, so the stored record holds the time of this grant.
    game.setLifeExitDateTime(Utility::Now().ToString());
    game.SaveUserDataLocal();
    refreshLifeText();
}

void LifeManager::DisableAskForLifeButton() {
    show(AskForLifeButton, false);
}

void LifeManager::AskForLifeButtonOnClick() {
    // The click sound is optional; the dialog opens without a sound manager too.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playButtonClick();
    }
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcesAskForLifePopup, "map");
}

void LifeManager::refreshLifeText() {
    setText(lifeText, std::to_string(GameManager::Instance()->LifeCount()));
}

}  // namespace orchard
