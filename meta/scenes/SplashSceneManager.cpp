/*
 * Starts a routine that waits kHoldSeconds (0.1 s) and then goes to "Main Scene" through
 * Transition, hence by way of the loading scene.
 */
#include "meta/scenes/SplashSceneManager.h"

#include "meta/scenes/Transition.h"
#include "platform/engine/Log.h"

namespace orchard {

void SplashSceneManager::Start() {
    Log::Info("[SPLASH SCENE] Load scene then navigate to Main scene");
    StartRoutine(navigate());
}

Routine SplashSceneManager::navigate() {
    co_await wait::seconds(kHoldSeconds);
    Transition::LoadScene("Main Scene");
}

}  // namespace orchard
