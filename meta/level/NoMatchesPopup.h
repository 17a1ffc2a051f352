#pragma once

#include "meta/popups/UIPopup.h"

namespace orchard {

// The notice that no move is left while the board shuffles its pieces;
// it stays a second and goes back to the pool.
class NoMatchesPopup : public UIPopup {
public:
    void Show() override;
};

}  // namespace orchard
