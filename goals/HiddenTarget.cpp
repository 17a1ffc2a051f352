/*
 * Runs a customer who collects objects hidden on the board and sends runners to fetch them.
 * `itemList` holds the objects still to find with their cells left, `orderingNumbers` the free
 * runner slots and `orderingList` the runners called out. After reset(), addHiddenItem() and
 * initTarget(), the entrance ends in becomeReady(), which calls the first runners. makeOrder()
 * counts cells down, and the last one starts waitForCustomer(), which hands the object to a
 * runner, frees its slot and finally removes the finished target.
 */
#include "goals/HiddenTarget.h"

#include <algorithm>
#include <functional>
#include <string>

#include "board/Board.h"
#include "board/Tile.h"
#include "goals/GoalCharacterAnimations.h"
#include "goals/SmallHidden.h"
#include "goals/StageFigure.h"
#include "goals/TargetManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace orchard {

// Slots 0 and 1 are the only ones given out; waitForCustomer() returns each after its runner has
// been sent away.
void HiddenTarget::reset() {
    itemList.clear();
    orderingList.clear();
    orderingNumbers = {0, 1};
}

void HiddenTarget::addHiddenItem(int hiddenId, int cells) {
    itemList.push_back({hiddenId, cells});
}

// Call it after the last addHiddenItem(), since `count` is taken from the list. The customer
// starts one unit low, the height it walks at.
void HiddenTarget::initTarget() {
    count = static_cast<int>(itemList.size());
    updateTargetNumber();
    transform().localPosition = preOrderPosition + Vec2{0.0f, -1.0f};
    standBy();
    if (targetGroup) {
        targetGroup->localScale = {0.0f, 0.0f};
    }
    waitingNumber = 0;
}

// The label shows objects, not cells. An object leaves the list before its handover ends, so when
// two handovers overlap, the first to finish already drops the label by both.
void HiddenTarget::updateTargetNumber() {
    if (txtCounter) {
        txtCounter->text = std::to_string(itemList.size());
    }
    if (itemList.empty() && targetGroup) {
        tween::Sequence().AppendInterval(0.2f).Append(
            tween::Scale(*targetGroup, 0.0f, 0.15f).SetEase(Ease::OutExpo));
    }
}

void HiddenTarget::gotoOrderPosition(int newOrderPosition, Vec2 /*position*/, int delay) {
    orderPosition = newOrderPosition;
    gameObject().SetActive(true);
    showStanding(false);
    play(avatar1, "_anim1_walking");
    const Vec2 stand = spot();
    const float walk = 0.2f * Vec2::Distance(stand, preOrderPosition);
    Sequence entrance = tween::Sequence();
    if (delay > 0) {
        entrance.AppendInterval(static_cast<float>(delay) * 0.001f);
    }
    entrance
        .Append(
            tween::LocalMove(transform(), stand + Vec2{0.0f, -1.0f}, walk).SetEase(Ease::Linear))
        .AppendCallback(whileAlive(this, &HiddenTarget::arrive))
        .AppendInterval(0.35f);
    if (targetGroup) {
        entrance.Append(tween::Scale(*targetGroup, 1.0f, 0.2f).SetEase(Ease::OutBack));
    }
    entrance.AppendCallback(whileAlive(this, &HiddenTarget::becomeReady));
}

// Undoes the one-unit drop of the walk in the same step that swaps the walking figure for the
// standing one.
void HiddenTarget::arrive() {
    transform().localPosition = spot();
    showStanding(true);
    play(avatar2, "_anim2_appear");
    status = Status::WAITING;
}

void HiddenTarget::becomeReady() {
    ready = true;
    addOrderingItem(0);
}

// Each pass uses up a slot, so the loop ends even if no runner could be spawned. Two runners
// called together start at `delay` and `delay` + 500 ms.
void HiddenTarget::addOrderingItem(int delay) {
    const auto wanted = std::min<std::size_t>(MAX_ORDERING, itemList.size());
    while (orderingList.size() < wanted && !orderingNumbers.empty()) {
        const int slot = orderingNumbers.front();
        orderingNumbers.erase(orderingNumbers.begin());
        callRunner(slot, delay);
        delay += 500;
    }
}

void HiddenTarget::addOrderingOnlyItem() {
    if (orderingNumbers.empty()) {
        return;
    }
    const int slot = orderingNumbers.front();
    orderingNumbers.erase(orderingNumbers.begin());
    callRunner(slot, 0);
}

void HiddenTarget::callRunner(int slot, int delay) {
    Transform* stage =
        TargetManager::Instance ? &TargetManager::Instance->transform() : transform().parent();
    GameObject* object = ObjectPool::Current().Spawn(RUNNER_TEMPLATE, {0, 0}, 0.0f, stage);
    auto* runner = object ? object->GetComponent<SmallHidden>() : nullptr;
    if (!runner) {
        return;
    }
    // Slot 0 stands at orderPositions[1] and slot 1 at orderPositions[2]. If the list is too
    // short, the runner keeps its spawn position.
    const std::size_t spotIndex = static_cast<std::size_t>(slot) + 1;
    if (spotIndex < orderPositions.size()) {
        object->transform().localPosition = orderPositions[spotIndex];
    }
    runner->initWithDelay(slot, delay);
    orderingList.emplace_back(runner);
}

int HiddenTarget::makeOrder(int hiddenId) {
    const auto item =
        std::find_if(itemList.begin(), itemList.end(),
                     [hiddenId](const HiddenItem& i) { return i.hiddenId == hiddenId; });
    if (item == itemList.end()) {
        return 0;
    }
    // An object of 4 cells only counts down on the first three calls; the fourth starts the
    // handover.
    item->count -= 1;
    if (item->count <= 0) {
        if (TargetManager::Instance) {
            TargetManager::Instance->updateOrderingCounter(+1);
        }
        // The routine erases this entry from the list, so `item` must not be used after this call.
        StartRoutine(waitForCustomer(hiddenId));
    }
    return 0;
}

// The test for a replacement runs while the found object is still listed: 3 listed means two
// remain and a new runner is called, 2 listed means one remains and none is.
Routine HiddenTarget::waitForCustomer(int hiddenId) {
    // A replacement runner is called only while two more objects remain.
    const bool replace = itemList.size() > 2;
    std::erase_if(itemList, [hiddenId](const HiddenItem& i) { return i.hiddenId == hiddenId; });
    // Raised with no wait after the erase, so isCompleted() stays false during the handover even
    // when the list is empty.
    waitingNumber += 1;

    // Runners that are gone are dropped first, because the search below dereferences every entry.
    co_await wait::until([this] {
        std::erase_if(orderingList, [](const Ref<SmallHidden>& r) { return !r; });
        return !orderingList.empty();
    });
    const auto first = std::min_element(orderingList.begin(), orderingList.end(),
                                        [](const Ref<SmallHidden>& a, const Ref<SmallHidden>& b) {
                                            return a->getAvaiableTime() < b->getAvaiableTime();
                                        });
    // Copied before the erase, which invalidates `first`. Taking the runner off the list keeps a
    // second handover from picking it too.
    const Ref<SmallHidden> runner = *first;
    orderingList.erase(first);
    const int slot = runner->getOrderingNumber();
    // The handover starts half a second before the runner is available: available at 12.0 with the
    // time at 10.0 gives a wait of 1.5 s.
    const float untilReady = runner->getAvaiableTime() - 0.5f - Time::time();
    if (untilReady > 0) {
        co_await wait::seconds(untilReady);
    }

    // The runner may be gone after a wait, so it is tested again before each use; the bookkeeping
    // below goes on without it.
    if (Board::Instance && runner) {
        Board::Instance->crushHiddenItem(hiddenId, runner->transform().position(), 0.7f);
    }
    // Matches the 0.7 passed to the board, so change the two together.
    co_await wait::seconds(0.7f);
    happy();
    if (runner) {
        runner->StartRoutine(runner->goAway(postOrderPosition));
    }
    co_await wait::seconds(1.0f);

    // The order matters: the slot goes back before a replacement asks for one, and `waitingNumber`
    // drops before isCompleted() reads it, so overlapping handovers leave the removal to the last.
    waitingNumber -= 1;
    updateTargetNumber();
    orderingNumbers.push_back(slot);
    if (replace) {
        addOrderingOnlyItem();
    }
    if (isCompleted() && TargetManager::Instance) {
        TargetManager::Instance->removeTarget(this);
    }
    if (TargetManager::Instance) {
        TargetManager::Instance->updateOrderingCounter(-1);
    }
}

void HiddenTarget::happy() {
    play(avatar2, "_anim2_happy");
}

bool HiddenTarget::isCompleted() {
    return itemList.empty() && waitingNumber == 0;
}

bool HiddenTarget::isOrdering(Tile* tile) {
    return tile && tile->isCrushHidden();
}

void HiddenTarget::sleep() {
    showMood(Status::SLEEPING, "_anim2_angry");
}

void HiddenTarget::shaking() {
    showMood(Status::SAD, "_anim2_shaking");
}

void HiddenTarget::lose() {
    showMood(Status::LOSE, "_anim2_lose");
}

int HiddenTarget::completeOrder() {
    status = Status::COMPLETED;
    play(avatar2, "_anim2_win");
    const Vec2 stand = spot();
    const Vec2 below{0.0f, -1.0f};
    const float walk = 0.25f * Vec2::Distance(stand, postOrderPosition);
    tween::Sequence()
        .AppendInterval(1.0f)
        .AppendCallback(whileAlive(this, &HiddenTarget::startLeaving))
        .AppendInterval(0.2f)
        .Append(tween::LocalMove(transform(), stand + below, 0.3f).SetEase(Ease::InBack))
        .Append(
            tween::LocalMove(transform(), postOrderPosition + below, walk).SetEase(Ease::Linear))
        .AppendCallback(whileAlive(this, &HiddenTarget::leave));
    return 0;
}

void HiddenTarget::startLeaving() {
    showStanding(false);
    play(avatar1, "_anim1_walking");
}

namespace {

constexpr Vec2 kFeet{0.0f, -0.55f};
constexpr Vec2 kBubble{1.2f, 0.75f};

GameObject* buildHiddenTarget(Transform* parent) {
    GameObject* object = GameObject::Create("Hidden Target", parent);
    auto* target = object->AddComponent<HiddenTarget>();
    target->multiple = false;
    target->targetType = Targeter::Type::HIDDEN;

    StageFigure::Look look;
    look.body = "Characters/Body_Purple";
    look.eyes = "Characters/EyesOpen";
    look.mouth = "Characters/MouthSmile";
    look.eyesAt = {0.0f, 0.75f};
    look.mouthAt = {0.0f, 0.44f};
    const auto clips = GoalCharacterAnimations::Seeker(target->characterName);
    // Both figures share one look, foot point and set of clips, so swapping them does not change
    // the customer's appearance.
    target->avatar1 = StageFigure::Build(*object, "Walker", look, kFeet, clips);
    target->avatar2 = StageFigure::Build(*object, "Stander", look, kFeet, clips);

    GameObject& group =
        StageFigure::AddSprite(*object, "Order", "Characters/Bubble", StageFigure::BUBBLE, kBubble)
            ->gameObject();
    StageFigure::AddSprite(group, "Icon", "Hidden/Picture1", StageFigure::ICON,
                           StageFigure::BUBBLE_ICON)
        ->transform()
        .localScale = {StageFigure::BUBBLE_ICON_SCALE, StageFigure::BUBBLE_ICON_SCALE};
    target->txtCounter =
        StageFigure::AddLabel(group, "Counter", StageFigure::BUBBLE_COUNT,
                              StageFigure::BUBBLE_COUNT_SIZE, StageFigure::COUNTER);
    target->targetGroup = &group.transform();
    target->reset();
    return object;
}

const TemplateRegistration kHiddenTarget{"Target/Hidden Target", buildHiddenTarget};

}  // namespace

}  // namespace orchard
