#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Animator;
class GameObject;

// A runner who stands beside the hidden-object seeker, catches one found
// object as it flies off the board and runs away with it. While it waits
// its bubble shows the kind of thing it waits for. Pooled template
// "Small Hidden"; the seeker calls at most two at a time.
class SmallHidden : public Component {
public:
    Animator* avatar1 = nullptr;  // running
    Animator* avatar2 = nullptr;  // standing
    GameObject* bubble = nullptr;
    std::string characterName = "Character11";
    // Game time (s) from which the runner can take an object.
    float timeToAvailable = 0.0f;
    int orderingNumber = 0;

    // Waits in slot `orderingNumber`, popping up `delay` ms from now.
    void initWithDelay(int orderingNumber, int delay);
    Routine appear(int delay);
    // Cheers, then runs to `position` (in its parent's frame) and goes back
    // to the pool.
    Routine goAway(Vec2 position);

    float getAvaiableTime() const { return timeToAvailable; }
    int getOrderingNumber() const { return orderingNumber; }

private:
    void show(Animator* avatar, const char* suffix) const;
};

}  // namespace orchard
