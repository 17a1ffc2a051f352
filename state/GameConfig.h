/*
 * Gathers the prices, starting amounts, caps and unlock levels that the game's rules read. They
 * are compile-time constants apart from MaxLevel, which can change at run time, and the store
 * pages, which are functions because their values come from the build settings.
 */
#pragma once

#include <array>
#include <string>

namespace orchard {

// The game's balance constants.
struct GameConfig {
    static constexpr int MaxLife = 5;
    // Hour, minute and second are parts of one span: 0, 30 and 0 make thirty minutes.
    static constexpr int LifeRecoveryHour = 0;
    static constexpr int LifeRecoveryMinute = 30;
    static constexpr int LifeRecoverySecond = 0;
    static constexpr int LifeRecoveryCost = 25;
    static constexpr int LifeUnlimitedHour = 2;
    static constexpr int LifeUnlimitedMinute = 0;
    static constexpr int DefaultCoin = 100;
    // Coin amounts, smallest first (the product table decides what a
    // product grants).
    static constexpr std::array<int, 6> Coin = {25, 135, 275, 575, 1475, 3125};
    static constexpr int BuyFiveMovesCost = 25;
    static constexpr int PiggyBankMinCoin = 75;
    // GameManager::setPiggyBankCoin caps the stored amount here, so 160 is kept as 150.
    static constexpr int PiggyBankMaxCoin = 150;
    // The number of levels; the map replaces it with its number of buttons.
    static inline int MaxLevel = 260;
    static constexpr int DefaultBeginBoosterBomb = 3;
    static constexpr int DefaultBeginBoosterStripped = 3;
    static constexpr int DefaultBeginBoosterWrapped = 3;
    static constexpr int DefaultSingleBooster = 3;
    static constexpr int DefaultHorizontalBooster = 3;
    static constexpr int DefaultVerticalBooster = 3;
    static constexpr int SingleBoosterCost = 45;
    static constexpr int HorizontalBoosterCost = 75;
    static constexpr int VerticalBoosterCost = 75;
    static constexpr int BoosterInPackage = 3;
    static constexpr int RateLevel = 10;
    static constexpr int UnlookLevelCoinBonus = 10;
    static constexpr int ShowAdMinute = 5;
    static constexpr int ShowAdLevel = 2;
    static constexpr int ConnectFacebookTime = 10;
    static constexpr int SpinCost = 15;
    // These three are case labels of one switch in GameManager::CheckUnlockedNewBeginBooster, so
    // they must differ from one another or it does not compile.
    static constexpr int BeginBoosterBombUnlockedLevel = 8;
    static constexpr int BeginBoosterStrippedUnlockedLevel = 12;
    static constexpr int BeginBoosterWrappedUnlockedLevel = 20;
    static constexpr int BeginBoosterBombCost = 25;
    static constexpr int BeginBoosterStrippedCost = 15;
    static constexpr int BeginBoosterWrappedCost = 15;
    // The same holds for these three in CheckUnlockNewBooster. They may equal a begin booster's
    // level, which belongs to another switch.
    static constexpr int BoosterHammerUnlockedLevel = 6;
    static constexpr int BoosterRocketUnlockedLevel = 18;
    static constexpr int BoosterBombUnlockedLevel = 33;

    // The store pages of the app, from the build settings.
    static std::string GoogleStoreURL();
    static std::string AppleStoreURL();
};

}  // namespace orchard
