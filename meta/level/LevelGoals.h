#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "state/LevelType.h"

namespace orchard {

class GameObject;
class LevelData;
class TargetManager;
class Transform;
class UIImage;
class UIText;

// The goals the level dialogs show: a row with the picture of each thing the
// level asks for and how much of it, over a line saying what kind of level
// it is.
namespace LevelGoals {

// One goal as a dialog shows it.
struct Goal {
    std::string picture;
    // "15"; a boss shows the health it has left, "100%".
    std::string amount;

    bool operator==(const Goal&) const = default;
};

// What a level file asks for, in the order its goals come on stage: the
// hidden objects first, then the goal list.
std::vector<Goal> FromLevel(const LevelData& level);
// The level file "Levels/N" read as the game reads it; nothing when it is
// missing or broken.
std::vector<Goal> FromLevelFile(int level);
// What the goals on stage and in the queue still ask for.
std::vector<Goal> Left(const TargetManager& targets);

// The most goals a row shows; a level with more shows its first ones.
constexpr std::size_t kMaxShown = 5;

struct Slot {
    GameObject* root = nullptr;
    UIImage* picture = nullptr;
    UIText* amount = nullptr;
};

struct Display {
    GameObject* root = nullptr;
    std::array<Slot, kMaxShown> slots{};
    UIText* text = nullptr;
    float pictureSide = 0;
    float width = 0;
};

// A row `width` wide at `position`, pictures at most `pictureSide` big; with
// `withText`, the line about the level's kind below it.
Display Build(Transform* parent, Vec2 position, float width, float pictureSide,
              bool withText = true);
// Shows `goals` centred in the row (pictures shrink to fit more of them) and
// the line for `type` (None has none).
void Show(Display& display, const std::vector<Goal>& goals, LevelType type);

// The out-of-moves offers' box of what the goals still ask for, centred at
// `position`, and filling it from the play scene's goals.
Display BuildMissing(Transform* parent, Vec2 position);
void ShowMissing(Display& display);

}  // namespace LevelGoals

}  // namespace orchard
