#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "board/Board.h"
#include "goals/TargetManager.h"
#include "meta/popups/UIPopupManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UIImage.h"
#include "platform/render/UILayout.h"
#include "platform/sdl/SdlGraphics.h"
#include "social/MenuBarManager.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {
namespace {

struct Size {
    int width, height;
};

// Phones from 16:9 to 20:9 and taller, 4:3 tablets both ways up, and
// desktop windows in landscape.
const Size kSizes[] = {{360, 640},   {390, 844},   {720, 1280}, {1080, 2340},
                       {1170, 2532}, {1440, 3200}, {400, 1280}, {1536, 2048},
                       {2048, 1536}, {1280, 720},  {1366, 768}};

std::string nameOf(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// A screen rectangle (pixels, origin bottom-left) from two corners.
Rect spanning(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Within the game's frame, give or take a pixel of rounding.
void expectInFrame(const Rect& r, const std::string& what) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1)
        << what << " at " << r.x << "," << r.y << " size " << r.width << "x" << r.height
        << " leaves the " << w << "x" << h << " frame";
}

Rect onScreen(const GameObject& object) {
    const UIFrame frame = *UILayout::FrameOf(object);
    const Rect r = frame.rect();
    return spanning(frame.toScreen.apply(r.min()), frame.toScreen.apply(r.max()));
}

Rect onScreen(const Rect& world) {
    const Camera* camera = Camera::main();
    return spanning(camera->WorldToScreenPoint(world.min()),
                    camera->WorldToScreenPoint(world.max()));
}

void expectBoardInFrame() {
    const Board* board = Board::Instance;
    ASSERT_NE(board, nullptr);
    const Vec2 corner = board->transform().position();
    const Vec2 extent =
        Vec2{board->cols * Board::ITEM_WIDTH, board->rows * Board::ITEM_HEIGHT} * board->boardScale;
    expectInFrame(onScreen(Rect{corner.x, corner.y, extent.x, extent.y}), "the board");
}

// Sees the game as the offscreen picture of one size shows it.
class ScreenSizesTest : public testing::TestWithParam<Size> {
protected:
    ScreenSizesTest()
        : runtime(GameRuntime::Options{.offscreen = true,
                                       .offscreenWidth = GetParam().width,
                                       .offscreenHeight = GetParam().height}) {}

    void open(const std::string& scene, double seconds) {
        SceneManager::LoadScene(scene);
        runtime.headless().stepFixed(0);
        runtime.headless().stepFixed(0);
        runFor(seconds);
    }
    void openLevel(int level) {
        GameManager& game = *GameManager::Instance();
        game.setPlayingLevel(level);
        game.setPlayingLevelType(game.TypeOfLevel(level));
        open("Gameplay", 0);
    }
    void runFor(double seconds) {
        runtime.headless().runFor(seconds, HeadlessBackend::Mode::Fixed(1.0 / 30.0));
    }
    SdlGraphics& graphics() { return *runtime.headless().graphics(); }

    // Draws the frame; then every framed panel on screen lies wholly in the
    // game's frame, and each dialog's panel covers its whole rectangle but
    // the rounded corners: a grid of its pixels all change when the panel
    // (and what it holds) is hidden, while a panel falling apart into tiles
    // showed the scene between them. Returns how many dialogs there were.
    int drawAndCheckDialogs() {
        RenderSystem::Current().render();
        int dialogs = 0;
        UIEntries shown;
        UILayout::Collect(World::Current(), shown);
        const Transform* popups = UIPopupManager::Instance()->TransParent;
        for (const UIEntry& entry : shown.entries) {
            const auto* image = entry.object->GetComponent<UIImage>();
            if (!image || !image->enabled || image->sprite.name != "UI/Panel") {
                continue;
            }
            const Rect r = onScreen(*entry.object);
            // Parked wholly beside the frame is not shown: the map's menu bar
            // waits there to slide in.
            if (r.x >= static_cast<float>(Screen::width()) || r.x + r.width <= 0) {
                continue;
            }
            expectInFrame(r, entry.object->name());
            if (popups && entry.object->transform().IsChildOf(*popups)) {
                ++dialogs;
                EXPECT_EQ(holesIn(*entry.object, r), 0) << "a dialog panel in pieces";
            }
        }
        return dialogs;
    }

    // Points of the grid over `r` (screen pixels) that show the same with
    // `panel` hidden.
    int holesIn(GameObject& panel, const Rect& r) {
        constexpr int kSteps = 12;
        constexpr float kInset = 0.08f;
        // Output pixels from the top-left, beside any bars.
        const int left = Screen::FrameFor(GetParam().width, GetParam().height).x;
        std::vector<std::pair<int, int>> points;
        for (int i = 0; i <= kSteps; ++i) {
            for (int j = 0; j <= kSteps; ++j) {
                const float u = kInset + (1 - 2 * kInset) * static_cast<float>(i) / kSteps;
                const float v = kInset + (1 - 2 * kInset) * static_cast<float>(j) / kSteps;
                points.emplace_back(left + static_cast<int>(r.x + r.width * u),
                                    Screen::height() - static_cast<int>(r.y + r.height * v));
            }
        }
        std::vector<SdlGraphics::Pixel> withPanel;
        for (const auto& [x, y] : points) {
            withPanel.push_back(graphics().readPixel(x, y));
        }
        panel.SetActive(false);
        RenderSystem::Current().render();
        int holes = 0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            holes += graphics().readPixel(points[k].first, points[k].second) == withPanel[k];
        }
        panel.SetActive(true);
        RenderSystem::Current().render();
        return holes;
    }

    GameRuntime runtime;
};

TEST_P(ScreenSizesTest, TheFrameIsTheWidestPortraitShapeThatFits) {
    const Size size = GetParam();
    const Screen::Frame frame = Screen::FrameFor(size.width, size.height);
    EXPECT_EQ(Screen::width(), frame.width);
    EXPECT_EQ(Screen::height(), size.height);
    EXPECT_LE(Screen::width(), size.width);
    EXPECT_LE(static_cast<float>(Screen::width()),
              static_cast<float>(Screen::height()) * Screen::kWidestAspect + 0.5f);
    // The widest such frame: the whole picture, or 3:4 of its height.
    EXPECT_NEAR(static_cast<float>(Screen::width()),
                std::min(static_cast<float>(size.width),
                         static_cast<float>(size.height) * Screen::kWidestAspect),
                1.0f);
}

// The map, with the lucky spin's turning wheel over it.
TEST_P(ScreenSizesTest, TheMapAndItsSpinDialogFitTheFrame) {
    open("Map Scene", 0.5);
    EXPECT_EQ(drawAndCheckDialogs(), 0);
    for (const char* name : {"Lucky Spin Button", "Daily Reward Button"}) {
        GameObject* button = GameObject::Find(std::string("Canvas/") + name);
        ASSERT_NE(button, nullptr) << name;
        expectInFrame(onScreen(*button), name);
    }
    ASSERT_NE(UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceLuckySpinPopup),
              nullptr);
    runFor(1.5);
    EXPECT_EQ(drawAndCheckDialogs(), 1);
    // The menu bar's panel, slid in over the map, fits too.
    auto* bar = GameObject::FindObjectOfType<MenuBarManager>();
    ASSERT_NE(bar, nullptr);
    bar->MessageButtonOnClick();
    runFor(1.5);
    ASSERT_TRUE(bar->mIsShowing);
    const GameObject* panel =
        GameObject::Find("Canvas/Menu Bar Group/Menu Bar Holder/Menu Bar Panel");
    ASSERT_NE(panel, nullptr);
    expectInFrame(onScreen(*panel), "the menu bar's panel");
}

// The first frame a player sees of the first levels, their dialogs on the
// way in (the software renderer crashed on some).
TEST_P(ScreenSizesTest, TheFirstFrameOfALevelDraws) {
    for (const int level : {1, 3, 8}) {
        SCOPED_TRACE("level " + std::to_string(level));
        openLevel(level);
        RenderSystem::Current().render();
        expectBoardInFrame();
    }
}

// A level with three goal characters, its opening dialog up, then the board
// alone once the dialog has gone.
TEST_P(ScreenSizesTest, ThePlaySceneShowsTheWholeBoardGoalsAndButtons) {
    openLevel(8);
    runFor(1.5);
    EXPECT_EQ(drawAndCheckDialogs(), 1) << "the level's opening dialog";
    runFor(3.5);
    EXPECT_EQ(drawAndCheckDialogs(), 0);
    expectBoardInFrame();
    for (const char* name : {"Pause Button", "Boosters", "Header"}) {
        GameObject* object = GameObject::Find(std::string("Game UI/") + name);
        ASSERT_NE(object, nullptr) << name;
        expectInFrame(onScreen(*object), name);
    }
    ASSERT_NE(TargetManager::Instance, nullptr);
    EXPECT_EQ(TargetManager::Instance->orderingList.size(), 3u);
    for (const Ref<Targeter>& target : TargetManager::Instance->orderingList) {
        for (const SpriteRenderer* picture :
             target->gameObject().GetComponentsInChildren<SpriteRenderer>()) {
            if (picture->isActiveAndEnabled() && !picture->sprite.empty()) {
                expectInFrame(onScreen(picture->bounds()),
                              "goal character " + target->gameObject().name());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizesTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<Size>& info) {
                             return "Size" + nameOf(info.param);
                         });

}  // namespace
}  // namespace orchard
