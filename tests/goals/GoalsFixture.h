#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/Board.h"
#include "board/Item.h"
#include "goals/FruitTarget.h"
#include "goals/TargetManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tweens.h"
#include "platform/headless/HeadlessBackend.h"

namespace orchard::goaltest {

// A target with the base behaviour, for the stage rules: it remembers how it
// was admitted.
class StageTarget : public Targeter {
public:
    int admittedDelay = -1;
    Vec2 admittedAt;

    void gotoOrderPosition(int position, Vec2 spot, int delay) override {
        Targeter::gotoOrderPosition(position, spot, delay);
        admittedDelay = delay;
        admittedAt = spot;
    }
};

// An engine with a target manager and a board that only answers the
// manager's questions (its own start-up, the level set-up, is kept from
// running), stepped by time-warp.
class GoalsFixture : public ::testing::Test {
protected:
    GoalsFixture() {
        // The play scene's default ease, as the board sets it.
        tween::SetDefaultEase(Ease::Linear);
        board = GameObject::Create("Board")->AddComponent<Board>();
        board->enabled = false;
        board->moves = 20;
        board->state = Board::TOUCH_LOCK;
        manager = GameObject::Create("Target Manager")->AddComponent<TargetManager>();
        engine.step(0.0);
    }

    double now() { return engine.clock().now(); }
    // Plays on until game time `t` (seconds), ending exactly there.
    void runTo(double t) {
        if (t > now()) {
            backend.runFor(t - now(), HeadlessBackend::Mode::Warp());
        }
    }

    StageTarget* stageTarget(bool multiple) {
        auto* target =
            GameObject::Create(multiple ? "Multiple" : "Single")->AddComponent<StageTarget>();
        target->multiple = multiple;
        manager->addTarget(target);
        return target;
    }

    FruitTarget* fruitTarget(const std::string& colour, int count) {
        GameObject* object = Resources::Instantiate("Target/" + colour + " Target");
        EXPECT_NE(object, nullptr) << colour;
        auto* target = object ? object->GetComponent<FruitTarget>() : nullptr;
        if (target) {
            target->initWithCount(count);
            manager->addTarget(target);
        }
        return target;
    }

    // Admits what the queue allows and plays until every admitted customer
    // has finished walking in.
    void admitAndSettle() {
        manager->processTargets(board->moves, 0);
        runTo(now() + 8.0);
    }

    Item* piece(Item::Type type, Vec2 at) {
        GameObject* object = GameObject::Create("Piece");
        object->transform().localPosition = at;
        auto* item = object->AddComponent<Item>();
        item->type = type;
        return item;
    }

    Engine engine;
    HeadlessBackend backend{engine};
    Board* board = nullptr;
    TargetManager* manager = nullptr;
};

}  // namespace orchard::goaltest
