#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/SceneLoad.h"

namespace orchard {

// Scenes are builder functions registered by name ("Gameplay"), usually from
// a static SceneRegistration. Loading one destroys every root object not
// kept across loads (DontDestroyOnLoad) and runs the builder, always at the
// end of a frame, after late destruction. Loads asked for in one frame are
// carried out one after another, in the order they were asked for.
class SceneManager {
public:
    using Builder = std::function<void()>;

    // Frames an asynchronous load spends "loading" before it can activate.
    static constexpr int kLoadFrames = 3;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();

    // Safe to call from static initialisers; a second registration of the
    // same name replaces the first.
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    // Replaces the scene at the end of this frame. An unknown name logs an
    // error and changes nothing.
    static void LoadScene(std::string_view name);
    static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // A load has been asked for and has not yet replaced the scene.
    static bool IsLoading();
    // The name of the scene last loaded; empty before the first.
    static const std::string& GetActiveScene();

    // Once a frame, after late destruction: advances the first pending load
    // and activates it when it is ready.
    void applyPending();

private:
    std::shared_ptr<SceneLoad> request(std::string_view name, bool immediate);
    void activate(SceneLoad& load);

    std::deque<std::shared_ptr<SceneLoad>> m_pending;
    std::string m_activeScene;
    SceneManager* m_previous;
};

}  // namespace orchard
