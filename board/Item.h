#pragma once

#include <optional>
#include <vector>

#include "board/ItemKinds.h"
#include "board/LevelRecords.h"
#include "board/Vector2Board.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCalls.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class SpriteRenderer;

// One piece on the board: a fruit, a special piece made from a fruit, a
// colour bomb, a bee or a biscuit. The board owns the grid and decides;
// the piece animates its own fall, crush, picture change and hint wiggle.
class Item : public Component, public ItemKinds {
public:
    struct MovePath {
        Vec2 position;
        int step;
    };

    static constexpr float MOVE_CROSS_TIME = 0.35f;
    static constexpr int NOT_REMOVE = -1;
    static constexpr int NO_TYPE = -1;
    static constexpr float EPSILON = 0.001f;

    Type type = Type::BLUE;
    Group group = Group::FRUIT;
    SpriteRenderer* spriteRenderer = nullptr;
    int r = 0;
    int c = 0;
    std::vector<MovePath> paths;
    Special special = Special::NORMAL;
    Tween moveSequence;
    Tween hintSequence;
    std::optional<ItemData> nextItem;
    bool becomingSpecial = false;
    Vector2Board specialPos = Vector2Board::outSide;
    Vec2 lastPosition;
    bool masked = false;

    void Awake() override;

    Type getType() const { return type; }
    Special getSpecial() const { return special; }
    bool isSpecial() const { return special != Special::NORMAL; }
    bool isNormal() const { return special == Special::NORMAL; }
    bool isFruit() const { return group == Group::FRUIT; }
    bool canMatch() const { return group != Group::NO_MATCHED; }
    bool canMatchNeighbour() const { return type >= Type::BISCUIT1 && type <= Type::BISCUIT4; }
    bool canMove() const { return true; }
    int getEstimateDelay() const { return paths.empty() ? 0 : paths.back().step; }

    void initWithData(const ItemData& data);
    void setPosition(int row, int col);
    void change(Type newType, Special newSpecial, int delay);
    void SetSpecial(Special newSpecial, Vec2 position);
    void cancelSpecial();
    void makeSpecial(Vector2Board pos) { specialPos = pos; }
    void refreshSprite(int delay);
    void addMovePoint(Vec2 position, int step) { paths.push_back({position, step}); }
    int prepareCrush(int delay);
    float move6();
    static float accelerateTime(float stepTime);
    void showHint(Vec2 point);
    void hideHint();

    // The group a type gets whenever a piece takes it from an ItemData.
    static Group groupOf(Type type);

protected:
    void OnDisable() override;

private:
    Routine refreshSpriteRoutine(int delay);
    void applyNextItem();
    // The piece goes `delay` ms after its crush was prepared, unless it is
    // switched off or given new data first.
    void crushAfter(int delay);
    void crushNow();
    Routine biscuitCrushRoutine(int delay);
    void applyGroupRule();
    void showSprite();

    DelayedCalls m_pendingCrushes;
};

}  // namespace orchard
