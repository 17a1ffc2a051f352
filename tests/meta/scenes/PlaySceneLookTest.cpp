#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/Border.h"
#include "goals/BossTarget.h"
#include "goals/HealthBar.h"
#include "goals/StageBand.h"
#include "goals/Targeter.h"
#include "meta/level/StartShade.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

class PlaySceneLookTest : public BoardFixture {
protected:
    StageBand& stage() { return *GameObject::Find("Stage Band")->GetComponent<StageBand>(); }
    SpriteRenderer& veil() {
        return *GameObject::Find("Board/Start Shade")->GetComponent<SpriteRenderer>();
    }
    float boardTop() {
        return board().transform().position().y +
               board().rows * Board::ITEM_HEIGHT * board().boardScale;
    }
};

bool startMessageUp() {
    return GameManager::Instance()->GetPopupObject(PopupObjectType::TargetMessagePopup) != nullptr;
}

bool inside(SpriteMask& mask, Vec2 p) {
    for (const std::vector<Vec2>& piece : mask.pieces()) {
        bool left = false;
        bool right = false;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const Vec2 a = piece[i];
            const Vec2 b = piece[(i + 1) % piece.size()];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            left = left || cross > 0;
            right = right || cross < 0;
        }
        if (!(left && right)) {
            return true;
        }
    }
    return false;
}

// Every part of every goal character is drawn through the stage band, which
// starts at the board's top edge: a character below it (rising, knocked
// out, walking off) is hidden rather than drawn over the pieces.
TEST_F(PlaySceneLookTest, GoalCharactersAreDrawnOnlyAboveTheBoard) {
    ASSERT_TRUE(start(quietLevel()));
    ASSERT_TRUE(runUntil([] { return !startMessageUp(); }));
    runFor(StageBand::OPEN_SECONDS + 0.1);
    StageBand& band = stage();
    ASSERT_NE(band.mask, nullptr);
    EXPECT_GE(band.bottom(), boardTop());
    EXPECT_LT(band.bottom(), boardTop() + Board::ITEM_HEIGHT * board().boardScale * 0.5f);

    int characters = 0;
    const Transform& targets = TargetManager::Instance->transform();
    for (std::size_t i = 0; i < targets.childCount(); ++i) {
        GameObject& child = targets.GetChild(i)->gameObject();
        if (!child.GetComponent<Targeter>()) {
            continue;
        }
        ++characters;
        const auto renderers = child.GetComponentsInChildren<Renderer>();
        EXPECT_FALSE(renderers.empty());
        for (const Renderer* renderer : renderers) {
            EXPECT_EQ(renderer->mask(), band.mask) << renderer->gameObject().name();
        }
    }
    EXPECT_GE(characters, 1);

    const Vec2 boardCentre = board().transformBoardWorld(board().rows / 2, board().cols / 2);
    EXPECT_FALSE(inside(*band.mask, boardCentre));
    EXPECT_TRUE(inside(*band.mask, BossTarget::STAGE_SPOT));
}

// The characters walk on while the level's start message is up; they show
// only once it has gone, uncovered from the top down, never over it.
TEST_F(PlaySceneLookTest, TheStageShowsNothingUntilTheStartMessageHasGone) {
    load(quietLevel());
    const auto stageShown = [this] { return inside(*stage().mask, BossTarget::STAGE_SPOT); };
    const auto frames = [this](double seconds) {
        runtime.headless().runFor(seconds, HeadlessBackend::Mode::Fixed(1.0 / 60.0));
    };
    frames(1.0);
    ASSERT_TRUE(startMessageUp());
    EXPECT_TRUE(stage().closed());
    EXPECT_FALSE(stageShown());
    ASSERT_TRUE(runUntil([] { return !startMessageUp(); }));
    frames(2.0 / 60.0);
    EXPECT_FALSE(stage().closed());
    frames(StageBand::OPEN_SECONDS);
    EXPECT_TRUE(stageShown());
}

// The board takes no swap until it first unlocks; until then a veil dims
// its cells, and once it has faded it stays away, even while later moves
// lock the board.
TEST_F(PlaySceneLookTest, TheBoardIsVeiledUntilItFirstTakesSwaps) {
    load(quietLevel());
    runtime.headless().runFor(1.0, HeadlessBackend::Mode::Fixed(1.0 / 60.0));
    ASSERT_TRUE(board().isLock());
    EXPECT_FLOAT_EQ(veil().color.a, StartShade::ALPHA);
    EXPECT_EQ(veil().mask(), board().spriteMask) << "only over the cells";

    ASSERT_TRUE(settle());
    runtime.headless().runFor(StartShade::FADE_SECONDS + 0.1,
                              HeadlessBackend::Mode::Fixed(1.0 / 60.0));
    EXPECT_FLOAT_EQ(veil().color.a, 0.0f);
    ASSERT_TRUE(swipeMove({6, 7}, {7, 7}));
    EXPECT_TRUE(board().isLock());
    runFor(0.5);
    EXPECT_FLOAT_EQ(veil().color.a, 0.0f);
}

// The boss's health fills its track from the track's left end: a little
// health left is a short bar at the heart, not a sliver in the middle.
TEST_F(PlaySceneLookTest, TheBossHealthBarFillsFromTheLeftOfItsTrack) {
    GameObject* object = Resources::Instantiate("Target/Boss Target");
    ASSERT_NE(object, nullptr);
    BossTarget* boss = object->GetComponent<BossTarget>();
    ASSERT_NE(boss->health, nullptr);
    const Rect track =
        boss->healthBar->Find("Back")->gameObject().GetComponent<SpriteRenderer>()->bounds();
    SpriteRenderer* fill =
        boss->healthBar->Find("Fill")->gameObject().GetComponent<SpriteRenderer>();

    boss->health->setValue(1.0f);
    const Rect full = fill->bounds();
    boss->health->setValue(0.07f);
    const Rect low = fill->bounds();
    EXPECT_NEAR(low.x, full.x, 1e-4f) << "the left end stays put";
    EXPECT_NEAR(low.width, full.width * 0.07f, 1e-3f);
    EXPECT_LT(full.x, track.x + track.width * 0.25f) << "starts at the heart's end";
    EXPECT_GT(full.x, track.x);
    EXPECT_LT(full.x + full.width, track.x + track.width);
}

// A belt is drawn as one loop: a cell where it turns shows a corner named
// by the side it comes in through and the side it leaves through, a straight
// cell its counter's own picture, and every cell carries an arrow towards
// its exit, drawn over the pieces.
TEST_F(PlaySceneLookTest, BeltsAreOneLoopWithCornersAndAnArrowOnEveryCell) {
    // A loop around the middle of a 5 x 5 board, turning anticlockwise.
    Level level(5, 5);
    level.pieces({"**BB*", "****B", "*****", "*****", "*****"});
    const struct {
        int r, c, counter;
        const char* picture;
        const char* arrow;
    } belt[] = {
        {3, 3, 6, "Tiles/BeltDL", "Tiles/BeltArrowL"},
        {3, 2, 3, "Tiles/Port3", "Tiles/BeltArrowL"},
        {3, 1, 8, "Tiles/BeltRD", "Tiles/BeltArrowD"},
        {2, 1, 5, "Tiles/Port5", "Tiles/BeltArrowD"},
        {1, 1, 7, "Tiles/BeltUR", "Tiles/BeltArrowR"},
        {1, 2, 1, "Tiles/Port1", "Tiles/BeltArrowR"},
        {1, 3, 4, "Tiles/BeltLU", "Tiles/BeltArrowU"},
        {2, 3, 2, "Tiles/Port2", "Tiles/BeltArrowU"},
        // An open belt along the bottom row: its first cell has nothing
        // feeding it and runs straight.
        {0, 0, 1, "Tiles/Port1", "Tiles/BeltArrowR"},
        {0, 1, 9, "Tiles/Port9", "Tiles/BeltArrowR"},
    };
    for (const auto& cell : belt) {
        level.set(Level::PORT, cell.r, cell.c, 40 + cell.counter);
    }
    ASSERT_TRUE(start(level));
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> drawn;
    const Transform& root = board().transform();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const Transform* cell = root.GetChild(i);
        const Border* border = cell->gameObject().GetComponent<Border>();
        if (!border || !border->portSpriteRenderer) {
            continue;
        }
        const Vec2 at = cell->localPosition;
        drawn[{static_cast<int>(at.y / Board::ITEM_HEIGHT),
               static_cast<int>(at.x / Board::ITEM_WIDTH)}] = {
            border->portSpriteRenderer->sprite.name,
            border->beltArrowRenderer ? border->beltArrowRenderer->sprite.name : ""};
    }
    EXPECT_EQ(drawn.size(), std::size(belt));
    for (const auto& cell : belt) {
        SCOPED_TRACE("cell " + std::to_string(cell.r) + "," + std::to_string(cell.c));
        const auto& [picture, arrow] = drawn[std::make_pair(cell.r, cell.c)];
        EXPECT_EQ(picture, cell.picture);
        EXPECT_EQ(arrow, cell.arrow);
    }
}

// The header keeps its layout on the plank on every screen: where the canvas
// follows the screen's width and the plank (drawn at the screen's height) is
// narrower than the screen, it shrinks to the plank; where the plank is cut
// at the sides of a tall phone, it spans the screen without shrinking.
TEST_F(PlaySceneLookTest, TheHeaderShrinksOnlyOnScreensNarrowerThanItsLayout) {
    const struct {
        int width, height;
        float scale;
    } screens[] = {{720, 1280, 1.0f}, {960, 1280, 1.0f},  {720, 1200, 0.9375f},
                   {540, 1200, 1.0f}, {1080, 2340, 1.0f}, {480, 854, 1.0f}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        runtime.engine().screen().setSize(screen.width, screen.height);
        ASSERT_TRUE(start(quietLevel()));
        runFor(0.1);
        const Vec2 scale = GameObject::Find("Game UI/Header")->transform().localScale;
        EXPECT_NEAR(scale.x, screen.scale, 1e-4f);
        EXPECT_NEAR(scale.y, screen.scale, 1e-4f);
    }
}

}  // namespace
}  // namespace orchard::boardtest
