/*
 * Turns separately drawn sprites into one PNG and a JSON description of where each one lies. write
 * first checks that its three lists match, then has compose copy the pixels, and saves the image
 * before the JSON. Both files are written under a temporary name and renamed once complete.
 */
#include "AtlasWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace orchard::artgen {

namespace {

double rounded(double v, double step) {
    return std::round(v / step) * step;
}

// Writes through a temporary file so an interrupted build never leaves half an atlas behind.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    std::filesystem::path tmp = file;
    // += appends to the name without a separator, so atlas.png becomes atlas.png.tmp in the same
    // folder and the later rename stays on one file system.
    tmp += ".tmp";
    return tmp;
}

}  // namespace

AtlasWriter::AtlasWriter(std::filesystem::path folder, std::string stem)
    : mFolder(std::move(folder)), mStem(std::move(stem)) {}

void AtlasWriter::write(const std::vector<SpriteDef>& defs, const std::vector<Canvas>& pictures,
                        const PackedAtlas& layout, double scale,
                        const nlohmann::ordered_json& extra) const {
    // The lists are matched by index from here on.
    if (defs.size() != pictures.size() || defs.size() != layout.rects.size()) {
        throw std::logic_error("sprite, picture and layout counts differ");
    }
    const Canvas atlas = compose(pictures, layout);
    writePng(atlas, mFolder / (mStem + ".png"));
    writeJson(defs, layout, scale, extra, mFolder / (mStem + ".json"));
}

Canvas AtlasWriter::compose(const std::vector<Canvas>& pictures, const PackedAtlas& layout) const {
    Canvas atlas(layout.width, layout.height);
    atlas.flush();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& pic = pictures[i];
        const PackRect& r = layout.rects[i];
        // Cairo requires pending drawing to be flushed before pixels are accessed directly.
        pic.flush();
        // Each sprite is copied with its edge pixels repeated one pixel outwards, so filtered
        // sampling at a sprite's edge never blends in a neighbour or empty padding.
        for (int y = -1; y <= r.height; ++y) {
            const int ay = r.y + y;
            if (ay < 0 || ay >= layout.height) {
                continue;
            }
            // For a sprite at row 2 with height 10, y = -1 writes atlas row 1 from source row 0,
            // and y = 10 writes row 12 from source row 9. Neighbours need two free pixels between
            // them for their repeated edges to stay apart.
            const std::uint32_t* src = pic.row(std::clamp(y, 0, r.height - 1));
            std::uint32_t* dst = atlas.row(ay);
            for (int x = -1; x <= r.width; ++x) {
                const int ax = r.x + x;
                if (ax >= 0 && ax < layout.width) {
                    dst[ax] = src[std::clamp(x, 0, r.width - 1)];
                }
            }
        }
    }
    // Tells cairo that the pixels changed outside its own drawing calls.
    atlas.markDirty();
    return atlas;
}

void AtlasWriter::writePng(const Canvas& atlas, const std::filesystem::path& file) const {
    const std::filesystem::path tmp = temporaryBeside(file);
    const cairo_status_t status = cairo_surface_write_to_png(atlas.surface(), tmp.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        // Only the temporary file is dropped; an earlier image stays in place.
        std::filesystem::remove(tmp);
        throw std::runtime_error("cannot write " + file.string() + ": " +
                                 cairo_status_to_string(status));
    }
    std::filesystem::rename(tmp, file);
}

void AtlasWriter::writeJson(const std::vector<SpriteDef>& defs, const PackedAtlas& layout,
                            double scale, const nlohmann::ordered_json& extra,
                            const std::filesystem::path& file) const {
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const SpriteDef& d = defs[i];
        const PackRect& r = layout.rects[i];
        // Scaling ppu along with the pixels keeps their ratio: 64 pixels at 100 and 128 pixels at
        // 200 both give 0.64. Entries are keyed by name, so names must be unique.
        sprites[d.name] = {{"x", r.x},
                           {"y", r.y},
                           {"w", r.width},
                           {"h", r.height},
                           {"pivot", {rounded(d.pivotX, 1e-4), rounded(d.pivotY, 1e-4)}},
                           {"ppu", rounded(d.ppu * scale, 1e-4)}};
    }
    nlohmann::ordered_json doc = {{"image", mStem + ".png"},
                                  {"width", layout.width},
                                  {"height", layout.height},
                                  {"scale", scale}};
    // An extra member replaces a field above that has the same key, but "sprites" is set
    // afterwards and wins.
    for (const auto& [key, value] : extra.items()) {
        doc[key] = value;
    }
    doc["sprites"] = sprites;
    const std::filesystem::path tmp = temporaryBeside(file);
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(tmp);
        out << doc.dump(1) << '\n';
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }
    std::filesystem::rename(tmp, file);
}

}  // namespace orchard::artgen
