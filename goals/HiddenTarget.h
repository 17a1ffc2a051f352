#pragma once

#include <string>
#include <vector>

#include "goals/StageCharacter.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Animator;
class SmallHidden;
class TextRenderer;
class Transform;

// The seeker of the objects hidden under the sugar. It takes the first stage
// spot and calls up to two runners onto the other two; each object found
// (the last sugar over every one of its cells broken) flies off the board to
// a runner, who carries it away. Template "Target/Hidden Target",
// single-stage, always first in the goal queue.
//
// An object counts only once its delivery is over: the seeker is served
// when nothing is left unfound and nothing is on its way.
class HiddenTarget : public StageCharacter {
public:
    struct HiddenItem {
        int hiddenId = 0;
        int count = 0;  // cells of the object still covered
    };

    static constexpr int MAX_ORDERING = 2;
    static constexpr const char* RUNNER_TEMPLATE = "Small Hidden";

    HiddenTarget() { characterName = "Character10"; }

    TextRenderer* txtCounter = nullptr;
    std::vector<HiddenItem> itemList;
    // Runners on stage not yet given an object.
    std::vector<Ref<SmallHidden>> orderingList;
    // Free runner slots; slot n stands at orderPositions[n + 1].
    std::vector<int> orderingNumbers;
    int waitingNumber = 0;

    void reset();
    void addHiddenItem(int hiddenId, int count);
    void initTarget();
    void updateTargetNumber();
    // Calls runners into the free slots, `delay` ms from now and 500 ms
    // apart, while fewer stand than MAX_ORDERING and objects are left.
    void addOrderingItem(int delay);
    // Calls one runner into the first free slot, whatever the limit.
    void addOrderingOnlyItem();
    void happy();

    void gotoOrderPosition(int orderPosition, Vec2 position, int delay) override;
    bool isCompleted() override;
    bool isOrdering(Tile* tile) override;
    bool ordersTiles() const override { return true; }
    // One covered cell of object `hiddenId` was uncovered.
    int makeOrder(int hiddenId) override;
    void sleep() override;
    void shaking() override;
    void lose() override;
    int completeOrder() override;

    // Hands found object `hiddenId` to the first runner free to take it.
    Routine waitForCustomer(int hiddenId);

private:
    void callRunner(int slot, int delay);
    void arrive();
    void becomeReady();
    void startLeaving();
};

}  // namespace orchard
