#pragma once

#include "meta/popups/UIPopup.h"

namespace orchard {

class Transform;

// Up while the device's store handles a purchase; the shop's manager hides
// it when the store answers.
class ConnectingStorePopup : public UIPopup {
public:
    // Turns of the waiting spinner per second.
    static constexpr float kSpinnerTurnsPerSecond = 1.0f;

    Transform* m_spinner = nullptr;

    void Show() override;
    void Update() override;
};

}  // namespace orchard
