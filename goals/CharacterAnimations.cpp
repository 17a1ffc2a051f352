/*
 * Builds the keyframe clips of a customer figure and of the main character and packs them into
 * animator controllers. Each clip function returns a finished AnimationClip; Customer() and
 * MainCharacter() give the clips their state names and hand out a shared, read-only controller.
 * The controllers live in function statics, so asking again for the same name returns the same
 * object and builds nothing. Clips reach the parts by path, so a figure has to be laid out under
 * the names declared in CharacterAnimations.
 */
#include "goals/CharacterAnimations.h"

#include <map>
#include <string>

#include "platform/engine/Color.h"

namespace orchard {

namespace {

using K = CharacterAnimations;
constexpr auto kSmooth = Interpolation::Smooth;

constexpr Color kShown = Color::White();
constexpr Color kHidden = Color::Clear();

// The pose every standing clip starts from, so nothing of the previous
// state is left behind (a tilt, a squash, the Zzz).
void face(AnimationClip& clip, const char* eyes, const char* mouth) {
    clip.sprite(K::kEyes, {{0.0f, eyes}}).sprite(K::kMouth, {{0.0f, mouth}});
}

void noZzz(AnimationClip& clip) {
    clip.color(K::kZzz, {{0.0f, kHidden}});
}

// Has no Zzz track, so it counts on the Zzz being clear already, which is how CustomerFigure
// builds it.
AnimationClip walking() {
    // Two steps a loop: a hop on each, the body swinging side to side.
    AnimationClip clip(0.5f, true);
    // The squash sits on the ground keys (0, 0.25, 0.5) and the stretch on the tops of the hops
    // (0.125, 0.375); move one track and the others must follow. The last key of each track equals
    // its first, so the loop closes without a jump.
    clip.position(K::kBody,
                  {{0.0f, {0, 0}},
                   {0.125f, {0, 0.14f}},
                   {0.25f, {0, 0}},
                   {0.375f, {0, 0.14f}},
                   {0.5f, {0, 0}}},
                  kSmooth)
        .rotation(K::kBody, {{0.0f, 0}, {0.125f, 7}, {0.25f, 0}, {0.375f, -7}, {0.5f, 0}}, kSmooth)
        .scale(K::kBody,
               {{0.0f, {1.05f, 0.95f}},
                {0.125f, {0.97f, 1.04f}},
                {0.25f, {1.05f, 0.95f}},
                {0.375f, {0.97f, 1.04f}},
                {0.5f, {1.05f, 0.95f}}},
               kSmooth);
    face(clip, "Characters/EyesOpen", "Characters/MouthSmile");
    return clip;
}

AnimationClip waiting() {
    // Slow breathing, and a blink near the end of each breath.
    AnimationClip clip(2.4f, true);
    // The single resting keys for position and rotation take back a hop or lean left by the clip
    // before. The eyes shut at 1.9 and open at 2.05, a blink of 0.15 seconds in each 2.4-second
    // breath.
    clip.position(K::kBody, {{0.0f, {0, 0}}})
        .rotation(K::kBody, {{0.0f, 0}})
        .scale(K::kBody, {{0.0f, {1, 1}}, {1.2f, {1.035f, 0.965f}}, {2.4f, {1, 1}}}, kSmooth)
        .sprite(K::kEyes, {{0.0f, "Characters/EyesOpen"},
                           {1.9f, "Characters/EyesClosed"},
                           {2.05f, "Characters/EyesOpen"}})
        .sprite(K::kMouth, {{0.0f, "Characters/MouthSmile"}});
    noZzz(clip);
    return clip;
}

AnimationClip sleeping() {
    // Eyes shut, deep breaths with the head nodding, a Zzz floating up.
    AnimationClip clip(2.0f, true);
    // When the loop restarts, the Zzz snaps from its high, full-size end back to its low,
    // half-size start. The colour track is hidden at both 0 and 2.0, so that snap is not seen.
    clip.position(K::kBody, {{0.0f, {0, 0}}})
        .rotation(K::kBody, {{0.0f, 0}, {1.0f, 5}, {2.0f, 0}}, kSmooth)
        .scale(K::kBody, {{0.0f, {1, 1}}, {1.0f, {1.06f, 0.94f}}, {2.0f, {1, 1}}}, kSmooth)
        .position(K::kZzz, {{0.0f, {-0.45f, 1.45f}}, {2.0f, {-0.85f, 2.15f}}})
        .scale(K::kZzz, {{0.0f, {0.5f, 0.5f}}, {2.0f, {1.0f, 1.0f}}})
        .color(K::kZzz, {{0.0f, kHidden}, {0.35f, kShown}, {1.5f, kShown}, {2.0f, kHidden}});
    face(clip, "Characters/EyesClosed", "Characters/MouthSmile");
    return clip;
}

AnimationClip sad() {
    // Sad face, a slow sway from side to side.
    AnimationClip clip(3.0f, true);
    // The sway starts at -4 degrees, not upright, so that it meets its own end when it loops. The
    // lone scale key holds the body slightly flattened throughout.
    clip.position(K::kBody, {{0.0f, {0, 0}}})
        .rotation(K::kBody, {{0.0f, -4}, {1.5f, 4}, {3.0f, -4}}, kSmooth)
        .scale(K::kBody, {{0.0f, {1.0f, 0.97f}}});
    face(clip, "Characters/EyesSad", "Characters/MouthSad");
    noZzz(clip);
    return clip;
}

AnimationClip afterLose() {
    // Sags down and leans over, and stays so.
    AnimationClip clip(1.0f, false);
    // Ends 10 degrees over and at 0.82 of its height, and nothing here brings the body back. The
    // next clip has to set position, rotation and scale itself, as the other customer clips do.
    clip.position(K::kBody, {{0.0f, {0, 0}}, {1.0f, {0, -0.05f}}}, kSmooth)
        .rotation(K::kBody, {{0.0f, 0}, {1.0f, -10}}, kSmooth)
        .scale(K::kBody, {{0.0f, {1, 1}}, {0.25f, {0.95f, 1.04f}}, {1.0f, {1.1f, 0.82f}}}, kSmooth)
        .sprite(K::kEyes, {{0.0f, "Characters/EyesSad"}, {0.7f, "Characters/EyesClosed"}})
        .sprite(K::kMouth, {{0.0f, "Characters/MouthSad"}});
    noZzz(clip);
    return clip;
}

AnimationClip drinking() {
    // Head tilted back, gulping.
    AnimationClip clip(0.9f, true);
    // The tilt moves between 10 and 14 degrees and never returns to 0, so the head stays back from
    // one gulp to the next.
    clip.position(K::kBody, {{0.0f, {0, 0}}})
        .rotation(K::kBody, {{0.0f, 10}, {0.45f, 14}, {0.9f, 10}}, kSmooth)
        .scale(K::kBody, {{0.0f, {1, 1}}, {0.45f, {0.97f, 1.04f}}, {0.9f, {1, 1}}}, kSmooth);
    face(clip, "Characters/EyesClosed", "Characters/MouthDrink");
    noZzz(clip);
    return clip;
}

AnimationClip drinkingOver() {
    // Happy jumps: squash, leap, land.
    AnimationClip clip(0.6f, true);
    // The feet stay down until 0.1 and again from 0.5, which is where the two squashes of the
    // scale track fall; the stretch at 0.2 lies halfway up the leap, whose top is at 0.3.
    clip.position(
            K::kBody,
            {{0.0f, {0, 0}}, {0.1f, {0, 0}}, {0.3f, {0, 0.4f}}, {0.5f, {0, 0}}, {0.6f, {0, 0}}},
            kSmooth)
        .rotation(K::kBody, {{0.0f, 0}})
        .scale(K::kBody,
               {{0.0f, {1, 1}},
                {0.1f, {1.12f, 0.88f}},
                {0.2f, {0.94f, 1.08f}},
                {0.4f, {1, 1}},
                {0.5f, {1.12f, 0.88f}},
                {0.6f, {1, 1}}},
               kSmooth);
    face(clip, "Characters/EyesOpen", "Characters/MouthSmile");
    noZzz(clip);
    return clip;
}

AnimationClip appear() {
    // Pops up from nothing, overshoots and settles with a little bounce.
    AnimationClip clip(0.7f, false);
    // Size overshoots to 1.2, dips to about 0.9, then 1.05, then 1, while the tilt swings -12, 6,
    // -2, 0. There are no face or Zzz tracks because the main character has a single Body.
    clip.scale(K::kBody,
               {{0.0f, {0, 0}},
                {0.28f, {1.2f, 1.2f}},
                {0.42f, {0.9f, 0.92f}},
                {0.56f, {1.05f, 1.04f}},
                {0.7f, {1, 1}}},
               kSmooth)
        .position(K::kBody, {{0.0f, {0, 0}}, {0.28f, {0, 0.35f}}, {0.5f, {0, 0}}}, kSmooth)
        .rotation(K::kBody, {{0.0f, -12}, {0.28f, 6}, {0.56f, -2}, {0.7f, 0}}, kSmooth);
    return clip;
}

}  // namespace

std::shared_ptr<const AnimatorController> CharacterAnimations::Customer(
    const std::string& characterName) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> built;
    // A new name gets a null entry here, which the block below fills; a known name skips straight
    // to the return.
    auto& controller = built[characterName];
    if (!controller) {
        AnimatorController states;
        // A state can be played only under this exact string, the character name plus suffix, so
        // changing a suffix means changing the code that plays it too.
        states.addState(characterName + "_anim2_waiting", waiting())
            .addState(characterName + "_anim1_walking", walking())
            .addState(characterName + "_anim2_sleeping", sleeping())
            .addState(characterName + "_anim2_sad", sad())
            .addState(characterName + "_anim2_after_lose", afterLose())
            .addState(characterName + "_anim2_drinking", drinking())
            .addState(characterName + "_anim2_drinking_over", drinkingOver());
        controller = std::make_shared<const AnimatorController>(std::move(states));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> CharacterAnimations::MainCharacter() {
    // The lambda runs once, on the first call; later calls just copy the shared pointer.
    static const auto controller = [] {
        AnimatorController states;
        states.addState("Character1_anim1_appear", appear());
        return std::make_shared<const AnimatorController>(std::move(states));
    }();
    return controller;
}

}  // namespace orchard
