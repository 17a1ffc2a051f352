#include "platform/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace orchard {

namespace {

std::string s_folder = "assets";
std::unique_ptr<SpriteAtlas> s_current;

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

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
    if (member(entry, "ppu") &&
        (!readNumber(entry, "ppu", sprite.pixelsPerUnit) || sprite.pixelsPerUnit <= 0)) {
        return false;
    }
    return true;
}

}  // namespace

SpriteAtlas SpriteAtlas::Load(const std::string& folder) {
    const std::filesystem::path file = std::filesystem::path(folder) / "atlas.json";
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
    auto source = std::make_shared<const TextureSource>(imagePath, imageSize);

    SpriteAtlas atlas;
    for (const auto& [name, entry] : sprites->items()) {
        Sprite sprite;
        sprite.name = name;
        sprite.source = source;
        if (!readSprite(entry, imageSize, sprite)) {
            Log::Error("[SPRITE ATLAS] sprite \"" + name + "\" has a bad or missing field");
            continue;
        }
        atlas.m_sprites.emplace(name, std::move(sprite));
    }
    return atlas;
}

SpriteAtlas& SpriteAtlas::Current() {
    if (!s_current) {
        s_current = std::make_unique<SpriteAtlas>(Load(s_folder));
    }
    return *s_current;
}

void SpriteAtlas::SetFolder(std::string folder) {
    s_folder = std::move(folder);
    s_current.reset();
}

Sprite SpriteAtlas::get(std::string_view name) const {
    if (auto it = m_sprites.find(name); it != m_sprites.end()) {
        return it->second;
    }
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
