/*
 * Runs one bolt from launch to despawn. initWithPoints places and turns the object, folds the line
 * and starts a sequence that drives endPoint and the alpha; Update reads endPoint on each frame
 * and lays a wobbling line up to it, with the tip object following the last point. The two meet
 * only through endPoint and the running flag. Awake has to come first, since it supplies
 * myTransform and the tip's renderer. The template at the bottom sets the fields that a bolt
 * starts with.
 */
#include "specials/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "specials/FlightFrame.h"

namespace orchard {

namespace {

// At this alpha setColor's doubling gives the tip min(1, 0.5 * 2) = 1, so the spark is fully
// opaque while the line is half transparent.
constexpr float kLitAlpha = 0.5f;

}  // namespace

// The square root keeps far targets from taking much longer: a distance of 9 gives 0.3 + 0.01 * 3
// = 0.33 s, and 100 gives 0.4 s. Callers time crushes from this value, so the growth tween has to
// use it too.
float LightningBolt::getEstimateTime(Vec2 p1, Vec2 p2) {
    return 0.3f + 0.01f * std::sqrt(Vec2::Distance(p1, p2));
}

void LightningBolt::Awake() {
    myTransform = &transform();
    if (!lineRenderer) {
        lineRenderer = GetComponent<LineRenderer>();
    }
    if (lineRenderer) {
        lineRenderer->sortingLayerName = SortingLayers::TransparentFX;
        lineRenderer->useWorldSpace = false;
    }
    // Looked up before setColor below, which would otherwise leave the spark at its template
    // alpha.
    m_tip = endLine ? endLine->gameObject().GetComponent<SpriteRenderer>() : nullptr;
    totalTime = 0.0f;
    oneOverZigs = 1.0f / static_cast<float>(zigs);
    startPoint = endPoint = destPoint = {};
    setColor(Color::White().withAlpha(0.0f));
}

Color LightningBolt::color() const {
    return lineRenderer ? lineRenderer->startColor : Color::White().withAlpha(0.0f);
}

void LightningBolt::setColor(Color color) {
    if (lineRenderer) {
        lineRenderer->startColor = lineRenderer->endColor = color;
    }
    // The spark at the tip burns twice as bright as the line it ends.
    if (m_tip) {
        m_tip->color.a = std::min(1.0f, color.a * 2.0f);
    }
}

// Restarts the bolt from any earlier state, so the old sequence is killed before the fields it
// writes are reset.
void LightningBolt::initWithPoints(Vec2 p1, Vec2 p2, int duration) {
    m_flight.Kill();
    totalTime = 0.0f;
    const FlightFrame frame(p1, p2);
    myTransform->setPosition(p1);
    myTransform->setRotation(-frame.angle);
    endPoint = startPoint;
    // Folded to its start, so nothing of a pooled bolt's last flight shows
    // before the first frame lays the new line.
    if (lineRenderer) {
        layPoints();
    }
    if (endLine) {
        endLine->localPosition = startPoint;
    }
    // Measured in the bolt's own units, so the tip meets the piece even on a
    // board scaled to fit the screen.
    destPoint = {0.0f, myTransform->InverseTransformPoint(p2).length()};
    running = true;
    setColor(Color::White().withAlpha(0.0f));
    const Ref<Object> self(this);
    const auto get = [this] { return color(); };
    const auto set = [this](Color c) { setColor(c); };
    // The fade-in is joined to the growth, so it ends after 0.1 s while the line is still growing.
    // For a distance of 9 and a duration of 750, the whole run is 0.33 + 0.75 + 0.2 = 1.28 s.
    m_flight = tween::Sequence()
                   .Append(tween::To(
                       self, [this] { return endPoint; }, [this](Vec2 p) { endPoint = p; },
                       destPoint, getEstimateTime(p1, p2)))
                   .Join(tween::To(self, get, set, Color::White().withAlpha(kLitAlpha), 0.1f))
                   .AppendInterval(static_cast<float>(duration) * 0.001f)
                   .Append(tween::To(self, get, set, Color::White().withAlpha(0.0f), 0.2f))
                   .OnComplete([this] {
                       running = false;
                       ObjectPool::Current().Despawn(&gameObject());
                   });
}

void LightningBolt::Update() {
    if (!running || !lineRenderer) {
        return;
    }
    totalTime += Time::deltaTime();
    // setPosition below needs zigs points to exist, and a changed zigs also needs a new
    // oneOverZigs; layPoints sees to both.
    if (lineRenderer->positionCount() != zigs) {
        layPoints();
    }
    const float t = totalTime * speed;
    for (int i = 0; i < zigs; ++i) {
        const float along = static_cast<float>(i) * oneOverZigs;
        const float y = startPoint.y + (endPoint.y - startPoint.y) * along;
        // Noise is sampled by height and time, so neighbouring points move together. Subtracting
        // 0.5 lets the offset go either way: with heightScale 0.8, halfway along and n = 0.75, x
        // is 0.8 * 0.5 * 0.25 = 0.1.
        const float n = Random::PerlinNoise(t + scale * y, t * scale);
        // The wobble grows from nothing at the bomb to full width at the tip.
        lineRenderer->setPosition(i, {heightScale * along * (n - 0.5f), y});
    }
    const int last = zigs - 1;
    // The loop stops one step short, at 99/100 of the length for 100 zigs, so the last point is
    // snapped to the target once the growth has arrived.
    if (last >= 0 && Vec2::Distance(endPoint, destPoint) < MINIMUM_DISTANCE) {
        lineRenderer->setPosition(last, destPoint);
    }
    if (endLine && last >= 0) {
        endLine->localPosition = lineRenderer->getPosition(last);
    }
}

// Lays a straight line without wobble. It uses lineRenderer unchecked, so callers test it first.
void LightningBolt::layPoints() {
    lineRenderer->setPositionCount(zigs);
    oneOverZigs = 1.0f / static_cast<float>(zigs);
    for (int i = 0; i < zigs; ++i) {
        lineRenderer->setPosition(
            i, Vec2::Lerp(startPoint, endPoint, static_cast<float>(i) * oneOverZigs));
    }
}

// Stops the sequence when the object is switched off early, so it no longer drives a bolt that is
// back in the pool.
void LightningBolt::OnDisable() {
    m_flight.Kill();
    running = false;
}

namespace {

GameObject* buildLightningBolt(Transform* parent) {
    GameObject* object = GameObject::Create("LightingBolt", parent);
    object->SetActive(false);
    auto* line = object->AddComponent<LineRenderer>();
    line->startWidth = 0.24f;
    line->endWidth = 0.12f;
    GameObject* tip = GameObject::Create("End Line", &object->transform());
    auto* spark = tip->AddComponent<SpriteRenderer>();
    spark->sprite = Sprites::Get("UI/Spark");
    spark->color = {0.8f, 0.92f, 1.0f, 1.0f};
    spark->sortingLayerName = SortingLayers::TransparentFX;
    spark->sortingOrder = 1;
    auto* bolt = object->AddComponent<LightningBolt>();
    bolt->lineRenderer = line;
    // A quicker, finer crackle than the defaults.
    bolt->speed = 3.0f;
    bolt->scale = 2.0f;
    bolt->heightScale = 0.8f;
    // Awake takes m_tip from endLine; if this were unset by then, the spark's alpha would not
    // follow the line's.
    bolt->endLine = &tip->transform();
    return object;
}

const TemplateRegistration kLightningBolt{"LightingBolt", buildLightningBolt};

}  // namespace

}  // namespace orchard
