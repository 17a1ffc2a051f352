#pragma once

namespace orchard {

// The values of the save of earlier versions, one tag of "data.txt" each.
enum class Tag : int {
    SessionID = 0,
    OpenLevel = 1,
    Coin = 2,
    Star = 3,
    Score = 4,
    SingleBooster = 5,
    HorizontalBooster = 6,
    VerticalBooster = 7,
    ShowAd = 8,
    BeginBoosterBomb = 9,
    BeginBoosterStripped = 10,
    BeginBoosterWrapped = 11,
    PiggyBankCoin = 12,
    IsBoughtBeginerBundle = 13,
};

}  // namespace orchard
