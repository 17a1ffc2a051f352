#pragma once

#include "meta/popups/UIPopup.h"
#include "social/LoadStatus.h"

namespace orchard {

class Transform;

// Up while the login sequence runs off the load scene. It bounds the wait:
// once it has been up longer than the game manager's ConnectFacebookTime,
// the login ends as a failure. It does not count while the player chooses
// between two copies of their progress, nor once the sequence is complete
// (the dialog then stays a moment before it goes).
class ConnectingFacebookPopup : public UIPopup {
public:
    static constexpr float kSpinnerTurnsPerSecond = 1.0f;

    float timer = 0;
    bool trigger = false;
    Transform* m_spinner = nullptr;

    void Show() override;
    void Update() override;

private:
    static bool countsTowardsTheLimit(LoadStatus status);
};

}  // namespace orchard
