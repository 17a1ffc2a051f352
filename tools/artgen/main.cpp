/*
 * Builds the sprite atlas as a command line tool. The catalogue is checked, every sprite is drawn
 * once at full size, and each smaller atlas is filtered down from those drawings rather than drawn
 * again. Lists of definitions, pictures and packed places are matched by index, so their order
 * must stay the same from start to end. The full-size atlas is written after the smaller ones,
 * because its data names them. Failures travel as exceptions to main, which prints them and
 * returns 1.
 */
#include "AtlasPacker.h"
#include "AtlasWriter.h"
#include "Canvas.h"
#include "SpriteCatalog.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
// Smaller copies of the atlas, so a screen can pick the one whose pixels come closest to its
// own and pictures are not shrunk to less than half their drawn size.
constexpr double kSmallerScales[] = {0.75, 0.5, 0.375};

// Runs before any drawing, so a catalogue mistake stops the tool before it touches the output
// folder.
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
        // Cairo errors stick to the context and turn later calls into no-ops, so one check after
        // the drawing catches a failure at any step of it.
        const cairo_status_t status = cairo_status(c.cr());
        if (status != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("drawing " + d.name +
                                     " failed: " + cairo_status_to_string(status));
        }
    }
    return pictures;
}

int scaledSize(int size, double scale) {
    // Rounds to the nearest pixel but never to zero: 70 at 0.375 gives 26, and 1 at 0.375 stays 1.
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

// The sharpest filter rings a little past hard edges, leaving colour above
// alpha, which the PNG writer would turn into bright fringes: clamp it.
void keepPremultiplied(Canvas& canvas) {
    // Pending drawing must reach memory before the pixels are read, and cairo must be told
    // afterwards that they changed.
    canvas.flush();
    for (int y = 0; y < canvas.height(); ++y) {
        std::uint32_t* row = canvas.row(y);
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t a = row[x] >> 24;
            std::uint32_t pixel = a << 24;
            for (const int shift : {16, 8, 0}) {
                // Each colour is capped at alpha: with alpha 100, a red of 120 becomes 100 and a
                // red of 80 stays.
                pixel |= std::min((row[x] >> shift) & 255u, a) << shift;
            }
            row[x] = pixel;
        }
    }
    canvas.markDirty();
}

// A copy of every picture at `scale`, filtered from the full-size drawing.
std::vector<Canvas> shrinkAll(const std::vector<Canvas>& pictures, double scale) {
    std::vector<Canvas> out;
    out.reserve(pictures.size());
    for (const Canvas& source : pictures) {
        Canvas& c =
            out.emplace_back(scaledSize(source.width(), scale), scaledSize(source.height(), scale));
        source.flush();
        // The factors come from the rounded sizes, so the picture fills its canvas exactly. A 150
        // x 70 picture at 0.375 becomes 56 x 26, scaled by 0.3733 and 0.3714.
        cairo_scale(c.cr(), static_cast<double>(c.width()) / source.width(),
                    static_cast<double>(c.height()) / source.height());
        cairo_set_source_surface(c.cr(), source.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(c.cr()), CAIRO_FILTER_BEST);
        // Repeats the border pixels for the filter; without it the edges would blend with
        // transparency. Filter and extend belong to the current source, so they must follow the
        // call that sets it.
        cairo_pattern_set_extend(cairo_get_source(c.cr()), CAIRO_EXTEND_PAD);
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(c.cr());
        keepPremultiplied(c);
    }
    return out;
}

PackedAtlas layOut(const std::vector<Canvas>& pictures) {
    std::vector<PackSize> sizes;
    sizes.reserve(pictures.size());
    for (const Canvas& c : pictures) {
        sizes.push_back({c.width(), c.height()});
    }
    // The larger limit is tried only when the sprites do not fit the smaller one.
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
    std::filesystem::create_directories(folder);
    nlohmann::ordered_json variants = nlohmann::ordered_json::array();
    for (const double scale : kSmallerScales) {
        const std::vector<Canvas> smaller = shrinkAll(pictures, scale);
        // Gives atlas-750, atlas-500 and atlas-375.
        const std::string stem = "atlas-" + std::to_string(std::lround(scale * 1000));
        // Each scale is packed afresh, since sizes are rounded one by one and the padding does not
        // shrink with them.
        AtlasWriter(folder, stem).write(defs, smaller, layOut(smaller), scale);
        variants.push_back({{"scale", scale}, {"atlas", stem + ".json"}});
    }
    // Written last: the build waits for this file.
    const PackedAtlas layout = layOut(pictures);
    AtlasWriter(folder).write(defs, pictures, layout, 1.0,
                              {{"pixelsPerUnit", kBoardPpu}, {"variants", variants}});
    std::cout << "artgen: " << defs.size() << " sprites in a " << layout.width << "x"
              << layout.height << " atlas and " << variants.size() << " smaller copies, written to "
              << folder.string() << '\n';
    return 0;
}

}  // namespace
}  // namespace orchard::artgen

int main(int argc, char** argv) {
    CLI::App app{"Draws Orchard's sprite atlas: atlas.png and atlas.json."};
    std::filesystem::path folder;
    app.add_option("folder", folder, "Folder to write atlas.png and atlas.json into")->required();
    // On a bad command line or a help request this macro returns from main with the parser's own
    // exit code.
    CLI11_PARSE(app, argc, argv);
    try {
        return orchard::artgen::run(folder);
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
}
