/*
 * Turns a JSON description of a packed image into named sprites and keeps one lazily built atlas
 * for the whole program. Loading first picks which JSON file of the folder suits the display's
 * pixel density, reads it whole, then parses it into a map that lookups copy from. The folder, the
 * density and the current atlas are file-level state: changing either setting discards the atlas,
 * and the next call to Current() builds it again. Bad input is logged or passed over rather than
 * thrown, so callers get an empty or partial atlas.
 */
#include "platform/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace orchard {

namespace {

std::string s_folder = "assets";
float s_displayPixelsPerUnit = 0;
std::unique_ptr<SpriteAtlas> s_current;

// The result points into `object`, so it is valid only while that document lives. A missing key
// gives null.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

// `out` is written only on success, so a caller's default survives a missing or non-numeric field.
bool readNumber(const nlohmann::json& object, const char* key, float& out) {
    const nlohmann::json* value = member(object, key);
    if (!value || !value->is_number()) {
        return false;
    }
    out = value->get<float>();
    return true;
}

// One entry of "sprites"; false when a field is missing or out of the image.
bool readSprite(const nlohmann::json& entry, Vec2 imageSize, Sprite& sprite) {
    if (!entry.is_object() || !readNumber(entry, "x", sprite.rect.x) ||
        !readNumber(entry, "y", sprite.rect.y) || !readNumber(entry, "w", sprite.rect.width) ||
        !readNumber(entry, "h", sprite.rect.height)) {
        return false;
    }
    // A rectangle may touch the image's edge but not cross it: in a 256-pixel-wide image, x 200
    // with w 56 passes and w 57 fails.
    if (sprite.rect.x < 0 || sprite.rect.y < 0 || sprite.rect.width <= 0 ||
        sprite.rect.height <= 0 || sprite.rect.x + sprite.rect.width > imageSize.x ||
        sprite.rect.y + sprite.rect.height > imageSize.y) {
        return false;
    }
    if (const nlohmann::json* pivot = member(entry, "pivot")) {
        if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() ||
            !(*pivot)[1].is_number()) {
            return false;
        }
        sprite.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
    }
    // The field is optional, and without it the sprite keeps its default of 100. When present it
    // must be a positive number, or the whole entry is rejected.
    if (member(entry, "ppu") &&
        (!readNumber(entry, "ppu", sprite.pixelsPerUnit) || sprite.pixelsPerUnit <= 0)) {
        return false;
    }
    return true;
}

}  // namespace

std::string SpriteAtlas::ChooseFile(const std::string& folder, float displayPixelsPerUnit) {
    const std::string main = "atlas.json";
    if (displayPixelsPerUnit <= 0) {
        return main;
    }
    std::ifstream in(std::filesystem::path(folder) / main);
    // With exceptions turned off, a missing or malformed file parses to a discarded value, which
    // is not an object, so the main file is returned below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* variants = doc.is_object() ? member(doc, "variants") : nullptr;
    float fullSize = 0;
    if (!variants || !variants->is_array() || !readNumber(doc, "pixelsPerUnit", fullSize) ||
        fullSize <= 0) {
        return main;
    }
    // Nearest on a ratio scale: 0.8 times too small is as far as 1.25 times too big.
    std::string best = main;
    // The full-size atlas is the one to beat. With 100 pixels per unit and a display at 60, its
    // distance is |ln(100/60)|, about 0.51; a half-size copy scores |ln(50/60)|, about 0.18, and
    // wins.
    float bestDistance = std::fabs(std::log(fullSize / displayPixelsPerUnit));
    for (const nlohmann::json& variant : *variants) {
        float scale = 0;
        const nlohmann::json* file = variant.is_object() ? member(variant, "atlas") : nullptr;
        if (!file || !file->is_string() || !readNumber(variant, "scale", scale) || scale <= 0) {
            continue;
        }
        const float distance = std::fabs(std::log(fullSize * scale / displayPixelsPerUnit));
        // The strict comparison lets the earlier candidate win a tie, the full-size atlas first of
        // all. A listed copy that isn't on disk is passed over, so the choice falls to the next
        // best.
        if (distance < bestDistance &&
            std::filesystem::exists(std::filesystem::path(folder) / file->get<std::string>())) {
            bestDistance = distance;
            best = file->get<std::string>();
        }
    }
    return best;
}

SpriteAtlas SpriteAtlas::Load(const std::string& folder, float displayPixelsPerUnit) {
    const std::filesystem::path file =
        std::filesystem::path(folder) / ChooseFile(folder, displayPixelsPerUnit);
    std::ifstream in(file);
    if (!in) {
        Log::Error("[SPRITE ATLAS] cannot open " + file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), folder);
}

SpriteAtlas SpriteAtlas::Parse(std::string_view jsonText, const std::string& folder) {
    const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("[SPRITE ATLAS] atlas.json in \"" + folder + "\" is not valid JSON");
        return {};
    }
    const nlohmann::json* image = member(doc, "image");
    const nlohmann::json* sprites = member(doc, "sprites");
    float width = 0;
    float height = 0;
    if (!image || !image->is_string() || !sprites || !sprites->is_object() ||
        !readNumber(doc, "width", width) || !readNumber(doc, "height", height) || width <= 0 ||
        height <= 0) {
        Log::Error("[SPRITE ATLAS] atlas.json in \"" + folder +
                   "\" needs \"image\", \"width\", \"height\" and \"sprites\"");
        return {};
    }
    const Vec2 imageSize{width, height};
    const std::string imagePath =
        (std::filesystem::path(folder) / image->get<std::string>()).string();
    // Every sprite of this atlas shares this one source, and copies of a sprite keep it alive
    // after the atlas is gone.
    auto source = std::make_shared<const TextureSource>(imagePath, imageSize);

    // A smaller copy of the atlas says how much smaller.
    float scale = 1.0f;
    if (member(doc, "scale") && (!readNumber(doc, "scale", scale) || scale <= 0)) {
        Log::Error("[SPRITE ATLAS] atlas.json in \"" + folder + "\" has a bad \"scale\"");
        scale = 1.0f;
    }

    SpriteAtlas atlas;
    for (const auto& [name, entry] : sprites->items()) {
        Sprite sprite;
        sprite.name = name;
        sprite.scale = scale;
        sprite.source = source;
        if (!readSprite(entry, imageSize, sprite)) {
            Log::Error("[SPRITE ATLAS] sprite \"" + name + "\" has a bad or missing field");
            // One bad entry costs only that sprite; the rest still load.
            continue;
        }
        atlas.m_sprites.emplace(name, std::move(sprite));
    }
    return atlas;
}

SpriteAtlas& SpriteAtlas::Current() {
    if (!s_current) {
        // A failed load is stored too, as an empty atlas, so it isn't retried until a setter
        // resets it.
        s_current = std::make_unique<SpriteAtlas>(Load(s_folder, s_displayPixelsPerUnit));
    }
    return *s_current;
}

void SpriteAtlas::SetFolder(std::string folder) {
    s_folder = std::move(folder);
    // This destroys the atlas, so a reference obtained earlier from Current() must not be used
    // afterwards.
    s_current.reset();
}

void SpriteAtlas::SetDisplayPixelsPerUnit(float pixelsPerUnit) {
    // Setting the same value again keeps the loaded atlas, which makes repeated calls cheap.
    if (pixelsPerUnit != s_displayPixelsPerUnit) {
        s_displayPixelsPerUnit = pixelsPerUnit;
        s_current.reset();
    }
}

Sprite SpriteAtlas::get(std::string_view name) const {
    if (auto it = m_sprites.find(name); it != m_sprites.end()) {
        return it->second;
    }
    // The insertion succeeds only for a name not yet in the set, which limits the warning to once
    // per name. The set belongs to the atlas, so a rebuilt one warns afresh.
    if (m_warned.emplace(name).second) {
        Log::Warning("[SPRITE ATLAS] no sprite \"" + std::string(name) + "\"");
    }
    Sprite missing;
    missing.name = std::string(name);
    return missing;
}

bool SpriteAtlas::contains(std::string_view name) const {
    return m_sprites.contains(name);
}

}  // namespace orchard
