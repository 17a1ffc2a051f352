#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Tweens.h"
#include "platform/headless/HeadlessBackend.h"
#include "specials/EffectManager.h"

namespace orchard::effecttest {

// Remembers the game time at which its object went back to the pool.
class DespawnProbe : public Component {
public:
    double despawnedAt = -1.0;
    void OnDisable() override { despawnedAt = Clock::Current().now(); }
};

// The component a caller starts its effect routines on.
class Caller : public Component {};

// An engine with an effect manager and a board that only lends its object
// as the effects' parent (scaled and moved, as on a small screen).
class EffectsFixture : public ::testing::Test {
protected:
    EffectsFixture() {
        // The play scene's default ease, as the board sets it.
        tween::SetDefaultEase(Ease::Linear);
        board = GameObject::Create("Board")->AddComponent<Board>();
        board->enabled = false;
        board->transform().localScale = {0.8f, 0.8f};
        board->transform().localPosition = {-4.0f, -3.0f};
        effects = GameObject::Create("Effect Manager")->AddComponent<EffectManager>();
        caller = GameObject::Create("Caller")->AddComponent<Caller>();
        engine.step(0.0);
    }

    double now() { return engine.clock().now(); }
    // Plays on to game time `t` in frames of `dt` (the last frame may end past it).
    void runTo(double t, double dt) {
        if (t > now()) {
            backend.runFor(t - now(), HeadlessBackend::Mode::Fixed(dt));
        }
    }
    void start(Routine routine) { caller->StartRoutine(std::move(routine)); }

    // The live copies of template `name` directly under `parent`.
    static std::vector<GameObject*> spawned(const Transform& parent, const std::string& name) {
        std::vector<GameObject*> found;
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            GameObject& object = parent.GetChild(i)->gameObject();
            if (object.name() == name && object.activeSelf()) {
                found.push_back(&object);
            }
        }
        return found;
    }
    std::vector<GameObject*> onBoard(const std::string& name) {
        return spawned(board->transform(), name);
    }
    std::vector<GameObject*> inPool(const std::string& name) {
        return spawned(engine.pool().container(), name);
    }
    std::vector<GameObject*> atRoot(const std::string& name) {
        std::vector<GameObject*> found;
        for (const auto& root : engine.world().roots()) {
            if (root->name() == name && root->activeSelf()) {
                found.push_back(root.get());
            }
        }
        return found;
    }

    Engine engine;
    HeadlessBackend backend{engine};
    Board* board = nullptr;
    EffectManager* effects = nullptr;
    Caller* caller = nullptr;
};

}  // namespace orchard::effecttest
