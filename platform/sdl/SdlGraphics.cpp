#include "platform/sdl/SdlGraphics.h"

#include <SDL_image.h>

#include <cmath>

#include "platform/engine/Log.h"

#if !SDL_VERSION_ATLEAST(2, 0, 18)
#error "SDL 2.0.18 or newer is needed for SDL_RenderGeometry"
#endif

namespace orchard {

namespace {

Uint8 channel(float value) {
    // NaN falls through to 0.
    if (value >= 1.0f) {
        return 255;
    }
    return value > 0.0f ? static_cast<Uint8>(value * 255.0f + 0.5f) : 0;
}

SDL_Color toSdl(Color color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

std::string sdlError() {
    return SDL_GetError();
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, Target target)
    : m_renderer(renderer), m_target(target), m_fontsReady(TTF_Init() == 0) {
    if (!m_fontsReady) {
        Log::Error("[GRAPHICS] fonts unavailable: " + std::string(TTF_GetError()));
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlGraphics::~SdlGraphics() {
    for (auto& [id, texture] : m_textures) {
        SDL_DestroyTexture(texture.texture);
    }
    for (auto& [key, font] : m_fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (m_fontsReady) {
        TTF_Quit();
    }
}

TextureId SdlGraphics::adopt(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = m_nextId++;
    m_textures.emplace(id, Texture{texture, width, height});
    return id;
}

TextureId SdlGraphics::loadTexture(const std::string& path) {
    if (auto it = m_files.find(path); it != m_files.end()) {
        return it->second;
    }
    TextureId id = 0;
    if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        id = adopt(surface);
    }
    if (id == 0) {
        Log::Error("[GRAPHICS] cannot load texture " + path + ": " + sdlError());
    }
    m_files.emplace(path, id);
    return id;
}

Vec2 SdlGraphics::textureSize(TextureId texture) const {
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) {
        return {};
    }
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

TTF_Font* SdlGraphics::font(const std::string& path, int pixelSize) {
    const std::string key = path + '\x1f' + std::to_string(pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    TTF_Font* opened = m_fontsReady ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (opened) {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
        TTF_SetFontWrappedAlign(opened, TTF_WRAPPED_ALIGN_CENTER);
#endif
    } else {
        Log::Error("[GRAPHICS] cannot open font " + path + " at " + std::to_string(pixelSize) +
                   " px: " + std::string(TTF_GetError()));
    }
    m_fonts.emplace(key, opened);
    return opened;
}

void SdlGraphics::forgetText(const std::string& key) {
    auto it = m_texts.find(key);
    if (auto texture = m_textures.find(it->second.id); texture != m_textures.end()) {
        SDL_DestroyTexture(texture->second.texture);
        m_textures.erase(texture);
    }
    m_textUse.erase(it->second.use);
    m_texts.erase(it);
}

Vec2 SdlGraphics::textSize(const std::string& text, const std::string& fontPath, int pixelSize) {
    TTF_Font* face = text.empty() ? nullptr : font(fontPath, pixelSize);
    int width = 0;
    int height = 0;
    if (!face || TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0) {
        return {0, static_cast<float>(pixelSize)};
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

TextureId SdlGraphics::textTexture(const std::string& text, const std::string& fontPath,
                                   int pixelSize, Vec2* sizePx) {
    if (sizePx) {
        *sizePx = {};
    }
    if (text.empty()) {
        return 0;
    }
    const std::string key = text + '\x1f' + fontPath + '\x1f' + std::to_string(pixelSize);
    if (auto it = m_texts.find(key); it != m_texts.end()) {
        m_textUse.splice(m_textUse.begin(), m_textUse, it->second.use);
        it->second.frame = m_frame;
        if (sizePx) {
            *sizePx = textureSize(it->second.id);
        }
        return it->second.id;
    }
    TTF_Font* face = font(fontPath, pixelSize);
    if (!face) {
        return 0;
    }
    // Wrap length 0: break lines at '\n' only.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    const TextureId id = surface ? adopt(surface) : 0;
    if (id == 0) {
        Log::Error("[GRAPHICS] cannot render text \"" + text + "\": " + sdlError());
        return 0;
    }
    while (m_texts.size() >= kTextCacheSize && m_texts.at(m_textUse.back()).frame != m_frame) {
        forgetText(m_textUse.back());
    }
    m_textUse.push_front(key);
    m_texts.emplace(key, CachedText{id, m_textUse.begin(), m_frame});
    if (sizePx) {
        *sizePx = textureSize(id);
    }
    return id;
}

int SdlGraphics::outputWidth() const {
    int width = 0;
    int height = 0;
    SDL_RenderGetLogicalSize(m_renderer, &width, &height);
    if (width == 0) {
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
    }
    return width;
}

int SdlGraphics::outputHeight() const {
    int width = 0;
    int height = 0;
    SDL_RenderGetLogicalSize(m_renderer, &width, &height);
    if (height == 0) {
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
    }
    return height;
}

void SdlGraphics::beginFrame(Color clear) {
    ++m_frame;
    const SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer);
    // Untextured triangles blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlGraphics::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (!vertices || vertexCount <= 0) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        auto it = m_textures.find(texture);
        if (it == m_textures.end()) {
            if (!m_drawErrorLogged) {
                m_drawErrorLogged = true;
                Log::Error("[GRAPHICS] drawing with unknown texture " + std::to_string(texture));
            }
            return;
        }
        sdlTexture = it->second.texture;
    }
    m_vertices.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        m_vertices[i] = SDL_Vertex{{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
    }
    if (SDL_RenderGeometry(m_renderer, sdlTexture, m_vertices.data(), vertexCount,
                           indexCount > 0 ? indices : nullptr,
                           indexCount > 0 ? indexCount : 0) != 0 &&
        !m_drawErrorLogged) {
        m_drawErrorLogged = true;
        Log::Error("[GRAPHICS] cannot draw triangles: " + sdlError());
    }
}

void SdlGraphics::endFrame() {
    if (m_target == Target::Window) {
        SDL_RenderPresent(m_renderer);
    } else {
        SDL_RenderFlush(m_renderer);
    }
}

bool SdlGraphics::savePng(const std::string& path) const {
    // SDL reads back the viewport, which leaves out the letterbox bars; its
    // size in output pixels is rounded down as SDL does.
    SDL_Rect viewport;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetViewport(m_renderer, &viewport);
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    const int width = static_cast<int>(std::floor(static_cast<float>(viewport.w) * scaleX));
    const int height = static_cast<int>(std::floor(static_cast<float>(viewport.h) * scaleY));
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    bool saved = shot &&
                 SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                      shot->pitch) == 0 &&
                 IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved) {
        Log::Error("[GRAPHICS] cannot save " + path + ": " + sdlError());
    }
    SDL_FreeSurface(shot);
    return saved;
}

SdlGraphics::Pixel SdlGraphics::readPixel(int x, int y) const {
    Uint8 rgba[4] = {};
    const SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
        return {};
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace orchard
