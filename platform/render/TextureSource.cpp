#include "platform/render/TextureSource.h"

#include <cstdint>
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
        m_texture = m_image ? graphics->loadTextureFromMemory(*m_image, m_path)
                            : graphics->loadTexture(m_path);
    }
    return m_texture;
}

bool TextureSource::LoadImage(std::string bytes, std::string name) {
    const std::optional<Vec2> size = PngSize(bytes);
    if (!size) {
        return false;
    }
    m_image = std::make_shared<const std::string>(std::move(bytes));
    m_path = std::move(name);
    m_size = *size;
    m_fixed = false;
    m_texture = 0;
    m_loadedFor = nullptr;
    return true;
}

// The signature, then the IHDR chunk: length 13, type, width, height (big
// endian), and the rest of the header.
std::optional<Vec2> TextureSource::PngSize(std::string_view bytes) {
    static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 33 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const auto word = [bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    const std::uint32_t width = word(16);
    const std::uint32_t height = word(20);
    // The format's own limit is 2^31 - 1; no picture of the game is near it.
    constexpr std::uint32_t kLargest = 1u << 16;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace orchard
