/*
 * Spawns the play scene's visual effects from the object pool, at once or after a delay in
 * milliseconds. Most entry points are routines that stop early when nothing is presented, wait,
 * then spawn a template by name and hand its flying component the end points. Line blasts go
 * through spawnLineBlast, which also trims their beams to the board. Lightning has a second stage,
 * a glow at the target that lightingIdle times and returns to the pool.
 */
#include "specials/EffectManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "board/Board.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Presentation.h"
#include "platform/render/ParticleSystem.h"
#include "specials/BeamSweep.h"
#include "specials/EffectCatalog.h"
#include "specials/FruitFly.h"
#include "specials/ItemFly.h"
#include "specials/LightningBolt.h"
#include "specials/Rocket.h"
#include "specials/SpecialColor.h"

namespace orchard {

namespace {

// Half a cell: the big crosswise blast lays its diagonals this far apart.
constexpr float kHalfCell = 0.58f;
// Milliseconds a bolt stays lit after reaching its piece.
constexpr int kBoltLitTime = 350;

// Template names as the pool knows them. "LightingBolt" has to stay spelled this way unless the
// registered template is renamed with it.
constexpr const char* kRocket = "Rocket";
constexpr const char* kLightningBolt = "LightingBolt";
constexpr const char* kFruitFly = "Fruit Fly";
constexpr const char* kItemFly = "Item Fly";

// Colours are the values 0 to 5, which also makes them valid indexes into the name tables.
bool isColour(Item::Type type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < 6;
}

// A pending effect waits its delay; a delay of 0 or less spawns at once.
Routine waitDelay(int delay) {
    if (delay > 0) {
        co_await wait::seconds(static_cast<float>(delay) * 0.001f);
    }
}

// How far a ray from `from` along the unit `dir` runs inside the box from the
// origin to `size`.
float exitDistance(Vec2 from, Vec2 dir, Vec2 size) {
    // The nearer of the sides the ray heads for decides. From (2, 3) in a 9 by 9 box, a ray along
    // +x runs 7 and one along -x runs 2; at 45 degrees the top side comes first, at 6 / 0.707,
    // about 8.5. In float the cosine of 90 degrees is tiny but not zero, so kFlat treats such a
    // ray as parallel to that side.
    constexpr float kFlat = 1e-6f;
    float t = std::numeric_limits<float>::infinity();
    if (dir.x > kFlat) {
        t = std::min(t, (size.x - from.x) / dir.x);
    } else if (dir.x < -kFlat) {
        t = std::min(t, -from.x / dir.x);
    }
    if (dir.y > kFlat) {
        t = std::min(t, (size.y - from.y) / dir.y);
    } else if (dir.y < -kFlat) {
        t = std::min(t, -from.y / dir.y);
    }
    // A start outside the box can give a negative distance; the beam then gets no length that way.
    return std::max(t, 0.0f);
}

// The flying component of a freshly spawned object.
template <class T>
T* flightOf(GameObject* object) {
    // Gives null both when the spawn failed and when the object lacks the component, so callers
    // need a single test.
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void EffectManager::Awake() {
    // A manager that fails to claim the instance leaves the pool's settings untouched.
    if (!ClaimInstance()) {
        return;
    }
    EffectCatalog::ApplyLifetimes(ObjectPool::Current());
    EffectCatalog::MarkShowOnly(ObjectPool::Current());
}

GameObject* EffectManager::spawnOnBoard(std::string_view name, Vec2 position, float rotation) {
    Transform* board = Board::Instance ? &Board::Instance->transform() : nullptr;
    return ObjectPool::Current().Spawn(name, position, rotation, board);
}

GameObject* EffectManager::spawnLineBlast(const char* name, Vec2 position, float rotation) {
    GameObject* blast = spawnOnBoard(name, position, rotation);
    const Board* board = Board::Instance;
    // Without a usable board the beams keep the reach set in BeamSweep.
    if (!blast || !board || board->rows <= 0 || board->cols <= 0) {
        return blast;
    }
    // The beams run out to the board's edges and no further.
    const Vec2 size{static_cast<float>(board->cols) * Board::ITEM_WIDTH,
                    static_cast<float>(board->rows) * Board::ITEM_HEIGHT};
    // The size above is in the board's local units, so the start is brought into them too; a
    // scaled or moved board then needs no further correction.
    const Vec2 from = board->transform().InverseTransformPoint(position);
    const float radians = blast->transform().localRotation * (std::numbers::pi_v<float> / 180.0f);
    const Vec2 dir{std::cos(radians), std::sin(radians)};
    const float forward = exitDistance(from, dir, size);
    const float back = exitDistance(from, -dir, size);
    for (BeamSweep* beam : blast->GetComponentsInChildren<BeamSweep>()) {
        beam->reachBack = back;
        beam->reachForward = forward;
    }
    return blast;
}

// Null means that there is nothing to spawn, and callers must test for it.
const char* EffectManager::colourName(const ColourNames& names, Item::Type type) {
    if (!isColour(type)) {
        Log::Warning("[EFFECT MANAGER] no effect for piece type " +
                     std::to_string(static_cast<int>(type)) + "; nothing shown");
        return nullptr;
    }
    return names[static_cast<std::size_t>(type)];
}

const char* EffectManager::stripedName(Item::Type type) {
    // Pieces without a colour of their own (a colour bomb, NONE) blast blue.
    return STRIPED_NAME[isColour(type) ? static_cast<std::size_t>(type) : 0];
}

Routine EffectManager::showStripedHorz(int delay, Vec2 position, Item::Type type) {
    // Tested before the wait, so with nothing shown the routine ends without using up its delay.
    if (!Presentation::Shown()) {
        co_return;
    }
    co_await waitDelay(delay);
    spawnLineBlast(stripedName(type), position, 0.0f);
}

Routine EffectManager::showStripedVert(int delay, Vec2 position, Item::Type type) {
    if (!Presentation::Shown()) {
        co_return;
    }
    co_await waitDelay(delay);
    // The beam runs along its local x axis, so a quarter turn makes it vertical.
    spawnLineBlast(stripedName(type), position, 90.0f);
}

Routine EffectManager::showWrappedExplosion(int delay, Vec2 position) {
    if (!Presentation::Shown()) {
        co_return;
    }
    co_await waitDelay(delay);
    spawnOnBoard(VFX_MATCH_L, position, 0.0f);
}

Routine EffectManager::showCrossWiseExplosion(int delay, Vec2 position, Item::Type type) {
    if (!Presentation::Shown()) {
        co_return;
    }
    co_await waitDelay(delay);
    spawnLineBlast(stripedName(type), position, 45.0f);
    spawnLineBlast(stripedName(type), position, -45.0f);
}

Routine EffectManager::showCrossWiseBigExplosion(int delay, Vec2 position) {
    if (!Presentation::Shown()) {
        co_return;
    }
    co_await waitDelay(delay);
    // Always the blue line, whatever the colours of the two pieces.
    const char* blue = STRIPED_NAME[0];
    // Three parallel lines for each diagonal, six in all. Each shift is at right angles to its
    // lines: (-h, h) for those at 45 degrees, (h, h) for those at -45.
    const float h = kHalfCell;
    for (Vec2 at : {position, position + Vec2{-h, h}, position + Vec2{h, -h}}) {
        spawnLineBlast(blue, at, 45.0f);
    }
    for (Vec2 at : {position, position - Vec2{h, h}, position + Vec2{h, h}}) {
        spawnLineBlast(blue, at, -45.0f);
    }
}

Routine EffectManager::showRocket(int delay, Vec2 from, Vec2 to, Item::Type type) {
    if (!Presentation::Shown()) {
        co_return;
    }
    co_await waitDelay(delay);
    if (auto* rocket = flightOf<Rocket>(spawnOnBoard(kRocket, from, 0.0f))) {
        rocket->initWithType(from, to, type);
    }
}

Routine EffectManager::showLightningBolt(int delay, Vec2 from, Vec2 to, float timeEstimate,
                                         float timeWaitLighting) {
    if (!Presentation::Shown()) {
        co_return;
    }
    // The glow below is started on this manager, which may be gone by then.
    const Ref<EffectManager> self(this);
    co_await waitDelay(delay);
    if (auto* bolt = flightOf<LightningBolt>(spawnOnBoard(kLightningBolt, from, 0.0f))) {
        bolt->initWithPoints(from, to, kBoltLitTime);
    }
    // The end time was counted from the call; the wait above has passed.
    const float waited = static_cast<float>(std::max(delay, 0)) * 0.001f;
    // With a delay of 200, an estimate of 0.5 and an end at 1.0, the glow is asked for after 0.2 s
    // with 0.8 s left. It starts 0.5 s later and lasts 0.3 s, so it ends 1.0 s after the call.
    if (self) {
        self->CreateLightingIdle(to, timeEstimate, timeWaitLighting - waited);
    }
}

Routine EffectManager::showSpecialColor(int delay, Vec2 from, Vec2 to, Item::Type type) {
    if (!Presentation::Shown()) {
        co_return;
    }
    co_await waitDelay(delay);
    const char* name = colourName(SPECIAL_COLOR, type);
    if (!name) {
        co_return;
    }
    if (auto* stream = flightOf<SpecialColor>(spawnOnBoard(name, from, 0.0f))) {
        stream->initWithType(from, to, type);
    }
}

Routine EffectManager::showFruitFly(int delay, Vec2 p1, Vec2 p2, Item::Type type) {
    if (!Presentation::Shown()) {
        co_return;
    }
    co_await waitDelay(delay);
    ObjectPool& pool = ObjectPool::Current();
    // Spawned under the pool's container and not under the board, unlike the rocket and the bolt.
    if (auto* fly = flightOf<FruitFly>(pool.Spawn(kFruitFly, p1, 0.0f, &pool.container()))) {
        fly->initWithType(p1, p2, type);
    }
}

Routine EffectManager::showItemFly(int delay, Vec2 p1, Vec2 p2, Item::Type type) {
    if (!Presentation::Shown()) {
        co_return;
    }
    co_await waitDelay(delay);
    ObjectPool& pool = ObjectPool::Current();
    if (auto* fly = flightOf<ItemFly>(pool.Spawn(kItemFly, p1, 0.0f, &pool.container()))) {
        fly->initWithType(p1, p2, type);
    }
}

void EffectManager::ShowCombineEffect(Item::Type type, Vec2 position, Transform* parent) {
    if (!Presentation::Shown()) {
        return;
    }
    if (const char* name = colourName(COMBINE_NAME, type)) {
        ObjectPool::Current().Spawn(name, position, 0.0f, parent);
    }
}

void EffectManager::ShowChangeColorEffect(Vec2 position, Item::Type type) {
    if (!Presentation::Shown()) {
        return;
    }
    if (const char* name = colourName(SPECIAL_COLOR_2, type)) {
        spawnOnBoard(name, position, 0.0f);
    }
}

// A negative delay counts as 0, and a null target is ignored.
void EffectManager::DespawnEffect(GameObject* target, float timeDelay) {
    if (target) {
        ObjectPool::Current().Despawn(target, std::max(timeDelay, 0.0f));
    }
}

void EffectManager::CreateLightingIdle(Vec2 position, float delayTime, float timeWaittingLighting) {
    if (!Presentation::Shown()) {
        return;
    }
    StartRoutine(lightingIdle(position, delayTime, timeWaittingLighting));
}

Routine EffectManager::lightingIdle(Vec2 position, float delayTime, float timeWaittingLighting) {
    if (delayTime > 0) {
        co_await wait::seconds(delayTime);
    }
    // A glow whose end lies before the bolt arrives would only flash.
    const float glowTime = timeWaittingLighting - delayTime;
    if (glowTime <= 0) {
        co_return;
    }
    ObjectPool& pool = ObjectPool::Current();
    GameObject* glow = pool.Spawn(VFX_LIGHTING_BOLT_2, position, 0.0f);
    if (!glow) {
        co_return;
    }
    if (auto* particles = glow->GetComponentInChildren<ParticleSystem>()) {
        // Stopped first so that a pooled glow starts its particles afresh.
        particles->Stop(true);
        particles->Play();
    }
    pool.Despawn(glow, glowTime);
}

}  // namespace orchard
