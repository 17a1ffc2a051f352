#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace orchard {

// The first scene: shows the studio card a moment, then the title.
class SplashSceneManager : public Component {
public:
    static constexpr float kHoldSeconds = 0.1f;

    void Start() override;

private:
    Routine navigate();
};

}  // namespace orchard
