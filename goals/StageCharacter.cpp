/*
 * Shared stage handling for walking characters: standBy hides them until their turn, showStanding
 * swaps the two figures, and leave destroys the object. Figures may be null, and each use checks
 * for that.
 */
#include "goals/StageCharacter.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"

namespace orchard {

void StageCharacter::standBy() {
    ready = false;
    // Needs preOrderPosition set beforehand: an entry at x = 6 gives an exit at x = -6, same
    // height.
    postOrderPosition = {-preOrderPosition.x, preOrderPosition.y};
    if (avatar1) {
        avatar1->gameObject().SetActive(false);
    }
    if (avatar2) {
        avatar2->gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
}

void StageCharacter::play(Animator* avatar, const char* suffix) const {
    if (avatar) {
        avatar->Play(characterName + suffix);
    }
}

void StageCharacter::showStanding(bool standing) const {
    if (avatar1) {
        avatar1->gameObject().SetActive(!standing);
    }
    if (avatar2) {
        avatar2->gameObject().SetActive(standing);
    }
}

Vec2 StageCharacter::spot() const {
    // An index outside the list falls through to the current position.
    if (orderPosition >= 0 && orderPosition < static_cast<int>(orderPositions.size())) {
        return orderPositions[static_cast<std::size_t>(orderPosition)];
    }
    return transform().localPosition;
}

void StageCharacter::showMood(Status mood, const char* suffix) {
    if (enterMood(mood)) {
        play(avatar2, suffix);
    }
}

void StageCharacter::leave() {
    Destroy(&gameObject());
}

}  // namespace orchard
