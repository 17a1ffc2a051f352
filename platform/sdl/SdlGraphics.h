#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Graphics.h"

namespace orchard {

// Graphics over an SDL renderer: the window's accelerated renderer, or a
// software renderer drawing into a surface (offscreen). Pictures come from
// SDL_image, texts from SDL_ttf; both are kept as textures until this object
// goes. The renderer is borrowed and must outlive it.
class SdlGraphics : public Graphics {
public:
    enum class Target {
        Window,     // endFrame presents the frame
        Offscreen,  // the frame stays in the renderer's surface
    };
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };

    // Text textures kept at once; the least recently asked one goes first,
    // so a score that changes every frame does not pile up textures. Texts
    // asked for in the current frame stay, however many there are.
    static constexpr std::size_t kTextCacheSize = 256;

    SdlGraphics(SDL_Renderer* renderer, Target target);
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    // Loaded once per path; a path that failed is not retried (one error).
    TextureId loadTexture(const std::string& path) override;
    TextureId loadTextureFromMemory(const std::string& bytes, const std::string& name) override;
    Vec2 textureSize(TextureId texture) const override;
    // Lines split at '\n' and are centred. An empty text has no texture (0)
    // and size zero. The id stays valid to the end of the frame, and after
    // that until kTextCacheSize other texts were asked for: ask again each
    // frame rather than keeping it.
    Vec2 textSize(const std::string& text, const std::string& fontPath, int pixelSize) override;
    TextureId textTexture(const std::string& text, const std::string& fontPath, int pixelSize,
                          Vec2* sizePx) override;

    // The logical size when one is set (the window), else the viewport's:
    // the game's frame on an offscreen output that also has bars.
    int outputWidth() const override;
    int outputHeight() const override;
    // The real output's height in pixels, whatever logical size is set.
    int pixelHeight() const;
    void beginFrame(Color clear) override;
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void endFrame() override;

    // Read back what the renderer holds: offscreen, the last frame; for the
    // window, the frame being drawn (before endFrame). The PNG of a window
    // holds the game's area without letterbox bars, an offscreen one the
    // whole output; readPixel takes output pixels from the top-left.
    // savePng answers why the picture was not written, or nothing.
    std::optional<std::string> savePng(const std::string& path) const;
    Pixel readPixel(int x, int y) const;

private:
    struct Texture {
        SDL_Texture* texture;
        int width;
        int height;
    };
    struct CachedText {
        TextureId id;
        std::list<std::string>::iterator use;
        std::uint64_t frame;  // the last frame it was asked for in
    };

    TextureId adopt(SDL_Surface* surface);
    // The viewport leaves part of the output to bars.
    bool hasBars() const;
    // Draws triangles [first, last) of the index list as they come.
    void drawGeometry(SDL_Texture* texture, const int* indices, int first, int last);
    // False when SDL's software renderer can fill every triangle of the index
    // list as it is; true when m_pieces now holds them (an unindexed list)
    // cut to pieces it can fill.
    bool cutToFit(SDL_Texture* texture, const int* indices, int count);
    // When the two triangles a, b, c and a, c, d at indices[at] make an
    // axis-aligned, evenly tinted textured rectangle, upright, mirrored or
    // turned by quarters: draws the pending triangles [pending, at), then the
    // rectangle as one scaled copy, which the software renderer filters
    // linearly (its triangles are point-sampled).
    bool copyRectangle(SDL_Texture* texture, const Texture& size, const int* indices, int pending,
                       int at);
    TTF_Font* font(const std::string& path, int pixelSize);
    void forgetText(const std::string& key);

    SDL_Renderer* m_renderer;
    Target m_target;
    bool m_software = false;
    bool m_fontsReady;
    TextureId m_nextId = 1;
    std::unordered_map<TextureId, Texture> m_textures;
    std::unordered_map<std::string, TextureId> m_files;  // 0: could not be read
    std::unordered_map<std::string, TTF_Font*> m_fonts;  // nullptr: could not be opened
    std::unordered_map<std::string, CachedText> m_texts;
    std::list<std::string> m_textUse;  // most recently asked first
    std::uint64_t m_frame = 0;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<SDL_Vertex> m_pieces;  // triangles cut for the software renderer
    std::vector<int> m_sequential;     // 0, 1, 2, ... for lists drawn without indices
    bool m_drawErrorLogged = false;
};

}  // namespace orchard
