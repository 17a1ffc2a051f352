#pragma once

#include "meta/scenes/SceneService.h"
#include "platform/engine/Multicast.h"
#include "platform/engine/Vec2.h"

namespace orchard {

// Sits on a full-screen interface object and tells when its rectangle
// changes size on the screen (the window was resized or the phone turned),
// so the board can lay itself out again. Instance is the one on screen:
// the last created, until it goes.
class WindowChange : public SceneService<WindowChange, SceneServiceClaim::Newest> {
public:
    Multicast<> windowResizeEvent;

    void Start() override;
    void Update() override;

private:
    // The rectangle's size in screen pixels; none off any canvas.
    Vec2 screenSize() const;

    Vec2 m_size;
};

}  // namespace orchard
