#pragma once

#include "platform/engine/Component.h"

namespace orchard {

// The play scene's controller: the music, the scene's name, and the life
// a level costs as it starts.
class PlaySceneManager : public Component {
public:
    void Start() override;

    void OnPauseButtonClick();
};

}  // namespace orchard
