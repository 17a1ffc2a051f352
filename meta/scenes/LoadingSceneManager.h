#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace orchard {

// The loading scene between any two others: it keeps itself over the
// coming load, loads the game manager's target scene in the background,
// lets it replace everything once it is ready, and goes a moment later.
class LoadingSceneManager : public Component {
public:
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kReadyProgress = 0.9f;

    void Start() override;

    // Real seconds the last load took; negative before one finished.
    double loadingSeconds() const { return m_loadingSeconds; }

private:
    Routine loadScene();

    double m_loadingSeconds = -1;
};

}  // namespace orchard
