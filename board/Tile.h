/*
 * Holds a tile's state as one set of option bits plus a counter for each layered blocker. The
 * board's questions are answered by testing the bits against combined masks, so a new blocker must
 * be added to each mask it should affect. The isCrush queries also read the counters, because
 * frosting and ice each stand for several kinds of blocker.
 */
#pragma once

#include "board/LevelRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCalls.h"

namespace orchard {

class SpriteRenderer;

// The tile under a cell: which pieces it lets rest, move, fall in and match,
// and its blocker layers with their counters.
class Tile : public Component {
public:
    // Single options are separate bits and can be combined; the NO_ entries are masks, and one
    // matching bit is enough to forbid the action.
    enum Option : int {
        NORMAL = 0,
        NONE = 1,
        THROWING = 2,
        FIXED = 4,
        RANDOM = 8,
        BLOCK_FILL = 16,
        PORT = 256,
        HIDDEN = 512,
        FROSTING = 1024,
        ICE = 2048,
        SPAWN = 4096,
        LOCK = 8192,
        NO_CRUSH = NONE | THROWING,
        NO_MATCH = NONE | THROWING | FROSTING | SPAWN,
        // A locked piece can still match but not move, which is the only difference from NO_MATCH.
        // Ice is in neither mask.
        NO_MOVE = NO_MATCH | LOCK,
        NO_FILL = NONE | BLOCK_FILL | FROSTING | SPAWN | LOCK,
        // Differs from NO_FILL only in also refusing throwing tiles.
        NO_FILL_CROSS = NO_FILL | THROWING,
        NO_SPAWN = NONE | THROWING | FROSTING | ICE | SPAWN | LOCK,
    };

    // Ice counters are split into ranges: 1 to 3 is chocolate, 4 to 6 sugar and 7 honey.
    static constexpr int CHOCOLATE_MAX_ID = 3;
    static constexpr int SUGAR_MAX_ID = 6;
    static constexpr int HONEY_MAX_ID = 7;
    // These two split the frosting counter: 1 to 6 are biscuit layers, 7 is the milk source.
    static constexpr int BISCUIT_MAX_ID = 6;
    static constexpr int COW_MAX_ID = 7;
    // Marks a delay as unset; it must stay outside the range of real delays.
    static constexpr int INFINITE_TIME = -1;

    int options = NORMAL;
    SpriteRenderer* aboveSpriteRenderer = nullptr;
    SpriteRenderer* belowSpriteRenderer = nullptr;
    int frostingCounter = 0;
    int iceCounter = 0;
    int hiddenId = 0;
    int portCounter = 0;
    int delayDirect = INFINITE_TIME;
    int delayIndirect = INFINITE_TIME;

    void initWithOptions(const TileData& data);
    void loadSprite();

    bool canMatch() const { return (options & NO_MATCH) == 0; }
    bool canMove() const { return (options & NO_MOVE) == 0; }
    bool canFill() const { return (options & NO_FILL) == 0; }
    bool canFillCross() const { return (options & NO_FILL_CROSS) == 0; }
    bool canCrush() const { return (options & NO_CRUSH) == 0; }
    bool isNone() const { return (options & NONE) != 0; }
    bool isThrowing() const { return (options & THROWING) != 0; }
    bool isRandom() const { return (options & RANDOM) != 0; }
    bool isFixed() const { return (options & FIXED) != 0; }
    int getPortCounter() const { return portCounter; }

    bool isCrushBiscuit() const {
        return (options & FROSTING) && frostingCounter >= 1 && frostingCounter <= BISCUIT_MAX_ID;
    }
    bool isCrushMilk() const { return (options & FROSTING) && frostingCounter == COW_MAX_ID; }
    bool isCrushChocolate() const {
        return (options & ICE) && iceCounter >= 1 && iceCounter <= CHOCOLATE_MAX_ID;
    }
    bool isCrushHoney() const { return (options & ICE) && iceCounter == HONEY_MAX_ID; }
    bool isCrushHidden() const { return (options & HIDDEN) != 0; }

    void setFixedOption() { options |= FIXED; }
    void blockFill() { options |= BLOCK_FILL; }
    void unblockFill() { options &= ~BLOCK_FILL; }

    void prepareCrush(int delay, bool direct);
    int scheduleCrush();
    void makeHoney(int delay);

protected:
    void OnDisable() override;

private:
    // The layer breaks `delay` ms after the crush was scheduled; a tile that
    // goes inactive or away first forgets its pending crushes.
    void crushAfter(int delay);
    void crushNow(bool direct);
    Routine makeHoneyRoutine(int delay);
    void crushFrosting();
    void crushLock();
    void crushIce();

    DelayedCalls m_pendingCrushes;
};

}  // namespace orchard
