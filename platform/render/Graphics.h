#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace orchard {

// One corner of a drawn triangle: a screen position in pixels with the
// origin at the TOP-left (the backend's convention), a tint and a texture
// coordinate in [0, 1].
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

using TextureId = int;  // 0: no texture (solid colour triangles)

// What the render system needs from a drawing backend. The SDL backend
// implements it over a window's accelerated renderer or, offscreen, over
// SDL's software renderer. With no Graphics installed nothing is drawn and
// the game still runs (headless simulation).
class Graphics {
public:
    virtual ~Graphics() = default;

    static Graphics* Current();
    static void SetCurrent(Graphics* graphics);

    // A PNG from disk; 0 (and a logged error) when it cannot be read.
    virtual TextureId loadTexture(const std::string& path) = 0;
    // A PNG from its bytes; 0 (and a logged error naming `name`) when they
    // cannot be decoded.
    virtual TextureId loadTextureFromMemory(const std::string& bytes, const std::string& name) = 0;
    virtual Vec2 textureSize(TextureId texture) const = 0;
    // `text` rendered with the font at `fontPath` and `pixelSize`, white on
    // transparent (tint it through the vertex colour); cached by its
    // arguments. `sizePx` receives the texture's size.
    virtual TextureId textTexture(const std::string& text, const std::string& fontPath,
                                  int pixelSize, Vec2* sizePx) = 0;
    // The size in pixels `text` (one line) would have, without rendering it
    // where the backend can tell; by default it renders and asks.
    virtual Vec2 textSize(const std::string& text, const std::string& fontPath, int pixelSize);

    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    virtual void beginFrame(Color clear) = 0;
    virtual void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    virtual void endFrame() = 0;
};

}  // namespace orchard
