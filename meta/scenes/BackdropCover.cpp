/*
 * Remembers the scale at Start and works out each frame's scale from it, so growth never compounds
 * and the picture can return to its built size when the view narrows.
 */
#include "meta/scenes/BackdropCover.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Presentation.h"
#include "platform/render/SpriteRenderer.h"

namespace orchard {

void BackdropCover::Start() {
    m_builtScale = transform().localScale;
}

void BackdropCover::Update() {
    // Only a picture: a simulation draws nothing.
    if (!Presentation::Shown()) {
        return;
    }
    // Looked up once: finding the camera walks the whole scene.
    if (!m_camera) {
        m_camera = Camera::main();
    }
    const Camera* camera = m_camera.get();
    const auto* picture = GetComponent<SpriteRenderer>();
    if (!camera || !picture) {
        return;
    }
    const float built = picture->sprite.worldSize().x * std::fabs(m_builtScale.x);
    const float view = camera->orthographicSize * 2.0f * camera->aspect();
    // With an orthographic size of 10 and an aspect of 0.75 the view is 15 wide, so a picture 12
    // wide grows by 1.25. A zero width keeps factor 1.
    const float grow = built > 0 ? std::max(1.0f, view / built) : 1.0f;
    transform().localScale = {m_builtScale.x * grow,
                              acrossOnly ? m_builtScale.y : m_builtScale.y * grow};
}

}  // namespace orchard
