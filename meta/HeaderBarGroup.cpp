#include "meta/HeaderBarGroup.h"

#include <string>

#include "platform/render/UIText.h"
#include "state/GameManager.h"

namespace orchard {

void HeaderBarGroup::Start() {
    UpdateCoinAmount();
}

void HeaderBarGroup::Update() {
    // Purchases and rewards change the coins from anywhere; the bar follows.
    UpdateCoinAmount();
}

void HeaderBarGroup::UpdateCoinAmount() {
    if (!coinText) {
        return;
    }
    const std::string coins = std::to_string(GameManager::Instance().Coin());
    // This runs on every Update, so the label is written only when its text really changes.
    if (coinText->text != coins) {
        coinText->text = coins;
    }
}

}  // namespace orchard
