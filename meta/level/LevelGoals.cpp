/*
 * Turns a level's goals into a row of pictures with amounts. The goals come either from a level
 * file, through FromLevelFile and FromLevel, or from the running stage, through Left; both give
 * the same kind of list, so one Show draws either. Build makes a fixed set of slots once and
 * returns their pointers in a Display, which the caller keeps and hands to Show whenever the row
 * is to be filled.
 */
#include "meta/level/LevelGoals.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/LevelData.h"
#include "goals/BossTarget.h"
#include "goals/FruitTarget.h"
#include "goals/HiddenTarget.h"
#include "goals/TargetManager.h"
#include "meta/popups/DialogKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"

namespace orchard::LevelGoals {

namespace {

// The board a level file is read against when no play scene is there.
constexpr int kMaxRows = 10;
constexpr int kMaxCols = 10;

// What each kind of goal asks for, as its character's bubble shows it.
constexpr const char* kFruitPictures[] = {"Items/Blue",   "Items/Red",   "Items/Purple",
                                          "Items/Yellow", "Items/Green", "Items/Orange"};

// Gives nothing for a fruit number outside the six pictures or a kind without a case, and the goal
// is then left out. HIDDEN and BOSS have a picture whatever the fruit, which is why their results
// are dereferenced unchecked below.
std::optional<std::string> pictureOf(Targeter::Type kind, int fruit) {
    switch (kind) {
        case Targeter::Type::FRUIT:
            if (fruit >= 0 && fruit < static_cast<int>(std::size(kFruitPictures))) {
                return kFruitPictures[fruit];
            }
            return std::nullopt;
        case Targeter::Type::CHOCOLATE:
            return "Tiles/Chocolate3";
        case Targeter::Type::BOSS:
            return "Characters/Boss";
        case Targeter::Type::HIDDEN:
            return "Hidden/Picture1";
        case Targeter::Type::HONEY:
            return "Tiles/Honey";
        case Targeter::Type::BISCUIT:
            return "Items/Biscuit4";
        case Targeter::Type::MILK:
            return "Tiles/MilkBox";
    }
    return std::nullopt;
}

// As the boss's health bar reads.
std::string percent(int left, int full) {
    // Rounds down and guards the division: 2 of 3 gives 66%, and a full value of 0 gives 0%.
    const int shown = full > 0 ? static_cast<int>(std::floor(100.0 * left / full)) : 0;
    return std::to_string(shown) + "%";
}

const char* lineFor(LevelType type) {
    switch (type) {
        case LevelType::Order:
            return "Fill the baskets of the orchard folk!";
        case LevelType::Chocolate:
            return "Clear away all the chocolate!";
        case LevelType::IceCream:
            return "Find the treasures hidden under the blockers!";
        case LevelType::Fighting:
            return "Knock out the greedy boss!";
        case LevelType::None:
            break;
    }
    return "";
}

}  // namespace

std::vector<Goal> FromLevel(const LevelData& level) {
    std::vector<Goal> goals;
    if (!level.hiddenList.empty()) {
        goals.push_back(
            {*pictureOf(Targeter::Type::HIDDEN, 0), std::to_string(level.hiddenList.size())});
    }
    // An entry starts with its kind. A fruit goal then needs the fruit and the amount, so {FRUIT,
    // 1, 15} asks for 15 of "Items/Red"; the other kinds have their amount second. Entries that
    // are too short are skipped.
    for (const std::vector<int>& entry : level.targets) {
        if (entry.size() < 2) {
            continue;
        }
        const auto kind = static_cast<Targeter::Type>(entry[0]);
        if (kind == Targeter::Type::FRUIT) {
            if (entry.size() >= 3) {
                if (const auto picture = pictureOf(kind, entry[1])) {
                    goals.push_back({*picture, std::to_string(entry[2])});
                }
            }
        } else if (kind == Targeter::Type::BOSS) {
            goals.push_back({*pictureOf(kind, 0), percent(entry[1], entry[1])});
        } else if (kind != Targeter::Type::HIDDEN) {
            // HIDDEN does not get here: those goals were counted from hiddenList above, and taking
            // the entry too would show them twice.
            if (const auto picture = pictureOf(kind, 0)) {
                goals.push_back({*picture, std::to_string(entry[1])});
            }
        }
    }
    return goals;
}

std::vector<Goal> FromLevelFile(int level) {
    const std::string path = "Levels/" + std::to_string(level);
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        return {};
    }
    const LevelData data = LevelData::Parse(*text, path, kMaxRows, kMaxCols);
    return data.isValid() ? FromLevel(data) : std::vector<Goal>{};
}

std::vector<Goal> Left(const TargetManager& targets) {
    std::vector<Goal> goals;
    const auto add = [&goals](const Targeter* target) {
        if (!target || target->gameObject().isDestroyed()) {
            return;
        }
        // Bosses and hidden goals are told apart by class because count alone does not give their
        // amount: the boss also needs its full health, and the hidden goal uses the length of its
        // list.
        if (const auto* boss = dynamic_cast<const BossTarget*>(target)) {
            goals.push_back({*pictureOf(Targeter::Type::BOSS, 0),
                             percent(std::max(boss->count, 0), boss->targetCounter)});
        } else if (const auto* hidden = dynamic_cast<const HiddenTarget*>(target)) {
            goals.push_back(
                {*pictureOf(Targeter::Type::HIDDEN, 0), std::to_string(hidden->itemList.size())});
        } else {
            const auto* fruit = dynamic_cast<const FruitTarget*>(target);
            const int colour = fruit ? static_cast<int>(fruit->fruitType) : 0;
            if (const auto picture = pictureOf(target->targetType, colour)) {
                goals.push_back({*picture, std::to_string(std::max(target->count, 0))});
            }
        }
    };
    for (const Ref<Targeter>& target : targets.orderingList) {
        add(target.get());
    }
    for (const Ref<Targeter>& target : targets.waitingList) {
        add(target.get());
    }
    return goals;
}

Display Build(Transform* parent, Vec2 position, float width, float pictureSide, bool withText) {
    Display display;
    display.pictureSide = pictureSide;
    display.width = width;
    // With a picture side of 130 and a text, the amount takes 39 (30% is above the floor of 36),
    // the whole box 130 + 39 + 80 = 249, and rowY is 124.5 - 65 = 59.5, which puts the pictures'
    // top edge at the top of the box.
    const float amountHeight = std::max(36.0f, pictureSide * 0.3f);
    const float height = pictureSide + amountHeight + (withText ? 80.0f : 0.0f);
    display.root = DialogKit::Box("Goals", parent, {width, height}, position);
    Transform* row = &display.root->transform();
    const float rowY = height / 2 - pictureSide / 2;
    // Every slot is made here at x = 0. Show later sets x and scale but leaves y alone, so the
    // vertical layout is settled in this loop.
    for (Slot& slot : display.slots) {
        slot.root = DialogKit::Box("Goal", row, {pictureSide, pictureSide + amountHeight},
                                   {0, rowY - amountHeight / 2});
        Transform* t = &slot.root->transform();
        slot.picture = DialogKit::Icon("Items/Blue", t, pictureSide, {0, amountHeight / 2});
        slot.picture->gameObject().setName("Picture");
        slot.amount = DialogKit::Label("Amount", t, "", amountHeight * 0.9f,
                                       {pictureSide * 1.2f, amountHeight}, {0, -pictureSide / 2},
                                       DialogKit::kDarkBrown);
        slot.amount->wrap = false;
        slot.amount->outline = true;
        slot.amount->outlineColor = DialogKit::kCream;
        slot.amount->outlineWidth = 3;
    }
    if (withText) {
        display.text =
            DialogKit::Label("Goal Text", row, "", 32, {width - 20, 80}, {0, -height / 2 + 40});
    }
    return display;
}

void Show(Display& display, const std::vector<Goal>& goals, LevelType type) {
    const std::size_t shown = std::min(goals.size(), kMaxShown);
    // Side by side with a little room between; smaller when many.
    const float step =
        shown > 0 ? std::min(display.pictureSide * 1.3f, display.width / static_cast<float>(shown))
                  : 0.0f;
    // With side 130 and width 500, three goals get a step of about 166.7 and keep full scale,
    // since 166.7 / 149.5 is above 1; five get a step of 100 and shrink to 100 / 149.5, about
    // 0.67.
    const float scale = std::min(1.0f, step / (display.pictureSide * 1.15f));
    for (std::size_t i = 0; i < display.slots.size(); ++i) {
        Slot& slot = display.slots[i];
        slot.root->SetActive(i < shown);
        // Skipping here also keeps shown - 1 from being worked out for an empty list, where the
        // unsigned value would wrap round to a huge number.
        if (i >= shown) {
            continue;
        }
        slot.picture->sprite = Sprites::Get(goals[i].picture);
        slot.amount->text = goals[i].amount;
        // Centres the row on 0: five goals with a step of 100 stand at -200, -100, 0, 100 and 200.
        const float x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * step;
        slot.root->transform().localPosition.x = x;
        slot.root->transform().localScale = {scale, scale};
    }
    if (display.text) {
        display.text->text = lineFor(type);
    }
}

Display BuildMissing(Transform* parent, Vec2 position) {
    DialogKit::Inset(parent, {540, 170}, position);
    DialogKit::Label("Missing Title", parent, "Still to go", 28, {500, 36},
                     {position.x, position.y + 60});
    // With side 80 the row is 80 + 36 = 116 high. Set 18 below the middle, it spans -76 to +40,
    // inside the 170 high inset and just under the title, whose box starts at +42.
    return Build(parent, {position.x, position.y - 18}, 500, 80, false);
}

// Without a TargetManager the list is empty and every slot is hidden. A Display from BuildMissing
// has no text, so the type passed here changes nothing on screen.
void ShowMissing(Display& display) {
    Show(display, TargetManager::Instance ? Left(*TargetManager::Instance) : std::vector<Goal>{},
         LevelType::None);
}

}  // namespace orchard::LevelGoals
