/*
 * Steps an engine by hand and checks what an Animator's clips write into transforms and sprite
 * renderers. Each test registers a controller under a name, builds the objects that the track
 * paths refer to, and attaches the controller by that name. Time moves only through engine.step(),
 * so the expected values follow from the steps added up since the current state began. The log is
 * captured as well, because bad state names and missing children show up as warnings, not as
 * failures.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/TempAtlas.h"

namespace orchard {
namespace {

// "Idle" loops for 1 s: the child "Body/Eyes" walks from (0, 0) to (2, 4)
// and the object's own sprite fades. "Jump" plays 0.5 s of smooth scaling,
// then goes back to "Idle".
void registerCharacter() {
    AnimatorController controller;
    // Track paths are relative to the animator's object: "" is that object and "Body/Eyes" is a
    // grandchild.
    controller.addState("Idle", AnimationClip(1.0f, true)
                                    .position("Body/Eyes", {{0.0f, {0, 0}}, {1.0f, {2, 4}}})
                                    .color("", {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}}));
    controller.addState("Jump",
                        AnimationClip(0.5f, false)
                            .scale("", {{0.0f, {1, 1}}, {0.5f, {2, 3}}}, Interpolation::Smooth)
                            .rotation("Body", {{0.0f, 0.0f}, {0.25f, 90.0f}, {0.5f, 0.0f}}),
                        "Idle");
    AnimatorController::Register("Test Character", std::move(controller));
}

TEST(AnimatorTest, SamplesTracksMidClipAndSwitchesStatesByName) {
    registerCharacter();
    Engine engine;
    LogCapture log;
    GameObject* character = GameObject::Create("Character");
    auto* sprite = character->AddComponent<SpriteRenderer>();
    GameObject* body = GameObject::Create("Body", &character->transform());
    GameObject* eyes = GameObject::Create("Eyes", &body->transform());
    auto* animator = character->AddComponent<Animator>();
    animator->setController("Test Character");
    EXPECT_EQ(animator->currentStateName(), "Idle");  // the first state is the default

    // A quarter of the way through: x = 0.25 * 2, y = 0.25 * 4 and alpha = 1 - 0.25.
    engine.step(0.25);
    EXPECT_FLOAT_EQ(eyes->transform().localPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(eyes->transform().localPosition.y, 1.0f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.75f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);

    engine.step(1.0);  // loops: 1.25 s in shows the 0.25 s pose again
    EXPECT_FLOAT_EQ(eyes->transform().localPosition.x, 0.5f);
    // Completed loops stay in the count, so the value does not wrap back to 0.25.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.25f);

    animator->Play("Idle");  // already playing: carries on
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.25f);

    animator->Play("Jump");
    EXPECT_TRUE(animator->isPlaying("Jump"));
    EXPECT_FALSE(animator->isPlaying("Idle"));
    engine.step(0.125);
    // Smooth from 1 to 2 at a quarter of the way: 3t^2 - 2t^3 = 0.15625.
    EXPECT_FLOAT_EQ(character->transform().localScale.x, 1.15625f);
    // The same eased fraction applied to 1..3: 1 + 2 * 0.15625.
    EXPECT_FLOAT_EQ(character->transform().localScale.y, 1.3125f);
    // Without an interpolation argument the track is linear: 0.125 s is halfway to the 90 degree
    // key at 0.25 s.
    EXPECT_FLOAT_EQ(body->transform().localRotation, 45.0f);

    engine.step(0.5);  // 0.625 s: the jump ended 0.125 s ago
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // The 0.125 s left over after the jump is spent in "Idle", so y below is 0.125 * 4 = 0.5.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f);
    EXPECT_FLOAT_EQ(eyes->transform().localPosition.y, 0.5f);
    // The step went past the jump's end, yet its last key (2, 3) was still written before the
    // state changed.
    EXPECT_FLOAT_EQ(character->transform().localScale.x, 2.0f);  // idle leaves the scale alone

    // Unlike the plain call above, a start time moves a state that is already playing; halfway
    // along 0..2 is 1.
    animator->Play("Idle", 0.5f);
    EXPECT_FLOAT_EQ(eyes->transform().localPosition.x, 1.0f);  // applied at once

    // An unknown state leaves the current one running, and asking twice must warn once.
    animator->Play("Flying");
    animator->Play("Flying");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    int warnings = 0;
    for (const auto& entry : log.entries()) {
        warnings += entry.message.find("Flying") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST(AnimatorTest, SpriteTracksSwitchAtTheirKeysAndMissingChildrenAreSkipped) {
    AnimatorController controller;
    controller.addState("Blink", AnimationClip(1.0f, true)
                                     .sprite("", {{0.0f, "Eyes/Open"}, {0.75f, "Eyes/Shut"}})
                                     .position("Nobody", {{0.0f, {1, 1}}}));
    AnimatorController::Register("Blinker", std::move(controller));
    test::TempAtlas atlas("animator");
    atlas.write(R"({"image": "atlas.png", "width": 64, "height": 32, "sprites": {
        "Eyes/Open": {"x": 0, "y": 0, "w": 32, "h": 32},
        "Eyes/Shut": {"x": 32, "y": 0, "w": 32, "h": 32}}})");
    Engine engine;
    LogCapture log;
    GameObject* face = GameObject::Create("Face");
    auto* sprite = face->AddComponent<SpriteRenderer>();
    auto* animator = face->AddComponent<Animator>();
    // The clip names its sprites as text, so the atlas has to be written before the first step
    // looks them up.
    animator->setController("Blinker");

    engine.step(0.5);
    EXPECT_EQ(sprite->sprite.name, "Eyes/Open");
    // 0.8 s is past the key at 0.75 s; a sprite holds until the next key, with no blending.
    engine.step(0.3);
    EXPECT_EQ(sprite->sprite.name, "Eyes/Shut");
    // The rect comes from the atlas entry, which shows that the sprite was looked up and not
    // merely named.
    EXPECT_FLOAT_EQ(sprite->sprite.rect.x, 32);
    engine.step(0.3);  // 1.1 s: looped back
    EXPECT_EQ(sprite->sprite.name, "Eyes/Open");
    EXPECT_TRUE(log.contains(Log::Level::Warning, "Nobody"));
}

}  // namespace
}  // namespace orchard
