/*
 * Constructing the object passes its path and builder straight to Resources.
 */
#include "platform/engine/TemplateRegistration.h"

namespace orchard {

TemplateRegistration::TemplateRegistration(std::string path, Resources::Builder builder) {
    Resources::RegisterTemplate(std::move(path), std::move(builder));
}

}  // namespace orchard
