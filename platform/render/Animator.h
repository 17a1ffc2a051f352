#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/AnimatorController.h"

namespace orchard {

// Plays the states of a controller by name on this object and its children,
// on game time. Play("Character2_anim2_waiting") switches at once.
class Animator : public Component {
public:
    float speed = 1.0f;

    // By registered name; an unknown name is logged and leaves none.
    void setController(std::string_view name);
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller.get(); }

    // Starts `state`. With a negative normalizedTime a state that is already
    // current keeps playing from where it is; otherwise it starts at that
    // fraction of its clip. An unknown state is logged once and ignored.
    void Play(std::string_view state, float normalizedTime = -1.0f);
    const std::string& currentStateName() const { return m_state; }
    bool isPlaying(std::string_view state) const { return !m_state.empty() && m_state == state; }
    // Time in the state over its clip's length: 1 at the end of the first
    // pass, growing further while a clip loops.
    float normalizedTime() const;

    // Moves the current state on by `seconds` and applies it (Update does
    // this each frame with the frame's game time).
    void advance(float seconds);

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* current() const;
    void enter(const AnimatorState& state, float seconds);
    void apply();

    std::shared_ptr<const AnimatorController> m_controller;
    std::string m_state;
    float m_time = 0.0f;
    std::vector<Ref<GameObject>> m_targets;  // one per track of the state
    std::vector<std::string> m_warned;
};

}  // namespace orchard
