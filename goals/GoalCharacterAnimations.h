#pragma once

#include <memory>
#include <string>

#include "platform/render/AnimatorController.h"

namespace orchard {

// The clips of the chocolate maker, the boss, the hidden-object seeker and
// its runners, built in code. They animate figures laid out by StageFigure
// (Body, Body/Eyes, Body/Mouth, Zzz). Every state starts from a full pose, so
// nothing of the previous one is left behind; one-shot reactions (happy,
// eating, shocked, popping up) fall back to the character's idle state.
class GoalCharacterAnimations {
public:
    // `characterName` + "_anim_waiting" (first: the default), "_anim_happy",
    // "_anim_waiting_so_long", "_anim_shaking", "_anim_lose", "_anim_win".
    static std::shared_ptr<const AnimatorController> Chocolate(const std::string& characterName);
    // `characterName` + "_anim_waiting" (first), "_anim_walking", "_anim_eating",
    // "_anim_shocking", "_anim_lose".
    static std::shared_ptr<const AnimatorController> Boss(const std::string& characterName);
    // `characterName` + "_anim2_idle" (first; where appear and happy end),
    // "_anim1_walking", "_anim2_appear", "_anim2_happy", "_anim2_angry",
    // "_anim2_shaking", "_anim2_lose", "_anim2_win".
    static std::shared_ptr<const AnimatorController> Seeker(const std::string& characterName);
    // `characterName` + "_anim2_idle" (first; where appear ends),
    // "_anim2_appear", "_anim2_happy", "_anim1_walking".
    static std::shared_ptr<const AnimatorController> Runner(const std::string& characterName);
};

}  // namespace orchard
