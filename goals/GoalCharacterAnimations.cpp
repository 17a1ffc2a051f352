/*
 * Builds the animator controllers for four kinds of goal character. Small functions describe a
 * movement as a Motion, a plain set of keys plus a face; clipOf turns that into an AnimationClip,
 * and the public functions collect the clips under state names. Because movement and face are
 * separate, one movement serves several characters, such as the same jump for a happy customer and
 * for a win. Finished controllers go through cached(), which keeps one per kind and character name
 * and shares it between callers.
 */
#include "goals/GoalCharacterAnimations.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "goals/CharacterAnimations.h"
#include "platform/engine/Color.h"

namespace orchard {

namespace {

using K = CharacterAnimations;
template <class T>
using Keys = std::vector<AnimationClip::Key<T>>;

constexpr auto kSmooth = Interpolation::Smooth;

// One state of a figure: how the body moves and which face it pulls.
struct Motion {
    // The defaults are a body at rest: one key each for no offset, no tilt and full size. A motion
    // that leaves a track alone therefore still resets it, and nothing of the previous state
    // stays. The eyes and mouth have no default, so each motion has to fill them.
    float length = 1.0f;
    bool loop = true;
    Keys<Vec2> position{{0.0f, {0, 0}}};
    Keys<float> rotation{{0.0f, 0}};
    Keys<Vec2> scale{{0.0f, {1, 1}}};
    Keys<std::string> eyes;
    Keys<std::string> mouth;
    // The Zzz drifts up beside the head.
    bool dozing = false;
};

// The body tracks are always smoothed, while the face and Zzz tracks are added without naming an
// interpolation.
AnimationClip clipOf(const Motion& m) {
    AnimationClip clip(m.length, m.loop);
    clip.position(K::kBody, m.position, kSmooth)
        .rotation(K::kBody, m.rotation, kSmooth)
        .scale(K::kBody, m.scale, kSmooth)
        .sprite(K::kEyes, m.eyes)
        .sprite(K::kMouth, m.mouth);
    if (m.dozing) {
        const float t = m.length;
        // The path is fixed, but the times stretch with the clip: for a length of 2 the Zzz is
        // fully visible from 0.4 to 1.5. It is clear at both ends, which hides the jump back to
        // the start.
        clip.position(K::kZzz, {{0.0f, {-0.45f, 1.45f}}, {t, {-0.85f, 2.15f}}})
            .scale(K::kZzz, {{0.0f, {0.5f, 0.5f}}, {t, {1.0f, 1.0f}}})
            .color(K::kZzz, {{0.0f, Color::Clear()},
                             {t * 0.2f, Color::White()},
                             {t * 0.75f, Color::White()},
                             {t, Color::Clear()}});
    } else {
        // Written even when there is no dozing, so that a Zzz caught halfway through its fade
        // disappears at once.
        clip.color(K::kZzz, {{0.0f, Color::Clear()}});
    }
    return clip;
}

// The faces, by sprite name.
struct Face {
    const char* eyes;
    const char* mouth;
};
constexpr Face kCustomerHappy{"Characters/EyesOpen", "Characters/MouthSmile"};
constexpr Face kCustomerJoy{"Characters/EyesClosed", "Characters/MouthSmile"};
constexpr Face kCustomerSad{"Characters/EyesSad", "Characters/MouthSad"};
constexpr Face kCustomerAngry{"Characters/EyesAngry", "Characters/MouthSad"};
constexpr Face kCustomerCheer{"Characters/EyesOpen", "Characters/MouthDrink"};
// The grin stands for a closed jaw and the open mouth for a gaping one; eating() switches between
// the two to bite.
constexpr Face kBossAngry{"Characters/BossEyesAngry", "Characters/BossMouthGrin"};
constexpr Face kBossHurt{"Characters/BossEyesHurt", "Characters/BossMouthOpen"};
constexpr Face kBossDizzy{"Characters/BossEyesDizzy", "Characters/BossMouthOpen"};

// Replaces both face tracks with a single key. Motions whose face changes along the way, such as a
// blink, set their keys themselves and must not pass through here.
Motion withFace(Motion m, Face face) {
    m.eyes = {{0.0f, face.eyes}};
    m.mouth = {{0.0f, face.mouth}};
    return m;
}

// ---- Shared motions ----

// Slow breathing with a blink near the end of each breath.
Motion breathing(Face face, const char* blink) {
    Motion m;
    m.length = 2.4f;
    m.scale = {{0.0f, {1, 1}}, {1.2f, {1.035f, 0.965f}}, {2.4f, {1, 1}}};
    // The eyes change to the blink sprite for 0.15 seconds and back, so the second sprite has to
    // match the face: the boss uses his hurt eyes for it.
    m.eyes = {{0.0f, face.eyes}, {1.9f, blink}, {2.05f, face.eyes}};
    m.mouth = {{0.0f, face.mouth}};
    return m;
}

// Two steps a loop, `lift` high, swinging `swing` degrees.
Motion walking(Face face, float length, float lift, float swing) {
    Motion m;
    m.length = length;
    // A quarter of the loop: feet down at 0, 2q and 4q, tops of the hops at q and 3q. A length of
    // 0.5 gives q = 0.125, hops at 0.125 and 0.375, and a swing to opposite sides on each.
    const float q = length / 4;
    m.position = {
        {0, {0, 0}}, {q, {0, lift}}, {2 * q, {0, 0}}, {3 * q, {0, lift}}, {length, {0, 0}}};
    m.rotation = {{0, 0}, {q, swing}, {2 * q, 0}, {3 * q, -swing}, {length, 0}};
    m.scale = {{0, {1.05f, 0.95f}},
               {q, {0.97f, 1.04f}},
               {2 * q, {1.05f, 0.95f}},
               {3 * q, {0.97f, 1.04f}},
               {length, {1.05f, 0.95f}}};
    return withFace(m, face);
}

// Squash, leap `height` high, land; once or over and over.
Motion jumping(Face face, float height, bool loop) {
    Motion m;
    m.length = 0.6f;
    m.loop = loop;
    // Only the height is a parameter; the timing is fixed, with take-off at 0.1, the top at 0.3
    // and landing at 0.5, where the squashes of the scale track fall. It starts and ends at full
    // size, so it can loop or give way to breathing.
    m.position = {{0.0f, {0, 0}}, {0.1f, {0, 0}}, {0.3f, {0, height}}, {0.5f, {0, 0}}};
    m.scale = {{0.0f, {1, 1}}, {0.1f, {1.12f, 0.88f}}, {0.2f, {0.94f, 1.08f}},
               {0.4f, {1, 1}}, {0.5f, {1.12f, 0.88f}}, {0.6f, {1, 1}}};
    return withFace(m, face);
}

// Eyes shut, deep breaths with the head nodding, a Zzz floating up.
Motion dozing(Face face) {
    Motion m;
    m.length = 2.0f;
    m.rotation = {{0.0f, 0}, {1.0f, 5}, {2.0f, 0}};
    m.scale = {{0.0f, {1, 1}}, {1.0f, {1.06f, 0.94f}}, {2.0f, {1, 1}}};
    m.dozing = true;
    return withFace(m, face);
}

// Quick shivers from side to side, shrunk a little.
Motion trembling(Face face) {
    Motion m;
    m.length = 0.4f;
    // Position and tilt flip together every 0.1 seconds. Five keys make two full shivers and end
    // where they began, so the loop has no hitch.
    m.position = {{0.0f, {-0.03f, 0}},
                  {0.1f, {0.03f, 0}},
                  {0.2f, {-0.03f, 0}},
                  {0.3f, {0.03f, 0}},
                  {0.4f, {-0.03f, 0}}};
    m.rotation = {{0.0f, -3}, {0.1f, 3}, {0.2f, -3}, {0.3f, 3}, {0.4f, -3}};
    m.scale = {{0.0f, {0.96f, 0.96f}}};
    return withFace(m, face);
}

// Sags down and leans over, and stays so.
Motion sagging(Face face, const char* closing) {
    // Length stays at the default of 1 second, which the final keys at 1.0 rely on. With looping
    // off and no return to rest, the last pose is the leaning one.
    Motion m;
    m.loop = false;
    m.position = {{0.0f, {0, 0}}, {1.0f, {0, -0.05f}}};
    m.rotation = {{0.0f, 0}, {1.0f, -10}};
    m.scale = {{0.0f, {1, 1}}, {0.25f, {0.95f, 1.04f}}, {1.0f, {1.1f, 0.82f}}};
    m.eyes = {{0.0f, face.eyes}, {0.7f, closing}};
    m.mouth = {{0.0f, face.mouth}};
    return m;
}

// Stamps a foot: a jolt down and back, leaning into it.
Motion stamping(Face face) {
    Motion m;
    m.length = 0.8f;
    m.position = {{0.0f, {0, 0}}, {0.15f, {0, 0.12f}}, {0.25f, {0, -0.04f}}, {0.8f, {0, 0}}};
    // The lean never drops below 6 degrees, so the figure keeps its angry stance between stamps.
    m.rotation = {{0.0f, 6}, {0.25f, 9}, {0.8f, 6}};
    m.scale = {{0.0f, {1, 1}}, {0.25f, {1.1f, 0.9f}}, {0.45f, {1, 1}}};
    return withFace(m, face);
}

// Pops up from nothing, overshoots and settles.
Motion popping(Face face) {
    Motion m;
    m.length = 0.7f;
    m.loop = false;
    // The hop's top and the largest size share the key at 0.28. Size and tilt then settle in ever
    // smaller swings and finish at rest, so idle can take over without a jump.
    m.scale = {{0.0f, {0, 0}},
               {0.28f, {1.2f, 1.2f}},
               {0.42f, {0.9f, 0.92f}},
               {0.56f, {1.05f, 1.04f}},
               {0.7f, {1, 1}}};
    m.position = {{0.0f, {0, 0}}, {0.28f, {0, 0.35f}}, {0.5f, {0, 0}}};
    m.rotation = {{0.0f, -12}, {0.28f, 6}, {0.56f, -2}, {0.7f, 0}};
    return withFace(m, face);
}

// ---- Boss ----

// Takes a bite: the jaw snaps twice, the body bobs forward.
Motion eating() {
    Motion m;
    m.length = 0.6f;
    m.loop = false;
    m.rotation = {{0.0f, 0}, {0.15f, -5}, {0.3f, 0}, {0.45f, -5}, {0.6f, 0}};
    m.scale = {{0.0f, {1, 1}},
               {0.15f, {1.06f, 0.95f}},
               {0.3f, {1, 1}},
               {0.45f, {1.06f, 0.95f}},
               {0.6f, {1, 1}}};
    m.eyes = {{0.0f, kBossHurt.eyes}};
    // The jaw closes at 0.15 and 0.45, the same moments at which the body tips by -5 and widens.
    // The clip ends with the jaw closed and the body at rest, ready for the waiting state.
    m.mouth = {{0.0f, kBossHurt.mouth},
               {0.15f, kBossAngry.mouth},
               {0.3f, kBossHurt.mouth},
               {0.45f, kBossAngry.mouth}};
    return m;
}

// Knocked back by a big combo: thrown up and spun, seeing stars.
Motion shocking() {
    Motion m;
    m.length = 0.8f;
    m.loop = false;
    m.position = {{0.0f, {0, 0}}, {0.2f, {0.15f, 0.3f}}, {0.5f, {-0.1f, 0.05f}}, {0.8f, {0, 0}}};
    // Each swing is smaller than the one before (18, -14, 8) and all body tracks end at rest, so
    // the return to waiting does not show.
    m.rotation = {{0.0f, 0}, {0.2f, 18}, {0.4f, -14}, {0.6f, 8}, {0.8f, 0}};
    m.scale = {{0.0f, {1, 1}}, {0.2f, {0.85f, 1.15f}}, {0.5f, {1.1f, 0.9f}}, {0.8f, {1, 1}}};
    return withFace(m, kBossDizzy);
}

// Defeated: wobbles, slowly tipping over and shrinking.
Motion defeated() {
    Motion m;
    m.length = 1.2f;
    // Looping stays on: the body rocks between -14 and 14 degrees for as long as the state lasts,
    // and is below full size from the first key.
    m.rotation = {{0.0f, -14}, {0.6f, 14}, {1.2f, -14}};
    m.scale = {{0.0f, {0.9f, 0.8f}}, {0.6f, {0.85f, 0.85f}}, {1.2f, {0.9f, 0.8f}}};
    return withFace(m, kBossDizzy);
}

using Build = std::function<AnimatorController(const std::string&)>;

// One controller per character name, built on first use.
std::shared_ptr<const AnimatorController> cached(const char* kind, const std::string& name,
                                                 const Build& build) {
    // The kind is part of the key because two kinds may share a character name and even state
    // names, such as _anim2_idle, yet need different clips.
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const AnimatorController>>
        built;
    // A missing entry is created as null and filled below; build is not called for a key that
    // already has its controller.
    auto& controller = built[{kind, name}];
    if (!controller) {
        controller = std::make_shared<const AnimatorController>(build(name));
    }
    return controller;
}

}  // namespace

std::shared_ptr<const AnimatorController> GoalCharacterAnimations::Chocolate(
    const std::string& characterName) {
    return cached("chocolate", characterName, [](const std::string& n) {
        AnimatorController states;
        const std::string waiting = n + "_anim_waiting";
        // The extra argument on the happy state names waiting as the state that follows. One-shot
        // clips that should lead back get it; looping ones do not, and neither does lose, which is
        // meant to stay in its last pose.
        states.addState(waiting, clipOf(breathing(kCustomerHappy, "Characters/EyesClosed")))
            .addState(n + "_anim_happy", clipOf(jumping(kCustomerCheer, 0.3f, false)), waiting)
            .addState(n + "_anim_waiting_so_long", clipOf(dozing(kCustomerJoy)))
            .addState(n + "_anim_shaking", clipOf(trembling(kCustomerSad)))
            .addState(n + "_anim_lose", clipOf(sagging(kCustomerSad, "Characters/EyesClosed")))
            .addState(n + "_anim_win", clipOf(jumping(kCustomerJoy, 0.5f, true)));
        return states;
    });
}

std::shared_ptr<const AnimatorController> GoalCharacterAnimations::Boss(
    const std::string& characterName) {
    return cached("boss", characterName, [](const std::string& n) {
        AnimatorController states;
        const std::string waiting = n + "_anim_waiting";
        // Eating and shocking are one-shots followed by waiting. Walking, waiting and lose loop,
        // so the boss stays in them until another state is played.
        states.addState(waiting, clipOf(breathing(kBossAngry, kBossHurt.eyes)))
            .addState(n + "_anim_walking", clipOf(walking(kBossAngry, 0.9f, 0.08f, 4)))
            .addState(n + "_anim_eating", clipOf(eating()), waiting)
            .addState(n + "_anim_shocking", clipOf(shocking()), waiting)
            .addState(n + "_anim_lose", clipOf(defeated()));
        return states;
    });
}

std::shared_ptr<const AnimatorController> GoalCharacterAnimations::Seeker(
    const std::string& characterName) {
    return cached("seeker", characterName, [](const std::string& n) {
        AnimatorController states;
        const std::string idle = n + "_anim2_idle";
        // The names mix _anim1_ for walking with _anim2_ for the rest, and callers have to use
        // them exactly so. Appear and happy lead back to idle; angry, shaking and win loop.
        states.addState(idle, clipOf(breathing(kCustomerHappy, "Characters/EyesClosed")))
            .addState(n + "_anim1_walking", clipOf(walking(kCustomerHappy, 0.5f, 0.14f, 7)))
            .addState(n + "_anim2_appear", clipOf(popping(kCustomerHappy)), idle)
            .addState(n + "_anim2_happy", clipOf(jumping(kCustomerCheer, 0.35f, false)), idle)
            .addState(n + "_anim2_angry", clipOf(stamping(kCustomerAngry)))
            .addState(n + "_anim2_shaking", clipOf(trembling(kCustomerSad)))
            .addState(n + "_anim2_lose", clipOf(sagging(kCustomerSad, "Characters/EyesClosed")))
            .addState(n + "_anim2_win", clipOf(jumping(kCustomerJoy, 0.5f, true)));
        return states;
    });
}

std::shared_ptr<const AnimatorController> GoalCharacterAnimations::Runner(
    const std::string& characterName) {
    return cached("runner", characterName, [](const std::string& n) {
        AnimatorController states;
        const std::string idle = n + "_anim2_idle";
        // Unlike the seeker's, this happy state loops and names no follow-up, so the runner goes
        // on jumping until told otherwise. The walk is quicker too: 0.3 seconds a loop, so q is
        // 0.075, with a lower hop and a wider swing of 10 degrees.
        states.addState(idle, clipOf(breathing(kCustomerHappy, "Characters/EyesClosed")))
            .addState(n + "_anim2_appear", clipOf(popping(kCustomerHappy)), idle)
            .addState(n + "_anim2_happy", clipOf(jumping(kCustomerJoy, 0.25f, true)))
            .addState(n + "_anim1_walking", clipOf(walking(kCustomerCheer, 0.3f, 0.1f, 10)));
        return states;
    });
}

}  // namespace orchard
