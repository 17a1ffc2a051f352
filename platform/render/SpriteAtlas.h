#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/Sprite.h"

namespace orchard {

// The build's sprite atlas: atlas.json describing every sprite of atlas.png.
// Lookups work with no Graphics (sizes and pivots come from the JSON); the
// image is loaded when a sprite of it is first drawn.
class SpriteAtlas {
public:
    SpriteAtlas() = default;

    // Reads `folder`/atlas.json. A missing or broken file is logged and gives
    // an empty atlas. With `displayPixelsPerUnit` > 0 and smaller copies
    // listed in it ("variants", each a "scale" and an "atlas" file, and the
    // full size's "pixelsPerUnit"), the copy whose pixels per world unit come
    // nearest the display's is read instead.
    static SpriteAtlas Load(const std::string& folder, float displayPixelsPerUnit = 0);
    // The file of `folder` that Load reads for that display.
    static std::string ChooseFile(const std::string& folder, float displayPixelsPerUnit);
    // The atlas read from `jsonText`; its image is looked up in `folder`.
    static SpriteAtlas Parse(std::string_view jsonText, const std::string& folder);

    // The game's atlas, read on first use from the folder set here
    // (default "assets").
    static SpriteAtlas& Current();
    static void SetFolder(std::string folder);
    // How many screen pixels one world unit covers; the current atlas is then
    // the copy drawn nearest that size (0: the full-size atlas).
    static void SetDisplayPixelsPerUnit(float pixelsPerUnit);

    // The sprite called `name`, or an empty sprite (with a warning the first
    // time each missing name is asked for).
    Sprite get(std::string_view name) const;
    bool contains(std::string_view name) const;
    std::size_t size() const { return m_sprites.size(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using SpriteMap = std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>>;

    SpriteMap m_sprites;
    mutable std::unordered_set<std::string, NameHash, std::equal_to<>> m_warned;
};

}  // namespace orchard
