#pragma once

#include "AtlasPacker.h"
#include "Canvas.h"
#include "SpriteDef.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace orchard::artgen {

// Copies drawn sprites into one image and writes `stem`.png and `stem`.json into a folder.
class AtlasWriter {
public:
    explicit AtlasWriter(std::filesystem::path folder, std::string stem = "atlas");

    // `pictures[i]` is the drawing of `defs[i]` at `scale` times its listed size, placed at
    // `layout.rects[i]`. `extra` members are added to the JSON document.
    void write(const std::vector<SpriteDef>& defs, const std::vector<Canvas>& pictures,
               const PackedAtlas& layout, double scale = 1.0,
               const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) const;

private:
    Canvas compose(const std::vector<Canvas>& pictures, const PackedAtlas& layout) const;
    void writePng(const Canvas& atlas, const std::filesystem::path& file) const;
    void writeJson(const std::vector<SpriteDef>& defs, const PackedAtlas& layout, double scale,
                   const nlohmann::ordered_json& extra, const std::filesystem::path& file) const;

    std::filesystem::path mFolder;
    std::string mStem;
};

}  // namespace orchard::artgen
