#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace orchard {

// An orthographic camera looking at the world from its object's position.
// Screen points are pixels with the origin at the bottom-left.
class Camera : public Component {
public:
    // Half the visible world height.
    float orthographicSize = 6.4f;
    Color backgroundColor{0.18f, 0.36f, 0.25f, 1.0f};

    // The camera tagged "MainCamera", else the first active camera.
    static Camera* main();

    float aspect() const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // Pixels per world unit on the current screen.
    float pixelsPerUnit() const;
};

}  // namespace orchard
