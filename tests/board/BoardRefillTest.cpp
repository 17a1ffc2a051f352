#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/render/UIText.h"
#include "specials/EffectManager.h"
#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

using Type = Item::Type;

class BoardRefillTest : public BoardFixture {};

// Cells no piece can fall into from above are marked; a diagonal
// neighbour above is enough to feed a cell.
TEST_F(BoardRefillTest, CellsUnderAMissingCellAreFedOnlyDiagonally) {
    struct Case {
        const char* name;
        const char* topRow;
        char belowIt;   // background of (4, 2)
        bool blocked;   // (4, 2) gets BLOCK_FILL
        bool hasPiece;  // (4, 2) holds a piece after the opening fill
    };
    const Case cases[] = {
        {"no cell above, both diagonals there", "110111", '1', false, true},
        {"no cell above nor diagonally above", "100011", '1', true, false},
        {"unreachable, but filled at random at the start", "100011", '3', true, true},
    };
    for (const Case& layout : cases) {
        SCOPED_TRACE(layout.name);
        Level level(6, 6);
        level.digits(Level::BACKGROUND, {layout.topRow, std::string("11") + layout.belowIt + "111",
                                         "111111", "111111", "111111", "111111"});
        level.pieces({"....**", "**.***", "******", "******", "*****R", "***RR*"});
        level.weight = "[[4,0,1],[5,0,1],[6,0,1]]";
        ASSERT_TRUE(start(level));
        EXPECT_EQ((tile(4, 2)->options & Tile::BLOCK_FILL) != 0, layout.blocked);
        EXPECT_EQ(at(4, 2) != nullptr, layout.hasPiece);
        EXPECT_FALSE(tile(3, 2)->options & Tile::BLOCK_FILL) << "fed from (4, 1) and (4, 3)";
    }
}

// Under a cell that is not there, a column is fed from above left and
// above right: from the left while neither has moved, then from the one
// that has moved in fewer passes.
TEST_F(BoardRefillTest, DiagonalSlidesTakeTheLeftSourceFirstThenTheOneThatMovedLess) {
    Level level(6, 6);
    level.digits(Level::BACKGROUND, {"110111", "111111", "111111", "111111", "111111", "111111"});
    level.pieces({"*R.P**", "******", "******", "******", "*****R", "***RR*"});
    ASSERT_TRUE(start(level));
    paint({"*R.P**", "**B***", "**B***", "**B***", "*****R", "***RR*"});

    crushMatches();
    ASSERT_TRUE(settle());
    ASSERT_NE(at(2, 2), nullptr);
    ASSERT_NE(at(3, 2), nullptr);
    ASSERT_NE(at(4, 2), nullptr);
    EXPECT_EQ(at(2, 2)->getType(), Type::RED) << "the left source slid first";
    EXPECT_EQ(at(3, 2)->getType(), Type::PURPLE) << "then the right, which had not moved";
    EXPECT_EQ(at(4, 2)->getType(), Type::ICE_CREAM1);
}

// A piece falls through a THROWING cell without stopping, and no piece
// ever rests in one. New pieces enter at the highest cell of a column that
// is not THROWING.
TEST_F(BoardRefillTest, PiecesFallThroughThrowingCellsAndEnterBelowThem) {
    Level level(6, 6);
    level.digits(Level::BACKGROUND, {"121211", "121211", "111211", "111211", "112211", "111111"});
    level.pieces({"*.*.**", "*.*.*R", "***.*R", "***.R*", "**..**", "******"});
    ASSERT_TRUE(start(level));
    const std::array<int, 6> expectedTop = {5, 3, 5, 0, 5, 5};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(board().topIdx[c], expectedTop[c]) << "column " << c;
    }

    paint({"*.*.**", "*.*.*R", "***.*R", "**P.R*", "**..**", "*BBB**"});
    Item* overThrowing = at(2, 2);
    crushMatches();
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(0, 2), overThrowing);
    ASSERT_NE(at(0, 3), nullptr) << "column 3 spawns into its only cell";
    EXPECT_EQ(at(0, 3)->getType(), Type::ICE_CREAM1);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (tile(r, c)->isThrowing()) {
                EXPECT_EQ(at(r, c), nullptr) << "(" << r << ", " << c << ")";
            }
        }
    }
}

// Whatever the seed, the opening board shows no match and has a move; the
// fixed pieces stay where the level put them.
TEST_F(BoardRefillTest, OpeningBoardNeverShowsAMatchAndAlwaysHasAMove) {
    Level level(7, 7);
    level.digits(Level::BACKGROUND,
                 {"0111110", "1111111", "1111111", "1111111", "1111111", "1111111", "0111110"});
    level.pieces({".......", ".......", ".......", "...B...", ".......", ".......", "......."});
    level.set(Level::TILE, 5, 1, 27);
    level.weight = "[[1,0,1],[2,0,1],[3,0,1]]";
    level.targets = "[[1,0,99]]";
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        level.seed = seed;
        ASSERT_TRUE(start(level));
        EXPECT_FALSE(anyMatch(board()));
        EXPECT_TRUE(anyMove(board()));
        ASSERT_NE(at(3, 3), nullptr);
        EXPECT_EQ(at(3, 3)->getType(), Type::BLUE);
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                EXPECT_EQ(at(r, c) != nullptr, tile(r, c)->canFill())
                    << "(" << r << ", " << c << ")";
            }
        }
    }
}

// The opening fill throws away the boards that line up; the special pieces
// those lines would have made are never shown being made, neither on a
// piece that stays nor on one that comes back from the pool later.
TEST_F(BoardRefillTest, OpeningFillShowsNoSpecialBeingMade) {
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Level level(8, 8);
        level.seed = seed;
        level.weight = "[[1,0,1],[2,0,1],[3,0,1]]";
        load(level);
        runtime.headless().stepFixed(1.0 / 60.0);  // the first frame a player sees
        ASSERT_GT(board().rows, 0);
        for (int r = 0; r < board().rows; ++r) {
            for (int c = 0; c < board().cols; ++c) {
                const Transform& piece = at(r, c)->transform();
                for (std::size_t i = 0; i < piece.childCount(); ++i) {
                    const GameObject& child = piece.GetChild(i)->gameObject();
                    EXPECT_FALSE(child.activeInHierarchy() &&
                                 child.name().starts_with("vfx_combine"))
                        << child.name() << " on the piece at " << r << "," << c;
                }
            }
        }
    }
}

// Levels the opening fill can never finish are refused with a message,
// and the board stays locked instead of spinning.
TEST_F(BoardRefillTest, LevelsThatCanNeverSettleAreReportedNotPlayed) {
    struct Case {
        const char* name;
        Level level;
        bool refusedByLoader;  // else the opening fill gives up
    };
    Case cases[] = {
        {"fixed pieces in a line", Level(4, 4), true},
        {"fixed pieces without a move", Level(4, 4), true},
        {"a pair the only spawn always completes", Level(1, 3), false},
    };
    cases[0].level.pieces({"****", "BBB*", "****", "****"});
    cases[1].level.pieces({"****", "****", "****", "****"});
    cases[2].level.pieces({"BB."});
    cases[2].level.weight = "[[1,0,1]]";
    cases[2].level.targets = "[[1,0,5]]";
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        LogCapture log;
        EXPECT_FALSE(start(refused.level));
        EXPECT_TRUE(board().isLock());
        EXPECT_EQ(LevelLoader::Instance->errors().empty(), !refused.refusedByLoader);
        EXPECT_EQ(log.contains(Log::Level::Error, "unplayable"), !refused.refusedByLoader);
    }
}

// A play scene missing a part the rules call on, or whose cell template
// cannot be built, says so on the screen and in the log and stays locked;
// nothing is dereferenced at the first crush.
TEST_F(BoardRefillTest, PlaySceneWithoutAPartItNeedsIsReportedNotPlayed) {
    const Resources::Builder tileTemplate = Resources::FindTemplate("Board/Tile");
    ASSERT_TRUE(tileTemplate);
    struct Case {
        const char* name;
        std::function<void()> breakScene;
        const char* error;
    };
    EffectManager* effects = nullptr;
    TargetManager* targets = nullptr;
    const Case cases[] = {
        {"no effect manager", [&] { std::swap(effects, EffectManager::Instance); },
         "no effect manager"},
        {"no goal manager", [&] { std::swap(targets, TargetManager::Instance); },
         "no goal manager"},
        {"a cell template without its tile",
         [] {
             Resources::RegisterTemplate("Board/Tile", [](Transform* parent) {
                 return GameObject::Create("Tile", parent);
             });
         },
         "\"Board/Tile\" could not be created"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        LogCapture log;
        load(quietLevel());
        broken.breakScene();
        runFor(1);
        Resources::RegisterTemplate("Board/Tile", tileTemplate);
        if (effects) {
            std::swap(effects, EffectManager::Instance);
        }
        if (targets) {
            std::swap(targets, TargetManager::Instance);
        }
        EXPECT_TRUE(log.contains(Log::Level::Error, broken.error));
        EXPECT_TRUE(board().isLock());
        const GameObject* panel = GameObject::Find("Game UI/Level Error");
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->GetComponent<UIText>()->text.find(broken.error), std::string::npos);
    }
}

// Colouring candies of three colours are all the spawn table gives: every
// pass lines up new ones, so one move would cascade for ever. The board
// stops after a bounded number of passes and calls the level unplayable.
TEST_F(BoardRefillTest, EndlessCascadeStopsAndReportsTheLevel) {
    Level level = quietLevel();
    level.weight = "[[1,6,10],[2,6,10],[3,6,10]]";
    ASSERT_TRUE(start(level));
    board().maxCascadePasses = 10;  // the same stop, sooner
    LogCapture log;
    swipe({6, 7}, {7, 7});
    ASSERT_TRUE(runUntil([this] { return !board().levelFaults.empty(); }, 3600));
    EXPECT_GT(board().comboCounter, 10);
    EXPECT_TRUE(log.contains(Log::Level::Error, "kept cascading"));
    EXPECT_TRUE(runUntil([this] { return !board().hasRunningRoutines(); }, 60));
    EXPECT_TRUE(board().isLock());
    EXPECT_NE(GameObject::Find("Game UI/Level Error"), nullptr);
}

// A closed belt moves everything on it one cell along once per move, the
// last cell's piece and tile going to the first cell.
TEST_F(BoardRefillTest, ClosedBeltRotatesPiecesAndTilesOneCellPerMove) {
    Level level(6, 6);
    level.pieces({"PP***R", "**P**R", "*eOGR*", "*k*Y**", "*BRP**", "******"});
    const std::vector<Vector2Board> belt = {{1, 1}, {1, 2}, {1, 3}, {2, 3},
                                            {3, 3}, {3, 2}, {3, 1}, {2, 1}};
    const int ports[] = {41, 41, 42, 42, 43, 43, 45, 45};
    for (std::size_t i = 0; i < belt.size(); ++i) {
        level.set(Level::PORT, belt[i].r, belt[i].c, ports[i]);
    }
    level.set(Level::ICE, 1, 1, 4);
    ASSERT_TRUE(start(level));
    ASSERT_EQ(board().conveyorList.size(), 1u);
    ASSERT_EQ(board().conveyorList[0], belt);
    std::vector<Item*> pieces;
    std::vector<Tile*> tiles;
    for (const Vector2Board& cell : belt) {
        pieces.push_back(at(cell.r, cell.c));
        tiles.push_back(tile(cell.r, cell.c));
    }

    ASSERT_TRUE(swipeMove({3, 4}, {3, 5}));
    ASSERT_TRUE(settle());
    runFor(1.0);
    for (std::size_t i = 0; i < belt.size(); ++i) {
        const Vector2Board to = belt[(i + 1) % belt.size()];
        SCOPED_TRACE(testing::Message() << "(" << to.r << ", " << to.c << ")");
        EXPECT_EQ(at(to.r, to.c), pieces[i]);
        EXPECT_EQ(tile(to.r, to.c), tiles[i]);
        EXPECT_EQ(pieces[i]->transform().localPosition, board().transformBoardPoint(to.r, to.c));
        EXPECT_EQ(tiles[i]->transform().localPosition, board().transformBoardPoint(to.r, to.c));
    }
    EXPECT_TRUE(tile(1, 2)->options & Tile::ICE) << "the chocolate travelled with its tile";
}

// The shortest belts, open and closed, have two cells: each move swaps the
// pieces and tiles of the two.
TEST_F(BoardRefillTest, TwoCellBeltsSwapTheirCellsOncePerMove) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vector2Board, int>> ports;
    };
    const Case cases[] = {
        {"open: a port into a cell without one", {{{1, 1}, 41}}},
        {"closed: right, then back left", {{{1, 1}, 41}, {{1, 2}, 43}}},
    };
    const std::vector<Vector2Board> belt = {{1, 1}, {1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(6, 6);
        level.pieces({"PP***R", "**P**R", "*eOGR*", "*k*Y**", "*BRP**", "******"});
        for (const auto& [cell, port] : c.ports) {
            level.set(Level::PORT, cell.r, cell.c, port);
        }
        ASSERT_TRUE(start(level));
        ASSERT_EQ(board().conveyorList, std::vector<std::vector<Vector2Board>>{belt});
        Item* first = at(1, 1);
        Item* second = at(1, 2);
        Tile* firstTile = tile(1, 1);
        Tile* secondTile = tile(1, 2);
        ASSERT_TRUE(swipeMove({3, 4}, {3, 5}));
        ASSERT_TRUE(settle());
        runFor(1.0);
        EXPECT_EQ(at(1, 2), first);
        EXPECT_EQ(at(1, 1), second);
        EXPECT_EQ(tile(1, 2), firstTile);
        EXPECT_EQ(tile(1, 1), secondTile);
        EXPECT_EQ(first->transform().localPosition, board().transformBoardPoint(1, 2));
        EXPECT_EQ(second->transform().localPosition, board().transformBoardPoint(1, 1));
    }
}

// Open belts run from the cell no port leads into to a cell without a port;
// after each move the piece and tile of the last
// cell come back to the first, the others move one cell along. Belts running
// down or left are listed from their first cell as well.
TEST_F(BoardRefillTest, OpenBeltsCarryPiecesFromTheirFirstCellToTheirLast) {
    Level level(8, 8);
    // Biscuits ride the belts: they never line up, wherever they go.
    level.pieces({"BB*****k", "**B****k", "k******k", "k******k", "k*kkkk**", "k*******",
                  "*kkkk***", "********"});
    using Belt = std::vector<Vector2Board>;
    const Belt right = {{1, 1}, {1, 2}, {1, 3}, {1, 4}};  // ends in a cell without a port
    const Belt up = {{4, 7}, {5, 7}, {6, 7}, {7, 7}};
    const Belt left = {{3, 5}, {3, 4}, {3, 3}, {3, 2}};
    const Belt down = {{5, 0}, {4, 0}, {3, 0}, {2, 0}};
    const std::pair<const Belt*, int> ports[] = {{&right, 41}, {&up, 42}, {&left, 43}, {&down, 45}};
    for (const auto& [belt, port] : ports) {
        for (std::size_t i = 0; i + 1 < belt->size(); ++i) {
            level.set(Level::PORT, (*belt)[i].r, (*belt)[i].c, port);
        }
    }
    level.set(Level::ICE, 3, 2, 4);  // chocolate on the last cell of the left belt
    ASSERT_TRUE(start(level));
    ASSERT_EQ(board().conveyorList, (std::vector<Belt>{right, left, up, down}));

    std::map<std::pair<int, int>, std::pair<Item*, Tile*>> before;
    for (const Belt* belt : {&right, &up, &left, &down}) {
        for (const Vector2Board& cell : *belt) {
            before[{cell.r, cell.c}] = {at(cell.r, cell.c), tile(cell.r, cell.c)};
        }
    }
    ASSERT_TRUE(swipeMove({6, 2}, {7, 2}));
    ASSERT_TRUE(settle());
    runFor(1.0);
    for (const Belt* belt : {&right, &up, &left, &down}) {
        for (std::size_t i = 0; i < belt->size(); ++i) {
            const Vector2Board from = (*belt)[i];
            const Vector2Board to = (*belt)[(i + 1) % belt->size()];
            SCOPED_TRACE(testing::Message() << "(" << from.r << ", " << from.c << ") to (" << to.r
                                            << ", " << to.c << ")");
            const auto& [piece, tileThere] = before[{from.r, from.c}];
            EXPECT_EQ(at(to.r, to.c), piece);
            EXPECT_EQ(tile(to.r, to.c), tileThere);
            EXPECT_EQ(tileThere->transform().localPosition,
                      board().transformBoardPoint(to.r, to.c));
        }
    }
    EXPECT_TRUE(tile(3, 5)->options & Tile::ICE) << "the chocolate came round to the first cell";
}

// Each entry of the spawn table comes up in proportion to its own weight;
// an entry with a special spawns that special piece.
TEST_F(BoardRefillTest, SpawnTableDrawsEachEntryByItsShareOfTheWeight) {
    using Kind = std::pair<Type, Item::Special>;
    struct Case {
        const char* weight;
        std::map<Kind, double> shares;
    };
    const Case cases[] = {
        {"[[1,0,1],[2,0,3]]",
         {{{Type::BLUE, Item::Special::NORMAL}, 0.25}, {{Type::RED, Item::Special::NORMAL}, 0.75}}},
        {"[[1,0,10],[2,0,10],[3,3,5]]",
         {{{Type::BLUE, Item::Special::NORMAL}, 0.4},
          {{Type::RED, Item::Special::NORMAL}, 0.4},
          {{Type::PURPLE, Item::Special::WRAPPED}, 0.2}}},
    };
    constexpr int kDraws = 20000;
    for (const Case& table : cases) {
        SCOPED_TRACE(table.weight);
        Level level = quietLevel();
        level.weight = table.weight;
        level.seed = 12345;
        ASSERT_TRUE(start(level));
        std::map<Kind, int> drawn;
        for (int i = 0; i < kDraws; ++i) {
            const ItemData data = board().getRandomItemData();
            ++drawn[{data.type, data.special}];
        }
        EXPECT_EQ(drawn.size(), table.shares.size()) << "nothing outside the table";
        for (const auto& [kind, share] : table.shares) {
            // Five standard deviations of the count.
            const double tolerance = 5.0 * std::sqrt(kDraws * share * (1.0 - share));
            EXPECT_NEAR(drawn[kind], kDraws * share, tolerance)
                << static_cast<int>(kind.first) << "/" << static_cast<int>(kind.second);
        }
    }
}

}  // namespace
}  // namespace orchard::boardtest
