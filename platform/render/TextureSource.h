#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vec2.h"
#include "platform/render/Graphics.h"

namespace orchard {

// A texture a sprite samples from. An image file is loaded through the
// current Graphics the first time it is drawn (once per Graphics); its size is
// known up front, so layout works with no Graphics at all.
class TextureSource {
public:
    TextureSource(std::string path, Vec2 sizePx);
    // A texture the backend already made (text, tests).
    static std::shared_ptr<TextureSource> Fixed(TextureId texture, Vec2 sizePx);

    // 0 when there is no Graphics or the image cannot be read.
    TextureId texture() const;
    Vec2 size() const { return m_size; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    Vec2 m_size;
    bool m_fixed = false;
    mutable TextureId m_texture = 0;
    mutable const Graphics* m_loadedFor = nullptr;
};

}  // namespace orchard
