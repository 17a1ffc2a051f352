#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/GridConstants.h"
#include "board/Item.h"
#include "board/LevelRecords.h"
#include "board/Tile.h"
#include "board/Vector2Board.h"
#include "meta/scenes/SceneService.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Sprite.h"

namespace orchard {

class Camera;
class GameObject;
class Hint;
class SpecialCombinations;
class SpriteMask;
class Transform;
class UIImage;
class UISlider;
class UIText;
enum class TouchPhase;

// The play scene's board: the grid of cells, the pieces in them and the
// tiles under them, the swap-match-crush-fall cycle and the end of a level.
// Its operations are spread over several source files by theme
// (BoardMatching.cpp, BoardCrushing.cpp, BoardRefill.cpp, ...).
class Board : public SceneService<Board> {
public:
    enum State : int {
        NONE = 0,
        RUNNING = 1,
        BUILDING_BOARD = 2,
        PAUSED = 4,
        TOUCH_LOCK = 8,
        CONVEYORED = 16,
        WINNING = 32,
        LOSSING = 64,
        LOCKED = BUILDING_BOARD | PAUSED | TOUCH_LOCK,
    };

    static constexpr float MAX_HINT_TIME = 5.0f;
    static constexpr float MAX_BOARD_HEIGHT = 9.4f;
    static constexpr float ITEM_WIDTH = grid::CELL_SIZE;
    static constexpr float ITEM_HEIGHT = grid::CELL_SIZE;
    static constexpr float BORDER_WIDTH = 0.18f;
    static constexpr int MAX_MATCHES = grid::MAX_MATCHES;
    static constexpr int DIRECT_CRUSH = 1;
    static constexpr int INDIRECT_CRUSH = 2;
    static constexpr int UNKNOW_TOUCH_ID = -1;
    static constexpr int MOUSE_FINGER_ID = 10;
    static constexpr float TOUCH_THRESHOLD = 0.58f;
    static constexpr int INFINITE_TIME = -1;
    static constexpr int BONUS_PACKAGE = 10;
    // Points for each move left at a win, turned into a stripe or not.
    static constexpr int BONUS_MOVE_SCORE = 500;
    static constexpr int POINT_PER_COMBO = 20;
    // Passes one move may cascade through before the level is called
    // unplayable (maxCascadePasses starts at this).
    static constexpr int MAX_CASCADE_PASSES = 100;
    // Passes of the end bonus that turn moves left into striped pieces;
    // what is left after them scores at once.
    static constexpr int MAX_BONUS_PASSES = 3;

    static const Vector2Board neighbour[4];
    static constexpr const auto& CONVEYOR_NEXT = grid::CONVEYOR_NEXT;

    // --- The grid ---
    // The grid holds every cell of the largest board (Configuration's
    // maxRows × maxCols); this level's board is its first rows × cols
    // (isInBoard). A cell without piece or tile holds nullptr. Asking for a
    // cell outside the grid is a programming error that debug builds stop
    // on. The board's own code and its helpers go through these rather than
    // indexing items and tiles.
    Item* itemAt(int row, int col) const {
        assertOnGrid(row, col);
        return items[row][col];
    }
    Tile* tileAt(int row, int col) const {
        assertOnGrid(row, col);
        return tiles[row][col];
    }
    void setItemAt(int row, int col, Item* item) {
        assertOnGrid(row, col);
        items[row][col] = item;
    }
    void setTileAt(int row, int col, Tile* tile) {
        assertOnGrid(row, col);
        tiles[row][col] = tile;
    }
    // One row's cells, columns 0 to cols - 1, for scans that read a whole row.
    Item* const* itemRow(int row) const {
        assertOnGrid(row, 0);
        return items[row].data();
    }
    Tile* const* tileRow(int row) const {
        assertOnGrid(row, 0);
        return tiles[row].data();
    }
    std::vector<std::vector<Item*>> items;
    std::vector<std::vector<Tile*>> tiles;
    std::vector<std::vector<int>> matches;
    std::vector<int> topIdx;
    std::vector<std::vector<Vector2Board>> conveyorList;
    int rows = 0;
    int cols = 0;

    // --- The level ---
    // Why the level cannot be played, once the board has said so on the
    // screen; empty while it plays.
    std::vector<std::string> levelFaults;
    int maxCascadePasses = MAX_CASCADE_PASSES;
    std::map<int, GameObject*> hiddenItems;
    std::vector<WeightData> weightList;
    int playCounter = 0;

    // --- Play state, moves and scoring ---
    int state = TOUCH_LOCK;
    int moves = 0;
    int score = 0;
    int comboCounter = 1;
    int currentStar = 0;
    std::string usedBooster;
    int boughtMove = 0;
    int moveLeft = 0;
    float hintTime = 0;
    int maxCrushingTime = 0;
    float MoveStepTime = 0.15f;
    AnimationCurve conveyorEase = AnimationCurve::EaseInOut();

    // --- Touch ---
    int fingerId = UNKNOW_TOUCH_ID;
    Vector2Board touchStart;
    Vector2Board touchEnd;
    Vec2 touchStartPoint;

    // --- Collaborators ---
    SpecialCombinations* combinationsController = nullptr;
    Hint* hintController = nullptr;

    // --- Header and layout ---
    UIText* moveText = nullptr;
    UIText* scoreText = nullptr;
    UIImage* star1 = nullptr;
    UIImage* star2 = nullptr;
    UIImage* star3 = nullptr;
    UISlider* starBar = nullptr;
    std::vector<Sprite> headerBackground;
    Sprite activeStar;
    SpriteMask* spriteMask = nullptr;
    Transform* itemLayerMask = nullptr;
    Transform* myTransform = nullptr;
    Camera* mainCamera = nullptr;
    Rect maxRect;
    float boardScale = 1;

    void Start() override;
    void Update() override;

    // Geometry and queries.
    Vec2 transformBoardPoint(int r, int c) const;
    Vec2 transformBoardWorld(int r, int c) const;
    Vector2Board transformBoardSpace(Vec2 p) const;
    bool isInBoard(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    bool isInRow(int r) const { return r >= 0 && r < rows; }
    bool isInCol(int c) const { return c >= 0 && c < cols; }
    Item::Type GetItemType(int r, int c) const;
    int getMove() const { return moves; }
    int getStepCount(Vec2 p1, Vec2 p2) const;

    // Play control.
    void lockTouch() { state |= TOUCH_LOCK; }
    void unlockTouch();
    bool isLock() const { return (state & LOCKED) != 0; }
    void pause() { state |= PAUSED; }
    void resume() { state &= ~PAUSED; }
    void doWin() { state |= WINNING; }
    void doLose() { state |= LOSSING; }
    void addMoreMove(int extraMoves);
    // Reports the end of this play to analytics; the end popups call it.
    void gameOver();
    void fillItems2();

    // Popup openers.
    void ShowTargetMessagePopup();
    void ShowWinMessagePopup();
    void ShowOutOfMovePopup();
    void ShowPopupContinue();
    void ShowLosePopup();
    void ShowNoMatchesPopup();
    void ShowPopupBoosterUnlocked(int type);
    void ShowPopupBeginBoosterUnlocked(int type);
    void ShowPopupPiggyUnlocked();
    void ShowWinPopup();

    // Start-up.
    void loadLevel();
    void resetBoard();
    // False when a cell could not be created from its template.
    bool loadTilesAndItems();
    std::vector<std::string> missingSceneParts() const;
    void loadHiddenItem();
    // Turns random plain fruits into the begin boosters chosen for this play.
    void FillBeginBooster();

    // The match grid.
    void markMatched(int r, int c, int value);
    void resetMatches();

    // Touch input and swapping.
    void handleTouch(int touchId, Vec2 touchPoint, TouchPhase touchPhase);
    bool canMoveItem(int r, int c) const;
    void swipeItem(Vector2Board p1, Vector2Board p2, bool revert);
    void swapItem(Vector2Board p1, Vector2Board p2);
    bool isValidMove(Vector2Board p1, Vector2Board p2);
    // Two specials, or a colouring candy or colour bomb with a fruit: they
    // go off together without needing a line.
    bool isCombination(Vector2Board p1, Vector2Board p2) const;
    bool LockSwipe(Vector2Board p1, Vector2Board p2);
    // A touch on a cell while an in-play booster is armed uses it there.
    bool isBoosterTarget(int r, int c) const;
    void useBooster(int r, int c);

    // Match detection.
    bool itemCanMatch(int r, int c) const {
        return isInBoard(r, c) && tileAt(r, c) && tileAt(r, c)->canMatch() && itemAt(r, c) &&
               itemAt(r, c)->canMatch();
    }
    bool itemCanMatch(int r, int c, int r2, int c2) const {
        return itemCanMatch(r2, c2) && itemAt(r, c) &&
               itemAt(r2, c2)->getType() == itemAt(r, c)->getType();
    }
    // Per cell, row by row with a border of one cell all round (the cell
    // (r, c) at matchKindIndex(r, c)): the type of a piece that can match,
    // or NO_MATCH_KIND, as on the border. The hot scans read this rather
    // than every tile and piece, and need no bounds checks.
    static constexpr std::int8_t NO_MATCH_KIND = INT8_MIN;
    void readMatchKinds(std::vector<std::int8_t>& kinds) const;
    int matchKindIndex(int r, int c) const { return (r + 1) * (cols + 2) + c + 1; }
    // These three compare the pieces as findMatches read them at its start.
    bool isMatchT(int r, int c) const;
    void markMatchedVert(int r, int c, Vector2Board pos);
    void markMatchedHorz(int r, int c, Vector2Board pos);
    bool findMatches();
    bool isTouchBoard(int r, int c) const;

    // Crushing and scoring.
    void removeMatched();
    void crush(int r, int c, int delay);
    void crushSpecial(int r, int c, int delay);
    void setCrushingTime(int t);
    void buildCrushList();
    // A random cell among those buildCrushList chose that nothing has
    // marked since: one a goal orders if there is one, else any other.
    Vector2Board getNeedCrush();
    std::vector<Vector2Board> getItemsByType(Item::Type type);
    Item::Type getRandomItemType(Item::Type otherType);
    std::vector<Vector2Board> getBonusItems();
    // The cells of getBonusItems in scan order, without drawing.
    std::vector<Vector2Board> movableFruits() const;
    void updateMove(int n);
    void updateScore(int n);
    void crushBonus();
    void crushHiddenItem(int hiddenId, Vec2 position, float timeMove);

    // Refill, gravity and conveyors.
    bool canFill(int r, int c) const;
    void rebuildTile();
    ItemData getRandomItemData();
    void randomItem(int r, int c, const ItemData* itemData);
    void spawnItem2(int c);
    void removeItem(int r, int c);
    bool fillBoard();
    void loadConveyorList();
    void buildConveyor(int r, int c, std::vector<Vector2Board>& list);
    void moveConveyor();

    // Move search.
    void findMoves();

    // Layout.
    void drawBorder();
    void createMeshMask();
    void scaleBoardToFit();
    void onWindowsResize();
    void computeMaxRect();

private:
    void assertOnGrid([[maybe_unused]] int row, [[maybe_unused]] int col) const {
        assert(row >= 0 && row < static_cast<int>(tiles.size()) && col >= 0 &&
               col < static_cast<int>(tiles[row].size()));
    }
    Routine fillItems2Routine();
    Routine winSequence();
    Routine findMovesRoutine();
    float refill();
    void openEndPopups();
    void endWithoutMoves();
    void shuffleInPlace(std::vector<Vector2Board>& cells);
    Item* spawnPiece(Vec2 localPosition);
    void showStar(UIImage* star);
    void showHeader();
    void showLevelError(const std::vector<std::string>& faults);
    void setStarBarValue(float value);
    float starBarTarget(int score) const;
    // The star bar slides to the score; while the crushes of one pass are
    // counted it slides once, after the last of them.
    void slideStarBar();
    bool m_holdStarBar = false;
    bool m_starBarDue = false;

    // itemCanMatch(r, c, r2, c2) on m_matchKinds, for a cell (r, c) that
    // can match and (r2, c2) on the board or its border.
    bool sameKind(int r, int c, int r2, int c2) const {
        return m_matchKinds[matchKindIndex(r2, c2)] == m_matchKinds[matchKindIndex(r, c)];
    }

    // What buildCrushList made of each cell, row by row over m_crushCols
    // columns: a rocket's target list is read from it only when one flies.
    enum class CrushTarget : std::uint8_t { NONE, NEEDED, NORMAL };

    Tween m_starBarTween;
    std::vector<std::int8_t> m_matchKinds;
    std::vector<CrushTarget> m_crushTargets;
    int m_crushCols = 0;
    std::vector<Vector2Board> m_crushChoice;  // reused by getNeedCrush
    struct BonusPiece {
        Vector2Board cell;
        const Item* item;
        bool operator==(const BonusPiece&) const = default;
    };
    std::vector<BonusPiece> m_bonusMarked;
    std::vector<BonusPiece> m_bonusStuck;
    int m_bonusPasses = 0;
};

}  // namespace orchard
