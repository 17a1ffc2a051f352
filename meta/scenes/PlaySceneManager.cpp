/*
 * Start sets up the music, scene name and life cost; the pause button opens the settings popup.
 */
#include "meta/scenes/PlaySceneManager.h"

#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "state/GameManager.h"

namespace orchard {

void PlaySceneManager::Start() {
    SoundManager::Instance()->playGameplayMusic();
    GameManager& game = *GameManager::Instance();
    game.setActiveSceneName("Gameplay");
    // Tied to Start, so each new controller object costs a life.
    game.ReduceLife(1);
}

void PlaySceneManager::OnPauseButtonClick() {
    SoundManager::Instance()->playButtonClick();
    UIPopupManager::Instance()->CreatePopupPool("Setting Popup");
}

}  // namespace orchard
