#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Multicast.h"
#include "platform/engine/Vec2.h"

namespace orchard {

// Sits on a full-screen interface object and tells when its rectangle
// changes size on the screen (the window was resized or the phone turned),
// so the board can lay itself out again.
class WindowChange : public Component {
public:
    // The one on screen: the last created, until it goes.
    static WindowChange* Instance;

    Multicast<> windowResizeEvent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The rectangle's size in screen pixels; none off any canvas.
    Vec2 screenSize() const;

    Vec2 m_size;
};

}  // namespace orchard
