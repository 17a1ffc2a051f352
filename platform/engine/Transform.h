#pragma once

#include <cstddef>
#include <string_view>

#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;

// Where an object sits: local position, scale and rotation (degrees,
// counter-clockwise) relative to its parent. World values are derived on
// demand so they can never go stale.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(owner) {}

    Vec2 localPosition;
    Vec2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;

    GameObject& gameObject() const { return m_gameObject; }
    Transform* parent() const;
    // Moves this object under `parent` (nullptr: the scene root). With
    // worldPositionStays the object keeps its place on screen.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    // A descendant by a '/'-separated path of names ("Backdrop/Header").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformVector(Vec2 local) const;

private:
    GameObject& m_gameObject;
};

}  // namespace orchard
