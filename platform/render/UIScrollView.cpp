#include "platform/render/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIImage.h"
#include "platform/render/UILayout.h"
#include "platform/render/UIRaycaster.h"
#include "platform/render/UIRectMask.h"
#include "platform/render/UISelectable.h"

namespace orchard {

namespace {

// Below this speed (viewport units per second) gliding stops.
constexpr float kRestSpeed = 1.0f;
// How fast the measured speed follows the finger (per second).
constexpr float kSpeedFollow = 20.0f;
// Closer than this (viewport units), a spring has arrived.
constexpr float kSpringRest = 0.01f;
// How fast the content catches up with the wheel (per second), and how
// close is there.
constexpr float kWheelFollow = 18.0f;
constexpr float kWheelRest = 0.5f;

// How far content dragged `over` units past its end lags behind the
// finger: the further, the stiffer, never more than the viewport's size.
float rubberBand(float over, float viewSize) {
    if (viewSize <= 0) {
        return over;
    }
    // The overshoot that stays visible, with the sign of `over`: in a viewport of 400, 100 units
    // past the end show as about 48, and 400 units as about 142.
    const float kept = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
    return std::copysign(kept, over);
}

// A critically damped spring from `current` to `target` over about
// `smoothTime` seconds; `speed` carries over between frames.
float springTo(float current, float target, float& speed, float smoothTime, float dt) {
    const float omega = 2 / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    // Approximates exp(-x): at x = 1 it gives 1 / 2.715, about 0.368. It stays between 0 and 1 for
    // any dt from 0 up, so a long frame does not make the spring diverge.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (speed + omega * change) * dt;
    speed = (speed - omega * pull) * decay;
    const float next = target + (change + pull) * decay;
    // The first test is true when the step went past the target, from either side. Landing on it
    // and clearing the speed keeps the content from swinging back.
    if ((target > current) == (next > target) || std::fabs(next - target) < kSpringRest) {
        speed = 0;
        return target;
    }
    return next;
}

struct Bounds {
    Vec2 min;
    Vec2 max;
};

}  // namespace

UIScrollView* UIScrollView::Create(std::string name, Transform* parent, Vec2 size,
                                   Vec2 contentSize) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>()->size = size;
    object->AddComponent<UIRectMask>();
    // Invisible, but it catches presses between the content's widgets.
    object->AddComponent<UIImage>()->color.a = 0;
    auto* view = object->AddComponent<UIScrollView>();

    GameObject* inner = GameObject::Create("Content", &object->transform());
    auto* rect = inner->AddComponent<RectTransform>();
    // Anchor and pivot share the top-left corner, so a content size changed later grows to the
    // right and down while the top stays in place.
    rect->SetAnchor({0, 1});
    rect->pivot = {0, 1};
    rect->size = contentSize;
    view->content = rect;
    return view;
}

void UIScrollView::Update() {
    RectTransform* rect = content.get();
    if (!rect) {
        return;
    }
    const UIPointer::Events events = m_pointer.update([this](Vec2 at) { return startsOn(at); });
    const float dt = Time::unscaledDeltaTime();
    if (events.pressed) {
        m_velocity = {};
    }
    if (m_pointer.held() && !m_dragging) {
        const Vec2 moved = m_pointer.position() - m_pointer.pressPosition();
        const float along =
            (horizontal ? moved.x * moved.x : 0) + (vertical ? moved.y * moved.y : 0);
        if (along >= dragThreshold * dragThreshold) {
            m_dragging = true;
            // The content follows from the point the threshold was crossed,
            // so it trails the finger by exactly the threshold.
            const Vec2 from = m_pointer.pressPosition();
            const float length = std::sqrt(along);
            const Vec2 crossed =
                length > 0 ? from + restrict(moved) * (dragThreshold / length) : from;
            m_pressLocal = toLocal(crossed);
            m_contentStart = rect->transform().localPosition;
            UISelectable::CancelPressesBelow(gameObject());
        }
    }
    if (m_dragging) {
        drag(dt);
    }
    if (events.released || events.canceled || !m_pointer.held()) {
        m_dragging = false;
    }
    // Gliding starts the frame after the release, from the speed it had.
    if (!m_pointer.held() && !events.released) {
        wheel(dt);
        glide(dt);
    }
}

void UIScrollView::OnDisable() {
    m_pointer.reset();
    m_dragging = false;
    m_velocity = {};
    m_wheelLeft = {};
}

bool UIScrollView::startsOn(Vec2 screen) const {
    const GameObject* target = UIRaycaster::TargetAt(screen);
    return target && UIRaycaster::IsBelow(*target, gameObject());
}

// Measuring in these units lets the content keep up with the finger at any canvas scale. With no
// frame the point comes back unconverted.
Vec2 UIScrollView::toLocal(Vec2 screen) const {
    const auto frame = UILayout::FrameOf(gameObject());
    return frame ? frame->toScreen.inverse().apply(screen) : screen;
}

Vec2 UIScrollView::outOfBounds(Vec2 position) const {
    const RectTransform* rect = content.get();
    const auto view = UILayout::FrameOf(gameObject());
    if (!rect || !view) {
        return {};
    }
    const UIFrame inner = UILayout::ChildFrame(*view, rect->gameObject());
    const Affine2 toView = view->toScreen.inverse() * inner.toScreen;
    const Rect r = inner.rect();
    // The corners below come from the present layout; this shift carries them to where `position`
    // would put them, without moving the content.
    const Vec2 shift = position - rect->transform().localPosition;
    Bounds bounds{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    // All four corners are needed, since a rotated or scaled content has its extremes at different
    // ones.
    for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                              Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec2 p = toView.apply(corner) + shift;
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    const Rect v = view->rect();
    Vec2 offset;
    // Too small to fill the viewport: rests at the left.
    if (bounds.max.x - bounds.min.x <= v.width) {
        offset.x = v.x - bounds.min.x;
    } else if (bounds.min.x > v.x) {
        offset.x = v.x - bounds.min.x;
    } else if (bounds.max.x < v.x + v.width) {
        offset.x = v.x + v.width - bounds.max.x;
    }
    // And at the top.
    const float top = v.y + v.height;
    // With a viewport from 0 to 400 and content 1000 high, a content top at 300 gives +100, and a
    // content bottom at 50 gives -50. Anything between the two ends gives 0.
    if (bounds.max.y - bounds.min.y <= v.height) {
        offset.y = top - bounds.max.y;
    } else if (bounds.max.y < top) {
        offset.y = top - bounds.max.y;
    } else if (bounds.min.y > v.y) {
        offset.y = v.y - bounds.min.y;
    }
    return restrict(offset);
}

void UIScrollView::drag(float dt) {
    Transform& moved = content->transform();
    const Vec2 before = moved.localPosition;
    // Counted from the start of the drag, not from the last frame, so the rubber band is not
    // applied again to its own result.
    Vec2 position = m_contentStart + restrict(toLocal(m_pointer.position()) - m_pressLocal);
    const Vec2 over = outOfBounds(position);
    const auto view = UILayout::FrameOf(gameObject());
    const Vec2 viewSize = view ? view->size : Vec2{};
    // Adding `over` alone would put the content exactly at its end; taking the rubber band off
    // again leaves the softened overshoot.
    position.x += over.x - rubberBand(over.x, viewSize.x);
    position.y += over.y - rubberBand(over.y, viewSize.y);
    moved.localPosition = position;
    if (dt > 0) {
        const Vec2 speed = (position - before) * (1 / dt);
        // Smooths out uneven frames: at 0.02 seconds the velocity takes 0.4 of the difference. A
        // finger that rests before letting go thus brings it down towards 0. The limit of 1 keeps
        // frames over 0.05 seconds from overshooting.
        const float follow = std::min(1.0f, dt * kSpeedFollow);
        m_velocity = m_velocity + (speed - m_velocity) * follow;
    }
}

void UIScrollView::wheel(float dt) {
    const Vec2 turned = Input::mouseScrollDelta();
    if ((turned.x != 0 || turned.y != 0) && startsOn(Input::mousePosition())) {
        // Turned away from the player, the view goes up the content.
        m_wheelLeft = m_wheelLeft + restrict(turned * -wheelStep);
        m_velocity = {};
    }
    if (m_wheelLeft == Vec2{}) {
        return;
    }
    const float share = std::min(1.0f, dt * kWheelFollow);
    const bool arriving = share >= 1 || (std::fabs(m_wheelLeft.x) < kWheelRest &&
                                         std::fabs(m_wheelLeft.y) < kWheelRest);
    const Vec2 step = arriving ? m_wheelLeft : m_wheelLeft * share;
    Transform& moved = content->transform();
    const Vec2 position = moved.localPosition + step;
    const Vec2 over = outOfBounds(position);
    moved.localPosition = position + over;
    // At an end the rest of the turn is dropped.
    m_wheelLeft = arriving || over != Vec2{} ? Vec2{} : m_wheelLeft - step;
}

void UIScrollView::glide(float dt) {
    if (dt <= 0) {
        return;
    }
    Transform& moved = content->transform();
    Vec2 position = moved.localPosition;
    const Vec2 over = outOfBounds(position);
    float* axes[2] = {&position.x, &position.y};
    float* speeds[2] = {&m_velocity.x, &m_velocity.y};
    const float offsets[2] = {over.x, over.y};
    for (int axis = 0; axis < 2; ++axis) {
        float& p = *axes[axis];
        float& v = *speeds[axis];
        // Outside the ends the spring works even with inertia off, and starts from the speed the
        // content already has.
        if (offsets[axis] != 0) {
            p = springTo(p, p + offsets[axis], v, elasticity, dt);
        } else if (inertia) {
            // A power of dt makes the slowing independent of frame rate: at 0.135, half a second
            // keeps about 0.37 of the speed, and two halves keep 0.135.
            v *= std::pow(decelerationRate, dt);
            if (std::fabs(v) < kRestSpeed) {
                v = 0;
            }
            p += v * dt;
        } else {
            v = 0;
        }
    }
    m_velocity = restrict(m_velocity);
    moved.localPosition = position;
}

Vec2 UIScrollView::restrict(Vec2 delta) const {
    return {horizontal ? delta.x : 0, vertical ? delta.y : 0};
}

}  // namespace orchard
