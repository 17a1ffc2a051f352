/*
 * Plays levels headlessly in the real play scene and checks the goal characters that come out of
 * the level data. The fixture holds the runtime; its start step loads the scene, hands the loader
 * a level text and runs until the board accepts play, after which the tests read the shared Board
 * and TargetManager instances. Game time is moved on by explicit runs, so where an expectation
 * stands among those runs decides which moment it checks. One test walks the shipped levels, one
 * uncovers a hidden object hit by hit, and the last skips level play and compares the poses of the
 * character animations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "app/GameRuntime.h"
#include "board/Board.h"
#include "board/LevelLoader.h"
#include "board/Tile.h"
#include "goals/BossTarget.h"
#include "goals/CharacterAnimations.h"
#include "goals/ChocolateTarget.h"
#include "goals/HiddenTarget.h"
#include "goals/SmallHidden.h"
#include "goals/TargetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "state/GameManager.h"

namespace orchard::goaltest {
namespace {

namespace fs = std::filesystem;
using Type = Targeter::Type;

const fs::path kLevels = fs::path(ORCHARD_SOURCE_DIR) / "resources" / "Levels";

// A file that can't be opened gives an empty string rather than an error, so callers check that
// the path exists first.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The play scene, headless, playing a level given as text.
class GoalLevelsTest : public ::testing::Test {
protected:
    // The runtime member is built before this body runs and destroyed after the destructor's body,
    // so the console is silent only for the time in between.
    GoalLevelsTest() { Log::SetConsoleEnabled(false); }
    ~GoalLevelsTest() override { Log::SetConsoleEnabled(true); }

    // The order matters: the step of zero time comes before LevelLoader::Instance is used, and the
    // text is set before the run that waits for the board. Returns false if the board is not
    // playable within the limit of 60.
    bool start(int number, const std::string& json) {
        GameManager::Instance()->setPlayingLevel(number);
        SceneManager::LoadScene("Gameplay");
        runtime.headless().stepFixed(0);
        LevelLoader::Instance->levelTextOverride = json;
        return runtime.headless().runUntil(
            [] {
                // An unlocked board alone is not enough: routines still running could move pieces
                // under the test, so both conditions must hold.
                const Board* b = Board::Instance;
                return b && !b->isLock() && !b->hasRunningRoutines();
            },
            60, HeadlessBackend::Mode::Warp());
    }
    void runFor(double seconds) {
        runtime.headless().runFor(seconds, HeadlessBackend::Mode::Warp());
    }
    // Every target of the level in queue order, on stage first.
    std::vector<Targeter*> queue() {
        // The result is a snapshot of raw pointers. It keeps its order when targets later move
        // between the two lists, which lets a test compare an old entry with the new front of the
        // stage.
        std::vector<Targeter*> out;
        for (const auto* list :
             {&TargetManager::Instance->orderingList, &TargetManager::Instance->waitingList}) {
            for (const Ref<Targeter>& t : *list) {
                out.push_back(t.get());
            }
        }
        return out;
    }
    // One direct hit on the tile at (r, c), played until it has broken.
    void hit(int r, int c) {
        // The tile is used without a null check, so (r, c) must name a cell of the board. The
        // short run lets the scheduled crush take effect before the caller's next expectation.
        Tile* tile = Board::Instance->tileAt(r, c);
        tile->prepareCrush(0, true);
        tile->scheduleCrush();
        runFor(0.05);
    }

    GameRuntime runtime{GameRuntime::Options{}};
};

TEST_F(GoalLevelsTest, EveryShippedLevelQueuesTheGoalsItListsWithTheSeekerFirst) {
    std::set<int> kinds;
    int levels = 0;
    // Levels are numbered from 1 without gaps; the first missing number ends the walk.
    for (int n = 1; fs::exists(kLevels / (std::to_string(n) + ".json")); ++n) {
        const std::string json = readFile(kLevels / (std::to_string(n) + ".json"));
        ASSERT_TRUE(start(n, json)) << "level " << n << " never becomes playable";
        ++levels;
        const nlohmann::json file = nlohmann::json::parse(json);
        // Targets is a string that itself holds JSON, so it takes a second parse to reach the list
        // of goals.
        const auto goals = nlohmann::json::parse(file["properties"]["Targets"].get<std::string>());
        // The seeker is not listed in Targets: a single positive value in the third layer is what
        // adds it. A level with two listed goals and such a value must therefore queue three
        // targets.
        const auto hiddenLayer = file["layers"][2]["data"];
        const bool hasHidden = std::any_of(hiddenLayer.begin(), hiddenLayer.end(),
                                           [](const auto& v) { return v.template get<int>() > 0; });

        std::vector<Targeter*> targets = queue();
        // Fatal on a mismatch, because the code below indexes the targets by position.
        ASSERT_EQ(targets.size(), goals.size() + (hasHidden ? 1 : 0)) << "level " << n;
        std::size_t i = 0;
        if (hasHidden) {
            EXPECT_EQ(targets[0]->targetType, Type::HIDDEN) << "level " << n;
            kinds.insert(static_cast<int>(Type::HIDDEN));
            i = 1;
        }
        for (const auto& goal : goals) {
            const int kind = goal[0].get<int>();
            kinds.insert(kind);
            EXPECT_EQ(static_cast<int>(targets[i]->targetType), kind) << "level " << n;
            // The count follows the kind, except for kind 1, which keeps it in the third place. So
            // [5,9] means kind 5 with a count of 9.
            const int count = goal[kind == 1 ? 2 : 1].get<int>();
            EXPECT_EQ(targets[i]->count, count) << "level " << n << " goal " << i;
            if (kind == static_cast<int>(Type::BOSS)) {
                auto* boss = dynamic_cast<BossTarget*>(targets[i]);
                ASSERT_NE(boss, nullptr);
                // A boss goal is its kind, its count and then its items, hence the size less two.
                // Items are numbered from 1 in the file and from 0 in the game, so a 3 in the file
                // is stored as 2.
                EXPECT_EQ(boss->itemsList.size(), goal.size() - 2);
                EXPECT_EQ(static_cast<int>(boss->itemsList[0]), goal[2].get<int>() - 1);
            }
            ++i;
        }
    }
    // Guards against a walk that ended early or found no files, which would otherwise pass without
    // checking anything.
    EXPECT_GE(levels, 18);
    EXPECT_EQ(kinds.size(), 7u) << "every goal kind is played somewhere";
}

// A column of two cells holding one object of type 2 (2 x 1) under sugar:
// two layers on the lower cell, one on the upper; a third cell without
// object keeps sugar of its own. The fixed pieces leave one move and no match,
// refills are ice creams that never match, and the honey order behind the
// seeker is never served: nothing but the test moves.
const char* kHiddenLevel = R"({
  "height": 3, "width": 3,
  "properties": {"Moves": 20, "ScoreStar1": 100, "ScoreStar2": 200, "ScoreStar3": 300,
                 "Randseed": 3, "Weight": "[[9,0,1]]", "Targets": "[[5,9]]"},
  "layers": [
    {"data": [1,1,1, 1,1,1, 1,1,1]},
    {"data": [0,0,0, 0,0,0, 0,0,0]},
    {"data": [0,0,0, 0,0,0, 0,36,0]},
    {"data": [0,0,0, 0,7,0, 0,8,7]},
    {"data": [0,0,0, 0,0,0, 0,0,0]},
    {"data": [60,67,53, 53,53,60, 67,60,67]},
    {"data": [0,0,0, 0,0,0, 0,0,0]}
  ]})";

// The last row of each layer in the text is row 0 of the board, so the object covers (0, 1) and
// (1, 1). Its count is the number of cells still covered, not of sugar layers: it goes 2, 2, 1 and
// then the item leaves the list.
TEST_F(GoalLevelsTest, AHiddenObjectIsFoundWhenTheLastSugarOverEachOfItsCellsBreaks) {
    ASSERT_TRUE(start(30, kHiddenLevel))
        << ::testing::PrintToString(LevelLoader::Instance->errors());
    std::vector<Targeter*> targets = queue();
    ASSERT_EQ(targets.size(), 2u);
    auto* seeker = dynamic_cast<HiddenTarget*>(targets[0]);
    ASSERT_NE(seeker, nullptr);
    EXPECT_EQ(targets[1]->targetType, Type::HONEY);
    // Gives the seeker time to become ready, which the next line requires before any sugar is hit.
    runFor(6.0);
    ASSERT_TRUE(seeker->ready);
    ASSERT_EQ(seeker->itemList.size(), 1u);
    EXPECT_EQ(seeker->itemList[0].count, 2);
    // Both cells carry the same id, which is also the picture's key in hiddenItems.
    for (const auto& [r, c] : {std::pair{0, 1}, std::pair{1, 1}}) {
        EXPECT_EQ(Board::Instance->tileAt(r, c)->hiddenId, 1);
        EXPECT_TRUE(Board::Instance->tileAt(r, c)->isCrushHidden());
    }
    ASSERT_EQ(Board::Instance->hiddenItems.count(1), 1u);
    GameObject* picture = Board::Instance->hiddenItems[1];
    EXPECT_EQ(picture->GetComponent<SpriteRenderer>()->sprite.name, "Hidden/Picture2");
    // Half a cell up from the anchor's centre.
    const Vec2 anchor = Board::Instance->transformBoardPoint(0, 1);
    // The object is two cells tall, so its centre lies midway between the two cell centres: half
    // of 1.16, or 0.58, above the lower one.
    EXPECT_NEAR(picture->transform().localPosition.y - anchor.y, 0.5f * 1.16f, 1e-4);

    hit(0, 2);  // sugar elsewhere
    hit(0, 1);  // the lower cell's first layer
    EXPECT_EQ(seeker->itemList[0].count, 2);
    hit(1, 1);  // the upper cell's only layer
    EXPECT_EQ(seeker->itemList[0].count, 1);
    EXPECT_FALSE(Board::Instance->tileAt(1, 1)->isCrushHidden());
    hit(0, 1);  // the lower cell's last layer
    // The item leaves the list as soon as its last cell is bare, while the picture gets the longer
    // run below to fly off and leave hiddenItems.
    EXPECT_TRUE(seeker->itemList.empty());
    EXPECT_EQ(seeker->waitingNumber, 1);
    EXPECT_EQ(TargetManager::Instance->orderingCounter, 1);
    runFor(2.0);
    EXPECT_EQ(Board::Instance->hiddenItems.count(1), 0u) << "flown to the runner";
    EXPECT_EQ(targets[1], TargetManager::Instance->orderingList.front().get())
        << "the seeker has left the stage to the order behind it";
}

// Every state of every character looks different from its others.
TEST_F(GoalLevelsTest, EveryStateOfTheStageCharactersLooksDifferent) {
    SceneManager::LoadScene("Gameplay");
    runtime.headless().stepFixed(0);
    struct Figure {
        const char* name;
        std::function<std::vector<Animator*>()> avatars;
        std::vector<std::string> states;
    };
    // The type_identity argument carries the component type, so the lambda can deduce T from an
    // ordinary call. The runner comes from the object pool; the other characters are instantiated
    // from resources.
    const auto component = []<class T>(std::type_identity<T>, const char* path) {
        GameObject* object = std::string(path) == "Small Hidden"
                                 ? ObjectPool::Current().Spawn(path, {0, 0}, 0.0f)
                                 : Resources::Instantiate(path);
        return object->GetComponent<T>();
    };
    auto* cocoa = component(std::type_identity<ChocolateTarget>{}, "Target/Chocolate Target");
    auto* boss = component(std::type_identity<BossTarget>{}, "Target/Boss Target");
    auto* seeker = component(std::type_identity<HiddenTarget>{}, "Target/Hidden Target");
    auto* runner = component(std::type_identity<SmallHidden>{}, "Small Hidden");
    const Figure figures[] = {
        {"chocolate",
         [&] { return std::vector<Animator*>{cocoa->avatar1}; },
         {"_anim_waiting", "_anim_happy", "_anim_waiting_so_long", "_anim_shaking", "_anim_lose",
          "_anim_win"}},
        {"boss",
         [&] { return std::vector<Animator*>{boss->avatar1}; },
         {"_anim_waiting", "_anim_walking", "_anim_eating", "_anim_shocking", "_anim_lose"}},
        {"seeker",
         [&] {
             return std::vector<Animator*>{seeker->avatar1, seeker->avatar2};
         },
         {"_anim1_walking", "_anim2_idle", "_anim2_appear", "_anim2_happy", "_anim2_angry",
          "_anim2_shaking", "_anim2_lose", "_anim2_win"}},
        {"runner",
         [&] {
             return std::vector<Animator*>{runner->avatar1, runner->avatar2};
         },
         {"_anim1_walking", "_anim2_idle", "_anim2_appear", "_anim2_happy"}},
    };
    // Must stay in the same order as figures, since the loop pairs the two by index.
    const std::string prefixes[] = {cocoa->characterName, boss->characterName,
                                    seeker->characterName, runner->characterName};
    // Has to exist before the first Play, so that animator and atlas complaints from the loop are
    // there for the check at the end.
    LogCapture log;
    for (std::size_t f = 0; f < std::size(figures); ++f) {
        const Figure& figure = figures[f];
        using Pose = std::tuple<std::string, std::string, float, float, float, float, float>;
        // Equal poses collapse into one entry, so a set smaller than the list of states means that
        // two states look the same.
        std::set<Pose> poses;
        for (const std::string& suffix : figure.states) {
            std::vector<Animator*> avatars = figure.avatars();
            // A figure with one avatar uses it for all its states. With two, "_anim1_walking" goes
            // to the first and "_anim2_idle" to the second.
            Animator& avatar =
                suffix.starts_with("_anim1") || avatars.size() == 1 ? *avatars[0] : *avatars[1];
            avatar.gameObject().SetActive(true);
            const std::string state = prefixes[f] + suffix;
            avatar.Play(state, 0.0f);
            ASSERT_EQ(avatar.currentStateName(), state);
            // Samples the clip part of the way in, at three tenths of its length: a clip of 2
            // seconds is looked at after 0.6.
            avatar.advance(avatar.controller()->state(state)->clip.length() * 0.3f);
            const Transform& body = *avatar.transform().Find(CharacterAnimations::kBody);
            const auto sprite = [&](const char* path) {
                return avatar.transform().Find(path)->gameObject().GetComponent<SpriteRenderer>();
            };
            EXPECT_TRUE(Sprites::Get(sprite(CharacterAnimations::kEyes)->sprite.name).source)
                << state << ": no such eyes in the atlas";
            // The floats are compared exactly, so a difference in any one field, however small,
            // makes two poses distinct.
            poses.insert({sprite(CharacterAnimations::kEyes)->sprite.name,
                          sprite(CharacterAnimations::kMouth)->sprite.name, body.localPosition.y,
                          body.localRotation, body.localScale.x, body.localScale.y,
                          sprite(CharacterAnimations::kZzz)->color.a});
        }
        EXPECT_EQ(poses.size(), figure.states.size()) << figure.name << ": two states look alike";
    }
    // A state or sprite that is reported as a problem in the log fails the test here, even if the
    // poses all differed.
    for (const Log::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.message.find("[ANIMATOR]"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("[SPRITE ATLAS]"), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace orchard::goaltest
