/*
 * Settles a won level and shows the result. Show fills in the bank, title and score, locks the
 * buttons and starts showSequence, which waits, reveals the dialog, stores stars and score, gives
 * back the life and saves. That routine then awaits starSequence, which counts the stars, pays
 * bank coins for the newly earned ones and finally opens the lock. SetupPiggyCoin must run before
 * Setup because it fetches the level number that the title uses.
 */
#include "meta/level/WinPopup.h"

#include <string>

#include "ads/AdsController.h"
#include "board/Board.h"
#include "board/LevelLoader.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/Transition.h"
#include "platform/engine/Easing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "social/FacebookWrapper.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

constexpr const char* kAutoShowPiggyBank = "AutoShowPiggyBank";
constexpr float kStarGrowSeconds = 0.4f;
constexpr float kStarPauseSeconds = 0.2f;
// Flight time of each star's coin, and also how long the count waits for it, so a coin arrives
// before the next star appears. Three new stars take 3 * 0.2 + 0.4 + 0.5 + 0.4 = 1.9 seconds.
constexpr float kCoinSeconds[3] = {0.4f, 0.5f, 0.4f};

// The stars the score earns against the level's thresholds.
int starsFor(int score) {
    const LevelLoader* level = LevelLoader::Instance;
    if (!level) {
        return 0;
    }
    // Tested from the highest threshold down, so the first match is the best result: with
    // thresholds of 100, 200 and 300, a score of 250 fails the first test and gets two stars.
    if (score >= level->score3Star) {
        return 3;
    }
    if (score >= level->score2Star) {
        return 2;
    }
    return score >= level->score1Star ? 1 : 0;
}

// Stars count from 1, array places from 0, so callers must keep k between 1 and 3.
int piggyReward(int k) {
    const RemoteConfigDataModel& remote = GameManager::Instance()->RemoteConfigData();
    const int rewards[3] = {remote.PiggyBankCoinRewardStar1, remote.PiggyBankCoinRewardStar2,
                            remote.PiggyBankCoinRewardStar3};
    return rewards[k - 1];
}

}  // namespace

void WinPopup::Show() {
    AdsController::Instance()->ShowInterstitialAds(false);
    SetupPiggyCoin();
    Setup();
    scoreText->text = std::to_string(Board::Instance ? Board::Instance->score : 0);
    // Locked before the routine starts, so a tap during the opening wait or the star count can
    // neither hide the dialog nor change the scene.
    m_lockButton = true;
    // The bonus's last pieces settle in view before the dialog comes.
    Popup->Conceal();
    StartRoutine(showSequence());
}

void WinPopup::Setup() {
    levelText->text = DialogKit::LevelTitle(mPlayingLevel);
}

// Runs when the dialog opens and again after each payment, so the amount and the ready effect
// follow the bank. The bank counts as enabled by the game's own flag or by the level reached, and
// either its panel or the not-ready one is shown.
void WinPopup::SetupPiggyCoin() {
    GameManager& game = *GameManager::Instance();
    mPlayingLevel = game.PlayingLevel();
    m_isEnablePiggy =
        game.IsEnablePiggyBank() || mPlayingLevel >= game.RemoteConfigData().PiggyBankLevelUnlocked;
    piggyBank->SetActive(m_isEnablePiggy);
    piggyNotReady->SetActive(!m_isEnablePiggy);
    if (!m_isEnablePiggy) {
        return;
    }
    const int coins = game.PiggyBankCoin();
    // At 149 coins the label reads the number, from 150 on it reads "Full".
    piggyCoinText->text = coins >= kPiggyFull ? "Full" : std::to_string(coins);
    piggyReadyEffect->SetActive(game.CanBuyPiggyBank());
}

bool WinPopup::IsAvaibleAddCoinPiggy() const {
    return GameManager::Instance()->PiggyBankCoin() < kPiggyFull;
}

// The sum is passed on without a cap here. The caller asks IsAvaibleAddCoinPiggy first, so a bank
// at 149 still takes a whole reward.
void WinPopup::AddPiggyCoin(int coin) {
    GameManager& game = *GameManager::Instance();
    game.setPiggyBankCoin(game.PiggyBankCoin() + coin);
    SetupPiggyCoin();
    // The stored 1 makes this happen once: the first payment that leaves the bank ready to buy
    // raises the flag, and later wins find the mark and skip it.
    if (game.CanBuyPiggyBank() && Prefs::GetInt(kAutoShowPiggyBank) == 0) {
        game.IsFirstTimeShowPiggyBankSystem = true;
        Prefs::SetInt(kAutoShowPiggyBank, 1);
    }
}

const std::string& WinPopup::CoinAnimation(int k) const {
    return m_coinStates[static_cast<std::size_t>(k - 1)];
}

Routine WinPopup::showSequence() {
    co_await wait::seconds(1.0f);
    star = 0;
    Popup->Show();
    int score = 0;
    // The score is read before gameOver, so the stars do not depend on what that call does to the
    // board.
    if (Board* board = Board::Instance) {
        score = board->score;
        board->gameOver();
    }
    const int stars = starsFor(score);
    GameManager& game = *GameManager::Instance();
    // Must be read before SetLevel stores the new result, or no star could be told apart as new.
    const int before = game.GetLevelStar(mPlayingLevel);
    std::array<bool, 3> isNew{};
    // A star is new when it lies above the old count and within the new one. Going from 1 star to
    // 3 marks the second and third; winning 2 after an earlier 3 marks none.
    for (int k = 1; k <= 3; ++k) {
        isNew[static_cast<std::size_t>(k - 1)] = before < k && k <= stars;
    }
    scoreText->text = std::to_string(score);
    if (mPlayingLevel > 0) {
        game.SetLevel(mPlayingLevel, stars, score);
    }
    // The level took a life as it started; a win gives it back for good.
    game.AddLife(1);
    // Saved before the stars are counted, so the result does not wait for the animation. Bank
    // coins are added later, star by star.
    game.SaveUserDataLocal();
    star = stars;
    social.Show();
    co_await starSequence(isNew);
}

void WinPopup::Update() {
    social.Update();
}

void WinPopup::ShowProfile() {
    social.ShowProfile();
}

void WinPopup::FacebookLoginButtonOnClick() {
    SocialArea::FacebookLoginButtonOnClick();
}

void WinPopup::ShareButtonOnClick() {
    PlayButtonClick();
    FacebookWrapper::ShareLink(star, 0);
}

// Shows the stars in order, each with its glow and, when it is new and the bank is enabled, a
// coin. The array comes by value, so the routine keeps its own copy while it is suspended.
Routine WinPopup::starSequence(std::array<bool, 3> isNew) {
    const int stars = star;
    UIImage* starImages[3] = {Star1, Star2, Star3};
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // The first star not earned hides itself and those after it and ends the count. With no
        // stars at all, three are hidden at k = 1 and the buttons unlock without a pause.
        if (stars < k) {
            for (int rest = k; rest <= 3; ++rest) {
                starImages[rest - 1]->gameObject().SetActive(false);
            }
            break;
        }
        Transform& picture = starImages[i]->transform();
        starImages[i]->gameObject().SetActive(true);
        picture.localScale = {0, 0};
        tween::Scale(picture, 1.0f, kStarGrowSeconds).SetEase(Ease::OutBack);
        m_vfxStars[i]->SetActive(true);
        // Shorter than the 0.4 seconds a star takes to grow, so without a coin in between the next
        // star starts while this one is still growing.
        co_await wait::seconds(kStarPauseSeconds);
        if (m_isEnablePiggy && isNew[i]) {
            // Asked afresh for each star and before paying, since this payment may fill the bank.
            // The second star's coins can do so, and the third star's coin is then only shown.
            const bool take = IsAvaibleAddCoinPiggy();
            playCoinAnimation(k, take);
            if (take) {
                AddPiggyCoin(piggyReward(k));
            }
            co_await wait::seconds(kCoinSeconds[i]);
        }
    }
    // The lock opens here alone, after the last star and its coin.
    m_lockButton = false;
}

// A coin drops from the star into the bank; a full bank only shows it.
void WinPopup::playCoinAnimation(int k, bool take) {
    const auto i = static_cast<std::size_t>(k - 1);
    // For k = 2 this gives "Animation_xu_2_take" when the coins are paid and "Animation_xu_2" when
    // the bank is full. CoinAnimation hands the name out.
    m_coinStates[i] = "Animation_xu_" + std::to_string(k) + (take ? "_take" : "");
    GameObject* coin = m_animCoinTake[i];
    coin->SetActive(true);
    UIImage* starImages[3] = {Star1, Star2, Star3};
    // Stars, coins and bank are all placed on the same panel, so their local positions can be used
    // for one another without conversion.
    coin->transform().localPosition = starImages[i]->transform().localPosition;
    coin->transform().localScale = {1, 1};
    const Vec2 bank = piggyBank->transform().localPosition;
    // A coin that is taken shrinks to 0.6 on its way, one that is not swells to 1.2. The Ref in
    // the callback covers a coin destroyed before the flight ends.
    tween::Sequence()
        .Append(tween::LocalMove(coin->transform(), bank, kCoinSeconds[i]).SetEase(Ease::InQuad))
        .Join(tween::Scale(coin->transform(), take ? 0.6f : 1.2f, kCoinSeconds[i]))
        .OnComplete([coin = Ref<GameObject>(coin)] {
            if (GameObject* object = coin.get()) {
                object->SetActive(false);
            }
        });
}

void WinPopup::CloseButtonOnClick() {
    PlayButtonClick();
    if (!m_lockButton) {
        Popup->Hide();
    }
}

void WinPopup::NextButtonOnClick() {
    PlayButtonClick();
    if (m_lockButton) {
        return;
    }
    // Locked again, so a second tap while the scene changes does nothing.
    m_lockButton = true;
    Popup->RemoveFromGameManager();
    // Set before the load begins, so the flag is in place however early it is read.
    GameManager::Instance()->IsOpenNewNextLevel = true;
    Transition::LoadScene(ResourcePrefab::SceneMap);
}

// The bar is a button: it opens the bank, full or still filling, so the
// player sees what the coins of the stars are for.
void WinPopup::OnButtonPiggy() {
    PlayButtonClick();
    if (m_isEnablePiggy) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcePopupPiggyBank);
    }
}

namespace {

using namespace DialogKit;

constexpr Vec2 kStarPositions[3] = {{-150, 250}, {0, 285}, {150, 250}};
constexpr float kStarSides[3] = {130, 160, 130};

// The empty star stays in its place for good, so hiding an unearned star still leaves a picture
// there. Glow and full star start hidden and wait for starSequence.
void buildStars(WinPopup& popup, Transform* panel) {
    UIImage** stars[3] = {&popup.Star1, &popup.Star2, &popup.Star3};
    for (int k = 0; k < 3; ++k) {
        Icon("UI/StarEmpty", panel, kStarSides[k], kStarPositions[k]);
        GameObject* glow =
            &Icon("UI/Spark", panel, kStarSides[k] * 1.5f, kStarPositions[k])->gameObject();
        glow->SetActive(false);
        popup.m_vfxStars[static_cast<std::size_t>(k)] = glow;
        *stars[k] = Icon("UI/Star", panel, kStarSides[k], kStarPositions[k]);
        (*stars[k])->gameObject().SetActive(false);
    }
}

// Builds the bank and its not-ready panel at the same spot, since SetupPiggyCoin shows one of them
// at a time. The button keeps a reference to popup, which therefore has to outlive it.
void buildPiggy(WinPopup& popup, Transform* panel) {
    GameObject* piggy = Box("Piggy Bank", panel, {460, 130}, {0, -140});
    Transform* p = &piggy->transform();
    GameObject* ready = &Icon("UI/Spark", p, 150, {-160, 0})->gameObject();
    popup.piggyReadyEffect = ready;
    auto* face = TextButton("Piggy Button", p, "", ButtonColor::Orange, {460, 120}, {0, 0},
                            [&popup] { popup.OnButtonPiggy(); });
    Transform* f = &face->transform();
    Icon("UI/Coin", f, 84, {-170, 4});
    Label("Piggy Title", f, "Piggy Bank", 32, {240, 44}, {10, 22}, kCream)->outline = true;
    popup.piggyCoinText = Label("Piggy Coins", f, "0", 38, {240, 50}, {10, -22}, Color::White());
    popup.piggyCoinText->outline = true;
    popup.piggyBank = piggy;

    popup.piggyNotReady = Box("Piggy Not Ready", panel, {460, 130}, {0, -140});
    Inset(&popup.piggyNotReady->transform(), {460, 120});
    Label("Piggy Later", &popup.piggyNotReady->transform(),
          "The piggy bank opens at level " +
              std::to_string(GameManager::Instance()->RemoteConfigData().PiggyBankLevelUnlocked),
          30, {420, 100});
    // The coins belong to the panel and not to the bank's box, because they set out from the
    // stars.
    for (std::size_t k = 0; k < 3; ++k) {
        GameObject* coin = &Icon("UI/Coin", panel, 64, kStarPositions[k])->gameObject();
        coin->SetActive(false);
        popup.m_animCoinTake[k] = coin;
    }
}

GameObject* buildWinPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Win Popup", parent);
    auto* popup = root->AddComponent<WinPopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::WinPopup, {620, 860});
    Transform* panel = &manager->transform();
    popup->levelText = Ribbon(panel, "Level", 520, {0, 430});
    CloseButton(panel, {288, 400}, [popup] { popup->CloseButtonOnClick(); });
    buildStars(*popup, panel);
    Label("Cheer", panel, "Level Complete!", 44, {520, 64}, {0, 140}, kDarkBrown);
    Inset(panel, {360, 90}, {0, 40});
    Label("Score Title", panel, "Score", 28, {300, 36}, {0, 66});
    popup->scoreText = Label("Score", panel, "0", 40, {300, 48}, {0, 26}, kDarkBrown);
    buildPiggy(*popup, panel);
    TextButton("Next Button", panel, "Next", ButtonColor::Green, {300, 110}, {-110, -320},
               [popup] { popup->NextButtonOnClick(); });
    TextButton("Share Button", panel, "Share", ButtonColor::Blue, {200, 110}, {160, -320},
               [popup] { popup->ShareButtonOnClick(); });
    popup->social = SocialArea::AddBelow(panel, [popup] { popup->FacebookLoginButtonOnClick(); });
    return root;
}

const TemplateRegistration kWinPopup{ResourcePrefab::ResourceWinPopup, buildWinPopup};

}  // namespace

}  // namespace orchard
