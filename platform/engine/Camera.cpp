/*
 * Finds the main camera and converts points between pixels and world units. Both conversions
 * measure from the screen's centre and share one scale.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace orchard {

Camera* Camera::main() {
    if (GameObject* tagged = GameObject::FindWithTag("MainCamera")) {
        if (auto* camera = tagged->GetComponent<Camera>()) {
            return camera;
        }
    }
    // Also reached when the tagged object carries no camera.
    return GameObject::FindObjectOfType<Camera>();
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // The visible height is twice orthographicSize: at 6.4 on a screen 1280 pixels high, 1280 /
    // 12.8 gives 100.
    return orthographicSize > 0 ? Screen::height() / (2.0f * orthographicSize) : 1.0f;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return transform().position() + (screen - centre) / pixelsPerUnit();
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    const Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return centre + (world - transform().position()) * pixelsPerUnit();
}

}  // namespace orchard
