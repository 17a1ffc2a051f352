#pragma once

#include <string>

#include "platform/engine/SceneManager.h"

namespace orchard {

// Registers a scene when the program starts:
//
//     static const SceneRegistration kGameplay{"Gameplay", buildGameplay};
class SceneRegistration {
public:
    SceneRegistration(std::string name, SceneManager::Builder builder);
};

}  // namespace orchard
