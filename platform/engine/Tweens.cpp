/*
 * Turns a request to animate something into a running tween. Each factory wraps accessors, a path
 * or a set of legs in a track, names the object whose life bounds it, and sends both through
 * make(), which fills a pooled TweenState and hands it to the current TweenManager. The transform
 * factories keep a raw Transform pointer, so they depend on the target being that transform's own
 * game object. Sequence() goes to the manager directly, since it has neither a target nor a track.
 */
#include "platform/engine/Tweens.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/engine/BlockPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PathTrack.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/TweenState.h"
#include "platform/engine/ValueTrack.h"

namespace orchard::tween {

namespace {

Tween make(Ref<Object> target, std::unique_ptr<TweenTrack> track, double duration,
           bool timeOnly = false) {
    auto state = std::allocate_shared<TweenState>(PoolAllocator<TweenState>());
    state->target = std::move(target);
    state->track = std::move(track);
    state->timeOnly = timeOnly;
    // A negative duration becomes 0, and so does NaN: std::max returns its first argument unless
    // that is less than the second. With the arguments swapped, NaN would get through.
    state->duration = std::max(0.0, duration);
    // The move into add() empties the pointer, not the state, so the write to the ease further
    // down needs a reference taken first.
    TweenState& created = *state;
    Tween tween = TweenManager::Current().add(std::move(state));
    // A track that follows the time runs linear, whatever the default ease.
    if (timeOnly) {
        created.ease = Ease::Linear;
    }
    return tween;
}

// The legs on a transform's local position; the tween checks the object is
// alive before every call. One comes with every fall, so it lives in the
// block pool.
class LegsTrack final : public TweenTrack {
public:
    LegsTrack(Transform& transform, MoveLegs legs)
        : m_transform(&transform), m_legs(std::move(legs)) {}

    // make_unique uses this operator without being told to. The class is final, so the size asked
    // for is sizeof(LegsTrack).
    static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { block_pool::Free(block, size); }

    void capture() override { m_legs.start(m_transform->localPosition); }
    // The legs follow the tween's time, never one eased fraction.
    void apply(float) override {}
    // Does the work that apply() leaves out. The position is read again on every call and passed
    // to at() with the time, not remembered from capture().
    void show(double local, float) override {
        m_transform->localPosition = m_legs.at(local, m_transform->localPosition);
    }

private:
    Transform* m_transform;
    MoveLegs m_legs;
};

template <class T>
Tween makeValue(Ref<Object> target, std::function<T()> get, std::function<void(T)> set, T to,
                float duration) {
    // A missing owner is only logged; the caller still gets a tween back and can go on configuring
    // it. The test has to come before the move below, after which `target` can't be relied on.
    if (!target) {
        Log::Warning("[TWEEN] a value tween without an owner does nothing");
    }
    return make(std::move(target),
                std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to), duration);
}

// The accessors of a transform tween may use the transform directly: the
// tween checks its object is alive before every call.
template <class T>
Tween makeTransform(Transform& transform, std::function<T()> get, std::function<void(T)> set, T to,
                    float duration) {
    // The target is the game object rather than the transform, and Kill(Transform) looks for that
    // same object.
    return makeValue<T>(Ref<Object>(&transform.gameObject()), std::move(get), std::move(set), to,
                        duration);
}

}  // namespace

Tween LocalMove(Transform& transform, Vec2 to, float duration) {
    Transform* t = &transform;
    // T is spelled out because it can't be deduced from a lambda.
    return makeTransform<Vec2>(
        transform, [t] { return t->localPosition; }, [t](Vec2 v) { t->localPosition = v; }, to,
        duration);
}

// Only x is read and written, so this can run beside a LocalMoveY on the same transform. From (1,
// 1), with x going to 5 and y to 3, both at an eased 0.5 give (3, 2).
Tween LocalMoveX(Transform& transform, float x, float duration) {
    Transform* t = &transform;
    return makeTransform<float>(
        transform, [t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; }, x,
        duration);
}

Tween LocalMoveY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return makeTransform<float>(
        transform, [t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; }, y,
        duration);
}

// The start is read once, as a world position, and each step writes a world position, so a parent
// that moves meanwhile doesn't shift the course.
Tween Move(Transform& transform, Vec2 worldTo, float duration) {
    Transform* t = &transform;
    return makeTransform<Vec2>(
        transform, [t] { return t->position(); }, [t](Vec2 v) { t->setPosition(v); }, worldTo,
        duration);
}

Tween Scale(Transform& transform, Vec2 to, float duration) {
    Transform* t = &transform;
    return makeTransform<Vec2>(
        transform, [t] { return t->localScale; }, [t](Vec2 v) { t->localScale = v; }, to, duration);
}

Tween Scale(Transform& transform, float to, float duration) {
    // The braces make a Vec2 and so pick the overload above; a plain float would call this
    // function again without end.
    return Scale(transform, Vec2{to, to}, duration);
}

Tween Rotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return makeTransform<float>(
        transform, [t] { return t->rotation(); }, [t](float v) { t->setRotation(v); }, degrees,
        duration);
}

// The angle is a plain number here too, with no wrapping: from 90 to 450 it passes 270 halfway and
// makes one full turn.
Tween LocalRotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return makeTransform<float>(
        transform, [t] { return t->localRotation; }, [t](float v) { t->localRotation = v; },
        degrees, duration);
}

Tween LocalPath(Transform& transform, std::vector<Vec2> points, float duration, PathType type) {
    Transform* t = &transform;
    // Goes to make() directly because the track is a PathTrack, not a ValueTrack; the target is
    // still the game object, which the captured pointer relies on.
    return make(
        Ref<Object>(&transform.gameObject()),
        std::make_unique<PathTrack>([t] { return t->localPosition; },
                                    [t](Vec2 v) { t->localPosition = v; }, std::move(points), type),
        duration);
}

// Differs from LocalPath in its accessors: both the start and every step go through the world
// position, so the points are world points.
Tween Path(Transform& transform, std::vector<Vec2> worldPoints, float duration, PathType type) {
    Transform* t = &transform;
    return make(Ref<Object>(&transform.gameObject()),
                std::make_unique<PathTrack>([t] { return t->position(); },
                                            [t](Vec2 v) { t->setPosition(v); },
                                            std::move(worldPoints), type),
                duration);
}

Tween LocalMoveLegs(Transform& transform, MoveLegs legs) {
    // Read before the call, because the order in which arguments are evaluated is unspecified and
    // the legs could already have been moved away.
    const double duration = legs.duration();
    return make(Ref<Object>(&transform.gameObject()),
                std::make_unique<LegsTrack>(transform, std::move(legs)), duration, true);
}

Tween To(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
         float duration) {
    return makeValue<float>(std::move(owner), std::move(get), std::move(set), to, duration);
}

Tween To(Ref<Object> owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
         float duration) {
    return makeValue<Vec2>(std::move(owner), std::move(get), std::move(set), to, duration);
}

Tween To(Ref<Object> owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
         float duration) {
    return makeValue<Color>(std::move(owner), std::move(get), std::move(set), to, duration);
}

// The return type is qualified because inside this namespace the plain name means this function.
orchard::Sequence Sequence() {
    auto state = std::allocate_shared<TweenState>(PoolAllocator<TweenState>());
    // Set before add(), so the manager never sees the state as an ordinary tween that lacks a
    // track.
    state->isSequence = true;
    return orchard::Sequence(TweenManager::Current().add(std::move(state)).state());
}

void SetDefaultEase(Ease ease) {
    TweenManager::Current().setDefaultEase(ease);
}

int Kill(const Object& target, bool complete) {
    return TweenManager::Current().kill(target, complete);
}

int Kill(const Transform& target, bool complete) {
    // The cast selects the Object overload, with the same object that makeTransform() set as
    // target.
    return Kill(static_cast<const Object&>(target.gameObject()), complete);
}

}  // namespace orchard::tween
