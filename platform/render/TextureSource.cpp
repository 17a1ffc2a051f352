#include "platform/render/TextureSource.h"

#include <utility>

namespace orchard {

TextureSource::TextureSource(std::string path, Vec2 sizePx)
    : m_path(std::move(path)), m_size(sizePx) {}

std::shared_ptr<TextureSource> TextureSource::Fixed(TextureId texture, Vec2 sizePx) {
    auto source = std::make_shared<TextureSource>(std::string(), sizePx);
    source->m_fixed = true;
    source->m_texture = texture;
    return source;
}

TextureId TextureSource::texture() const {
    if (m_fixed) {
        return m_texture;
    }
    Graphics* graphics = Graphics::Current();
    if (!graphics) {
        return 0;
    }
    if (graphics != m_loadedFor) {
        // Loaded once per backend; a failed load is logged by the backend and
        // not retried every frame.
        m_loadedFor = graphics;
        m_texture = graphics->loadTexture(m_path);
    }
    return m_texture;
}

}  // namespace orchard
