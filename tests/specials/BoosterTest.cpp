/*
 * Plays the boosters the way a player does: a button press arms one, and a touch on the board
 * spends it on the cell under the finger. The fixture starts a level on a real board, and the
 * tests then read the result from several places: the match grid, the pieces, the owned counts,
 * the buttons, the popups and the recorded analytics. Board and counts carry over from one table
 * case to the next unless a test calls begin again. Order therefore matters: a case has to disarm
 * its booster and let the board settle before the next one presses a button.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "goals/Targeter.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/services/Analytics.h"
#include "specials/BoosterHint.h"
#include "specials/BoosterManager.h"
#include "specials/BoosterUiManager.h"
#include "specials/EffectManager.h"
#include "state/Utility.h"
#include "tests/board/BoardFixture.h"

namespace orchard {
namespace {

using boardtest::BoardFixture;
using boardtest::Level;
using boardtest::quietLevel;
using Type = BoosterManager::BoosterType;
using Grid = std::vector<std::vector<int>>;

// The order is relied on: the unlock test and the buy test index their picture, unlock and popup
// arrays with the same i, so a change here must be made there too.
constexpr Type kAll[] = {Type::HAMMER, Type::HORIZONTAL, Type::VERTICAL};

// Counts the chocolate reports the goal manager hands to a goal of its kind.
class ChocolateProbe : public Targeter {
public:
    using Targeter::makeOrder;
    int reports = 0;
    // The comma operator counts the call first and then returns 0, whatever the new count is.
    int makeOrder(Vec2 /*position*/) override { return ++reports, 0; }
    bool isCompleted() override { return false; }
};

// The play scene with every booster unlocked, on a board of filler whose
// only move lies in its top rows, which no test below reaches.
class BoosterTest : public BoardFixture {
protected:
    // Installed while the fixture is being constructed, so it is in place before SetUp starts the
    // level. The destructor's body runs before the members are destroyed, so the installed pointer
    // is cleared while the object it points to still exists.
    BoosterTest() { Analytics::Install(&analytics); }
    ~BoosterTest() override { Analytics::Install(nullptr); }

    // Level 40 lies above the last unlock at 33, so a test that does not call begin itself has all
    // three boosters to use.
    void SetUp() override { begin(40); }
    // Sets the open level before the start, so that the scene comes up with the matching buttons
    // locked. The ASSERT leaves only this function: when a test body calls begin and the start
    // fails, the body still runs on.
    void begin(int openLevel, const Level& level = quietLevel()) {
        game().setOpenLevel(openLevel);
        ASSERT_TRUE(start(level));
    }

    GameManager& game() { return *GameManager::Instance(); }
    BoosterManager& boosters() { return *BoosterManager::Instance; }
    // The default branch also takes NONE, which would answer the vertical button, so pass one of
    // the three real types.
    static GameObject* buttonObject(Type type) {
        switch (type) {
            case Type::HAMMER:
                return Utility::FindSingleBoosterUI();
            case Type::HORIZONTAL:
                return Utility::FindHorizontalBoosterUI();
            default:
                return Utility::FindVerticalBoosterUI();
        }
    }
    static BoosterUiManager& button(Type type) {
        return *buttonObject(type)->GetComponent<BoosterUiManager>();
    }
    // A click on the button, as the player's finger makes it.
    static void press(Type type) { buttonObject(type)->GetComponent<UIButton>()->onClick(); }
    // Looks at the first effect in the button's list only and takes it to stand for the glow.
    static bool highlighted(Type type) {
        return button(type).m_vfxBoosterUsing.front()->activeSelf();
    }
    // A finger put down on the cell and lifted.
    void tap(int r, int c) {
        touch(board().transformBoardWorld(r, c), TouchPhase::Began);
        touch(board().transformBoardWorld(r, c), TouchPhase::Ended);
    }
    // Copies the grid cut down to the board's own rows and columns, so that it can be compared
    // whole with a grid of the level's size.
    Grid marks() {
        Grid grid(board().matches.begin(), board().matches.begin() + board().rows);
        for (std::vector<int>& row : grid) {
            row.resize(static_cast<std::size_t>(board().cols));
        }
        return grid;
    }

    LocalAnalytics analytics;
};

// The cells each booster marks for the crushing pass, with their delays
// (64 + ms), tapped in a corner, on an edge and in the middle.
TEST_F(BoosterTest, EachBoosterMarksItsCellsWithTheirDelays) {
    struct Case {
        Type type;
        int r, c;
    };
    const Case cases[] = {{Type::HAMMER, 0, 0},     {Type::HAMMER, 3, 4},
                          {Type::HORIZONTAL, 3, 0}, {Type::HORIZONTAL, 2, 5},
                          {Type::VERTICAL, 0, 2},   {Type::VERTICAL, 4, 7}};
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(BoosterManager::TypeName(t.type)) + " at " + std::to_string(t.r) +
                     "," + std::to_string(t.c));
        press(t.type);
        ASSERT_EQ(boosters().activatedBooster, t.type);
        // Clears older marks, so the grid read below holds nothing but what this booster writes.
        board().resetMatches();
        // Called directly rather than through a tap: after a tap the crushing pass has already run
        // and the cells read INDIRECT_CRUSH, with their delays gone.
        boosters().doBooster(t.r, t.c);
        Grid expected(8, std::vector<int>(8, 0));
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const bool hit = t.type == Type::HAMMER       ? r == t.r && c == t.c
                                 : t.type == Type::HORIZONTAL ? r == t.r
                                                              : c == t.c;
                // The delay grows by 30 ms per cell along the booster's line. HORIZONTAL at (2,5)
                // gives (2,0) a distance of 5 and so MAX_MATCHES + 150; VERTICAL at (4,7) gives
                // (0,7) MAX_MATCHES + 120. The hammer hits only its own cell, where the distance
                // is 0.
                const int distance =
                    t.type == Type::HORIZONTAL ? std::abs(c - t.c) : std::abs(r - t.r);
                if (hit) {
                    expected[r][c] = BoosterManager::MAX_MATCHES + 30 * distance;
                }
            }
        }
        EXPECT_EQ(marks(), expected);
        EXPECT_EQ(boosters().activatedBooster, Type::NONE);
        board().resetMatches();
    }
}

// A touch on the board with a booster armed crushes its cells at once,
// locks the board while they go and spends a booster, not a move.
TEST_F(BoosterTest, ATouchUsesTheArmedBoosterWithoutSpendingAMove) {
    struct Case {
        Type type;
        int r, c;
        std::vector<Vector2Board> crushed;
        std::string used;
        std::optional<float> blastRotation;  // of the line effect at the tapped cell
    };
    // The cases share one board and build on each other: the used string grows from "Hammer" to
    // "Hammer|Horz|Vert", so reordering them or running one alone changes what is expected.
    const Case cases[] = {
        {Type::HAMMER, 2, 3, {{2, 3}}, "Hammer", std::nullopt},
        {Type::HORIZONTAL,
         1,
         2,
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}},
         "Hammer|Horz",
         0.0f},
        {Type::VERTICAL,
         3,
         1,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
         "Hammer|Horz|Vert",
         90.0f},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(BoosterManager::TypeName(t.type));
        // The starting values are read anew for each case, because the case before has already
        // changed the score and the board.
        const int moves = board().moves;
        const int score = board().score;
        const int owned = BoosterManager::OwnedCount(t.type);
        const std::string session = game().SessionID();
        const std::size_t asked = popups().size();
        // Read before the tap, since the touch takes the piece off the board and at() then answers
        // null.
        const Item::Type colour = at(t.r, t.c)->getType();
        press(t.type);
        tap(t.r, t.c);

        EXPECT_TRUE(board().state & Board::TOUCH_LOCK) << "locked while the booster acts";
        // No time has been run since the touch, so this shows that the cells are given up at once,
        // before any effect has played.
        for (const Vector2Board cell : t.crushed) {
            EXPECT_EQ(board().matches[cell.r][cell.c], Board::INDIRECT_CRUSH)
                << cell.r << "," << cell.c;
            EXPECT_EQ(at(cell.r, cell.c), nullptr) << cell.r << "," << cell.c;
        }
        EXPECT_EQ(BoosterManager::OwnedCount(t.type), owned - 1);
        EXPECT_EQ(button(t.type).NumberText->text, std::to_string(owned - 1));
        EXPECT_NE(game().SessionID(), session) << "saved and sent to the cloud";
        EXPECT_EQ(board().usedBooster, t.used);
        const Analytics::Event* event = analytics.last("booster_use");
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->parameters, (std::vector<Analytics::Parameter>{
                                         {BoosterManager::TypeName(t.type), std::int64_t{30}}}));
        EXPECT_EQ(boosters().activatedBooster, Type::NONE);
        for (const Type type : kAll) {
            EXPECT_FALSE(highlighted(type));
        }
        runFor(0.001);
        EXPECT_EQ(activeOnBoard("Hammer Strike").size(), t.type == Type::HAMMER ? 1u : 0u)
            << "the hammer swings onto its cell";
        // The colour's number is the index into the effect names, so the name expected follows the
        // piece that lay on the tapped cell.
        const std::string blast = EffectManager::STRIPED_NAME[static_cast<std::size_t>(colour)];
        const std::vector<GameObject*> blasts = activeOnBoard(blast);
        // An ASSERT rather than an EXPECT, because blasts[0] is read next and must exist.
        ASSERT_EQ(blasts.size(), t.blastRotation ? 1u : 0u)
            << "a line blast in the tapped piece's colour";
        if (t.blastRotation) {
            EXPECT_EQ(blasts[0]->transform().localRotation, *t.blastRotation);
            // On the tapped cell's line.
            const Vec2 from = blasts[0]->transform().position();
            const Vec2 cell = board().transformBoardWorld(t.r, t.c);
            // Only the coordinate across the line is compared, y for a row and x for a column;
            // where the blast stands along its line is left open.
            EXPECT_NEAR(t.type == Type::HORIZONTAL ? from.y : from.x,
                        t.type == Type::HORIZONTAL ? cell.y : cell.x, 1e-3);
        }

        // The next case can use its booster only once the board is unlocked, and the score is
        // compared only after the pieces have gone.
        ASSERT_TRUE(settle());
        EXPECT_EQ(board().moves, moves) << "no move spent";
        EXPECT_TRUE(activeOnBoard("Hammer Strike").empty());
        EXPECT_GT(board().score, score);
        EXPECT_EQ(popups().size(), asked) << "no dialog";
    }
}

TEST_F(BoosterTest, ATouchWhileTheBoardActsIsIgnoredAndTheBoosterStaysArmed) {
    press(Type::HAMMER);
    tap(2, 2);
    // Arming still works while the board is locked; it is the touch that gets ignored. Of three
    // hammers the first tap leaves 2, the ignored one still 2, and the one after settling 1.
    press(Type::HAMMER);
    ASSERT_EQ(boosters().activatedBooster, Type::HAMMER);
    tap(4, 4);
    EXPECT_EQ(game().SingleBooster(), 2) << "only the first touch used one";
    EXPECT_NE(at(4, 4), nullptr);
    EXPECT_EQ(boosters().activatedBooster, Type::HAMMER);

    ASSERT_TRUE(settle());
    tap(4, 4);
    EXPECT_EQ(game().SingleBooster(), 1);
    EXPECT_EQ(at(4, 4), nullptr);
}

// Pressing arms, pressing again disarms, another button switches; only the
// armed button glows, and arming costs nothing.
TEST_F(BoosterTest, ButtonsArmDisarmAndSwitch) {
    struct Case {
        std::vector<Type> presses;
        Type armed;
    };
    // The longest case runs through every kind of change: HORIZONTAL arms, HAMMER and VERTICAL
    // each switch, the second VERTICAL disarms, and HORIZONTAL arms again.
    const Case cases[] = {
        {{Type::HAMMER}, Type::HAMMER},
        {{Type::HAMMER, Type::HAMMER}, Type::NONE},
        {{Type::HAMMER, Type::HORIZONTAL}, Type::HORIZONTAL},
        {{Type::HORIZONTAL, Type::VERTICAL}, Type::VERTICAL},
        {{Type::VERTICAL, Type::HAMMER, Type::HAMMER}, Type::NONE},
        {{Type::HORIZONTAL, Type::HAMMER, Type::VERTICAL, Type::VERTICAL, Type::HORIZONTAL},
         Type::HORIZONTAL},
    };
    const std::size_t asked = popups().size();
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::PrintToString(t.presses.size()) + " presses");
        for (const Type type : t.presses) {
            press(type);
        }
        EXPECT_EQ(boosters().activatedBooster, t.armed);
        for (const Type type : kAll) {
            // When nothing should be armed no type equals NONE, so the same line checks that all
            // three buttons are dark.
            EXPECT_EQ(highlighted(type), type == t.armed) << BoosterManager::TypeName(type);
            EXPECT_EQ(BoosterManager::OwnedCount(type), 3);
        }
        // A second press disarms, so each case starts with nothing armed.
        if (t.armed != Type::NONE) {
            press(t.armed);
        }
    }
    EXPECT_EQ(popups().size(), asked) << "no dialog";
}

// An armed booster is more than a glowing button: everything around the
// board dims and a line over the board says what a tap on a piece will do.
// Using the booster, or pressing its button again, takes both away.
TEST_F(BoosterTest, AnArmedBoosterDimsAroundTheBoardAndAsksForATapOnAPiece) {
    struct Case {
        Type type;
        const char* line;
        // Chooses how the hint is ended: by a tap that uses the booster, or by a second press on
        // its button.
        bool usedOnACell;
    };
    const Case cases[] = {
        {Type::HAMMER, "Tap a piece to smash it!", true},
        {Type::HORIZONTAL, "Tap a piece to clear its row!", false},
        {Type::VERTICAL, "Tap a piece to clear its column!", true},
    };
    // Runs the time in fixed steps of a sixtieth of a second, so a fade goes through many frames
    // instead of one jump.
    const auto frames = [this](double seconds) {
        runtime.headless().runFor(seconds, HeadlessBackend::Mode::Fixed(1.0 / 60.0));
    };
    BoosterHint& hint = *boosters().hint;
    // The board's position is taken as its bottom edge, and the height of its rows, scaled as
    // drawn, is added to reach the top.
    const float boardTop =
        board().transform().position().y + board().rows * Board::ITEM_HEIGHT * board().boardScale;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(hint.veil->gameObject().activeSelf());
        press(c.type);
        // The extra 0.05 s lets the fade finish, so the exact alpha values below can be expected.
        frames(BoosterHint::FADE_SECONDS + 0.05);
        EXPECT_TRUE(hint.shown());
        EXPECT_TRUE(hint.veil->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(hint.veil->color.a, BoosterHint::VEIL_ALPHA);
        EXPECT_EQ(hint.line->text, c.line);
        EXPECT_FLOAT_EQ(hint.line->color.a, 1.0f);
        const float lineY = hint.line->transform().position().y;
        EXPECT_GT(lineY, boardTop) << "over the board";
        EXPECT_LT(lineY, boardTop + 2 * Board::ITEM_HEIGHT) << "and under the goal characters";

        if (c.usedOnACell) {
            tap(2, 3);
        } else {
            press(c.type);
        }
        // shown() turns false at once, while the veil and the line are expected to be inactive
        // only after the fade out has been run.
        EXPECT_FALSE(hint.shown());
        frames(BoosterHint::FADE_SECONDS + 0.05);
        EXPECT_FALSE(hint.veil->gameObject().activeSelf());
        EXPECT_FALSE(hint.line->gameObject().activeSelf());
        ASSERT_TRUE(settle());
    }
}

// The hammer opens with level 6 won, the row rocket with 18, the column
// rocket with 33; a locked button shows its lock and ignores presses.
TEST_F(BoosterTest, ButtonsUnlockAtTheirLevelsAndLockedOnesIgnorePresses) {
    struct Case {
        int openLevel;
        bool hammer, row, column;
    };
    // Each threshold is tried from both sides, 5 and 6, 17 and 18, 32 and 33, so a limit that is
    // off by one fails.
    const Case cases[] = {{0, false, false, false}, {5, false, false, false},
                          {6, true, false, false},  {17, true, false, false},
                          {18, true, true, false},  {32, true, true, false},
                          {33, true, true, true}};
    const char* pictures[] = {"UI/BoosterHammer", "UI/BoosterRow", "UI/BoosterColumn"};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.openLevel);
        begin(t.openLevel);
        const std::size_t asked = popups().size();
        const bool unlocked[] = {t.hammer, t.row, t.column};
        for (int i = 0; i < 3; ++i) {
            const Type type = kAll[i];
            BoosterUiManager& ui = button(type);
            EXPECT_EQ(ui.IsActive, unlocked[i]);
            // A locked button shows its picture's name with "Locked" added: at level 17 the row
            // button has "UI/BoosterRowLocked".
            EXPECT_EQ(ui.m_imgItem->sprite.name,
                      std::string(pictures[i]) + (unlocked[i] ? "" : "Locked"));
            EXPECT_EQ(ui.NumberBlock->activeSelf(), unlocked[i]);
            EXPECT_FALSE(ui.BuyItem->activeSelf());
            press(type);
            EXPECT_EQ(boosters().activatedBooster, unlocked[i] ? type : Type::NONE);
            // Disarms before the next button is tried. At level 6 a hammer left armed would still
            // be armed after the press on the locked row button, where NONE is expected.
            if (unlocked[i]) {
                press(type);
            }
        }
        EXPECT_EQ(popups().size(), asked) << "no dialog";
    }
}

// The last one used turns the button into the buying state at once; then a
// press offers a pack instead of arming, and the count stays at 0.
TEST_F(BoosterTest, TheLastBoosterUsedTurnsItsButtonIntoABuyButton) {
    const char* offers[] = {"Popup/Single Booster Popup", "Popup/Horizontal Booster Popup",
                            "Popup/Vertical Booster Popup"};
    for (int i = 0; i < 3; ++i) {
        const Type type = kAll[i];
        SCOPED_TRACE(BoosterManager::TypeName(type));
        // Set before begin, so that the new scene's button starts out showing 1.
        BoosterManager::SetOwnedCount(type, 1);
        begin(40);
        BoosterUiManager& ui = button(type);
        EXPECT_EQ(ui.NumberText->text, "1");
        press(type);
        tap(2, 2);
        EXPECT_EQ(BoosterManager::OwnedCount(type), 0);
        // Checked before the board settles, because the button must change with the touch and not
        // when the crushing is over.
        EXPECT_TRUE(ui.BuyItem->activeSelf());
        EXPECT_FALSE(ui.NumberBlock->activeSelf());
        ASSERT_TRUE(settle());

        press(type);
        EXPECT_EQ(boosters().activatedBooster, Type::NONE);
        // back() on an empty list is undefined, so the test stops here if no popup was asked for.
        ASSERT_FALSE(popups().empty());
        EXPECT_EQ(popups().back(), offers[i]);

        // Armed with none owned (a count taken elsewhere): used, never below 0.
        boosters().activatedBooster = type;
        board().resetMatches();
        boosters().doBooster(2, 2);
        // A plain subtraction would give -1 here; the count has to stay at 0.
        EXPECT_EQ(BoosterManager::OwnedCount(type), 0);
        board().resetMatches();
    }
}

TEST_F(BoosterTest, ARowBoosterSetsOffAWrappedPieceWhenItsCrushReachesIt) {
    place(3, 5, Item::Type::PURPLE, Item::Special::WRAPPED);
    press(Type::HORIZONTAL);
    tap(3, 2);
    // The wrapped piece three columns away goes after 90 ms and takes the
    // cells round it.
    for (int r = 2; r <= 4; ++r) {
        // The block is rows 2 to 4 and columns 4 to 6 round the wrapped piece. Of the two cells
        // checked after it, (2,3) lies one column outside the block and (5,5) one row beyond it,
        // and neither is in the booster's row.
        for (int c = 4; c <= 6; ++c) {
            EXPECT_NE(board().matches[r][c], 0) << r << "," << c;
        }
    }
    EXPECT_EQ(board().matches[2][3], 0);
    EXPECT_EQ(board().matches[5][5], 0);
    // Column 5 is three cells from the tapped column 2, so the crush arrives after 3 * 30 = 90 ms.
    // The effect must be missing at 85 ms and there at 95 ms.
    runFor(0.085);
    EXPECT_TRUE(activeOnBoard(EffectManager::VFX_MATCH_L).empty());
    runFor(0.01);
    EXPECT_EQ(activeOnBoard(EffectManager::VFX_MATCH_L).size(), 1u);
    EXPECT_TRUE(settle());
}

// A hammer on a cell without a piece hits what lies on the cell.
TEST_F(BoosterTest, AHammerOnAnEmptyCellHitsItsTile) {
    Level level = quietLevel();
    level.set(Level::ICE, 3, 3, 5);  // two layers of chocolate
    begin(40, level);
    auto* probe = GameObject::Create("Probe")->AddComponent<ChocolateProbe>();
    probe->targetType = Targeter::Type::CHOCOLATE;
    probe->multiple = true;
    auto& stage = TargetManager::Instance->orderingList;
    // Added after begin, which starts the level anew, and put at the front of the goals being
    // served.
    stage.insert(stage.begin(), Ref<Targeter>(probe));
    place(3, 3, Item::Type::NONE);

    press(Type::HAMMER);
    tap(3, 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(probe->reports, 1);
    // One hit takes one of the two layers, which matches the single report the probe counted.
    EXPECT_EQ(tile(3, 3)->iceCounter, 1);
    EXPECT_EQ(game().SingleBooster(), 2);
}

// A hole in the board's shape is no target: the booster stays armed.
TEST_F(BoosterTest, ATouchOnAHoleInTheBoardKeepsTheBoosterArmed) {
    Level level = quietLevel();
    // Both layers are set to 0, so the cell has neither a background nor a piece.
    level.set(Level::BACKGROUND, 0, 0, 0);
    level.set(Level::ITEM, 0, 0, 0);
    begin(40, level);
    const int score = board().score;
    press(Type::HAMMER);
    tap(0, 0);
    EXPECT_EQ(boosters().activatedBooster, Type::HAMMER);
    EXPECT_EQ(game().SingleBooster(), 3);
    // The touch must leave no trace: no lock, no score and no hammer spent out of the three.
    EXPECT_FALSE(board().isLock());
    EXPECT_EQ(board().score, score);
}

}  // namespace
}  // namespace orchard
