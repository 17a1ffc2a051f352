/*
 * Moves goal targets from a waiting queue onto numbered stage spots and hands crush reports to the
 * ones on stage. addTarget only queues; processTargets admits from the front of the queue, passes
 * on the moves left and refreshes the counter label. A report ends in the target's makeOrder, and
 * a target that is then completed goes to removeTarget, which frees its spot and calls
 * processTargets again, so the stage refills itself. Admission and removal both update
 * orderingList, markPosition and lockSubPosition.
 */
#include "goals/TargetManager.h"

#include <algorithm>
#include <string>

#include "board/Board.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/UIText.h"

namespace orchard {

void TargetManager::Awake() {
    if (!ClaimInstance()) {
        return;
    }
    // Ready for the level loader even if it runs before this starts.
    clear();
}

void TargetManager::Start() {
    clear();
}

void TargetManager::addTarget(Targeter* target) {
    if (!target) {
        return;
    }
    // Stage spots are local to this transform, so the manager's scale reaches the target too. It
    // stays hidden until it is admitted; the base gotoOrderPosition switches it on.
    target->transform().SetParent(&transform());
    target->gameObject().SetActive(false);
    waitingList.emplace_back(target);
}

void TargetManager::clear() {
    // A negative maxNumberPos would turn into a huge std::size_t, hence the floor of 0. The two
    // lists are not emptied, so targets queued before Start stay queued.
    markPosition.assign(static_cast<std::size_t>(std::max(maxNumberPos, 0)), false);
    orderingCounter = 0;
    lockSubPosition = false;
}

void TargetManager::ChangeScaleByScreen() {
    if (Screen::width() <= 0) {
        return;
    }
    // Both operands are whole numbers, so 2400 by 1080 gives k = 2 and a scale of about 0.889,
    // while 1920 by 1080 gives 1 and keeps the current scale.
    const int k = Screen::height() / Screen::width();
    if (k < 2) {
        return;
    }
    m_newScale = 1.7777778f / static_cast<float>(k);
    transform().localScale = {m_newScale, m_newScale};
}

void TargetManager::processTargets(int moveLeft, int delay) {
    dropDestroyedTargets();
    while (!lockSubPosition && static_cast<int>(orderingList.size()) < maxNumberPos &&
           !waitingList.empty()) {
        Targeter* head = waitingList.front().get();
        const int p = getFreeOrderNumber();
        // The loop breaks rather than skips: the queue is served in order, so a head with multiple
        // false holds back those behind it until the stage is empty.
        if ((!orderingList.empty() && !head->multiple) || p < 0) {
            break;
        }
        waitingList.erase(waitingList.begin());
        orderingList.emplace_back(head);
        const Vec2 spot = p < static_cast<int>(orderPosition.size()) ? orderPosition[p] : Vec2{};
        head->UpdateOrderPosition(m_newScale);
        head->gotoOrderPosition(p, spot, delay);
        markPosition[p] = true;
        // Such a target has the stage to itself: the lock ends the loop even with spots free,
        // until removeTarget opens it.
        if (!head->multiple) {
            lockSubPosition = true;
            if (orderLeftGroup) {
                orderLeftGroup->SetActive(false);
            }
        }
        // Entrances are staggered: three targets admitted from a delay of 0 get 0, 900 and 1800.
        delay += 900;
    }
    for (const Ref<Targeter>& target : orderingList) {
        target->updateMoveLeft(moveLeft);
    }
    if (orderingList.empty() && waitingList.empty() && Board::Instance &&
        !Board::Instance->isLock()) {
        Board::Instance->fillItems2();
    }
    showOrderLeft();
}

int TargetManager::doItemTarget(Item* item, int delay) {
    dropDestroyedTargets();
    for (const Ref<Targeter>& ref : orderingList) {
        Targeter* target = ref.get();
        if (target->isOrdering(item)) {
            const int arrival = target->makeOrder(item, delay);
            // removeTarget erases from orderingList and may append to it, which invalidates ref
            // and the loop's iterators, so the return has to follow without another pass.
            if (target->isCompleted()) {
                removeTarget(target);
            }
            return delay + arrival;
        }
    }
    return NOT_TARGET;
}

int TargetManager::doChocolateTarget(Vec2 position) {
    dropDestroyedTargets();
    // Only the front target is asked here, whereas honey and milk search the whole stage.
    if (orderingList.empty() || orderingList.front()->targetType != Targeter::Type::CHOCOLATE) {
        return NOT_TARGET;
    }
    return deliver(orderingList.front().get(), position);
}

int TargetManager::doHoneyTarget(Vec2 position) {
    dropDestroyedTargets();
    return deliver(firstOnStageOfKind(Targeter::Type::HONEY), position);
}

int TargetManager::doMilkTarget(Vec2 position) {
    dropDestroyedTargets();
    return deliver(firstOnStageOfKind(Targeter::Type::MILK), position);
}

int TargetManager::doHiddenTarget(int hiddenId) {
    dropDestroyedTargets();
    if (orderingList.empty() || orderingList.front()->targetType != Targeter::Type::HIDDEN) {
        return NOT_TARGET;
    }
    return deliver(orderingList.front().get(), hiddenId);
}

// The report's type, Vec2 or int, picks the makeOrder overload. A null target gives NOT_TARGET, so
// callers can pass on the result of a failed search.
template <class Report>
int TargetManager::deliver(Targeter* target, Report report) {
    if (!target) {
        return NOT_TARGET;
    }
    const int arrival = target->makeOrder(report);
    if (target->isCompleted()) {
        removeTarget(target);
    }
    return arrival;
}

Targeter* TargetManager::firstOnStageOfKind(Targeter::Type kind) const {
    for (const Ref<Targeter>& target : orderingList) {
        if (target->targetType == kind) {
            return target.get();
        }
    }
    return nullptr;
}

bool TargetManager::isOrdering(Item* item) {
    return std::any_of(orderingList.begin(), orderingList.end(),
                       [item](const Ref<Targeter>& t) { return t && t->isOrdering(item); });
}

bool TargetManager::isOrdering(Tile* tile) {
    return std::any_of(orderingList.begin(), orderingList.end(),
                       [tile](const Ref<Targeter>& t) { return t && t->isOrdering(tile); });
}

bool TargetManager::ordersTiles() const {
    return std::any_of(orderingList.begin(), orderingList.end(),
                       [](const Ref<Targeter>& t) { return t && t->ordersTiles(); });
}

bool TargetManager::isCompleted() const {
    return orderingList.empty() && waitingList.empty();
}

void TargetManager::updateOrderingCounter(int n) {
    orderingCounter += n;
}

Routine TargetManager::waitToFinishEffect() {
    // Remembered before the loop, since the counter is no longer positive after it.
    const bool wasFlying = orderingCounter > 0;
    while (orderingCounter > 0) {
        co_await wait::frame();
    }
    if (wasFlying) {
        co_await wait::seconds(2.0f);
    }
}

void TargetManager::processLose() {
    dropDestroyedTargets();
    for (const Ref<Targeter>& target : orderingList) {
        target->lose();
    }
}

void TargetManager::removeTarget(Targeter* target) {
    const auto it = std::find(orderingList.begin(), orderingList.end(), target);
    if (it == orderingList.end()) {
        return;
    }
    // The list entry, the lock and the mark are all released before processTargets runs below;
    // otherwise the next target would find no room. A target not in the list has already returned,
    // so a second removal does nothing.
    orderingList.erase(it);
    if (!target->multiple) {
        lockSubPosition = false;
    }
    if (target->orderPosition >= 0 &&
        target->orderPosition < static_cast<int>(markPosition.size())) {
        markPosition[target->orderPosition] = false;
    }
    // The leaving target's answer becomes the entrance delay of the first newcomer.
    const int delay = target->completeOrder();
    processTargets(Board::Instance ? Board::Instance->getMove() : 0, delay);
}

int TargetManager::getFreeOrderNumber() const {
    // Bounded by both sizes, in case maxNumberPos was changed after clear. The lowest free index
    // wins: true, false, true gives 1.
    const int n = std::min(maxNumberPos, static_cast<int>(markPosition.size()));
    for (int i = 0; i < n; ++i) {
        if (!markPosition[i]) {
            return i;
        }
    }
    return -1;
}

void TargetManager::dropDestroyedTargets() {
    // A Ref may be non-null while its object is already marked destroyed, so both are tested.
    const auto gone = [](const Ref<Targeter>& t) { return !t || t->gameObject().isDestroyed(); };
    std::erase_if(orderingList, gone);
    std::erase_if(waitingList, gone);
}

void TargetManager::showOrderLeft() {
    if (orderLeftText) {
        // Targets on stage count too: 2 there and 5 waiting show 7.
        orderLeftText->text = std::to_string(orderingList.size() + waitingList.size());
    }
}

}  // namespace orchard
