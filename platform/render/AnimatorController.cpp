/*
 * Stores named states in order and keeps a process-wide table of finished controllers. A
 * controller is filled through addState() and then moved into the table as a shared, constant
 * object that many animators can use.
 */
#include "platform/render/AnimatorController.h"

#include <map>

#include "platform/engine/Log.h"

namespace orchard {

namespace {

std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& registry() {
    // Created on first use, so registering from another file's static initialiser works. The
    // std::less<> comparison lets Find() search by string_view without building a string.
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> all;
    return all;
}

}  // namespace

AnimatorController& AnimatorController::addState(std::string name, AnimationClip clip,
                                                 std::string next) {
    // A repeated name replaces the clip and next state in place, so the order and the default
    // state stay the same.
    for (AnimatorState& existing : m_states) {
        if (existing.name == name) {
            existing.clip = std::move(clip);
            existing.next = std::move(next);
            return *this;
        }
    }
    m_states.push_back({std::move(name), std::move(clip), std::move(next)});
    return *this;
}

// The pointer lasts until addState() grows the vector; registered controllers are constant.
const AnimatorState* AnimatorController::state(std::string_view name) const {
    for (const AnimatorState& candidate : m_states) {
        if (candidate.name == name) {
            return &candidate;
        }
    }
    return nullptr;
}

const std::string& AnimatorController::defaultState() const {
    static const std::string none;
    return m_states.empty() ? none : m_states.front().name;
}

void AnimatorController::Register(std::string name, AnimatorController controller) {
    // Registering a name again replaces the entry, but animators holding the old controller keep
    // it alive and go on using it.
    registry()[std::move(name)] = std::make_shared<const AnimatorController>(std::move(controller));
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(std::string_view name) {
    auto& all = registry();
    if (auto it = all.find(name); it != all.end()) {
        return it->second;
    }
    Log::Warning("[ANIMATOR] no controller \"" + std::string(name) + "\"");
    return nullptr;
}

}  // namespace orchard
