#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "state/LevelStatus.h"
#include "state/LevelType.h"

namespace orchard {

class GameObject;
class MapSceneManager;
class UIButton;
class UIImage;
class UIText;

// One level's button on the map. Its level number comes from its place
// among the map's buttons (the last button is level 1); it shows the
// level's kind in its picture, open, played or locked, and the best stars
// under a played level. Pressing it opens the level's target dialog.
class LevelUiManager : public Component {
public:
    // Picture sets: index 0 open to play, 1 played, 2 locked.
    using SpriteSet = std::array<Sprite, 3>;

    int Level = 0;
    int Star = 0;
    LevelType Type = LevelType::None;
    LevelStatus Status = LevelStatus::None;
    Ref<UIButton> Button;
    Ref<UIImage> Face;
    Ref<UIText> LevelText;
    // Picture k shows k stars.
    std::array<Ref<GameObject>, 3> StarImages;
    SpriteSet ChocolateSprites;
    SpriteSet FightingSprites;
    SpriteSet IceCreamSprites;
    SpriteSet OrderSprites;
    // Where the map puts its current-level mark (under the picture) and
    // the avatar (over it).
    Ref<GameObject> MarkSlot;
    Ref<GameObject> AvatarSlot;
    // Beside the button: the pictures of the friends who have reached it.
    Ref<GameObject> FriendsSlot;

    void HandleUi(MapSceneManager* controller);
    LevelType LoadType() const;
    void HandleStatus();
    void HandleStar();
    Sprite GetSprite() const;
    void OnButtonClickLevel();

private:
    // This button's level from its place among its parent's children.
    int levelFromPlace() const;

    int mOpenLevel = 0;
    MapSceneManager* m_mapController = nullptr;
};

}  // namespace orchard
