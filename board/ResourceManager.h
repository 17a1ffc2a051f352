#pragma once

#include <vector>

#include "board/MyTexture.h"
#include "platform/engine/Component.h"

namespace orchard {

// Swaps textures for their higher-resolution versions once, when the scene
// starts: each entry's image "720p/<TextAssetPath>" is loaded in the
// background and, when it ships, decoded into the entry's texture, one image
// a frame. Entries without such an image keep their texture.
class ResourceManager : public Component {
public:
    std::vector<MyTexture> ReplacementTextures;
    bool replaced = false;

    void Start() override;

private:
    Routine replaceTextures();
};

}  // namespace orchard
