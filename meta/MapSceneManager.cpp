/*
 * Runs the level map: it styles the level buttons from the player's progress, scrolls to the
 * current level and starts the one chosen. The buttons are the children of Levels in reverse
 * order, highest level first, and both HandleLevelUi and buttonOf rely on that. A chosen level
 * reaches the play scene through GameManager, not as an argument of the scene change. Coins and
 * lives are changed there as well.
 */
#include "meta/MapSceneManager.h"

#include <algorithm>
#include <string>

#include "meta/SoundManager.h"
#include "meta/Transition.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UILayout.h"
#include "platform/render/UIScrollView.h"
#include "platform/render/UIText.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelStatus.h"

namespace orchard {

namespace {

// The default branch covers Lock.
const char* faceOf(LevelStatus status) {
    switch (status) {
        case LevelStatus::Active:
            return "UI/ButtonGreen";
        case LevelStatus::Complete:
            return "UI/ButtonOrange";
        default:
            return "UI/ButtonBlue";
    }
}

}  // namespace

void MapSceneManager::Awake() {
    GameManager::Instance().LoadLevelType();
}

void MapSceneManager::Start() {
    SoundManager::Instance()->playMapMusic();
    GameManager::Instance().setActiveSceneName(SceneManager::GetActiveScene());
    HandleLevelUi();
    ScrollToTarget();
}

void MapSceneManager::Update() {
    if (Input::backPressed()) {
        Application::Quit();
    }
}

void MapSceneManager::HandleLevelUi() {
    if (!Levels) {
        return;
    }
    GameManager& game = GameManager::Instance();
    const int openLevel = game.OpenLevel();
    const Transform& levels = Levels->transform();
    const int count = static_cast<int>(levels.childCount());
    for (int index = 0; index < count; ++index) {
        GameObject& button = levels.GetChild(static_cast<std::size_t>(index))->gameObject();
        // The first child is the highest level: of 100 buttons, index 0 is level 100 and index 99
        // is level 1. buttonOf does the reverse sum.
        const int level = count - index;
        // The level just after openLevel is the one to play next. With openLevel 4, levels 1 to 4
        // are Complete, 5 is Active and 6 onwards are Lock.
        const LevelStatus status = openLevel + 1 < level    ? LevelStatus::Lock
                                   : level == openLevel + 1 ? LevelStatus::Active
                                                            : LevelStatus::Complete;
        if (auto* face = button.GetComponent<UIImage>()) {
            face->sprite = Sprites::Get(faceOf(status));
        }
        if (auto* press = button.GetComponent<UIButton>()) {
            press->interactable = status != LevelStatus::Lock;
        }
        const int star = game.GetLevelStar(level);
        // The stars earned, over the button of a level played.
        for (std::size_t child = 0; child < button.transform().childCount(); ++child) {
            GameObject& part = button.transform().GetChild(child)->gameObject();
            // Stars are found by name, so the children have to be called Star 1 to Star 3 and
            // carry a UIImage. With 2 stars earned, the first two are filled and the third is
            // empty.
            for (int k = 1; k <= 3; ++k) {
                if (part.name() == "Star " + std::to_string(k)) {
                    part.SetActive(status == LevelStatus::Complete);
                    part.GetComponent<UIImage>()->sprite =
                        Sprites::Get(k <= star ? "UI/Star" : "UI/StarEmpty");
                }
            }
        }
    }
    // The number of buttons placed in the scene sets the highest level, so adding a button raises
    // it.
    GameConfig::MaxLevel = count;
}

void MapSceneManager::ScrollToTarget() {
    UIButton* target = buttonOf(GameManager::Instance().CurrentPlayingLevel());
    if (!Content || !Content->content || !target) {
        return;
    }
    RectTransform& content = *Content->content;
    const auto view = UILayout::FrameOf(Content->gameObject());
    // Without a frame the height counts as 0, and the button's own position becomes the scroll
    // offset.
    const float viewHeight = view ? view->size.y : 0;
    // The buttons are placed from the middle of the content.
    const float fromTop = content.size.y / 2 - target->transform().localPosition.y;
    // Content shorter than the view would give a negative limit, and std::clamp needs its upper
    // bound not to be below the lower one.
    const float farthest = std::max(0.0f, content.size.y - viewHeight);
    // Puts the button in the middle of the view where the ends allow. With content 3000 high, a
    // view of 1280 and a button at y = 500, fromTop is 1000 and the offset 360; a button at y =
    // 1400 would give -540 and stops at 0.
    content.transform().localPosition = {0, std::clamp(fromTop - viewHeight / 2, 0.0f, farthest)};
}

void MapSceneManager::PlayCurrentLevel() {
    if (buttonOf(GameManager::Instance().CurrentPlayingLevel())) {
        OnButtonClickLevel(GameManager::Instance().CurrentPlayingLevel());
    }
}

void MapSceneManager::OnButtonClickLevel(int level) {
    SoundManager::Instance()->playButtonClick();
    GameManager& game = GameManager::Instance();
    // Stored before the load starts, so the level, its stars and its type are in place when the
    // play scene is built.
    game.SetPlayingLevelInfo(level, game.GetLevelStar(level), game.TypeOfLevel(level));
    Transition::LoadScene("Gameplay");
}

void MapSceneManager::BuyLife() {
    GameManager& game = GameManager::Instance();
    game.setCoin(game.Coin() - GameConfig::LifeRecoveryCost);
    game.SetSessionID();
    game.AddLife(5);
}

void MapSceneManager::AdForLife() {
    GameManager& game = GameManager::Instance();
    // The number of lives comes from the remote configuration, unlike the fixed 5 in BuyLife.
    game.AddLife(game.RemoteConfigData().AdsForLife);
}

void MapSceneManager::AskForLife() {}

// Gives null when Levels is unset, when the level has no button or when the child carries no
// UIButton; ScrollToTarget and PlayCurrentLevel then do nothing.
UIButton* MapSceneManager::buttonOf(int level) const {
    if (!Levels) {
        return nullptr;
    }
    const Transform& levels = Levels->transform();
    const int index = static_cast<int>(levels.childCount()) - level;
    // Both ends need the test: level 0 would give an index one past the last child, and a level
    // above the count a negative one.
    if (level < 1 || index < 0) {
        return nullptr;
    }
    return levels.GetChild(static_cast<std::size_t>(index))->gameObject().GetComponent<UIButton>();
}

}  // namespace orchard
