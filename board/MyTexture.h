#pragma once

#include <memory>
#include <string>

#include "platform/render/TextureSource.h"

namespace orchard {

// One texture the resource manager may replace with its higher-resolution
// version: the image's path under "720p/" and the texture to replace.
struct MyTexture {
    std::string TextAssetPath;
    // Not used: the image says its own size.
    int Width = 0;
    int Height = 0;
    std::shared_ptr<TextureSource> TextureRef;
};

}  // namespace orchard
