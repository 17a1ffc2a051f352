/*
 * Stores the target's name before loading "Loading Scene", so it is there to be fetched.
 */
#include "meta/scenes/Transition.h"

#include "platform/engine/SceneManager.h"
#include "state/GameManager.h"

namespace orchard {

void Transition::LoadScene(const std::string& level) {
    GameManager::Instance()->setTargetSceneName(level);
    SceneManager::LoadScene("Loading Scene");
}

}  // namespace orchard
