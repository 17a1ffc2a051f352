#pragma once

#include <string_view>

#include "platform/render/SpriteAtlas.h"

namespace orchard {

// Shorthand for the game's atlas: Sprites::Get("Items/Blue").
struct Sprites {
    static Sprite Get(std::string_view name) { return SpriteAtlas::Current().get(name); }
};

}  // namespace orchard
