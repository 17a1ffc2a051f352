/*
 * Runs a pooled piece from its data to its crush. initWithData wipes what an earlier use left
 * behind, and SetSpecial then stages a change in nextItem that takes effect when applyNextItem
 * runs, at once or after a delay. prepareCrush picks one of three outcomes: turn into the staged
 * special, lose a biscuit layer, or leave the board through crushAfter and crushNow. Falls are
 * queued in paths beforehand and used up by one move6 call. Delays are in milliseconds, tween
 * times in seconds.
 */
#include "board/Item.h"

#include "board/Board.h"
#include "board/Configuration.h"
#include "goals/TargetManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Presentation.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "specials/EffectManager.h"

namespace orchard {

// Relies on the fruits being numbered in one unbroken run from BLUE to ORANGE. Whatever is neither
// a fruit nor a bee, NONE and BOMB included, falls to NO_MATCHED.
Item::Group Item::groupOf(Type type) {
    if (type >= Type::BLUE && type <= Type::ORANGE) {
        return Group::FRUIT;
    }
    return type == Type::BEE ? Group::FRUIT_LIMITED : Group::NO_MATCHED;
}

void Item::Awake() {
    spriteRenderer = gameObject().GetComponentInChildren<SpriteRenderer>();
}

// Keeps group and special in step with type. A piece of type BOMB gets the special BOMB even if
// its data named another, so showSprite looks up its picture under that pair.
void Item::applyGroupRule() {
    group = groupOf(type);
    if (type == Type::BOMB) {
        special = Special::BOMB;
    }
}

void Item::initWithData(const ItemData& data) {
    // The masked flag outlives a reuse of the piece, so its renderer is added to the board's mask
    // once and not again at each new start.
    if (!masked && Board::Instance && Board::Instance->spriteMask && spriteRenderer) {
        Board::Instance->spriteMask->addMasked(*spriteRenderer);
        masked = true;
    }
    type = data.type;
    special = data.special;
    lastPosition = {0, 0};
    moveSequence.Kill();
    hintSequence.Kill();
    moveSequence = {};
    hintSequence = {};
    specialPos = Vector2Board::outSide;
    applyGroupRule();
    becomingSpecial = false;
    // Must come before refreshSprite(0) below, which would otherwise lay a change staged in the
    // earlier use over the new data.
    nextItem.reset();
    paths.clear();
    tween::Kill(gameObject());
    StopAllRoutines();
    // A crush still waiting from the earlier use would remove the new piece when its time came.
    m_pendingCrushes.dropAll();
    transform().localScale = {1, 1};
    if (spriteRenderer) {
        spriteRenderer->color = Color::White();
        spriteRenderer->transform().localScale = {1, 1};
    }
    refreshSprite(0);
}

void Item::setPosition(int row, int col) {
    r = row;
    c = col;
}

// Type and special change at once; only the picture waits for the delay.
void Item::change(Type newType, Special newSpecial, int delay) {
    special = newSpecial;
    type = newType;
    refreshSprite(delay);
}

// Stages the special without touching type or special yet. Until it is applied or cancelled,
// becomingSpecial makes prepareCrush transform the piece instead of removing it. Pieces outside
// the FRUIT group ignore the call, and while the board is being built no effect is shown.
void Item::SetSpecial(Special newSpecial, Vec2 position) {
    if (group != Group::FRUIT) {
        return;
    }
    nextItem = ItemData(newSpecial == Special::BOMB ? Type::BOMB : type, newSpecial);
    becomingSpecial = true;
    if (Board::Instance && (Board::Instance->state & Board::BUILDING_BOARD)) {
        return;
    }
    if (newSpecial == Special::BOMB) {
        ObjectPool::Current().Spawn(EffectManager::VFX_COMBINE_5, position, 0.0f, &transform());
    } else if (EffectManager::Instance) {
        EffectManager::Instance->ShowCombineEffect(type, position, &transform());
    }
}

void Item::cancelSpecial() {
    becomingSpecial = false;
    nextItem.reset();
}

void Item::refreshSprite(int delay) {
    if (delay > 0) {
        StartRoutine(refreshSpriteRoutine(delay));
    } else {
        applyNextItem();
    }
}

Routine Item::refreshSpriteRoutine(int delay) {
    co_await wait::seconds(delay * 0.001f);
    applyNextItem();
}

// With nothing staged this only brings the picture up to date, which is what change and
// biscuitCrushRoutine use it for.
void Item::applyNextItem() {
    if (nextItem) {
        type = nextItem->type;
        special = nextItem->special;
        applyGroupRule();
        becomingSpecial = false;
        nextItem.reset();
    }
    showSprite();
}

void Item::showSprite() {
    if (!spriteRenderer) {
        return;
    }
    const Sprite& sprite = Configuration::Instance->spriteFor(type, special);
    if (spriteRenderer->sprite.name != sprite.name) {
        spriteRenderer->sprite = sprite;
    }
}

// Returns the time the crush takes, 250 ms beyond the delay, with the sign telling whether the
// piece stays: a delay of 100 gives 350 for a piece that goes and -350 for one that stays as a
// special or a thinner biscuit. The target is told first, while type still holds the old kind.
int Item::prepareCrush(int delay) {
    TargetManager::Instance->doItemTarget(this, delay);
    if (becomingSpecial) {
        specialPos = Vector2Board::outSide;
        SoundManager::Instance()->playSpecialCreated(0);
        refreshSprite(delay);
        return -delay - 250;
    }
    if (canMatchNeighbour()) {
        // Read before the routine starts, because the routine lowers type.
        const bool last = type == Type::BISCUIT1;
        StartRoutine(biscuitCrushRoutine(delay));
        return last ? delay + 250 : -delay - 250;
    }
    crushAfter(delay);
    return delay + 250;
}

void Item::crushAfter(int delay) {
    if (isDestroyed() || !gameObject().activeInHierarchy()) {
        Log::Warning("[BOARD] a crush of the inactive piece \"" + gameObject().name() +
                     "\" is ignored");
        return;
    }
    if (delay <= 0) {
        crushNow();
        return;
    }
    // The call is kept so that OnDisable and initWithData can drop it before it fires.
    m_pendingCrushes.add(Invoke([this] { crushNow(); }, delay * 0.001f));
}

void Item::OnDisable() {
    m_pendingCrushes.dropAll();
}

void Item::crushNow() {
    const Vec2 here = transform().position();
    // Without a special's cell to merge into, the piece bursts where it stands. A fruit given one
    // by makeSpecial slides there in a quarter of a second while fading, and is despawned only
    // when that ends.
    if (specialPos == Vector2Board::outSide || group != Group::FRUIT) {
        if (type >= Type::BLUE && type <= Type::ORANGE) {
            ObjectPool::Current().Spawn(EffectManager::ITEM_EFFECT[static_cast<int>(type)], here,
                                        0.0f);
        } else if (type == Type::BEE) {
            ObjectPool::Current().Spawn(EffectManager::VFX_BEE_NEST, here, 0.0f,
                                        transform().parent());
        }
        ObjectPool::Current().Despawn(&gameObject());
        return;
    }
    const Vec2 target = Board::Instance->transformBoardWorld(specialPos.r, specialPos.c);
    Sequence merge = tween::Sequence()
                         .Append(tween::Move(transform(), target, 0.25f).SetEase(Ease::Linear))
                         .Join(tween::Fade(*spriteRenderer, 0.0f, 0.25f).SetEase(Ease::InCubic));
    GameObject* self = &gameObject();
    merge.OnComplete([self] { ObjectPool::Current().Despawn(self); });
}

Routine Item::biscuitCrushRoutine(int delay) {
    if (delay > 0) {
        co_await wait::seconds(delay * 0.001f);
    }
    // Steps down the enum's consecutive values: BISCUIT3 (12) becomes BISCUIT2 (11), while
    // BISCUIT1 (10) becomes 9, below the biscuits, and so the piece goes.
    type = static_cast<Type>(static_cast<int>(type) - 1);
    const Vec2 here = transform().position();
    Transform* parent = transform().parent();
    if (type < Type::BISCUIT1) {
        ObjectPool::Current().Despawn(&gameObject());
    } else {
        refreshSprite(0);
    }
    ObjectPool::Current().Spawn(EffectManager::VFX_BISCUIT, here, 0.0f, parent);
    SoundManager::Instance()->playBiscuit();
}

// Each cell takes a tenth less time than the one before, down to 0.075 s: 0.1 gives 0.09, then
// 0.081, then 0.075, since 0.0729 is under the floor.
float Item::accelerateTime(float stepTime) {
    return std::max(0.075f, stepTime * 0.9f);
}

// Turns the queued points into one tween of legs, with current counting the board steps used so
// far, from 1. Without queued points it returns 0 and leaves a running fall alone.
float Item::move6() {
    if (paths.empty()) {
        return 0;
    }
    const float moveStepTime = Board::Instance->MoveStepTime;
    if (moveSequence.IsPlaying()) {
        // Puts the piece at the end of its earlier fall, so the new legs start from there and not
        // from halfway.
        moveSequence.Complete();
    }
    tween::Kill(gameObject());
    float endHeight = transform().localPosition.y;
    MoveLegs legs;
    // A leg for every point and four for the bounce.
    legs.reserve(paths.size() + 4);
    int current = 1;
    float total = 0;
    float stepTime = moveStepTime;
    Vec2 previous = transform().localPosition;
    for (const MovePath& point : paths) {
        // A point whose step lies ahead has to wait its turn: with current at 2 and a step of 5,
        // the piece pauses for three step times. It then starts again at the unaccelerated speed,
        // having stood still.
        if (current < point.step) {
            const float pause = moveStepTime * static_cast<float>(point.step - current);
            legs.pause(pause);
            total += pause;
            stepTime = moveStepTime;
            current = point.step;
        }
        // A leg may span several cells, each quicker than the last. With a step time of 0.1 and n
        // of 3 it lasts 0.1 + 0.09 + 0.081 = 0.271 s, and current moves on by 3.
        const int n = Board::Instance->getStepCount(previous, point.position);
        float duration = stepTime;
        for (int i = 1; i < n; ++i) {
            stepTime = accelerateTime(stepTime);
            duration += stepTime;
        }
        if (n > 1) {
            current += n - 1;
        }
        legs.move(point.position, duration, Ease::Linear);
        total += stepTime;
        endHeight = point.position.y;
        current += 1;
        stepTime = accelerateTime(stepTime);
        previous = point.position;
    }
    // Taken before the bounce legs are added, so the drop sound plays on touching down.
    const double landing = legs.duration();
    // The bounce on landing.
    legs.moveY(endHeight + 0.02f / stepTime, 0.1f, Ease::OutCubic);
    legs.moveY(endHeight, 0.1f, Ease::InCubic);
    legs.moveY(endHeight + 0.005f / stepTime, 0.05f, Ease::OutCubic);
    legs.moveY(endHeight, 0.05f, Ease::InCubic);
    const Tween fall = tween::LocalMoveLegs(transform(), std::move(legs));
    if (Presentation::Shown()) {
        moveSequence = tween::Sequence().Append(fall).InsertCallback(
            landing, [] { SoundManager::Instance()->playDropItem(0); });
    } else {
        moveSequence = fall;
    }
    paths.clear();
    return total;
}

void Item::showHint(Vec2 point) {
    // Starting again in mid-wiggle would store a shifted place in lastPosition, and hideHint would
    // leave the piece there.
    if (hintSequence.IsPlaying()) {
        return;
    }
    lastPosition = transform().localPosition;
    const Vec2 d = point - lastPosition;
    Transform& t = transform();
    const float third = 1.0f / 3.0f;
    // Nudges towards the other piece and a little shiver, then back.
    const Vec2 out = lastPosition + d * 0.12f;
    const Vec2 shiver = out + d * 0.035f;
    hintSequence = tween::Sequence()
                       .Append(tween::Scale(t, 1.1f, third))
                       .Join(tween::LocalMove(t, out, third))
                       .Append(tween::LocalMove(t, shiver, 0.125f))
                       .Append(tween::LocalMove(t, out, 0.125f))
                       .Append(tween::LocalMove(t, shiver, 0.125f))
                       .Append(tween::LocalMove(t, out, 0.125f))
                       .Append(tween::Scale(t, 1.0f, third))
                       .Join(tween::LocalMove(t, lastPosition, third))
                       .SetLoops(-1);
}

void Item::hideHint() {
    if (!hintSequence.IsPlaying()) {
        return;
    }
    // Killing the endless loop leaves the piece wherever the wiggle had it, so place and scale are
    // put back by hand.
    hintSequence.Kill();
    hintSequence = {};
    transform().localPosition = lastPosition;
    transform().localScale = {1, 1};
}

namespace {

// The piece: the component on the root, its picture on a child so the two
// can be scaled apart.
GameObject* buildItem(Transform* parent) {
    GameObject* root = GameObject::Create("Item", parent);
    // The picture is made before Item is added, so its renderer is there for Awake to find.
    GameObject* picture = GameObject::Create("Sprite", &root->transform());
    picture->AddComponent<SpriteRenderer>()->sortingLayerName = SortingLayers::Items;
    root->AddComponent<Item>();
    return root;
}

const TemplateRegistration kItem{"Item", buildItem};

}  // namespace

}  // namespace orchard
