#pragma once

#include <memory>

#include "platform/render/AnimatorController.h"

namespace orchard {

// The clips of the goal characters, built in code. The customer clips
// animate a figure laid out as
//   Body (the body sprite, pivot at the feet)
//   Body/Eyes, Body/Mouth (sprites that follow the body)
//   Zzz (standing figure only)
// and the main character's a figure with a single "Body".
class CharacterAnimations {
public:
    static constexpr const char* kBody = "Body";
    static constexpr const char* kEyes = "Body/Eyes";
    static constexpr const char* kMouth = "Body/Mouth";
    static constexpr const char* kZzz = "Zzz";

    // Every customer state, named `characterName` + "_anim1_walking",
    // "_anim2_waiting", "_anim2_sleeping", "_anim2_sad", "_anim2_after_lose",
    // "_anim2_drinking", "_anim2_drinking_over"; waiting comes first, so it is
    // what a standing figure shows before it is told anything.
    static std::shared_ptr<const AnimatorController> Customer(const std::string& characterName);
    // "Character1_anim1_appear".
    static std::shared_ptr<const AnimatorController> MainCharacter();
};

}  // namespace orchard
