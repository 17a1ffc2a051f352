#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vec2.h"

namespace orchard {

class Animator;
class AnimatorController;
class GameObject;
class SpriteRenderer;
class TextRenderer;

// Builds the figures of the goal characters that are not customers (the
// chocolate maker, the boss, the hidden-object seeker and its runners) from
// atlas sprites, laid out as their clips expect:
//   Body (the body sprite, pivot at the feet)
//   Body/Eyes, Body/Mouth (swappable face sprites that follow the body)
//   Zzz (floats beside a character that has waited too long)
// Positions are world units from the figure's feet.
class StageFigure {
public:
    struct Look {
        std::string body;
        std::string eyes;
        std::string mouth;
        Vec2 eyesAt;
        Vec2 mouthAt;
        // The face sprites are drawn at customer size; small figures shrink them.
        float faceScale = 1.0f;
        Vec2 zzzAt{-0.45f, 1.45f};
        // The whole figure's size.
        float size = 1.0f;
    };

    // An avatar named `name` under `root`, its feet at `feet`, playing `clips`.
    static Animator* Build(GameObject& root, const char* name, const Look& look, Vec2 feet,
                           std::shared_ptr<const AnimatorController> clips);

    // A child object of `parent` at `at` showing `sprite`.
    static SpriteRenderer* AddSprite(GameObject& parent, const char* name,
                                     const std::string& sprite, int order, Vec2 at = {0, 0});
    // A child object of `parent` at `at` with a counter label.
    static TextRenderer* AddLabel(GameObject& parent, const char* name, Vec2 at, float size,
                                  int order);

    // Where an order bubble shows the wanted thing and the count still owed,
    // from the bubble's centre: the icon on the left, a large count on the
    // right, both well inside the outline.
    static constexpr Vec2 BUBBLE_ICON{-0.34f, 0.02f};
    static constexpr float BUBBLE_ICON_SCALE = 0.5f;
    static constexpr Vec2 BUBBLE_COUNT{0.3f, 0.0f};
    static constexpr float BUBBLE_COUNT_SIZE = 0.46f;

    // Drawing order within the layer, back to front.
    enum Order : int { BODY = 10, FACE, ZZZ, PROP, PROP_FRONT, BUBBLE, ICON, COUNTER };
};

}  // namespace orchard
