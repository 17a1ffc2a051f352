/*
 * Draws a day card's state: an available day gets the bright background and no tick, even if
 * marked claimed.
 */
#include "meta/economy/DailyRewardUI.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIImage.h"

namespace orchard {

void DailyRewardUI::Refresh() {
    imgBackground->sprite = Sprites::Get(isAvailable ? availableBackground : defaufBackground);
    tick->SetActive(!isAvailable && isClaimed);
}

}  // namespace orchard
