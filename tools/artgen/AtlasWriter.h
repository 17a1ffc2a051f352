#pragma once

#include "AtlasPacker.h"
#include "Canvas.h"
#include "SpriteDef.h"

#include <filesystem>
#include <vector>

namespace orchard::artgen {

// Copies drawn sprites into one image and writes atlas.png and atlas.json into a folder.
class AtlasWriter {
public:
    explicit AtlasWriter(std::filesystem::path folder);

    // `pictures[i]` is the drawing of `defs[i]`, placed at `layout.rects[i]`.
    void write(const std::vector<SpriteDef>& defs, const std::vector<Canvas>& pictures,
               const PackedAtlas& layout) const;

private:
    Canvas compose(const std::vector<Canvas>& pictures, const PackedAtlas& layout) const;
    void writePng(const Canvas& atlas, const std::filesystem::path& file) const;
    void writeJson(const std::vector<SpriteDef>& defs, const PackedAtlas& layout,
                   const std::filesystem::path& file) const;

    std::filesystem::path mFolder;
};

}  // namespace orchard::artgen
