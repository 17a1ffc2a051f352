/*
 * Builds one box per goal, a picture above a line of text, and later switches on the one that fits
 * a level type. Build stacks the boxes at a single position and leaves them as created, so ShowFor
 * decides which one is seen.
 */
#include "meta/LevelGoals.h"

#include "meta/DialogKit.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIImage.h"

namespace orchard::LevelGoals {

namespace {

struct Goal {
    const char* name;
    const char* picture;
    const char* text;
};

// The order is shared: Build copies it into the returned array and ShowFor picks from it by index,
// so moving a row means changing the switch too.
const Goal kGoals[] = {
    {"Order Goal", "Characters/Basket", "Fill the baskets of the orchard folk!"},
    {"Chocolate Goal", "Tiles/Chocolate3", "Clear away all the chocolate!"},
    {"Hidden Goal", "Hidden/Picture2", "Find the treasures hidden under the blockers!"},
    {"Boss Goal", "Characters/Boss", "Knock out the greedy boss!"},
};

}  // namespace

Objects Build(Transform* parent, Vec2 position, float pictureSide) {
    Objects goals{};
    for (std::size_t i = 0; i < goals.size(); ++i) {
        GameObject* goal =
            DialogKit::Box(kGoals[i].name, parent, {520, pictureSide + 90}, position);
        DialogKit::Icon(kGoals[i].picture, &goal->transform(), pictureSide, {0, 40});
        DialogKit::Label("Goal Text", &goal->transform(), kGoals[i].text, 32, {500, 80},
                         {0, -pictureSide / 2 - 10});
        goals[i] = goal;
    }
    return goals;
}

void ShowFor(const Objects& goals, LevelType type) {
    int shown = -1;
    switch (type) {
        case LevelType::Order:
            shown = 0;
            break;
        case LevelType::Chocolate:
            shown = 1;
            break;
        case LevelType::IceCream:
            shown = 2;
            break;
        case LevelType::Fighting:
            shown = 3;
            break;
        case LevelType::None:
            break;
    }
    // For None, shown is still -1, which no index equals, so every box goes off.
    for (int i = 0; i < static_cast<int>(goals.size()); ++i) {
        goals[static_cast<std::size_t>(i)]->SetActive(i == shown);
    }
}

}  // namespace orchard::LevelGoals
