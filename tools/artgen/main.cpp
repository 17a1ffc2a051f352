#include "AtlasPacker.h"
#include "AtlasWriter.h"
#include "Canvas.h"
#include "SpriteCatalog.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace orchard::artgen {
namespace {

// Two free pixels between sprites: one holds each neighbour's repeated edge.
constexpr int kPadding = 2;
constexpr int kPreferredMaxSize = 2048;
constexpr int kLargestMaxSize = 4096;

void checkCatalog(const std::vector<SpriteDef>& defs) {
    std::set<std::string> names;
    for (const SpriteDef& d : defs) {
        if (!names.insert(d.name).second) {
            throw std::logic_error("sprite " + d.name + " is listed twice");
        }
        if (d.ppu <= 0.0 || !d.draw) {
            throw std::logic_error("sprite " + d.name + " has no scale or no drawing");
        }
    }
}

std::vector<Canvas> drawAll(const std::vector<SpriteDef>& defs) {
    std::vector<Canvas> pictures;
    pictures.reserve(defs.size());
    for (const SpriteDef& d : defs) {
        Canvas& c = pictures.emplace_back(d.width, d.height);
        d.draw(c);
        const cairo_status_t status = cairo_status(c.cr());
        if (status != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("drawing " + d.name +
                                     " failed: " + cairo_status_to_string(status));
        }
    }
    return pictures;
}

PackedAtlas layOut(const std::vector<SpriteDef>& defs) {
    std::vector<PackSize> sizes;
    sizes.reserve(defs.size());
    for (const SpriteDef& d : defs) {
        sizes.push_back({d.width, d.height});
    }
    for (const int limit : {kPreferredMaxSize, kLargestMaxSize}) {
        if (std::optional<PackedAtlas> packed = AtlasPacker(kPadding, limit).pack(sizes)) {
            return *std::move(packed);
        }
    }
    throw std::runtime_error("the sprites do not fit into a " + std::to_string(kLargestMaxSize) +
                             " px atlas");
}

int run(const std::filesystem::path& folder) {
    const std::vector<SpriteDef> defs = spriteCatalog();
    checkCatalog(defs);
    const std::vector<Canvas> pictures = drawAll(defs);
    const PackedAtlas layout = layOut(defs);
    std::filesystem::create_directories(folder);
    AtlasWriter(folder).write(defs, pictures, layout);
    std::cout << "artgen: " << defs.size() << " sprites in a " << layout.width << "x"
              << layout.height << " atlas, written to " << folder.string() << '\n';
    return 0;
}

}  // namespace
}  // namespace orchard::artgen

int main(int argc, char** argv) {
    CLI::App app{"Draws Orchard's sprite atlas: atlas.png and atlas.json."};
    std::filesystem::path folder;
    app.add_option("folder", folder, "Folder to write atlas.png and atlas.json into")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        return orchard::artgen::run(folder);
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
}
