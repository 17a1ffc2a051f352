#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"
#include "platform/render/UIPointer.h"

namespace orchard {

class RectTransform;
class Transform;

// A viewport the player drags its content across. The viewport cuts the
// content to its rectangle (a UIRectMask). A press anywhere on the content
// still goes to the widgets under it; once it has moved dragThreshold
// pixels it becomes a drag: those widgets lose the press and the content
// follows the finger. Dragged past an end, the content lags behind the
// finger more and more; let go, it glides on and slows down (inertia), and
// springs back inside its ends. Content smaller than the viewport rests at
// the viewport's top (vertically) or left (horizontally). The mouse wheel
// over the viewport scrolls it too, gliding a notch at a time and stopping
// at the ends.
class UIScrollView : public Component {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // The share of its speed the content keeps after one second of gliding.
    float decelerationRate = 0.135f;
    // About how long, in seconds, the content takes to spring back.
    float elasticity = 0.1f;
    // Screen pixels a press moves before it becomes a drag.
    float dragThreshold = 12.0f;
    // Viewport units one notch of the mouse wheel scrolls.
    float wheelStep = 120.0f;

    // A viewport of `size` canvas units with a "Content" child of
    // `contentSize`, anchored at the viewport's top-left.
    static UIScrollView* Create(std::string name, Transform* parent, Vec2 size, Vec2 contentSize);

    bool isDragging() const { return m_dragging; }
    // Viewport units per second.
    Vec2 velocity() const { return m_velocity; }
    // Stops the content where it is.
    void StopMovement() { m_velocity = {}; }

    void Update() override;
    void OnDisable() override;

private:
    bool startsOn(Vec2 screen) const;
    // Where the press is in the viewport's own units.
    Vec2 toLocal(Vec2 screen) const;
    // How far the content at `position` must move to lie within its ends.
    Vec2 outOfBounds(Vec2 position) const;
    void drag(float dt);
    // Takes the wheel's turn over the viewport and glides on towards it.
    void wheel(float dt);
    void glide(float dt);
    Vec2 restrict(Vec2 delta) const;

    UIPointer m_pointer;
    bool m_dragging = false;
    Vec2 m_pressLocal;
    Vec2 m_contentStart;
    Vec2 m_velocity;
    // What the wheel asked for that the content has not moved yet.
    Vec2 m_wheelLeft;
};

}  // namespace orchard
