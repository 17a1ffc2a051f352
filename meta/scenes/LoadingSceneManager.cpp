/*
 * Start launches one coroutine that waits briefly, starts a background load and polls it every 0.1
 * seconds until it is done. The object has to outlive the scene change, because the coroutine and
 * the delayed Destroy belong to it.
 */
#include "meta/scenes/LoadingSceneManager.h"

#include <memory>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "state/GameManager.h"

namespace orchard {

void LoadingSceneManager::Start() {
    DontDestroyOnLoad(&gameObject());
    GameManager::Instance()->setActiveSceneName(SceneManager::GetActiveScene());
    StartRoutine(loadScene());
}

Routine LoadingSceneManager::loadScene() {
    co_await wait::seconds(kStepSeconds);
    GameManager& game = *GameManager::Instance();
    const std::string target = game.TargetSceneName();
    // Cleared once copied, so one request is used once; an empty name ends the routine before any
    // load.
    game.setTargetSceneName("");
    if (target.empty()) {
        co_return;
    }
    const double startTime = Time::realtimeSinceStartup();
    const std::shared_ptr<SceneLoad> load = SceneManager::LoadSceneAsync(target);
    load->allowSceneActivation = false;
    for (;;) {
        co_await wait::seconds(kStepSeconds);
        if (load->isDone()) {
            m_loadingSeconds = Time::realtimeSinceStartup() - startTime;
            GameObject* self = &gameObject();
            Invoke([self] { Destroy(self); }, kStepSeconds);
            co_return;
        }
        // Activation stays held back until progress reaches 0.9; a later step then sees isDone.
        if (load->progress() >= kReadyProgress) {
            load->allowSceneActivation = true;
        }
    }
}

}  // namespace orchard
