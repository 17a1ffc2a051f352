#pragma once

#include <string>

namespace orchard {

// A scene load in progress (SceneManager::LoadSceneAsync). Loading runs over
// a few frames up to 0.9; with allowSceneActivation false it holds there,
// and the scene replaces the current one at the end of the first frame in
// which activation is allowed. Then it is done at 1.
class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

    bool allowSceneActivation = true;

    const std::string& sceneName() const { return m_sceneName; }
    float progress() const;
    bool isDone() const { return m_done; }
    // Done without loading anything: there is no such scene.
    bool failed() const { return m_failed; }

private:
    friend class SceneManager;

    std::string m_sceneName;
    int m_loadedFrames = 0;
    bool m_immediate = false;  // LoadScene: no loading frames
    bool m_done = false;
    bool m_failed = false;
};

}  // namespace orchard
