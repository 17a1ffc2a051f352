#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vec2.h"
#include "platform/render/Graphics.h"

namespace orchard {

// A texture a sprite samples from. An image file is loaded through the
// current Graphics the first time it is drawn (once per Graphics); its size is
// known up front, so layout works with no Graphics at all. Its picture can be
// replaced by an image given as bytes (LoadImage): every sprite that samples
// it shows the new one.
class TextureSource {
public:
    TextureSource(std::string path, Vec2 sizePx);
    // A texture the backend already made (text, tests).
    static std::shared_ptr<TextureSource> Fixed(TextureId texture, Vec2 sizePx);

    // 0 when there is no Graphics or the image cannot be read.
    TextureId texture() const;
    Vec2 size() const { return m_size; }
    const std::string& path() const { return m_path; }

    // Replaces the picture with the PNG in `bytes`, named `name` in the log;
    // false, and the picture unchanged, when `bytes` is not a PNG.
    bool LoadImage(std::string bytes, std::string name);
    // Width and height of the PNG in `bytes`; nothing when it is not one.
    static std::optional<Vec2> PngSize(std::string_view bytes);

private:
    std::string m_path;
    std::shared_ptr<const std::string> m_image;
    Vec2 m_size;
    bool m_fixed = false;
    mutable TextureId m_texture = 0;
    mutable const Graphics* m_loadedFor = nullptr;
};

}  // namespace orchard
