#pragma once

#include "platform/engine/Component.h"

namespace orchard {

// Marks an object the board's masking leaves alone.
class SkipMasking : public Component {};

}  // namespace orchard
