#include "platform/sdl/SdlGraphics.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "platform/engine/FileText.h"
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
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. Limiting the range first matters,
    // as converting an out-of-range float to Uint8 is undefined.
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
    // Without fonts pictures still work: font() then returns null and text yields texture 0.
    if (!m_fontsReady) {
        Log::Error("[GRAPHICS] fonts unavailable: " + std::string(TTF_GetError()));
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // The flags are read only if the query succeeded; a failed query counts as not software, which
    // sends everything down the triangle path.
    m_software =
        SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlGraphics::~SdlGraphics() {
    // Textures need their renderer to be destroyed properly, so the renderer must outlive this
    // object.
    for (auto& [id, texture] : m_textures) {
        SDL_DestroyTexture(texture.texture);
    }
    for (auto& [key, font] : m_fonts) {
        // Fonts that failed to open are kept in the map as null.
        if (font) {
            TTF_CloseFont(font);
        }
    }
    // TTF_Init is counted, so only a successful one is matched, and only after its fonts are
    // closed.
    if (m_fontsReady) {
        TTF_Quit();
    }
}

// Takes over the surface and frees it whether or not a texture comes out, so callers must not
// touch it afterwards. The size is read before that.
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
    // A failure is stored too, as 0: a missing file is logged once and not tried again, and later
    // calls return 0 from the map.
    m_files.emplace(path, id);
    return id;
}

// Nothing is cached here, so each call makes a new texture. The bytes need to last only for the
// call, as they are decoded and copied into the texture before it returns.
TextureId SdlGraphics::loadTextureFromMemory(const std::string& bytes, const std::string& name) {
    TextureId id = 0;
    if (SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
        // The 1 makes SDL_image close the stream, also when decoding fails.
        if (SDL_Surface* surface = IMG_Load_RW(stream, 1)) {
            id = adopt(surface);
        }
    }
    if (id == 0) {
        Log::Error("[GRAPHICS] cannot decode texture " + name + ": " + sdlError());
    }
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
    // The separator keeps path and size apart: without it "face1" at 20 and "face" at 120 would
    // share the key "face120".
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
    // A null font is kept as well, so each failing pair of path and size is reported once.
    m_fonts.emplace(key, opened);
    return opened;
}

void SdlGraphics::forgetText(const std::string& key) {
    // The key must be in the cache, as the result is not checked.
    auto it = m_texts.find(key);
    if (auto texture = m_textures.find(it->second.id); texture != m_textures.end()) {
        SDL_DestroyTexture(texture->second.texture);
        m_textures.erase(texture);
    }
    m_textUse.erase(it->second.use);
    // key may refer to the list entry just erased, so the map entry is removed by iterator and not
    // by key.
    m_texts.erase(it);
}

// Measures the text as one line, without rendering it or touching the text cache. Empty text, or a
// font that cannot be used, gives width 0 and the pixel size as height.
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
        // Moves the entry to the front of the use list. Splicing keeps the stored iterator valid,
        // and marking the frame protects the texture from removal until the next beginFrame().
        m_textUse.splice(m_textUse.begin(), m_textUse, it->second.use);
        it->second.frame = m_frame;
        if (sizePx) {
            *sizePx = textureSize(it->second.id);
        }
        return it->second.id;
    }
    TTF_Font* face = font(fontPath, pixelSize);
    // sizePx is already zero at this point, so a caller that gets 0 also gets an empty size.
    if (!face) {
        return 0;
    }
    // Wrap length 0: break lines at '\n' only.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    // The text is rendered in white, so the vertex colours can tint it and one texture serves all
    // colours.
    const TextureId id = surface ? adopt(surface) : 0;
    if (id == 0) {
        Log::Error("[GRAPHICS] cannot render text \"" + text + "\": " + sdlError());
        return 0;
    }
    // Drops the least recently used texts, but none used in this frame, since their ids may
    // already be waiting to be drawn. If the oldest is from this frame, so are the others, and the
    // cache grows past its limit for now.
    while (m_texts.size() >= kTextCacheSize && m_texts.at(m_textUse.back()).frame != m_frame) {
        forgetText(m_textUse.back());
    }
    // The use entry must exist first, because the cached text stores an iterator to it.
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
        SDL_Rect viewport;
        SDL_RenderGetViewport(m_renderer, &viewport);
        width = viewport.w;
    }
    return width;
}

int SdlGraphics::outputHeight() const {
    int width = 0;
    int height = 0;
    SDL_RenderGetLogicalSize(m_renderer, &width, &height);
    if (height == 0) {
        SDL_Rect viewport;
        SDL_RenderGetViewport(m_renderer, &viewport);
        height = viewport.h;
    }
    return height;
}

// Real output pixels, even with a logical size: a 1280 unit design shown on 936 pixel rows gives
// 936 here and 1280 from outputHeight().
int SdlGraphics::pixelHeight() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return height;
}

void SdlGraphics::beginFrame(Color clear) {
    ++m_frame;
    const SDL_Color c = toSdl(clear);
    if (m_target == Target::Offscreen && hasBars()) {
        // Clearing takes the whole output: black bars, then the game's frame.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_renderer, nullptr);
    } else {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(m_renderer);
    }
    // Untextured triangles blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlGraphics::drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (!vertices || vertexCount <= 0) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    const Texture* textureInfo = nullptr;
    if (texture != 0) {
        auto it = m_textures.find(texture);
        if (it == m_textures.end()) {
            // One flag covers all drawing errors, so a fault repeated each frame does not flood
            // the log.
            if (!m_drawErrorLogged) {
                m_drawErrorLogged = true;
                Log::Error("[GRAPHICS] drawing with unknown texture " + std::to_string(texture));
            }
            return;
        }
        sdlTexture = it->second.texture;
        textureInfo = &it->second;
    }
    // The converted vertices stay in m_vertices, where copyRectangle() and drawGeometry() read
    // them.
    m_vertices.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        m_vertices[i] = SDL_Vertex{{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
    }
    if (indexCount <= 0) {
        // Without indices each three vertices form a triangle, and leftovers are dropped: 7
        // vertices give 6 indices.
        m_sequential.resize(static_cast<std::size_t>(vertexCount - vertexCount % 3));
        for (std::size_t i = 0; i < m_sequential.size(); ++i) {
            m_sequential[i] = static_cast<int>(i);
        }
        indices = m_sequential.data();
        indexCount = static_cast<int>(m_sequential.size());
    }
    // Untextured shapes and other renderers take the direct way; looking for rectangles serves
    // textured drawing in software.
    if (!m_software || !textureInfo) {
        drawGeometry(sdlTexture, indices, 0, indexCount);
        return;
    }
    // Runs of triangles that are not rectangles are drawn together, in
    // order, so overlapping pictures keep their drawing order.
    int pending = 0;
    int i = 0;
    // pending is the first index not yet drawn. With a loose triangle at 0 and a rectangle at 3, i
    // moves to 3, copyRectangle() draws 0 to 2 and then the rectangle, and both become 9. Stepping
    // by one triangle after a miss finds rectangles that start at any triangle.
    while (i < indexCount) {
        if (i + 6 <= indexCount && copyRectangle(sdlTexture, *textureInfo, indices, pending, i)) {
            i += 6;
            pending = i;
        } else {
            i += 3;
        }
    }
    drawGeometry(sdlTexture, indices, pending, indexCount);
}

namespace {

// Where a textured rectangle lies on the output and how its picture runs
// along it.
struct RectangleCopy {
    float x0, y0, x1, y1;  // output edges
    // The texture coordinate at each output edge: along x and along y for an
    // upright copy; for a turned one, the x edges carry v and the y edges u.
    float atX0, atX1, atY0, atY1;
    bool turned;
};

// Corners this close (in output pixels) are on the same edge: a transform
// that scales and moves leaves float noise far below a pixel, and the copy
// rounds its edges to whole pixels anyway.
constexpr float kEdgeSlack = 1.0f / 64.0f;

bool sameEdge(float a, float b) {
    return std::fabs(a - b) <= kEdgeSlack;
}

// The four corners make an axis-aligned rectangle whose texture coordinates
// each follow one output axis (u along x and v along y, or, turned a quarter,
// u along y and v along x), evenly tinted.
std::optional<RectangleCopy> rectangleOf(const SDL_Vertex* const corners[4]) {
    const SDL_Vertex& a = *corners[0];
    const SDL_Vertex& c = *corners[2];
    RectangleCopy r{std::min(a.position.x, c.position.x),
                    std::min(a.position.y, c.position.y),
                    std::max(a.position.x, c.position.x),
                    std::max(a.position.y, c.position.y),
                    0,
                    0,
                    0,
                    0,
                    false};
    if (!(r.x1 - r.x0 > kEdgeSlack && r.y1 - r.y0 > kEdgeSlack)) {
        return std::nullopt;
    }
    bool seen[2][2] = {};
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& v = *corners[i];
        const bool atX0 = sameEdge(v.position.x, r.x0);
        const bool atY0 = sameEdge(v.position.y, r.y0);
        if ((!atX0 && !sameEdge(v.position.x, r.x1)) || (!atY0 && !sameEdge(v.position.y, r.y1)) ||
            std::memcmp(&v.color, &a.color, sizeof a.color) != 0) {
            return std::nullopt;
        }
        seen[atX0][atY0] = true;
    }
    if (!(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1])) {
        return std::nullopt;
    }
    // Try each way round: the coordinate that must follow x, then the one that must follow y.
    for (const bool turned : {false, true}) {
        bool fits = true;
        float onX[2] = {};
        float onY[2] = {};
        bool setX[2] = {};
        bool setY[2] = {};
        for (int i = 0; i < 4 && fits; ++i) {
            const SDL_Vertex& v = *corners[i];
            const int xi = sameEdge(v.position.x, r.x0) ? 0 : 1;
            const int yi = sameEdge(v.position.y, r.y0) ? 0 : 1;
            const float alongX = turned ? v.tex_coord.y : v.tex_coord.x;
            const float alongY = turned ? v.tex_coord.x : v.tex_coord.y;
            fits = (!setX[xi] || onX[xi] == alongX) && (!setY[yi] || onY[yi] == alongY);
            onX[xi] = alongX;
            onY[yi] = alongY;
            setX[xi] = setY[yi] = true;
        }
        if (fits && onX[0] != onX[1] && onY[0] != onY[1]) {
            r.atX0 = onX[0];
            r.atX1 = onX[1];
            r.atY0 = onY[0];
            r.atY1 = onY[1];
            r.turned = turned;
            return r;
        }
    }
    return std::nullopt;
}

}  // namespace

// Returns true when the six indices at `at` are dealt with, and false, with nothing drawn, when
// they must stay among the pending triangles.
bool SdlGraphics::copyRectangle(SDL_Texture* texture, const Texture& size, const int* indices,
                                int pending, int at) {
    const int* six = indices + at;
    // Accepts the pattern a b c, a c d: two triangles sharing the diagonal from a to c.
    if (six[0] != six[3] || six[2] != six[4]) {
        return false;
    }
    const SDL_Vertex* corners[4];
    const int corner[4] = {six[0], six[1], six[2], six[5]};
    for (int i = 0; i < 4; ++i) {
        // The corners are read from m_vertices here, so an index outside it is turned down first.
        if (corner[i] < 0 || corner[i] >= static_cast<int>(m_vertices.size())) {
            return false;
        }
        corners[i] = &m_vertices[static_cast<std::size_t>(corner[i])];
    }
    const std::optional<RectangleCopy> copy = rectangleOf(corners);
    if (!copy) {
        return false;
    }
    // Earlier triangles go first to keep the order. This comes before the test for tiny rectangles
    // below, because the caller moves pending past them on any true result.
    drawGeometry(texture, indices, pending, at);
    // u runs along the picture's width and v along its height, whichever
    // output axis carries them.
    const float uLow =
        copy->turned ? std::min(copy->atY0, copy->atY1) : std::min(copy->atX0, copy->atX1);
    const float uHigh =
        copy->turned ? std::max(copy->atY0, copy->atY1) : std::max(copy->atX0, copy->atX1);
    const float vLow =
        copy->turned ? std::min(copy->atX0, copy->atX1) : std::min(copy->atY0, copy->atY1);
    const float vHigh =
        copy->turned ? std::max(copy->atX0, copy->atX1) : std::max(copy->atY0, copy->atY1);
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    // On a picture 256 wide, u from 0.25 to 0.5 gives x = 64 and w = 64. Low and high are sorted,
    // so mirroring is left to the flip flags.
    const SDL_Rect source{static_cast<int>(std::lround(uLow * w)),
                          static_cast<int>(std::lround(vLow * h)),
                          static_cast<int>(std::lround((uHigh - uLow) * w)),
                          static_cast<int>(std::lround((vHigh - vLow) * h))};
    // Edges rounded one by one, so rectangles that meet keep meeting.
    const float x0 = std::round(copy->x0);
    const float y0 = std::round(copy->y0);
    const float x1 = std::round(copy->x1);
    const float y1 = std::round(copy->y1);
    // The rounded edges are whole numbers, so this catches sizes of 0: 10.2 to 10.4 becomes 10 to
    // 10. Such a rectangle covers nothing and counts as done.
    if (source.w <= 0 || source.h <= 0 || x1 - x0 < 0.5f || y1 - y0 < 0.5f) {
        return true;
    }
    SDL_FRect target{x0, y0, x1 - x0, y1 - y0};
    double angle = 0.0;
    int flip = 0;
    if (!copy->turned) {
        // A coordinate that falls as the position rises is a mirrored picture.
        flip |= copy->atX1 < copy->atX0 ? SDL_FLIP_HORIZONTAL : 0;
        flip |= copy->atY1 < copy->atY0 ? SDL_FLIP_VERTICAL : 0;
    } else {
        // A quarter turn clockwise takes the picture's width down the output
        // and its height to the left; the target is given before the turn,
        // about the same centre.
        angle = 90.0;
        const float cx = (x0 + x1) * 0.5f;
        const float cy = (y0 + y1) * 0.5f;
        // For an output of 40 by 100 at the origin the centre is (20, 50) and the target is 100 by
        // 40 at (-30, 30); turned about its centre, it covers the output exactly.
        target = {cx - (y1 - y0) * 0.5f, cy - (x1 - x0) * 0.5f, y1 - y0, x1 - x0};
        flip |= copy->atY1 < copy->atY0 ? SDL_FLIP_HORIZONTAL : 0;
        // After the turn v grows to the left, so a v that grows to the right needs the flip.
        flip |= copy->atX0 < copy->atX1 ? SDL_FLIP_VERTICAL : 0;
    }
    const SDL_Color tint = corners[0]->color;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(m_renderer, texture, &source, &target, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // The tint belongs to the texture, not to the call, so it is reset for later users of the same
    // picture.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

namespace {

// SDL's software renderer fills a textured triangle in 32-bit fixed point:
// there the texel coordinate times four times the triangle's doubled area in
// pixels must stay below 2^31, or the texture is read far outside its
// pixels (a crash on a large output). Half of that range is kept as margin.
constexpr double kSoftwareTriangleRange = 1073741824.0;
// Each cut quarters a piece's area; a piece still too big after this many
// cuts has corners far off any screen and is left out.
constexpr int kMaxCuts = 16;

struct SoftwareFrame {
    float width, height;   // the viewport, in the positions' units
    float scaleX, scaleY;  // output pixels per position unit
    float textureWidth, textureHeight;
};

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
             mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

bool fitsSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                  const SoftwareFrame& frame) {
    const double area = std::fabs(
        (static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
        (static_cast<double>(b.position.y) - a.position.y) * (c.position.x - a.position.x));
    double texel = 0;
    for (const SDL_Vertex* v : {&a, &b, &c}) {
        texel =
            std::max({texel, std::fabs(static_cast<double>(v->tex_coord.x)) * frame.textureWidth,
                      std::fabs(static_cast<double>(v->tex_coord.y)) * frame.textureHeight});
    }
    return (texel + 1.0) * 4.0 * area * frame.scaleX * frame.scaleY < kSoftwareTriangleRange;
}

bool onScreen(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
              const SoftwareFrame& frame) {
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    // Written so that a NaN corner is off screen.
    return x1 >= 0 && y1 >= 0 && x0 <= frame.width && y0 <= frame.height;
}

// Appends triangle a, b, c to `out`, cut into quarters at its edges'
// midpoints until every piece fits the software renderer; pieces wholly off
// the viewport are dropped.
void cutForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                    const SoftwareFrame& frame, int cuts, std::vector<SDL_Vertex>& out) {
    if (!onScreen(a, b, c, frame)) {
        return;
    }
    if (fitsSoftware(a, b, c, frame)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    if (cuts == kMaxCuts) {
        return;
    }
    const SDL_Vertex ab = midpoint(a, b);
    const SDL_Vertex bc = midpoint(b, c);
    const SDL_Vertex ca = midpoint(c, a);
    cutForSoftware(a, ab, ca, frame, cuts + 1, out);
    cutForSoftware(ab, b, bc, frame, cuts + 1, out);
    cutForSoftware(ca, bc, c, frame, cuts + 1, out);
    cutForSoftware(ab, bc, ca, frame, cuts + 1, out);
}

}  // namespace

void SdlGraphics::drawGeometry(SDL_Texture* texture, const int* indices, int first, int last) {
    if (last <= first) {
        return;
    }
    const SDL_Vertex* vertices = m_vertices.data();
    int vertexCount = static_cast<int>(m_vertices.size());
    const int* list = indices + first;
    int listCount = last - first;
    if (m_software && texture && cutToFit(texture, list, listCount)) {
        vertices = m_pieces.data();
        vertexCount = static_cast<int>(m_pieces.size());
        list = nullptr;
        listCount = 0;
        if (vertexCount == 0) {
            return;
        }
    }
    if (SDL_RenderGeometry(m_renderer, texture, vertices, vertexCount, list, listCount) != 0 &&
        !m_drawErrorLogged) {
        m_drawErrorLogged = true;
        Log::Error("[GRAPHICS] cannot draw triangles: " + sdlError());
    }
}

bool SdlGraphics::cutToFit(SDL_Texture* texture, const int* indices, int count) {
    SoftwareFrame frame{};
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    frame.textureWidth = static_cast<float>(width);
    frame.textureHeight = static_cast<float>(height);
    SDL_RenderGetScale(m_renderer, &frame.scaleX, &frame.scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    frame.width = static_cast<float>(viewport.w);
    frame.height = static_cast<float>(viewport.h);
    const auto corner = [&](int i) -> const SDL_Vertex& {
        return m_vertices[static_cast<std::size_t>(indices[i])];
    };
    for (int i = 0; i < count; ++i) {
        if (indices[i] < 0 || indices[i] >= static_cast<int>(m_vertices.size())) {
            return false;  // a list SDL refuses is left for SDL to report
        }
    }
    bool fits = true;
    for (int i = 0; i + 2 < count && fits; i += 3) {
        fits = fitsSoftware(corner(i), corner(i + 1), corner(i + 2), frame);
    }
    if (fits) {
        return false;
    }
    m_pieces.clear();
    for (int i = 0; i + 2 < count; i += 3) {
        cutForSoftware(corner(i), corner(i + 1), corner(i + 2), frame, 0, m_pieces);
    }
    return true;
}

void SdlGraphics::endFrame() {
    if (m_target == Target::Window) {
        SDL_RenderPresent(m_renderer);
    } else {
        // An offscreen target has nothing to present, but SDL queues its commands, so they are
        // carried out here.
        SDL_RenderFlush(m_renderer);
    }
}

namespace {

// An SDL stream that appends what is written to a string, so the encoded
// picture can be written to its file with every error checked.
SDL_RWops* stringStream(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only "where am I" is asked for; the stream is written in order.
        const auto& text = *static_cast<std::string*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(text.size())
                                                              : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

bool SdlGraphics::hasBars() const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return viewport.w < width || viewport.h < height;
}

std::optional<std::string> SdlGraphics::savePng(const std::string& path) const {
    // SDL reads back the viewport, which leaves out the window's letterbox
    // bars; its size in output pixels is rounded down as SDL does. An
    // offscreen picture is saved whole, bars and all, at the size asked for.
    SDL_Rect viewport;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetViewport(m_renderer, &viewport);
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    int width = static_cast<int>(std::floor(static_cast<float>(viewport.w) * scaleX));
    int height = static_cast<int>(std::floor(static_cast<float>(viewport.h) * scaleY));
    const bool whole = m_target == Target::Offscreen && hasBars();
    if (whole) {
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
        SDL_RenderSetViewport(m_renderer, nullptr);
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    std::string png;
    SDL_RWops* stream = stringStream(png);
    const bool encoded = shot && stream &&
                         SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                              shot->pixels, shot->pitch) == 0 &&
                         IMG_SavePNG_RW(shot, stream, 0) == 0;
    if (whole) {
        SDL_RenderSetViewport(m_renderer, &viewport);
    }
    const std::string problem = encoded ? WriteFileText(path, png).value_or("")
                                        : "the picture could not be encoded: " + sdlError();
    if (stream) {
        SDL_RWclose(stream);
    }
    SDL_FreeSurface(shot);
    if (problem.empty()) {
        return std::nullopt;
    }
    Log::Error("[GRAPHICS] cannot save " + path + ": " + problem);
    return problem;
}

SdlGraphics::Pixel SdlGraphics::readPixel(int x, int y) const {
    Uint8 rgba[4] = {};
    const SDL_Rect one{x, y, 1, 1};
    // The format gives the bytes in the order red, green, blue, alpha on every machine, and 4 is
    // the length of a one-pixel row. A failed read returns a default Pixel.
    if (SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
        return {};
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace orchard
