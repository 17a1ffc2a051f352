/*
 * Dialogs are built by hand from a veil and a sliding panel, shown, and then moved on by stepping
 * an engine, since a slide only advances when frames run. Showing a panel puts its kind on the
 * GameManager's list; hiding it starts a slide out, and what happens to the dialog afterwards
 * depends on its panel type. The tests read the outcome from that list, from the panel's position,
 * and from whether the root is still alive. The later tests repeat this over a running board,
 * where the listed dialogs also decide whether play is paused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopup.h"
#include "meta/popups/UIPopupManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Canvas.h"
#include "platform/render/UIImage.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "tests/board/BoardFixture.h"

namespace orchard {
namespace {

using Type = PopupManager::PopupType;
using Direction = PopupManager::MoveDirection;

constexpr double kFrame = 1.0 / 60;

// A test dialog: it may ask for the lose dialog once it has slid out.
class TestPopup : public UIPopup {
public:
    // Answers ShowLosePopup, so a test can pick the declined or the bought outcome. It has to be
    // set before the panel has finished sliding out.
    bool loseNext = false;
    int shown = 0;

    // Only counts the call. The panel's slide belongs to PopupManager::Show, which the tests call
    // separately.
    void Show() override { ++shown; }
    bool ShowLosePopup() const override { return loseNext; }
    // What a close button does.
    void close() { HideOnce(); }
};

// Root (TestPopup) > Background (veil) and Panel (PopupManager), in the
// game's dialog style.
GameObject* buildTestDialog(Type type, PopupObjectType kind, Direction direction,
                            Transform* parent = nullptr) {
    // The veil and the panel are siblings under the root, so sliding the panel leaves the veil
    // where it is.
    GameObject* root = GameObject::Create("Test Dialog", parent);
    auto* popup = root->AddComponent<TestPopup>();
    GameObject* background = &DialogKit::Dim(&root->transform())->gameObject();
    GameObject* panel = &DialogKit::Panel(&root->transform(), {600, 500})->gameObject();
    DialogKit::Ribbon(&panel->transform(), "Test", 520, {0, 250});
    auto* manager = panel->AddComponent<PopupManager>();
    manager->Type = type;
    manager->ObjectType = kind;
    manager->Direction = direction;
    // The links run both ways and must be in place before Show: the manager holds the veil and the
    // root object, while the popup holds the manager that its close goes through.
    manager->Background = background;
    manager->Popup = root;
    popup->Popup = manager;
    return root;
}

// Handles to one dialog under test. The two plain pointers are good only while the root lives, so
// check root before using them after a hide.
struct Shown {
    Ref<GameObject> root;  // empty once the dialog is destroyed
    TestPopup* popup = nullptr;
    PopupManager* manager = nullptr;
};

// Needs a live engine. It returns without stepping a frame, so the panel is still at its starting
// position and callers can check that before they run the slide.
Shown show(Type type, PopupObjectType kind, Direction direction = Direction::TopToBottom) {
    Shown shown;
    GameObject* root = buildTestDialog(type, kind, direction);
    shown.root = root;
    shown.popup = root->GetComponent<TestPopup>();
    shown.manager = root->GetComponentsInChildren<PopupManager>().front();
    shown.manager->Show();
    return shown;
}

// Steps whole frames, rounding up: 0.04 seconds takes steps at t = 0, 0.017 and 0.033, which makes
// three frames or 0.05 seconds. Callers add a small margin so that a slide has surely ended.
void runFor(Engine& engine, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
        engine.step(kFrame);
    }
}

// Keeps the order of the GameManager's list, which the tests compare as well as the names.
std::vector<std::string> registered() {
    std::vector<std::string> names;
    for (const PopupObject& entry : GameManager::Instance()->PopupObjects()) {
        names.push_back(entry.Name());
    }
    return names;
}

// Every dialog that the board, the map and the dialogs themselves open is
// built, and each opens with its own dialog component on top of the others.
TEST(PopupManagerTest, EveryDialogThePlayerCanReachIsBuilt) {
    const char* const created[] = {
        "Popup/Target Message Popup",
        "Popup/Win Message Popup",
        "Popup/Out Of Move Popup",
        "Popup/Popup_Continue",
        "Popup/Lose Popup",
        "Popup/Popup Booster Unlocked",
        "Popup/Popup Piggy Bank",
        "Popup/Win Popup",
        "Popup/Shop Popup",
        "Popup/Ask For Life Popup",
        "Popup/Lucky Spin Popup",
        "Popup/Daily Reward Popup",
        "Popup/Popup BeginBooster Shop",
        "Popup/Single Booster Popup",
        "Popup/Horizontal Booster Popup",
        "Popup/Vertical Booster Popup",
        "Popup/Connecting Store Popup",
        "Popup/Purchase Success Popup",
        "Popup/Purchase Failed Popup",
        "Popup/Connection Failed Popup",
        "Popup/Rate Auto Popup",
        "Popup/Rate Popup",
    };
    // These are looked up by bare name, without the "Popup/" prefix, and are only checked for a
    // template here, not built.
    const char* const pooled[] = {"No Matches Popup", "Level Target Popup", "Setting Popup"};
    // One engine serves the whole loop, so the dialogs pile up. That is why the newest name is
    // looked for at the back of the open list.
    Engine engine;
    for (const char* name : created) {
        SCOPED_TRACE(name);
        GameObject* root = UIPopupManager::Instance()->CreatePopup(name);
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->GetComponent<UIPopup>(), nullptr);
        EXPECT_EQ(UIPopupManager::Instance()->openPopups().back(), name);
    }
    for (const char* name : pooled) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Resources::HasTemplate(name));
    }
}

// Every kind of the dialog list has its name, and every kind with a path is
// built there as a dialog that registers under that kind, with the list's
// panel type. The menu bar has no path: it is a part of the map scene.
TEST(PopupManagerTest, EveryDialogKindHasANameAPathAndABuilderOfThatKind) {
    // A failed ASSERT inside this lambda leaves only the lambda, so the loop below goes on to the
    // next kind.
    const auto builds = [](const char* path, const PopupKind& kind) {
        SCOPED_TRACE(path);
        GameObject* root = Resources::Instantiate(path);
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->GetComponent<UIPopup>(), nullptr);
        const std::vector<PopupManager*> managers = root->GetComponentsInChildren<PopupManager>();
        ASSERT_EQ(managers.size(), 1u);
        EXPECT_EQ(managers.front()->ObjectType, kind.type);
        EXPECT_EQ(managers.front()->Type, kind.popupType);
        Destroy(root);
    };
    Engine engine;
    for (const PopupKind& kind : kPopupKinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_NE(std::string(kind.name), "");
        EXPECT_EQ(PopupObjectTypeName(kind.type), kind.name);
        if (kind.type == PopupObjectType::MenuBarGroup) {
            EXPECT_EQ(kind.resourcePath, nullptr);
            continue;
        }
        ASSERT_NE(kind.resourcePath, nullptr);
        // Comparing addresses catches a shared path: a lookup gives one entry per path, so the
        // second of two kinds with the same path would not find itself.
        EXPECT_EQ(FindPopupKind(kind.resourcePath), &kind) << "one kind to a path";
        ASSERT_TRUE(Resources::HasTemplate(kind.resourcePath));
        builds(kind.resourcePath, kind);
    }
    // The rating dialog that opens by itself is the same dialog.
    builds(ResourcePrefab::ResourceRateAutoPopup, *FindPopupKind(PopupObjectType::RatePopup));
    // The table's size, cast to a kind, stands one past its entries and must give an empty name
    // rather than a read beyond the table.
    EXPECT_EQ(PopupObjectTypeName(static_cast<PopupObjectType>(std::size(kPopupKinds))), "");
}

TEST(PopupManagerTest, PanelsSlideByTheirDirectionAndShowTimeRulesRunOnlyAfterASlide) {
    struct Case {
        const char* name;
        Direction direction;
        Vec2 start;  // right after Show
        Vec2 shown;  // once the slide is over
        Vec2 hidden;
    };
    // The resting place need not be the origin. The right to left panel starts at (0, 0), rests at
    // (-840, 50) and hides to (50, 50), so each stage has its own expected position.
    const Case cases[] = {
        {"top to bottom", Direction::TopToBottom, {0, 2000}, {0, 0}, {0, -2000}},
        {"right to left", Direction::RightToLeft, {0, 0}, {-840, 50}, {50, 50}},
        {"none", Direction::None, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Log::SetConsoleEnabled(false);
        // A win message hides itself a second after its slide; one that
        // never slides never does.
        Shown s = show(Type::WinMessagePopup, PopupObjectType::WinMessagePopup, c.direction);
        EXPECT_EQ(s.manager->transform().localPosition, c.start);
        EXPECT_EQ(registered(), std::vector<std::string>{"WinMessagePopup"});
        EXPECT_EQ(s.manager->IsMoving(), c.direction != Direction::None);
        runFor(engine, PopupManager::kSlideSeconds + 0.05);
        EXPECT_EQ(s.manager->transform().localPosition, c.shown);
        EXPECT_FALSE(s.manager->IsMoving());
        EXPECT_TRUE(s.manager->Background->activeSelf());

        // Covers the second the message stays up, the whole slide out and a small margin.
        runFor(engine, 1.0 + PopupManager::kSlideSeconds + 0.05);
        // With no direction there is no slide whose end could start the timer, so the panel is
        // expected to stay up with its veil.
        const bool hid = c.direction != Direction::None;
        EXPECT_EQ(s.manager->transform().localPosition, hid ? c.hidden : c.shown);
        // Its hide leaves it registered and alive, its veil gone.
        EXPECT_EQ(s.manager->Background->activeSelf(), !hid);
        EXPECT_EQ(registered(), std::vector<std::string>{"WinMessagePopup"});
        Log::SetConsoleEnabled(true);
    }

    // Hidden at once without a slide.
    Engine engine;
    Log::SetConsoleEnabled(false);
    Shown s = show(Type::DestroyPopup, PopupObjectType::SettingPopup, Direction::None);
    // No frame is stepped between this call and the checks, so the type's rule must have run
    // inside Hide itself.
    s.manager->Hide();
    EXPECT_TRUE(registered().empty());
    // Both forms count as gone: the reference may already be empty, or the object may still be
    // reachable but marked destroyed because no frame has passed.
    EXPECT_TRUE(s.root.get() == nullptr || s.root->isDestroyed());
    Log::SetConsoleEnabled(true);
}

TEST(PopupManagerTest, TallAndSquareScreensShowTopToBottomPanelsAtNinetyPercent) {
    struct Case {
        int width;
        int height;
        Direction direction;
        float scale;
    };
    // The ratio is width over height. The rows expect 0.9 up to 0.5 and again at 0.75, with full
    // size at 0.6 and 0.65 between them. The last row repeats the first screen with another
    // direction, which alone keeps the panel at full size.
    const Case cases[] = {
        {900, 2000, Direction::TopToBottom, 0.9f},   // 0.45: a tall phone
        {1000, 2000, Direction::TopToBottom, 0.9f},  // 0.5
        {1200, 2000, Direction::TopToBottom, 1.0f},  // 0.6
        {1300, 2000, Direction::TopToBottom, 1.0f},  // 0.65
        {1536, 2048, Direction::TopToBottom, 0.9f},  // 0.75: a tablet
        {900, 2000, Direction::RightToLeft, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Engine engine;
        Log::SetConsoleEnabled(false);
        // The size is set before the dialog is built, because the scale is read right after Show
        // without a frame in between.
        engine.screen().setSize(c.width, c.height);
        Shown s = show(Type::DestroyPopup, PopupObjectType::ShopPopup, c.direction);
        EXPECT_FLOAT_EQ(s.manager->transform().localScale.x, c.scale);
        EXPECT_FLOAT_EQ(s.manager->transform().localScale.y, c.scale);
        Log::SetConsoleEnabled(true);
    }
}

// Each row is shown, slid in, hidden and slid out in a fresh engine, so nothing registered or
// requested carries over from the row before.
TEST(PopupManagerTest, EachTypeDoesItsOwnThingOnceHidden) {
    struct Case {
        const char* name;
        Type type;
        PopupObjectType kind;
        bool loseNext;
        bool staysRegistered;
        bool rootDestroyed;
        // Read only for rows whose root survives, since a destroyed root takes its veil with it.
        bool backgroundShown;
        bool losePopupOpened;
    };
    // Leaving the list and being destroyed are separate outcomes: the snapshot warning stays
    // listed and alive, the menu bar leaves the list but lives on, and the others are destroyed.
    // The out of moves type appears twice because the popup's own answer decides whether the lose
    // dialog follows.
    const Case cases[] = {
        {"destroy", Type::DestroyPopup, PopupObjectType::SettingPopup, false, false, true, true,
         false},
        {"snapshot warning", Type::FirebaseSnapshotUiWarningPopup,
         PopupObjectType::FirebaseSnapshotUiWarningPopup, false, true, false, false, false},
        {"menu bar", Type::MenuBarGroup, PopupObjectType::MenuBarGroup, false, false, false, false,
         false},
        {"connect success", Type::ConnectSuccessPopup, PopupObjectType::ConnectSuccessPopup, false,
         false, true, true, false},
        {"connecting store", Type::ConnectingStorePopup, PopupObjectType::ConnectingStorePopup,
         false, false, true, true, false},
        {"real destroy", Type::PopupRealDestroy, PopupObjectType::PurchaseSuccessPopup, false,
         false, true, true, false},
        {"rate", Type::RatePopup, PopupObjectType::RatePopup, false, false, true, true, false},
        {"out of moves, declined", Type::OutOfMovePopup, PopupObjectType::OutOfMovePopup, true,
         false, true, true, true},
        {"out of moves, bought", Type::OutOfMovePopup, PopupObjectType::OutOfMovePopup, false,
         false, true, true, false},
        {"continue, declined", Type::ContinueGamePopup, PopupObjectType::ContinueGamePopup, true,
         false, true, true, true},
        {"booster unlocked, no board", Type::PopupBoosterUnlocked,
         PopupObjectType::PopupBoosterUnlocked, false, false, true, true, false},
        {"piggy bank, no board", Type::PopupPiggyBank, PopupObjectType::PopupPiggyBank, false,
         false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Log::SetConsoleEnabled(false);
        UIPopupManager* popups = UIPopupManager::Instance();
        Shown s = show(c.type, c.kind);
        s.popup->loseNext = c.loseNext;
        EXPECT_EQ(s.manager->Background->activeSelf(), true);
        runFor(engine, PopupManager::kSlideSeconds + 0.05);
        s.manager->Hide();
        EXPECT_EQ(registered().size(), 1u);  // until the panel has slid out
        runFor(engine, PopupManager::kSlideSeconds + 0.05);

        EXPECT_EQ(registered().size(), c.staysRegistered ? 1u : 0u);
        EXPECT_EQ(s.root.get() == nullptr, c.rootDestroyed);
        if (!c.rootDestroyed) {
            EXPECT_EQ(s.manager->Background->activeSelf(), c.backgroundShown);
        }
        const auto& asked = popups->requestedPopups();
        // An exact count also catches the lose dialog being asked for twice.
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "Popup/Lose Popup"),
                  c.losePopupOpened ? 1 : 0);
        Log::SetConsoleEnabled(true);
    }
}

TEST(PopupManagerTest, SelfClosingMessagesHideAfterTheirTime) {
    struct Case {
        const char* name;
        Type type;
        PopupObjectType kind;
        double upSeconds;  // between the end of the slide in and the hide
        bool staysRegistered;
    };
    const Case cases[] = {
        {"target message", Type::TargetMessagePopup, PopupObjectType::TargetMessagePopup, 3, false},
        {"no matches", Type::NoMatchesPopup, PopupObjectType::NoMatchesPopup, 1, false},
        {"win message", Type::WinMessagePopup, PopupObjectType::WinMessagePopup, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Log::SetConsoleEnabled(false);
        Shown s = show(c.type, c.kind);
        // Stops 0.1 seconds before the hide is due. For the target message that is 2.9 seconds
        // after the slide in; the next 0.2 seconds pass the 3 second mark by 0.1, which leaves the
        // panel in the middle of its slide out.
        runFor(engine, PopupManager::kSlideSeconds + c.upSeconds - 0.1);
        EXPECT_EQ(s.manager->transform().localPosition, (Vec2{0, 0}));
        runFor(engine, 0.2);
        EXPECT_TRUE(s.manager->IsMoving());  // sliding out
        // The slide out is already about 0.1 seconds along, so one more full slide time is enough
        // to finish it.
        runFor(engine, PopupManager::kSlideSeconds);
        EXPECT_EQ(registered().size(), c.staysRegistered ? 1u : 0u);
        Log::SetConsoleEnabled(true);
    }
}

TEST(PopupManagerTest, APooledDialogGoesBackToThePoolAndComesOutShownAgain) {
    Engine engine;
    Log::SetConsoleEnabled(false);
    const char* name = "Test No Matches Dialog";
    // The builder passes on the parent it is given, which lets the test check below that a pooled
    // dialog lands under the canvas.
    Resources::RegisterTemplate(name, [](Transform* parent) {
        return buildTestDialog(Type::NoMatchesPopup, PopupObjectType::NoMatchesPopup,
                               Direction::TopToBottom, parent);
    });
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    UIPopupManager* popups = UIPopupManager::Instance();
    popups->TransParent = &canvas->transform();

    GameObject* first = popups->CreatePopupPool(name);
    ASSERT_NE(first, nullptr);
    // Taking a dialog from the pool calls the popup's Show once. The panel is then shown by hand
    // to start the slide and register its kind.
    EXPECT_EQ(first->GetComponent<TestPopup>()->shown, 1);
    EXPECT_EQ(first->transform().parent(), &canvas->transform());
    auto* manager = first->GetComponentsInChildren<PopupManager>().front();
    manager->Show();
    EXPECT_TRUE(popups->IsRegistered(PopupObjectType::NoMatchesPopup));
    runFor(engine, PopupManager::kSlideSeconds + 1 + PopupManager::kSlideSeconds + 0.1);
    EXPECT_FALSE(popups->IsRegistered(PopupObjectType::NoMatchesPopup));
    // The pool keeps the object alive, so the plain pointer may still be used after the hide.
    EXPECT_FALSE(first->isDestroyed());
    EXPECT_FALSE(first->activeSelf());  // resting in the pool

    GameObject* again = popups->CreatePopupPool(name);
    // The very same object comes back, not a new copy, so its counter goes on from 1 to 2.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->GetComponent<TestPopup>()->shown, 2);
    Log::SetConsoleEnabled(true);
}

// A second tap on a close button while the panel slides out does not start
// the slide again; once the dialog shows again its close button works.
TEST(PopupManagerTest, ADialogClosesOnceUntilItShowsAgain) {
    Engine engine;
    // This type survives its own hide, which is what allows the same dialog to be shown a second
    // time.
    Shown s =
        show(Type::FirebaseSnapshotUiWarningPopup, PopupObjectType::FirebaseSnapshotUiWarningPopup);
    runFor(engine, PopupManager::kSlideSeconds);
    EXPECT_FALSE(s.popup->IsClosing());
    s.popup->close();
    EXPECT_TRUE(s.popup->IsClosing());
    runFor(engine, PopupManager::kSlideSeconds / 2);
    s.popup->close();
    // Only the remaining half of the first slide is run. Had the second close started it over, the
    // panel would still be moving here.
    runFor(engine, PopupManager::kSlideSeconds / 2 + 0.05);
    EXPECT_FALSE(s.manager->IsMoving()) << "the first slide ended on time";
    EXPECT_FALSE(s.manager->Background->activeSelf());

    // Showing again clears the closing mark; without that the later close would be ignored.
    s.manager->Show();
    EXPECT_FALSE(s.popup->IsClosing());
    runFor(engine, PopupManager::kSlideSeconds);
    s.popup->close();
    EXPECT_TRUE(s.manager->IsMoving());
}

// Supplies the board and its own one-argument runFor, which hides the free function above inside
// these tests.
class PopupBoardTest : public boardtest::BoardFixture {};

TEST_F(PopupBoardTest, PopupsPauseTheBoardOnceAndTheLastToHideResumesIt) {
    ASSERT_TRUE(start(boardtest::quietLevel()));
    Shown first = show(Type::DestroyPopup, PopupObjectType::SettingPopup);
    EXPECT_TRUE(board().state & Board::PAUSED);
    runFor(PopupManager::kSlideSeconds);
    Shown second = show(Type::DestroyPopup, PopupObjectType::ShopPopup);
    runFor(PopupManager::kSlideSeconds);
    EXPECT_EQ(registered(), (std::vector<std::string>{"SettingPopup", "ShopPopup"}));

    // The dialog opened first is hidden first, so the pause must depend on any dialog still being
    // listed and not on the one that caused it.
    first.manager->Hide();
    runFor(PopupManager::kSlideSeconds + 0.1);
    EXPECT_TRUE(board().state & Board::PAUSED);
    EXPECT_EQ(registered(), std::vector<std::string>{"ShopPopup"});
    second.manager->Hide();
    runFor(PopupManager::kSlideSeconds + 0.1);
    EXPECT_FALSE(board().state & Board::PAUSED);
    EXPECT_TRUE(registered().empty());
}

// With a board running, the same type that is merely destroyed in the table above must also ask
// for the win dialog.
TEST_F(PopupBoardTest, HidingTheBoosterUnlockedDialogOpensTheWinDialog) {
    ASSERT_TRUE(start(boardtest::quietLevel()));
    Shown unlocked = show(Type::PopupBoosterUnlocked, PopupObjectType::PopupBoosterUnlocked);
    runFor(PopupManager::kSlideSeconds);
    unlocked.manager->Hide();
    runFor(PopupManager::kSlideSeconds + 0.1);
    const auto& asked = UIPopupManager::Instance()->requestedPopups();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Popup/Win Popup"), 1);
    EXPECT_EQ(unlocked.root.get(), nullptr);
}

TEST_F(PopupBoardTest, HidingTheWinOrLoseDialogLandsOnTheMapWithNothingRegistered) {
    // An empty scene is enough because only its name is checked, and a scene registered earlier is
    // left as it is.
    if (!SceneManager::HasScene("Map Scene")) {
        SceneManager::RegisterScene("Map Scene", [] {});
    }
    for (const Type type : {Type::WinPopup, Type::LosePopup}) {
        // Each pass needs a new level, because the one before ended on the map.
        ASSERT_TRUE(start(boardtest::quietLevel()));
        Shown end = show(
            type, type == Type::WinPopup ? PopupObjectType::WinPopup : PopupObjectType::LosePopup);
        runFor(PopupManager::kSlideSeconds);
        end.manager->Hide();
        // The extra half second leaves time for the scene change after the slide out.
        runFor(PopupManager::kSlideSeconds + 0.5);
        EXPECT_EQ(SceneManager::GetActiveScene(), "Map Scene");
        EXPECT_TRUE(registered().empty());
    }
}

}  // namespace
}  // namespace orchard
