#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "board/Board.h"
#include "board/Hint.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Tile.h"
#include "goals/TargetManager.h"
#include "meta/popups/UIPopupManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "state/GameManager.h"

namespace orchard::boardtest {

// Pictures of a board are written top row first, as a level file lists its
// cells, one character per cell:
//   B R P Y G O  a plain fruit of that colour
//   e            a bee
//   k            a one-layer biscuit
//   *            the filler fruit of that cell: Y, G or O by (2r + c) mod 3,
//                which never lines up three or makes a square and offers no
//                move by itself
//   .            no piece (no fixed piece in a level: filled at random)
// The shapes under test use B, R and P, so they never meet the filler.
inline Item::Type fillerType(int r, int c) {
    return static_cast<Item::Type>((2 * r + c) % 3 + 3);
}

inline Item::Type pictureType(char ch, int r, int c) {
    switch (ch) {
        case 'B':
            return Item::Type::BLUE;
        case 'R':
            return Item::Type::RED;
        case 'P':
            return Item::Type::PURPLE;
        case 'Y':
            return Item::Type::YELLOW;
        case 'G':
            return Item::Type::GREEN;
        case 'O':
            return Item::Type::ORANGE;
        case 'e':
            return Item::Type::BEE;
        case 'k':
            return Item::Type::BISCUIT1;
        case '*':
            return fillerType(r, c);
        default:
            return Item::Type::NONE;
    }
}

// A level as the game reads it, built from pictures. By default every
// spawned piece is an ice cream: it never matches, so nothing that falls in
// can start a cascade the test did not ask for, and the one order on stage
// (orange, far more than a test crushes) keeps the level going.
struct Level {
    enum Layer { BACKGROUND = 0, PORT, HIDDEN, ICE, TILE, ITEM, LOCK, LAYER_COUNT };

    int rows;
    int cols;
    int moves = 20;
    int seed = 7;
    std::string weight = "[[9,0,1]]";
    std::string targets = "[[1,5,99]]";
    std::vector<std::vector<int>> layers;

    Level(int height, int width) : rows(height), cols(width) {
        layers.assign(LAYER_COUNT, std::vector<int>(static_cast<std::size_t>(rows * cols), 0));
        std::fill(layers[BACKGROUND].begin(), layers[BACKGROUND].end(), 1);
    }

    // The fixed pieces.
    Level& pieces(const std::vector<std::string>& picture) {
        eachCell(picture, [this](int r, int c, char ch) {
            const Item::Type type = pictureType(ch, r, c);
            int value = 0;
            if (type == Item::Type::BEE) {
                value = 96;
            } else if (type == Item::Type::BISCUIT1) {
                value = 99;
            } else if (type != Item::Type::NONE) {
                value = 53 + 7 * static_cast<int>(type);
            }
            set(ITEM, r, c, value);
        });
        return *this;
    }
    // One layer from a picture of decimal digits (the layer's cell values
    // below 10: background kinds, or '1' for a lock).
    Level& digits(Layer layer, const std::vector<std::string>& picture) {
        eachCell(picture, [this, layer](int r, int c, char ch) { set(layer, r, c, ch - '0'); });
        return *this;
    }
    Level& set(Layer layer, int r, int c, int value) {
        layers[layer][static_cast<std::size_t>(c + cols * (rows - 1 - r))] = value;
        return *this;
    }

    std::string json() const {
        nlohmann::json out;
        out["height"] = rows;
        out["width"] = cols;
        out["properties"] = {{"Moves", moves},     {"ScoreStar1", 1000}, {"ScoreStar2", 2000},
                             {"ScoreStar3", 3000}, {"Randseed", seed},   {"Weight", weight},
                             {"Targets", targets}};
        out["layers"] = nlohmann::json::array();
        for (const std::vector<int>& data : layers) {
            out["layers"].push_back({{"data", data}});
        }
        return out.dump();
    }

private:
    void eachCell(const std::vector<std::string>& picture,
                  const std::function<void(int, int, char)>& apply) const {
        EXPECT_EQ(static_cast<int>(picture.size()), rows);
        for (int line = 0; line < rows && line < static_cast<int>(picture.size()); ++line) {
            const std::string& text = picture[static_cast<std::size_t>(line)];
            EXPECT_EQ(static_cast<int>(text.size()), cols) << text;
            for (int c = 0; c < cols && c < static_cast<int>(text.size()); ++c) {
                apply(rows - 1 - line, c, text[static_cast<std::size_t>(c)]);
            }
        }
    }
};

// Whether two cells hold matchable pieces of one type, as detection sees it.
inline bool sameType(const Board& b, int r, int c, int r2, int c2) {
    const auto matchable = [&b](int row, int col) {
        return b.isInBoard(row, col) && b.tileAt(row, col)->canMatch() && b.itemAt(row, col) &&
               b.itemAt(row, col)->canMatch();
    };
    return matchable(r, c) && matchable(r2, c2) &&
           b.itemAt(r, c)->getType() == b.itemAt(r2, c2)->getType();
}

// A line of three or a 2 x 2 square anywhere on the board.
inline bool anyMatch(const Board& b) {
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.cols; ++c) {
            const bool row = sameType(b, r, c, r, c + 1) && sameType(b, r, c, r, c + 2);
            const bool column = sameType(b, r, c, r + 1, c) && sameType(b, r, c, r + 2, c);
            const bool square = sameType(b, r, c, r + 1, c) && sameType(b, r, c, r, c + 1) &&
                                sameType(b, r, c, r + 1, c + 1);
            if (row || column || square) {
                return true;
            }
        }
    }
    return false;
}

// Whether some swap of two neighbouring movable pieces makes a match.
inline bool anyMove(Board& b) {
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.cols; ++c) {
            for (const Vector2Board other : {Vector2Board{r, c + 1}, Vector2Board{r + 1, c}}) {
                if (!b.canMoveItem(r, c) || !b.canMoveItem(other.r, other.c)) {
                    continue;
                }
                b.swapItem({r, c}, other);
                const bool match = anyMatch(b);
                b.swapItem({r, c}, other);
                if (match) {
                    return true;
                }
            }
        }
    }
    return false;
}

// An 8 x 8 board of filler with one move in its top rows.
inline Level quietLevel() {
    Level level(8, 8);
    level.pieces({
        "*****BB*",
        "*******B",
        "********",
        "********",
        "********",
        "********",
        "********",
        "********",
    });
    return level;
}

// The play scene, headless, with a level given in code. Time runs by
// time-warp, so a whole cascade takes microseconds.
class BoardFixture : public ::testing::Test {
protected:
    // A level number from 18 on sizes the board by the real screen, has no
    // tutorial and unlocks nothing when won.
    static constexpr int kLevelNumber = 30;

    BoardFixture() { Log::SetConsoleEnabled(false); }
    ~BoardFixture() override { Log::SetConsoleEnabled(true); }

    // Builds the play scene for `level`; the board reads it in the next
    // frame.
    void load(const Level& level, int number = kLevelNumber) {
        GameManager::Instance()->setPlayingLevel(number);
        GameManager::Instance()->setPlayingLevelType(GameManager::Instance()->TypeOfLevel(number));
        SceneManager::LoadScene("Gameplay");
        runtime.headless().stepFixed(0);
        LevelLoader::Instance->levelTextOverride = level.json();
        LevelLoader::Instance->seedOverride = level.seed;
    }
    // Loads `level` and plays until the board first waits for the player.
    // False when it never does (a level the loader or the opening fill
    // refused).
    bool start(const Level& level, int number = kLevelNumber) {
        load(level, number);
        return settle();
    }

    // Plays until the board is idle again: unlocked, nothing of its own
    // still running.
    bool settle(double maxSeconds = 120) {
        return runUntil(
            [] {
                const Board* b = Board::Instance;
                return b && !b->isLock() && !b->hasRunningRoutines();
            },
            maxSeconds);
    }
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 120) {
        return runtime.headless().runUntil(done, maxSeconds, HeadlessBackend::Mode::Warp());
    }
    void runFor(double seconds) {
        runtime.headless().runFor(seconds, HeadlessBackend::Mode::Warp());
    }
    double now() { return runtime.engine().clock().now(); }

    Board& board() { return *Board::Instance; }
    // The active copies of the pooled object `name` on the board.
    std::vector<GameObject*> activeOnBoard(const std::string& name) {
        std::vector<GameObject*> found;
        const Transform& parent = board().transform();
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            GameObject& object = parent.GetChild(i)->gameObject();
            if (object.name() == name && object.activeSelf()) {
                found.push_back(&object);
            }
        }
        return found;
    }
    Item* at(int r, int c) { return board().itemAt(r, c); }
    Tile* tile(int r, int c) { return board().tileAt(r, c); }

    // Puts the pieces of `picture` on the board, replacing what is there.
    void paint(const std::vector<std::string>& picture) {
        Board& b = board();
        ASSERT_EQ(static_cast<int>(picture.size()), b.rows);
        for (int line = 0; line < b.rows; ++line) {
            const std::string& text = picture[static_cast<std::size_t>(line)];
            ASSERT_EQ(static_cast<int>(text.size()), b.cols) << text;
            const int r = b.rows - 1 - line;
            for (int c = 0; c < b.cols; ++c) {
                place(r, c, pictureType(text[static_cast<std::size_t>(c)], r, c));
            }
        }
    }
    void place(int r, int c, Item::Type type, Item::Special special = Item::Special::NORMAL) {
        Board& b = board();
        if (type == Item::Type::NONE) {
            b.removeItem(r, c);
            return;
        }
        const ItemData data(type, special);
        if (Item* item = b.itemAt(r, c)) {
            item->initWithData(data);
            item->setPosition(r, c);
            item->transform().localPosition = b.transformBoardPoint(r, c);
        } else {
            b.randomItem(r, c, &data);
        }
    }

    // Screen point of a world point, and a touch there.
    Vec2 screenOf(Vec2 world) { return board().mainCamera->WorldToScreenPoint(world); }
    void touch(Vec2 world, TouchPhase phase) {
        board().handleTouch(Board::MOUSE_FINGER_ID, screenOf(world), phase);
    }
    // Drags the piece at `from` onto the neighbouring cell `to`.
    void swipe(Vector2Board from, Vector2Board to) {
        touch(board().transformBoardWorld(from.r, from.c), TouchPhase::Began);
        touch(board().transformBoardWorld(to.r, to.c), TouchPhase::Moved);
        touch(board().transformBoardWorld(to.r, to.c), TouchPhase::Ended);
    }
    // Swipes and plays until the move has been crushed (its first pass).
    bool swipeMove(Vector2Board from, Vector2Board to) {
        const int moves = board().moves;
        swipe(from, to);
        return runUntil([this, moves] { return board().moves == moves - 1; }, 5);
    }

    // One crush pass of whatever lines up now, as after a refill.
    void crushMatches() {
        ASSERT_TRUE(board().findMatches());
        board().removeMatched();
    }

    const std::vector<std::string>& popups() {
        return UIPopupManager::Instance()->requestedPopups();
    }

    GameRuntime runtime{GameRuntime::Options{}};
};

}  // namespace orchard::boardtest
