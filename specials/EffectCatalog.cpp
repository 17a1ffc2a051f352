/*
 * Builds the board's visual effects in code as named templates. A builder makes an inactive root
 * and hangs flashes, rings, beams and particle bursts under it, the bursts described by a Burst.
 * Effects that play once are listed in oneShots with a name, a lifetime and a builder; that single
 * list feeds the registration at start-up as well as ApplyLifetimes and MarkShowOnly, which set up
 * an ObjectPool. The two looping glows have no lifetime, so they stay out of the list and are
 * named separately in registerAll and MarkShowOnly.
 */
#include "specials/EffectCatalog.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "specials/BeamSweep.h"
#include "specials/EffectManager.h"
#include "specials/EffectPulse.h"
#include "specials/FruitFly.h"
#include "specials/RingWave.h"

namespace orchard {

namespace {

constexpr const char* kLayer = SortingLayers::Effect;
constexpr const char* kSoft = "UI/Particle";
constexpr const char* kSpark = "UI/Spark";
// The one effect name defined here; the others come from EffectManager. Code that asks for this
// effect has to use the same text.
constexpr const char* kLockExplosion = "Lock Explosion";

// One throw of particles at the effect's start.
struct Burst {
    // The defaults describe a small throw of soft dots that fall, shrink to 0.3 of their size and
    // fade out. Builders set only what differs, so a change to a default shows in many effects.
    const char* sprite = kSoft;  // nullptr: plain squares (crumbs, shards, confetti)
    int count = 10;
    ParticleSystem::Range lifetime{0.3f, 0.55f};
    ParticleSystem::Range speed{1.8f, 4.5f};
    ParticleSystem::Range size{0.26f, 0.45f};
    Color colour = Color::White();
    Vec2 gravity{0.0f, -5.0f};
    float endSize = 0.3f;
    float endAlpha = 0.0f;
    float radius = 0.15f;
    bool spin = false;
    // A cone along the local up axis instead of all round.
    float coneAngle = 0.0f;
};

// Moves the colour towards white: at 0.5 a channel of 0.2 becomes 0.6. The blend would move the
// alpha as well, so the alpha of c is put back afterwards.
Color lighter(Color c, float amount = 0.5f) {
    return Color::Lerp(c, Color::White(), amount).withAlpha(c.a);
}

// There is no range check; the builders are given types 0 to 5 by the loops in this file.
Color fruitColour(int type) {
    return FruitFly::FRUIT_COLOR[static_cast<std::size_t>(type)];
}

GameObject* child(GameObject& parent, const char* name) {
    return GameObject::Create(name, &parent.transform());
}

ParticleSystem* addBurst(GameObject& effect, const Burst& burst, int order = 0) {
    auto* particles = child(effect, "Burst")->AddComponent<ParticleSystem>();
    particles->sortingLayerName = kLayer;
    particles->sortingOrder = order;
    particles->loop = false;
    // A single throw: one burst at time 0 and no steady rate. buildIdleGlow turns these settings
    // round afterwards for its looping particles.
    particles->duration = 0.1f;
    particles->rateOverTime = 0.0f;
    particles->bursts = {{0.0f, burst.count}};
    // The limit equals the throw, so the whole burst fits. Anything that emits for longer has to
    // raise it, as buildIdleGlow does.
    particles->maxParticles = burst.count;
    particles->startLifetime = burst.lifetime;
    particles->startSpeed = burst.speed;
    particles->startSize = burst.size;
    particles->startColor = burst.colour;
    particles->gravity = burst.gravity;
    particles->radius = burst.radius;
    particles->colorOverLifeEnd = Color::White().withAlpha(burst.endAlpha);
    particles->sizeOverLifeEnd = burst.endSize;
    // Spin is just a starting angle between 0 and 360 degrees; nothing set here turns the pieces
    // in flight.
    if (burst.spin) {
        particles->startRotation = {0.0f, 360.0f};
    }
    // An angle of 0 leaves the particle system's default shape in place.
    if (burst.coneAngle > 0) {
        particles->shape = ParticleSystem::Shape::Cone;
        particles->coneAngle = burst.coneAngle;
    }
    if (burst.sprite) {
        particles->sprite = Sprites::Get(burst.sprite);
    }
    return particles;
}

// The scale that draws the soft dot `diameter` world units wide.
float softScale(float diameter) {
    const float width = Sprites::Get(kSoft).worldSize().x;
    // If the dot were 0.5 units wide, a diameter of 1.5 would give a scale of 3. A width of 0
    // would divide by zero, so the diameter itself is then used as the scale.
    return width > 0 ? diameter / width : diameter;
}

// A soft dot that grows from one diameter to another and fades.
EffectPulse* addFlash(GameObject& effect, Color colour, float fromSize, float toSize, float seconds,
                      int order = -1) {
    GameObject* object = child(effect, "Flash");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprites::Get(kSoft);
    sprite->color = colour;
    sprite->sortingLayerName = kLayer;
    sprite->sortingOrder = order;
    auto* pulse = object->AddComponent<EffectPulse>();
    pulse->duration = seconds;
    pulse->startScale = softScale(fromSize);
    pulse->endScale = softScale(toSize);
    // The pulse gets the colour's own alpha as its start, so a flash made with 0.85 begins at
    // 0.85. The pulse is returned so that addGlow can turn the flash into a loop.
    pulse->startAlpha = colour.a;
    return pulse;
}

// A glow that breathes between two sizes until the effect is despawned.
void addGlow(GameObject& effect, Color colour, float fromSize, float toSize, float seconds) {
    EffectPulse* pulse = addFlash(effect, colour, fromSize, toSize, seconds);
    // The glow dims to 55 percent and does not go out: an alpha of 0.85 swings down to about 0.47
    // and back.
    pulse->endAlpha = colour.a * 0.55f;
    pulse->ease = Ease::InOutSine;
    pulse->loop = true;
}

// Takes radii, while addFlash takes diameters, so equal numbers give a ring twice as wide as the
// flash. Order 1 puts the ring above a flash at -1 and above bursts at 0.
void addRing(GameObject& effect, Color colour, float fromRadius, float toRadius, float width,
             float seconds) {
    GameObject* object = child(effect, "Ring");
    auto* line = object->AddComponent<LineRenderer>();
    line->startColor = line->endColor = colour;
    line->sortingLayerName = kLayer;
    line->sortingOrder = 1;
    auto* ring = object->AddComponent<RingWave>();
    ring->duration = seconds;
    ring->startRadius = fromRadius;
    ring->endRadius = toRadius;
    ring->startWidth = width;
}

// Sets the look of the beam but not where its ends lie. It is returned so that buildLineBlast can
// attach the tips.
BeamSweep* addBeam(GameObject& effect, Color colour, float width, int order) {
    GameObject* object = child(effect, "Beam");
    auto* line = object->AddComponent<LineRenderer>();
    line->sprite = Sprites::Get(kSoft);
    line->startColor = line->endColor = colour;
    line->sortingLayerName = kLayer;
    line->sortingOrder = order;
    auto* beam = object->AddComponent<BeamSweep>();
    // Has to fit within the 0.7 seconds that oneShots gives a line blast, or the sweep would be
    // cut short.
    beam->duration = 0.55f;
    beam->width = width;
    return beam;
}

// Makes a spark for the end of a beam and returns its transform for BeamSweep to hold. Order 3
// keeps it above the white core at 2.
Transform* addTip(GameObject& effect) {
    GameObject* object = child(effect, "Tip");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprites::Get(kSpark);
    sprite->sortingLayerName = kLayer;
    sprite->sortingOrder = 3;
    return &object->transform();
}

GameObject* makeEffect(const std::string& name, Transform* parent) {
    GameObject* effect = GameObject::Create(name, parent);
    // Switched off before a child is added, so no part of the template plays while it is being
    // built. The builders all get their root here.
    effect->SetActive(false);
    return effect;
}

GameObject* buildFruitPop(Transform* parent, int type) {
    const Color colour = fruitColour(type);
    GameObject* effect =
        makeEffect(EffectManager::ITEM_EFFECT[static_cast<std::size_t>(type)], parent);
    // The flash lies at order -1, the drops at 0 and the sparks at 1, so the small bright sparks
    // stay visible on top of the coloured drops.
    addFlash(*effect, lighter(colour, 0.4f).withAlpha(0.85f), 0.5f, 1.4f, 0.25f);
    Burst drops;
    drops.count = 12;
    drops.colour = colour;
    addBurst(*effect, drops);
    Burst sparks;
    sparks.sprite = kSpark;
    sparks.count = 5;
    sparks.lifetime = {0.25f, 0.4f};
    sparks.speed = {0.8f, 2.0f};
    sparks.size = {0.3f, 0.45f};
    sparks.gravity = {};
    sparks.endSize = 0.2f;
    addBurst(*effect, sparks, 1);
    return effect;
}

// Two beams make the blast: a coloured one 1.1 wide at order 0 and a white core 0.4 wide at order
// 2, so the colour shows as a rim on both sides of the core.
GameObject* buildLineBlast(Transform* parent, int type) {
    const Color colour = fruitColour(type);
    GameObject* effect =
        makeEffect(EffectManager::STRIPED_NAME[static_cast<std::size_t>(type)], parent);
    addFlash(*effect, lighter(colour).withAlpha(0.9f), 0.6f, 1.8f, 0.3f);
    addBeam(*effect, colour, 1.1f, 0);
    BeamSweep* core = addBeam(*effect, Color::White(), 0.4f, 2);
    // Just the core carries tips; giving them to the coloured beam too would draw two sparks at
    // each end.
    core->tipA = addTip(*effect);
    core->tipB = addTip(*effect);
    Burst sparks;
    sparks.sprite = kSpark;
    sparks.count = 8;
    sparks.colour = lighter(colour);
    sparks.speed = {1.0f, 3.0f};
    sparks.size = {0.25f, 0.4f};
    sparks.gravity = {};
    addBurst(*effect, sparks, 3);
    return effect;
}

GameObject* buildCombine(Transform* parent, int type) {
    const Color colour = fruitColour(type);
    GameObject* effect =
        makeEffect(EffectManager::COMBINE_NAME[static_cast<std::size_t>(type)], parent);
    addFlash(*effect, lighter(colour).withAlpha(0.8f), 0.3f, 1.3f, 0.3f);
    // The ring opens from radius 0.15 to 0.85 in 0.4 seconds, while the sparks live up to 0.6, so
    // they are the last part to go.
    addRing(*effect, lighter(colour, 0.3f), 0.15f, 0.85f, 0.16f, 0.4f);
    Burst sparks;
    sparks.sprite = kSpark;
    sparks.count = 8;
    sparks.lifetime = {0.35f, 0.6f};
    sparks.speed = {1.0f, 2.5f};
    sparks.size = {0.25f, 0.4f};
    sparks.gravity = {};
    addBurst(*effect, sparks, 2);
    return effect;
}

GameObject* buildChangeColour(Transform* parent, int type) {
    const Color colour = fruitColour(type);
    GameObject* effect =
        makeEffect(EffectManager::SPECIAL_COLOR_2[static_cast<std::size_t>(type)], parent);
    addFlash(*effect, lighter(colour, 0.3f).withAlpha(0.9f), 0.4f, 1.5f, 0.3f);
    Burst puff;
    puff.colour = colour;
    // Slower than the default throw and without gravity, so the puff spreads evenly round the
    // piece and does not drop off it.
    puff.speed = {1.0f, 3.0f};
    puff.gravity = {};
    addBurst(*effect, puff);
    return effect;
}

GameObject* buildWrappedBlast(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_MATCH_L, parent);
    const Color warm{1.0f, 0.88f, 0.55f, 1.0f};
    // The flash ends 4.6 across and the ring at radius 2.1, so 4.2 across: the ring closes just
    // inside the edge of the glow. Change the two sizes together.
    addFlash(*effect, warm.withAlpha(0.9f), 0.8f, 4.6f, 0.4f);
    addRing(*effect, Color{1.0f, 0.97f, 0.85f, 0.95f}, 0.3f, 2.1f, 0.35f, 0.45f);
    Burst embers;
    embers.count = 18;
    embers.colour = {1.0f, 0.7f, 0.25f, 1.0f};
    embers.speed = {3.0f, 7.0f};
    embers.size = {0.25f, 0.45f};
    addBurst(*effect, embers);
    Burst sparks;
    sparks.sprite = kSpark;
    sparks.count = 10;
    sparks.speed = {2.0f, 5.0f};
    sparks.size = {0.3f, 0.5f};
    sparks.gravity = {};
    addBurst(*effect, sparks, 2);
    return effect;
}

GameObject* buildBombCreated(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_COMBINE_5, parent);
    addFlash(*effect, Color::White().withAlpha(0.9f), 0.4f, 1.8f, 0.35f);
    addRing(*effect, Color::White(), 0.2f, 1.3f, 0.25f, 0.5f);
    // A Burst has one colour, so the mix is made of six bursts of 4 dots, one for each fruit type,
    // 24 in all.
    for (int type = 0; type < 6; ++type) {
        Burst sparks;
        sparks.count = 4;
        sparks.colour = fruitColour(type);
        sparks.lifetime = {0.45f, 0.75f};
        sparks.speed = {1.5f, 3.0f};
        sparks.gravity = {};
        addBurst(*effect, sparks, 2);
    }
    return effect;
}

// A glow that stays while something waits; the looping particles come from
// `particles`.
GameObject* buildIdleGlow(Transform* parent, const char* name, Color colour, float size,
                          const Burst& particles, float rate) {
    GameObject* effect = makeEffect(name, parent);
    // For a size of 1.4 the glow breathes between 1.4 and 1.89 across.
    addGlow(*effect, colour.withAlpha(0.85f), size, size * 1.35f, 0.35f);
    ParticleSystem* loop = addBurst(*effect, particles, 1);
    // addBurst sets up a single throw, so this has to come after it: the burst is cleared and a
    // steady rate takes over. The count in `particles` then no longer matters.
    loop->loop = true;
    loop->duration = 1.0f;
    loop->bursts.clear();
    loop->rateOverTime = rate;
    // Replaces the limit taken from the burst's count. At 24 a second and lives up to 0.5 seconds
    // about 12 are alive at once, far below 64.
    loop->maxParticles = 64;
    return effect;
}

GameObject* buildBombIdle(Transform* parent) {
    Burst sparks;
    sparks.sprite = kSpark;
    sparks.colour = {1.0f, 0.95f, 0.8f, 1.0f};
    sparks.lifetime = {0.3f, 0.5f};
    sparks.speed = {0.3f, 0.9f};
    sparks.size = {0.25f, 0.45f};
    sparks.gravity = {};
    // Wider than the default 0.15, so the sparks appear all over the waiting piece and not just at
    // its centre.
    sparks.radius = 0.55f;
    return buildIdleGlow(parent, EffectManager::VFX_FRUIT_MATCH_5_IDLE, {1.0f, 0.95f, 0.85f, 1.0f},
                         1.4f, sparks, 24.0f);
}

// Has to stay above kTemplates: objects at namespace scope in one source file are initialised from
// top to bottom, so the colour is ready before registerAll runs.
const Color kBoltBlue{0.72f, 0.87f, 1.0f, 1.0f};

// The bolt's lasting glow; buildBoltFlash makes the short one in the same blue.
GameObject* buildBoltGlow(Transform* parent) {
    Burst sparks;
    sparks.sprite = kSpark;
    sparks.colour = lighter(kBoltBlue);
    sparks.lifetime = {0.25f, 0.45f};
    sparks.speed = {0.2f, 0.7f};
    sparks.size = {0.25f, 0.5f};
    sparks.gravity = {};
    return buildIdleGlow(parent, EffectManager::VFX_LIGHTING_BOLT_2, kBoltBlue, 0.9f, sparks,
                         16.0f);
}

GameObject* buildBoltFlash(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_LIGHTING_BOLT_3, parent);
    addFlash(*effect, kBoltBlue.withAlpha(0.9f), 0.5f, 1.8f, 0.35f);
    Burst sparks;
    sparks.sprite = kSpark;
    sparks.count = 8;
    sparks.colour = lighter(kBoltBlue);
    sparks.gravity = {};
    addBurst(*effect, sparks, 1);
    return effect;
}

// Chunks flung out that fall: chocolate, crumbs, shards.
Burst chunks(Color colour, int count, ParticleSystem::Range size) {
    Burst burst;
    // No sprite gives plain squares, which read as solid bits. The pull of -10 is twice the
    // default, so they drop faster than the soft dots.
    burst.sprite = nullptr;
    burst.count = count;
    burst.colour = colour;
    burst.size = size;
    burst.lifetime = {0.45f, 0.7f};
    burst.speed = {2.0f, 4.5f};
    burst.gravity = {0.0f, -10.0f};
    // Chunks keep 0.6 of their size and 0.2 of their alpha at the end, so they look solid until
    // they are removed.
    burst.endSize = 0.6f;
    burst.endAlpha = 0.2f;
    burst.spin = true;
    return burst;
}

// Soft blobs that drift out and swell as they fade: frosting, milk.
Burst puffs(Color colour, int count, ParticleSystem::Range size, ParticleSystem::Range speed) {
    Burst burst;
    burst.count = count;
    burst.colour = colour;
    burst.size = size;
    burst.speed = speed;
    burst.lifetime = {0.35f, 0.6f};
    burst.gravity = {};
    // Above 1, so the blobs grow to 1.3 times their size over their life, where the other bursts
    // shrink.
    burst.endSize = 1.3f;
    return burst;
}

// Drops that arc out and fall: honey, milk, juice.
Burst drops(Color colour, int count) {
    Burst burst;
    burst.count = count;
    burst.colour = colour;
    burst.size = {0.2f, 0.4f};
    burst.speed = {2.2f, 4.5f};
    // Between the default -5 and the -10 of chunks, so liquid falls more heavily than a puff but
    // lighter than crumbs.
    burst.gravity = {0.0f, -8.0f};
    burst.endSize = 0.5f;
    return burst;
}

GameObject* buildChocolate(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_CHOCOLATE, parent);
    addFlash(*effect, Color{0.55f, 0.33f, 0.18f, 0.6f}, 0.5f, 1.4f, 0.3f);
    // Two throws, since one Burst holds one colour and one size range: large dark pieces and fewer
    // small light ones.
    addBurst(*effect, chunks({0.42f, 0.24f, 0.12f, 1.0f}, 10, {0.17f, 0.31f}));
    addBurst(*effect, chunks({0.62f, 0.4f, 0.22f, 1.0f}, 6, {0.11f, 0.21f}));
    return effect;
}

GameObject* buildBeeNest(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_BEE_NEST, parent);
    addFlash(*effect, Color{1.0f, 0.85f, 0.3f, 0.7f}, 0.5f, 1.5f, 0.3f);
    addBurst(*effect, puffs({1.0f, 0.82f, 0.2f, 1.0f}, 10, {0.28f, 0.48f}, {1.8f, 4.0f}));
    addBurst(*effect, chunks({0.45f, 0.3f, 0.1f, 1.0f}, 6, {0.11f, 0.20f}));
    return effect;
}

GameObject* buildHoney(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_HONEY, parent);
    addFlash(*effect, Color{1.0f, 0.75f, 0.2f, 0.7f}, 0.5f, 1.4f, 0.3f);
    // Index 7 lies beyond the six types the loops here use, so the colour table has to keep at
    // least eight entries.
    addBurst(*effect, drops(FruitFly::FRUIT_COLOR[7], 12));
    return effect;
}

GameObject* buildFrosting(Transform* parent, const char* name, int count, float reach) {
    GameObject* effect = makeEffect(name, parent);
    // Reach drives both the flash and the speed of the blobs: 2.2 gives a flash 1.86 across and
    // speeds from 1.1 to 2.2, while 1.4 gives 1.62 and 0.7 to 1.4.
    addFlash(*effect, Color::White().withAlpha(0.8f), 0.5f, 1.2f + reach * 0.3f, 0.3f);
    addBurst(*effect, puffs(Color::White(), count, {0.42f, 0.7f}, {reach * 0.5f, reach}));
    // The pink throw has two blobs fewer than the white one, 6 beside 8 or 3 beside 5, so count
    // has to be above 2.
    addBurst(*effect,
             puffs({1.0f, 0.72f, 0.85f, 1.0f}, count - 2, {0.35f, 0.56f}, {reach * 0.5f, reach}));
    return effect;
}

GameObject* buildSugar(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_SUGAR, parent);
    Burst sparkles;
    sparkles.sprite = kSpark;
    sparkles.count = 10;
    sparkles.size = {0.25f, 0.4f};
    sparkles.speed = {1.5f, 3.0f};
    sparkles.gravity = {};
    addBurst(*effect, sparkles, 1);
    addBurst(*effect, chunks({0.85f, 0.95f, 1.0f, 1.0f}, 6, {0.11f, 0.20f}));
    return effect;
}

GameObject* buildMilkBox(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_MILK_BOX, parent);
    addFlash(*effect, Color::White().withAlpha(0.8f), 0.5f, 1.4f, 0.3f);
    addBurst(*effect, drops(Color::White(), 12));
    addBurst(*effect, drops({0.8f, 0.9f, 1.0f, 1.0f}, 5));
    return effect;
}

GameObject* buildBiscuit(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_BISCUIT, parent);
    addBurst(*effect, chunks({0.86f, 0.63f, 0.34f, 1.0f}, 12, {0.10f, 0.20f}));
    addBurst(*effect, chunks({0.62f, 0.4f, 0.2f, 1.0f}, 6, {0.08f, 0.15f}));
    return effect;
}

GameObject* buildLockExplosion(Transform* parent) {
    GameObject* effect = makeEffect(kLockExplosion, parent);
    addFlash(*effect, Color{1.0f, 0.9f, 0.55f, 0.85f}, 0.5f, 1.6f, 0.3f);
    addBurst(*effect, chunks({0.72f, 0.74f, 0.8f, 1.0f}, 10, {0.14f, 0.25f}));
    Burst sparks;
    sparks.sprite = kSpark;
    sparks.count = 6;
    sparks.colour = {1.0f, 0.85f, 0.35f, 1.0f};
    sparks.gravity = {};
    addBurst(*effect, sparks, 1);
    return effect;
}

// Two cannons at the bottom corners of the screen shooting inwards, one
// stream per fruit colour each.
GameObject* buildConfetti(Transform* parent) {
    GameObject* effect = makeEffect(EffectManager::VFX_CONFETTI, parent);
    for (float side : {-1.0f, 1.0f}) {
        GameObject* cannon = child(*effect, "Cannon");
        cannon->transform().localPosition = {side * 3.2f, -6.4f};
        // The left cannon (side -1) is turned by -18 degrees and leans right, the right one by 18
        // and leans left, so both point inwards. The bursts are children of the cannon and take
        // over its place and tilt.
        cannon->transform().localRotation = side * 18.0f;
        // Six streams of 14 pieces give 84 for a cannon and 168 for the whole effect.
        for (int type = 0; type < 6; ++type) {
            Burst pieces = chunks(fruitColour(type), 14, {0.14f, 0.24f});
            // The longest life of 2.8 seconds has to stay within the 3.0 seconds given to confetti
            // in oneShots.
            pieces.lifetime = {2.0f, 2.8f};
            pieces.speed = {9.0f, 15.0f};
            pieces.gravity = {0.0f, -9.0f};
            pieces.endSize = 0.8f;
            pieces.endAlpha = 0.3f;
            // A value above 0 makes addBurst pick the cone shape; at 0 the pieces would not be
            // aimed along the cannon.
            pieces.coneAngle = 22.0f;
            pieces.radius = 0.4f;
            addBurst(*cannon, pieces);
        }
    }
    return effect;
}

// What is known about an effect that plays once. The lifetime is in seconds and has to be at least
// as long as the longest flash, ring, beam or particle that the builder makes.
struct OneShot {
    std::string name;
    float lifetime;
    std::function<GameObject*(Transform*)> build;
};

// A new effect that plays once needs just an entry here to be registered, timed and marked. The
// loop gives 4 entries for each of 6 types, 24, and 13 more follow.
std::vector<OneShot> oneShots() {
    std::vector<OneShot> list;
    for (int type = 0; type < 6; ++type) {
        const auto index = static_cast<std::size_t>(type);
        // The lambda copies the type, because the builder is called through the list after the
        // loop variable is gone.
        list.push_back({EffectManager::ITEM_EFFECT[index], 0.8f,
                        [type](Transform* parent) { return buildFruitPop(parent, type); }});
        list.push_back({EffectManager::STRIPED_NAME[index], 0.7f,
                        [type](Transform* parent) { return buildLineBlast(parent, type); }});
        list.push_back({EffectManager::COMBINE_NAME[index], 0.7f,
                        [type](Transform* parent) { return buildCombine(parent, type); }});
        list.push_back({EffectManager::SPECIAL_COLOR_2[index], 0.6f,
                        [type](Transform* parent) { return buildChangeColour(parent, type); }});
    }
    list.push_back({EffectManager::VFX_MATCH_L, 0.8f, buildWrappedBlast});
    list.push_back({EffectManager::VFX_COMBINE_5, 1.0f, buildBombCreated});
    list.push_back({EffectManager::VFX_LIGHTING_BOLT_3, 0.6f, buildBoltFlash});
    list.push_back({EffectManager::VFX_CHOCOLATE, 0.8f, buildChocolate});
    list.push_back({EffectManager::VFX_BEE_NEST, 0.8f, buildBeeNest});
    list.push_back({EffectManager::VFX_HONEY, 0.8f, buildHoney});
    // buildFrosting takes more than a parent, so a lambda fixes the name, count and reach. The
    // second mochi effect is the same picture with fewer blobs and a shorter reach.
    list.push_back({EffectManager::VFX_MOCHI, 0.8f, [](Transform* parent) {
                        return buildFrosting(parent, EffectManager::VFX_MOCHI, 8, 2.2f);
                    }});
    list.push_back({EffectManager::VFX_MOCHI_2, 0.7f, [](Transform* parent) {
                        return buildFrosting(parent, EffectManager::VFX_MOCHI_2, 5, 1.4f);
                    }});
    list.push_back({EffectManager::VFX_SUGAR, 0.8f, buildSugar});
    list.push_back({EffectManager::VFX_MILK_BOX, 0.8f, buildMilkBox});
    list.push_back({EffectManager::VFX_BISCUIT, 0.8f, buildBiscuit});
    list.push_back({EffectManager::VFX_CONFETTI, 3.0f, buildConfetti});
    list.push_back({kLockExplosion, 0.7f, buildLockExplosion});
    return list;
}

const std::vector<OneShot>& catalogue() {
    // Built on the first call, which can come from kTemplates during start-up, and shared by later
    // calls. A plain namespace-scope list would depend on being defined above its first user.
    static const std::vector<OneShot> list = oneShots();
    return list;
}

std::vector<TemplateRegistration> registerAll() {
    std::vector<TemplateRegistration> registrations;
    for (const OneShot& effect : catalogue()) {
        registrations.emplace_back(effect.name, effect.build);
    }
    // The looping glows are added by hand. A new one has to be named here and in MarkShowOnly as
    // well.
    registrations.emplace_back(EffectManager::VFX_FRUIT_MATCH_5_IDLE, buildBombIdle);
    registrations.emplace_back(EffectManager::VFX_LIGHTING_BOLT_2, buildBoltGlow);
    return registrations;
}

// Its initialiser does the registering when the program starts. The vector then keeps the
// registration objects alive for the whole run.
const std::vector<TemplateRegistration> kTemplates = registerAll();

}  // namespace

void EffectCatalog::ApplyLifetimes(ObjectPool& pool) {
    // The looping glows get no lifetime here, since they have to stay until the code that spawned
    // them takes them away.
    for (const OneShot& effect : catalogue()) {
        pool.setLifetime(effect.name, effect.lifetime);
    }
}

void EffectCatalog::MarkShowOnly(ObjectPool& pool) {
    for (const OneShot& effect : catalogue()) {
        pool.setShowOnly(effect.name);
    }
    // These are missing from catalogue(), so the loop above does not reach them.
    for (const char* looping :
         {EffectManager::VFX_FRUIT_MATCH_5_IDLE, EffectManager::VFX_LIGHTING_BOLT_2}) {
        pool.setShowOnly(looping);
    }
}

}  // namespace orchard
