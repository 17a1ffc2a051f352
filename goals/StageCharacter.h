#pragma once

#include <functional>
#include <string>

#include "goals/Targeter.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Animator;
class Transform;

// What the goal characters who walk onto a stage spot share (the customers
// and the seeker of hidden objects): a walking and a standing figure whose
// animation states are named after the character, the order group over
// their head, the spot they stand on and the way they leave.
class StageCharacter : public Targeter {
public:
    Animator* avatar1 = nullptr;  // walking
    Animator* avatar2 = nullptr;  // standing
    std::string characterName = "Character2";
    Transform* targetGroup = nullptr;
    bool ready = false;
    Vec2 postOrderPosition;

protected:
    // Off stage until its turn: both figures and the object hidden, not
    // ready, leaving to the mirror image of where it comes in.
    void standBy();
    // Plays characterName + suffix on one of the figures.
    void play(Animator* avatar, const char* suffix) const;
    // The standing figure at the spot, or the walking one.
    void showStanding(bool standing) const;
    // orderPositions[orderPosition]; the current place while off stage.
    Vec2 spot() const;
    // Takes on a mood and plays its state on the standing figure, unless
    // already in it.
    void showMood(Status mood, const char* suffix);
    // The end of the walk out.
    void leave();

    // A step of a sequence, skipped when the character was destroyed with
    // its scene in the meantime: a sequence has no object of its own to die
    // with.
    template <class Self, class Owner>
    static std::function<void()> whileAlive(Self* self, void (Owner::*step)()) {
        return [ref = Ref<Self>(self), step] {
            if (ref) {
                (ref.get()->*step)();
            }
        };
    }
};

}  // namespace orchard
