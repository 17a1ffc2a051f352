/*
 * Keeps a process-wide registry of scene builders and switches the current scene between them.
 * LoadScene and LoadSceneAsync both queue a SceneLoad through request, and the scene stays as it
 * is until applyPending takes up the front of the queue. One call advances or activates that load
 * only; activate clears the old scene and runs the new builder.
 */
#include "platform/engine/SceneManager.h"

#include <cassert>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace orchard {

namespace {

SceneManager* s_current = nullptr;

// Function-local so scenes registered from other files' static initialisers
// find it constructed.
std::map<std::string, SceneManager::Builder, std::less<>>& scenes() {
    static std::map<std::string, SceneManager::Builder, std::less<>> registry;
    return registry;
}

}  // namespace

SceneManager::SceneManager() : m_previous(s_current) {
    s_current = this;
}

SceneManager::~SceneManager() {
    s_current = m_previous;
}

SceneManager& SceneManager::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Refused here, so activate can call a registered builder without checking it.
    if (!builder) {
        Log::Error("[SCENE] scene \"" + name + "\" has no builder");
        return;
    }
    auto [it, added] = scenes().insert_or_assign(std::move(name), std::move(builder));
    if (!added) {
        Log::Warning("[SCENE] scene \"" + it->first + "\" registered twice; the later one is used");
    }
}

bool SceneManager::HasScene(std::string_view name) {
    return scenes().find(name) != scenes().end();
}

void SceneManager::LoadScene(std::string_view name) {
    Current().request(name, true);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    return Current().request(name, false);
}

bool SceneManager::IsLoading() {
    return !Current().m_pending.empty();
}

const std::string& SceneManager::GetActiveScene() {
    return Current().m_activeScene;
}

std::shared_ptr<SceneLoad> SceneManager::request(std::string_view name, bool immediate) {
    auto load = std::make_shared<SceneLoad>(std::string(name));
    // An unknown name gives a load that is already done and failed, not a null pointer, and it
    // never enters the queue.
    if (!HasScene(name)) {
        Log::Error("[SCENE] no scene named \"" + std::string(name) + "\"; the current scene stays");
        load->m_done = true;
        load->m_failed = true;
        return load;
    }
    load->m_immediate = immediate;
    m_pending.push_back(load);
    return load;
}

void SceneManager::applyPending() {
    if (m_pending.empty()) {
        return;
    }
    // Only the front load moves, so one held by allowSceneActivation also holds back those queued
    // after it, immediate ones included.
    const std::shared_ptr<SceneLoad> load = m_pending.front();
    if (!load->m_immediate && load->m_loadedFrames < kLoadFrames) {
        ++load->m_loadedFrames;
    }
    const bool loaded = load->m_immediate || load->m_loadedFrames == kLoadFrames;
    if (!loaded || !(load->m_immediate || load->allowSceneActivation)) {
        return;
    }
    // Removed before the builder runs, so a load the builder requests queues up for a later call;
    // the local pointer keeps this one alive.
    m_pending.pop_front();
    activate(*load);
}

void SceneManager::activate(SceneLoad& load) {
    // Looked up now (scenes are never unregistered): a later registration
    // of the same name wins. A copy, as the builder may register scenes.
    const Builder builder = scenes().find(load.m_sceneName)->second;
    World::Current().destroyScene();
    // Set before the builder runs, so it already sees the new name; m_done follows last, once the
    // scene is built.
    m_activeScene = load.m_sceneName;
    builder();
    load.m_done = true;
}

}  // namespace orchard
