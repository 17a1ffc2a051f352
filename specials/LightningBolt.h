#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class LineRenderer;
class SpriteRenderer;
class Transform;

// A colour bomb's bolt: a crackling line that grows from the bomb to a
// piece, stays lit while the piece waits to be crushed, fades and returns
// itself to the pool.
class LightningBolt : public Component {
public:
    // Milliseconds a bolt's target waits after the bolt reached it.
    static constexpr int TIME_WAIT_VFX = 750;
    static constexpr float MINIMUM_DISTANCE = 0.01f;

    int zigs = 100;
    float speed = 1.0f;
    float scale = 1.0f;
    float heightScale = 1.0f;
    float oneOverZigs = 0.0f;
    // Seconds since the bolt started.
    float totalTime = 0.0f;
    // In the bolt's own frame: its up axis points at the target.
    Vec2 startPoint;
    Vec2 endPoint;
    Vec2 destPoint;
    LineRenderer* lineRenderer = nullptr;
    // Kept at the bolt's tip.
    Transform* endLine = nullptr;
    Transform* myTransform = nullptr;
    bool running = false;

    // Seconds the bolt takes to grow from p1 to p2.
    static float getEstimateTime(Vec2 p1, Vec2 p2);
    // `duration`: milliseconds the bolt stays lit after reaching p2.
    void initWithPoints(Vec2 p1, Vec2 p2, int duration);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Color color() const;
    void setColor(Color color);
    void layPoints();

    SpriteRenderer* m_tip = nullptr;
    Sequence m_flight;
};

}  // namespace orchard
