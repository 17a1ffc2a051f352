#pragma once

#include <vector>

#include "goals/Targeter.h"
#include "meta/scenes/SceneService.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;
class Item;
class Tile;
class UIText;

// The goal queue and the stage above the board: admits targets onto the
// stage spots, routes every crush report to the target that wants it, drops
// targets as they are served and tells the board whether every goal is met
// and whether deliveries are still in the air.
class TargetManager : public SceneService<TargetManager> {
public:
    static constexpr int NOT_TARGET = -1;

    Ref<GameObject> orderLeftGroup;
    Ref<UIText> orderLeftText;
    std::vector<Vec2> orderPosition{{-3.0f, 5.75f}, {0.0f, 5.75f}, {3.0f, 5.75f}};
    std::vector<bool> markPosition;
    int maxNumberPos = 3;
    std::vector<Ref<Targeter>> orderingList;
    std::vector<Ref<Targeter>> waitingList;
    bool lockSubPosition = false;
    int orderingCounter = 0;

    void Awake() override;
    void Start() override;

    void addTarget(Targeter* target);
    void clear();
    void ChangeScaleByScreen();
    void processTargets(int moveLeft, int delay);
    int doItemTarget(Item* item, int delay);
    int doChocolateTarget(Vec2 position);
    int doHoneyTarget(Vec2 position);
    int doMilkTarget(Vec2 position);
    int doHiddenTarget(int hiddenId);
    bool isOrdering(Item* item);
    bool isOrdering(Tile* tile);
    // Whether some goal in order may order a tile.
    bool ordersTiles() const;
    bool isCompleted() const;
    void updateOrderingCounter(int n);
    // Ends once every delivery in flight has been counted, and then 2 s more
    // when there was one to wait for.
    Routine waitToFinishEffect();
    void processLose();
    void removeTarget(Targeter* target);
    int getFreeOrderNumber() const;

    float newScale() const { return m_newScale; }

private:
    void dropDestroyedTargets();
    Targeter* firstOnStageOfKind(Targeter::Type kind) const;
    template <class Report>
    int deliver(Targeter* target, Report report);
    void showOrderLeft();

    float m_newScale = 1.0f;
};

}  // namespace orchard
