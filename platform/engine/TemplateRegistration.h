#pragma once

#include <string>

#include "platform/engine/Resources.h"

namespace orchard {

// Registers a template when the program starts:
//
//     static const TemplateRegistration kWinPopup{"Popup/Win Popup", buildWinPopup};
class TemplateRegistration {
public:
    TemplateRegistration(std::string path, Resources::Builder builder);
};

}  // namespace orchard
