/*
 * Turns a button's place among its siblings into a level number, then looks up that level's kind,
 * progress and stars in GameManager and shows them. HandleUi drives it all and keeps the results
 * in fields, so the picture and the click handler work from what the last HandleUi call read. A
 * press hands level, stars and kind to GameManager before the target popup is created.
 */
#include "meta/map/LevelUiManager.h"

#include <cstdint>
#include <string>

#include "meta/map/MapSceneManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

// The order matters: LoadType and HandleStar need Level, HandleStatus needs Level and mOpenLevel,
// and the picture it sets through GetSprite also needs Type.
void LevelUiManager::HandleUi(MapSceneManager* controller) {
    m_mapController = controller;
    Level = levelFromPlace();
    mOpenLevel = GameManager::Instance()->OpenLevel();
    if (LevelText) {
        LevelText->text = std::to_string(Level);
    }
    Type = LoadType();
    HandleStatus();
    HandleStar();
}

LevelType LevelUiManager::LoadType() const {
    const auto& types = GameManager::Instance()->LevelTypes();
    // Levels count from 1 and the list from 0, so level 3 reads entry 2. A level outside the list
    // has kind None, which GetSprite draws with the Order pictures.
    if (Level < 1 || static_cast<int>(types.size()) < Level) {
        return LevelType::None;
    }
    return types[static_cast<std::size_t>(Level - 1)];
}

void LevelUiManager::HandleStatus() {
    // In 64 bits: the level after the last one open is never out of range.
    const std::int64_t next = std::int64_t{mOpenLevel} + 1;
    // With mOpenLevel 4, levels 1 to 4 are Complete, 5 is Active and 6 onwards are Lock.
    if (next < Level) {
        Status = LevelStatus::Lock;
    } else if (Level == next) {
        Status = LevelStatus::Active;
    } else {
        Status = LevelStatus::Complete;
    }
    if (Button) {
        Button->interactable = Status != LevelStatus::Lock;
    }
    if (Face) {
        Face->sprite = GetSprite();
    }
}

void LevelUiManager::HandleStar() {
    Star = GameManager::Instance()->GetLevelStar(Level);
    for (const Ref<GameObject>& image : StarImages) {
        if (image) {
            image->SetActive(false);
        }
    }
    // Each picture shows a whole rating, so just one is switched on: 2 stars light entry 1. Any
    // count outside 1 to 3 leaves them all off.
    if (Star >= 1 && Star <= 3 && StarImages[static_cast<std::size_t>(Star - 1)]) {
        StarImages[static_cast<std::size_t>(Star - 1)]->SetActive(true);
    }
}

Sprite LevelUiManager::GetSprite() const {
    const SpriteSet* set = &OrderSprites;
    switch (Type) {
        case LevelType::Chocolate:
            set = &ChocolateSprites;
            break;
        case LevelType::Fighting:
            set = &FightingSprites;
            break;
        case LevelType::IceCream:
            set = &IceCreamSprites;
            break;
        case LevelType::Order:
        case LevelType::None:
            break;
    }
    switch (Status) {
        case LevelStatus::Complete:
            return (*set)[1];
        case LevelStatus::Lock:
            return (*set)[2];
        case LevelStatus::Active:
        case LevelStatus::None:
            break;
    }
    return (*set)[0];
}

void LevelUiManager::OnButtonClickLevel() {
    if (m_mapController && m_mapController->IsAnimatingMoveNextLevel) {
        return;
    }
    // A locked level opens nothing, whoever presses it.
    if (Status == LevelStatus::Lock) {
        return;
    }
    SoundManager::Instance()->playButtonClick();
    GameManager::Instance()->SetPlayingLevelInfo(Level, Star, Type);
    UIPopupManager::Instance()->CreatePopupPool(ResourcePrefab::ResourceLevelTargetPopup);
}

int LevelUiManager::levelFromPlace() const {
    const Transform* parent = transform().parent();
    if (!parent) {
        return 0;
    }
    const std::size_t count = parent->childCount();
    for (std::size_t index = 0; index < count; ++index) {
        if (parent->GetChild(index) == &transform()) {
            // With 5 children, index 0 is level 5 and index 4 is level 1.
            return static_cast<int>(count - index);
        }
    }
    return 0;
}

}  // namespace orchard
