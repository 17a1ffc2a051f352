#pragma once

#include <array>
#include <string_view>

#include "board/Item.h"
#include "meta/scenes/SceneService.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;
class Transform;

// The play scene's catalogue of visual effects and the place where the timed
// ones are started. Every effect is a pooled object spawned by name. Effects
// are presentation only: the callers time every crush and goal count from
// the flight estimates themselves.
//
// The show operations return a routine for the caller to start on one of its
// own components, so a pending effect goes away with the caller:
//
//     StartRoutine(EffectManager::Instance->showStripedHorz(delay, position, type));
class EffectManager : public SceneService<EffectManager> {
public:
    // Colour tables are ordered by piece type: blue, red, purple, yellow,
    // green, orange.
    using ColourNames = std::array<const char*, 6>;

    static constexpr ColourNames ITEM_EFFECT = {"effect_fruit_blue",   "effect_fruit_red",
                                                "effect_fruit_purple", "effect_fruit_yellow",
                                                "effect_fruit_green",  "effect_fruit_orange"};
    static constexpr ColourNames STRIPED_NAME = {"vfx_double_blue2",   "vfx_double_red2",
                                                 "vfx_double_purple2", "vfx_double_yellow2",
                                                 "vfx_double_green2",  "vfx_double_orange2"};
    static constexpr ColourNames COMBINE_NAME = {"vfx_combine_4_blue",   "vfx_combine_4_red",
                                                 "vfx_combine_4_purple", "vfx_combine_4_yellow",
                                                 "vfx_combine_4_green",  "vfx_combine_4_orange"};
    static constexpr ColourNames SPECIAL_COLOR = {"vfx_Bigcoler_blue",   "vfx_Bigcoler_red",
                                                  "vfx_Bigcoler_purple", "vfx_Bigcoler_yellow",
                                                  "vfx_Bigcoler_green",  "vfx_Bigcoler_orange"};
    static constexpr ColourNames SPECIAL_COLOR_2 = {"vfx_bigcoler_blue2",   "vfx_bigcoler_red2",
                                                    "vfx_bigcoler_purple2", "vfx_bigcoler_yellow2",
                                                    "vfx_bigcoler_green2",  "vfx_bigcoler_orange2"};
    static constexpr const char* VFX_COMBINE_5 = "vfx_combine_5";
    static constexpr const char* VFX_FRUIT_MATCH_5_IDLE = "vfx_fruit_match_5_idle";
    static constexpr const char* VFX_MATCH_L = "vfx_match_l";
    static constexpr const char* VFX_CHOCOLATE = "vfx_chocolate";
    static constexpr const char* VFX_BEE_NEST = "vfx_bee_nest";
    static constexpr const char* VFX_HONEY = "vfx_honey";
    static constexpr const char* VFX_MOCHI = "vfx_mochi";
    static constexpr const char* VFX_MOCHI_2 = "vfx_mochi_2";
    static constexpr const char* VFX_SUGAR = "vfx_sugar";
    static constexpr const char* VFX_MILK_BOX = "vfx_milk_box";
    static constexpr const char* VFX_BISCUIT = "vfx_biscuit";
    static constexpr const char* VFX_CONFETTI = "vfx_confetti";
    static constexpr const char* VFX_LIGHTING_BOLT_2 = "vfx_lighting_bolt_2";
    static constexpr const char* VFX_LIGHTING_BOLT_3 = "vfx_lighting_bolt_3";

    void Awake() override;

    // Each waits `delay` ms (when positive), then spawns at world positions.
    Routine showStripedHorz(int delay, Vec2 position, Item::Type type);
    Routine showStripedVert(int delay, Vec2 position, Item::Type type);
    Routine showWrappedExplosion(int delay, Vec2 position);
    Routine showCrossWiseExplosion(int delay, Vec2 position, Item::Type type);
    Routine showCrossWiseBigExplosion(int delay, Vec2 position);
    Routine showRocket(int delay, Vec2 from, Vec2 to, Item::Type type);
    // `timeEstimate`: the bolt's flight (s); `timeWaitLighting`: when its
    // target's glow ends, in seconds from the call.
    Routine showLightningBolt(int delay, Vec2 from, Vec2 to, float timeEstimate,
                              float timeWaitLighting);
    Routine showSpecialColor(int delay, Vec2 from, Vec2 to, Item::Type type);
    Routine showFruitFly(int delay, Vec2 p1, Vec2 p2, Item::Type type);
    Routine showItemFly(int delay, Vec2 p1, Vec2 p2, Item::Type type);

    // The sparkle on a piece becoming special, under that piece.
    void ShowCombineEffect(Item::Type type, Vec2 position, Transform* parent);
    void ShowChangeColorEffect(Vec2 position, Item::Type type);
    // Returns `target` to the pool after `timeDelay` seconds (at once when
    // not positive).
    void DespawnEffect(GameObject* target, float timeDelay);
    // The glow at a bolt's target: from `delayTime` s until
    // `timeWaittingLighting` s from now. Runs on its own.
    void CreateLightingIdle(Vec2 position, float delayTime, float timeWaittingLighting);

private:
    // Under the board, or at the scene root when there is none.
    static GameObject* spawnOnBoard(std::string_view name, Vec2 position, float rotation);
    // A row, column or diagonal blast whose beams stop at the board's edges.
    static GameObject* spawnLineBlast(const char* name, Vec2 position, float rotation);
    // The colour's entry, or nullptr (with a warning) for a type that has none.
    static const char* colourName(const ColourNames& names, Item::Type type);
    static const char* stripedName(Item::Type type);
    Routine lightingIdle(Vec2 position, float delayTime, float timeWaittingLighting);
};

}  // namespace orchard
