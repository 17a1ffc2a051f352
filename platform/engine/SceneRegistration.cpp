/*
 * Constructing the object passes its name and builder straight to SceneManager.
 */
#include "platform/engine/SceneRegistration.h"

namespace orchard {

SceneRegistration::SceneRegistration(std::string name, SceneManager::Builder builder) {
    SceneManager::RegisterScene(std::move(name), std::move(builder));
}

}  // namespace orchard
