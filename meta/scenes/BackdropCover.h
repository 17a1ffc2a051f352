#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Camera;

// Sits on a backdrop picture drawn behind the play scene and keeps it
// covering the main camera's view from side to side, so a screen wider than
// the picture (a tablet) shows no bare edges. The picture grows by the same
// factor both ways, or only across when `acrossOnly` (a plank hanging from
// the top keeps its height); it never shrinks below the scale it was built
// with.
class BackdropCover : public Component {
public:
    bool acrossOnly = false;

    void Start() override;
    void Update() override;

private:
    Vec2 m_builtScale{1, 1};
    Ref<Camera> m_camera;
};

}  // namespace orchard
