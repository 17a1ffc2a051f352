/*
 * Turns a load's state into a figure: up to 0.9 while frames are counted, then 1 when done or 0
 * when it failed.
 */
#include "platform/engine/SceneLoad.h"

#include "platform/engine/SceneManager.h"

namespace orchard {

float SceneLoad::progress() const {
    constexpr float kLoaded = 0.9f;
    if (m_done) {
        return m_failed ? 0.0f : 1.0f;
    }
    if (m_immediate || m_loadedFrames >= SceneManager::kLoadFrames) {
        return kLoaded;
    }
    return kLoaded * static_cast<float>(m_loadedFrames) /
           static_cast<float>(SceneManager::kLoadFrames);
}

}  // namespace orchard
