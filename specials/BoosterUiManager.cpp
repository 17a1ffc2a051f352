/*
 * Switches one booster button's picture, badges and glow. The count kept by ShowCount picks the
 * badge, and OnStatusBooster and OnBoosterUsed each run Init first, so either may come first.
 */
#include "specials/BoosterUiManager.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"

namespace orchard {

void BoosterUiManager::Init() {
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    ShowCount(BoosterManager::OwnedCount(Type));
}

void BoosterUiManager::ShowCount(int count) {
    m_number = count;
    if (BuyItem) {
        BuyItem->SetActive(count <= 0);
    }
    if (NumberBlock) {
        NumberBlock->SetActive(count > 0);
    }
    // At 0 the text is left alone, since its badge is hidden.
    if (NumberText && count > 0) {
        NumberText->text = std::to_string(count);
    }
}

void BoosterUiManager::OnStatusBooster(bool isEnable) {
    Init();
    IsActive = isEnable;
    if (m_imgItem) {
        m_imgItem->sprite = m_sprBoosteers[isEnable ? 0 : 1];
    }
    // ShowCount ignores the lock, so the badges are set again here.
    if (NumberBlock) {
        NumberBlock->SetActive(isEnable && m_number > 0);
    }
    // A locked button shows only its lock: nothing can be bought for it yet.
    if (BuyItem) {
        BuyItem->SetActive(isEnable && m_number <= 0);
    }
}

void BoosterUiManager::OnBoosterUsed(bool isUse) {
    Init();
    for (GameObject* vfx : m_vfxBoosterUsing) {
        if (vfx) {
            vfx->SetActive(isUse);
        }
    }
}

}  // namespace orchard
