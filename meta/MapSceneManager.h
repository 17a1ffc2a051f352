#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace orchard {

class RectTransform;
class UIButton;
class UIScrollView;

// The map scene: one button per level in a scrolling list, the next level
// to play marked, the played ones with their stars; a button opens its
// level.
class MapSceneManager : public Component {
public:
    // The parent of the level buttons, the first level last.
    Ref<GameObject> Levels;
    Ref<UIScrollView> Content;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Sets every level button from the player's progress.
    void HandleLevelUi();
    // Scrolls the list so the next level to play is in view.
    void ScrollToTarget();
    // Presses the button of the next level to play.
    void PlayCurrentLevel();
    void OnButtonClickLevel(int level);
    // The refills the ask-for-life dialog asks for, once it has gone.
    void BuyLife();
    void AdForLife();
    void AskForLife();

private:
    UIButton* buttonOf(int level) const;
};

}  // namespace orchard
