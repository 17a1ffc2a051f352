#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;
class Transform;

// Coins a reward pays, shown on their way: a handful of coin pictures burst
// from where the reward was taken and fly to the header's coins, which
// bounce as each lands, while the amount ("+30") rises and fades where it
// was taken. It lives on an object of its own over the canvas and goes once
// the last coin has landed.
class CoinsArriving : public Component {
public:
    static constexpr int kCoins = 6;
    static constexpr float kBurstSeconds = 0.2f;
    static constexpr float kFlightSeconds = 0.55f;
    static constexpr float kStaggerSeconds = 0.07f;
    // From the tap until the last coin has landed.
    static constexpr float kTotalSeconds =
        kBurstSeconds + kFlightSeconds + kStaggerSeconds * (kCoins - 1);

    // Plays over `canvas`, from `from`'s centre to `to`'s; nothing when
    // either is not laid out on it.
    static CoinsArriving* Play(Transform& canvas, const GameObject& from, GameObject& to,
                               int amount);

private:
    void launch(Vec2 from, Vec2 to, int amount);
    void landed();

    Ref<GameObject> m_target;
    int m_flying = 0;
};

}  // namespace orchard
