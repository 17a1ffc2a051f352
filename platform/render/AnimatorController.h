#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimationClip.h"

namespace orchard {

// One state: its clip and, for a clip that does not loop, the state to go
// to when it ends (empty: hold the last frame).
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    std::string next;
};

// The states an Animator plays by name. Controllers are built in code and
// registered by name; the first state added is the default one.
class AnimatorController {
public:
    AnimatorController& addState(std::string name, AnimationClip clip, std::string next = {});
    const AnimatorState* state(std::string_view name) const;
    const std::string& defaultState() const;
    const std::vector<AnimatorState>& states() const { return m_states; }

    static void Register(std::string name, AnimatorController controller);
    // Null (and a warning) when no controller has that name.
    static std::shared_ptr<const AnimatorController> Find(std::string_view name);

private:
    std::vector<AnimatorState> m_states;
};

}  // namespace orchard
