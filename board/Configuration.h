/*
 * Holds the board's dimensions and the picture tables shared by the code that draws tiles and
 * pieces. The tables are empty until Awake() loads them, after which the lookup methods turn types
 * and counters into sprites.
 */
#pragma once

#include <string>
#include <vector>

#include "board/GridConstants.h"
#include "board/Item.h"
#include "meta/scenes/SceneService.h"
#include "platform/render/Sprite.h"

namespace orchard {

class GameObject;
class Transform;

// The special pictures of one fruit type.
struct SpecialSprite {
    Sprite stripedH;
    Sprite stripedV;
    Sprite wrapped;
    Sprite squared;
    Sprite crossed;
    Sprite coloredBomb;
    Sprite custom1;
    Sprite custom2;
    Sprite custom3;
};

// The board's sizes and picture tables, filled from the game's atlas.
class Configuration : public SceneService<Configuration> {
public:
    int designWidth = 720;
    int designHeight = 1280;
    int maxRows = 10;
    int maxCols = 10;
    // Number of leading types that have special pictures. It is read while loading, so a later
    // change has no effect on the tables, and it must not exceed the number of type names.
    int maxColors = 6;
    // Indexed by the numeric Item::Type, fruits first.
    std::vector<Sprite> itemSpriteNormal;
    std::vector<SpecialSprite> itemSpriteSpecial;
    // In this and the next two tables, counter n is stored at index n - 1.
    std::vector<Sprite> frostingSprites;
    std::vector<Sprite> iceSprites;
    std::vector<Sprite> portSprites;
    Sprite lock;
    // Template paths of the hidden object pictures, by type − 1.
    std::vector<std::string> hiddenItems;
    static constexpr float ITEM_WIDTH = grid::CELL_SIZE;
    static constexpr float ITEM_HEIGHT = grid::CELL_SIZE;
    int itemMoveTime = 120;
    int itemCrushingTime = 200;

    void Awake() override;

    // The reference may point into a table, so copy the sprite if it has to survive a reload.
    const Sprite& spriteFor(Item::Type type, Item::Special special) const;
    Sprite frostingSprite(int counter) const { return layer(frostingSprites, counter); }
    Sprite iceSprite(int counter) const { return layer(iceSprites, counter); }
    Sprite portSprite(int counter) const { return layer(portSprites, counter); }
    Sprite lockSprite() const { return lock; }
    GameObject* createHiddenItem(int hiddenType, Transform* parent) const;

private:
    static Sprite layer(const std::vector<Sprite>& table, int counter);
    void loadSprites();
};

}  // namespace orchard
