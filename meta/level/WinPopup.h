#pragma once

#include <array>
#include <string>

#include "meta/level/SocialArea.h"
#include "meta/popups/UIPopup.h"
#include "platform/engine/Routine.h"

namespace orchard {

class GameObject;
class UIButton;
class UIImage;
class UIText;

// The end of a won level: the stars counted up one by one, the score, and
// the coins the new stars drop into the piggy bank. Winning stores the
// better stars and score, opens the next level once and gives back the
// life the level took. Its buttons wait until the stars are counted.
class WinPopup : public UIPopup {
public:
    // Bank coins from which the bank is full and reads "Full".
    static constexpr int kPiggyFull = 150;

    UIText* levelText = nullptr;
    UIImage* Star1 = nullptr;
    UIImage* Star2 = nullptr;
    UIImage* Star3 = nullptr;
    std::array<GameObject*, 3> m_vfxStars{};
    std::array<GameObject*, 3> m_animCoinTake{};
    UIText* scoreText = nullptr;
    GameObject* piggyBank = nullptr;
    GameObject* piggyNotReady = nullptr;
    UIText* piggyCoinText = nullptr;
    GameObject* piggyReadyEffect = nullptr;
    SocialArea social;

    void Show() override;
    void Update() override;
    void Setup();
    void SetupPiggyCoin();
    bool IsAvaibleAddCoinPiggy() const;
    void AddPiggyCoin(int coin);
    void ShowProfile();

    void CloseButtonOnClick();
    void FacebookLoginButtonOnClick();
    void NextButtonOnClick();
    // Posts the result on the social network; answers even while the stars
    // are still being counted.
    void ShareButtonOnClick();
    void OnButtonPiggy();

    int Star() const { return star; }
    bool ButtonsLocked() const { return m_lockButton; }
    bool PiggyEnabled() const { return m_isEnablePiggy; }
    // The state coin animator k (1 to 3) last played; empty when it did not.
    const std::string& CoinAnimation(int k) const;

private:
    Routine showSequence();
    // Counts up the `star` stars earned; isNew[k - 1]: star k is a first.
    Routine starSequence(std::array<bool, 3> isNew);
    void playCoinAnimation(int k, bool take);

    int mPlayingLevel = 0;
    int star = 0;
    bool m_isEnablePiggy = false;
    bool m_lockButton = true;
    std::array<std::string, 3> m_coinStates;
};

}  // namespace orchard
