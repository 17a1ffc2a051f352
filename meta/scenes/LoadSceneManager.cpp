/*
 * Start sets the load going through LoadManager, then Update polls its status each frame, copies
 * it to the label and leaves for the title on an outcome.
 */
#include "meta/scenes/LoadSceneManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/UIText.h"
#include "social/FacebookWrapper.h"
#include "social/LoadManager.h"
#include "state/GameManager.h"

namespace orchard {

void LoadSceneManager::Start() {
    GameManager::Instance()->setActiveSceneName(SceneManager::GetActiveScene());
    LoadManager::Instance()->Init();
    FacebookWrapper::Init();
}

void LoadSceneManager::Update() {
    if (Input::backPressed()) {
        Application::Quit();
    }
    const LoadStatus status = LoadManager::Instance()->Status;
    if (StatusText) {
        StatusText->text = LoadStatusText(status);
    }
    // A missing or failed login counts as an outcome too, so it does not hold the player here.
    const bool outcome = status == LoadStatus::CompleteUiHandle ||
                         status == LoadStatus::FacebookIsNotLoggedIn ||
                         status == LoadStatus::FacebookLogInError;
    // The flag drops before the load, so later frames with the same status do not request it
    // again.
    if (mLoadFinish && outcome) {
        mLoadFinish = false;
        SceneManager::LoadScene("Main Scene");
    }
}

}  // namespace orchard
