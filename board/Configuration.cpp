/*
 * Loads the board's pictures into tables and looks them up by piece type, special kind or layer
 * counter. Awake() fills the tables once the object has claimed the instance, so lookups have to
 * come after it. Types count from 0 and index their tables directly, while layer counters and
 * hidden types count from 1 and are shifted down by one. Apart from the bomb picture, which relies
 * on a filled table, a value out of range gives an empty sprite or a null object.
 */
#include "board/Configuration.h"

#include <array>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprites.h"

namespace orchard {

namespace {

// The position is the numeric Item::Type, because spriteFor() indexes the loaded table with it.
// The first maxColors names also serve as stems for the special pictures, as in "Blue_StripedH",
// so the fruits must stay in front.
const std::array<const char*, 14> kTypeNames = {
    "Blue", "Red",       "Purple",    "Yellow",   "Green",    "Orange",   "ColorBomb",
    "Bee",  "IceCream1", "IceCream2", "Biscuit1", "Biscuit2", "Biscuit3", "Biscuit4"};

Sprite item(const std::string& suffix) {
    return Sprites::Get("Items/" + suffix);
}

}  // namespace

void Configuration::Awake() {
    // An object that fails to claim the instance leaves its tables empty.
    if (!ClaimInstance()) {
        return;
    }
    loadSprites();
}

void Configuration::loadSprites() {
    // Tables are cleared before filling, so a repeated load replaces the entries instead of
    // shifting the indices.
    itemSpriteNormal.clear();
    itemSpriteSpecial.clear();
    for (const char* name : kTypeNames) {
        itemSpriteNormal.push_back(item(name));
    }
    for (int type = 0; type < maxColors; ++type) {
        const std::string base = kTypeNames[static_cast<std::size_t>(type)];
        SpecialSprite special;
        special.stripedH = item(base + "_StripedH");
        special.stripedV = item(base + "_StripedV");
        special.wrapped = item(base + "_Wrapped");
        special.squared = item(base + "_Squared");
        special.crossed = item(base + "_Crosswise");
        special.coloredBomb = item(base + "_Colored");
        itemSpriteSpecial.push_back(special);
    }
    frostingSprites.clear();
    for (int i = 1; i <= 6; ++i) {
        frostingSprites.push_back(Sprites::Get("Tiles/Frosting" + std::to_string(i)));
    }
    // Lands at index 6, so frosting counter 7 shows the milk box.
    frostingSprites.push_back(Sprites::Get("Tiles/MilkBox"));
    iceSprites.clear();
    for (int i = 1; i <= 3; ++i) {
        iceSprites.push_back(Sprites::Get("Tiles/Chocolate" + std::to_string(i)));
    }
    // Follows three chocolate layers, so counters 4 to 6 show sugar and 7, added below, shows
    // honey.
    for (int i = 1; i <= 3; ++i) {
        iceSprites.push_back(Sprites::Get("Tiles/Sugar" + std::to_string(i)));
    }
    iceSprites.push_back(Sprites::Get("Tiles/Honey"));
    portSprites.clear();
    for (int i = 1; i <= 12; ++i) {
        portSprites.push_back(Sprites::Get("Tiles/Port" + std::to_string(i)));
    }
    lock = Sprites::Get("Tiles/Lock");
    hiddenItems.clear();
    for (int i = 1; i <= 6; ++i) {
        hiddenItems.push_back("Hidden/Hidden" + std::to_string(i));
    }
}

// Returns a reference into the tables, valid until they are loaded again. Specials apply to
// fruits; any other type shows its normal picture, whatever special it is given, except BOMB.
const Sprite& Configuration::spriteFor(Item::Type type, Item::Special special) const {
    const int index = static_cast<int>(type);
    const bool fruit = index >= 0 && index < static_cast<int>(itemSpriteSpecial.size());
    if (fruit) {
        const SpecialSprite& s = itemSpriteSpecial[static_cast<std::size_t>(index)];
        switch (special) {
            case Item::Special::STRIPED_H:
                return s.stripedH;
            case Item::Special::STRIPED_V:
                return s.stripedV;
            case Item::Special::WRAPPED:
                return s.wrapped;
            case Item::Special::CROSSWISE:
                return s.crossed;
            case Item::Special::SQUARED:
                return s.squared;
            case Item::Special::COLORED_BOMB:
                return s.coloredBomb;
            case Item::Special::NORMAL:
            case Item::Special::BOMB:
                break;
        }
    }
    // Static, so that the reference returned for an unknown type outlives the call.
    static const Sprite none;
    // A bomb looks the same whatever type it carries, so the type is ignored here.
    if (special == Item::Special::BOMB) {
        return itemSpriteNormal[static_cast<std::size_t>(Item::Type::BOMB)];
    }
    return index >= 0 && index < static_cast<int>(itemSpriteNormal.size())
               ? itemSpriteNormal[static_cast<std::size_t>(index)]
               : none;
}

Sprite Configuration::layer(const std::vector<Sprite>& table, int counter) {
    // Counter 1 is the first entry: with seven frostings, 7 reads index 6, while 0 and 8 give an
    // empty sprite.
    return counter >= 1 && counter <= static_cast<int>(table.size())
               ? table[static_cast<std::size_t>(counter - 1)]
               : Sprite{};
}

GameObject* Configuration::createHiddenItem(int hiddenType, Transform* parent) const {
    // Type 3 reads index 2, "Hidden/Hidden3"; 0 or 7 gives null, which the caller must expect.
    if (hiddenType < 1 || hiddenType > static_cast<int>(hiddenItems.size())) {
        return nullptr;
    }
    return Resources::Instantiate(hiddenItems[static_cast<std::size_t>(hiddenType - 1)], parent);
}

}  // namespace orchard
