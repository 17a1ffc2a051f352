/*
 * Turns a name into the bytes of a square PNG showing its initial. The name feeds two separate
 * paths: its hash picks the background colour, and its first character picks a 5 x 7 dot glyph,
 * which becomes a list of line segments. Those segments are painted twice into one pixel buffer,
 * as a darker shadow and then as the white letter, and the buffer is wrapped in PNG chunks without
 * real compression. Apart from a CRC table built on first use, the code keeps no state between
 * calls.
 */
#include "platform/services/LocalPicture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orchard {

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Each glyph row's five pixels, the leftmost in the highest bit.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// Indexed by letter minus 'A', so the order must stay alphabetical. A row of 0x11 is 10001 in
// binary and lights the two outer columns; 0x0E is 01110 and lights the three middle ones.
constexpr Glyph kLetters[26] = {
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
};
constexpr Glyph kDigits[10] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
};
// For a name that starts with anything else.
constexpr Glyph kUnknown = {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04};

// The letter a name starts with, without its accent for the Latin-1 letters
// (a two-byte UTF-8 sequence from U+00C0 to U+00FF).
unsigned char initialOf(const std::string& name) {
    // U+00C0 to U+00FF: À..ÿ by their base letters ('?' for × and ÷).
    static constexpr std::string_view kBase =
        "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTSaaaaaaaceeeeiiiidnooooo?ouuuuyty";
    // One entry for each possible second byte, 0x80 to 0xBF, so the lookup below cannot run past
    // the end.
    static_assert(kBase.size() == 64);
    if (name.empty()) {
        return '?';
    }
    const auto lead = static_cast<unsigned char>(name[0]);
    // These letters are encoded as 0xC3 and one more byte. For é that byte is 0xA9, so the index
    // is 0xA9 - 0x80 = 41, which holds 'e'.
    if ((lead == 0xC3) && name.size() > 1) {
        const auto next = static_cast<unsigned char>(name[1]);
        if (next >= 0x80 && next <= 0xBF) {
            return static_cast<unsigned char>(kBase[next - 0x80]);
        }
    }
    // A byte of 0x80 or above that was not handled above belongs to some other multi-byte
    // character and gets the question mark.
    return lead < 0x80 ? lead : '?';
}

const Glyph& glyphFor(const std::string& name) {
    const unsigned char first = initialOf(name);
    // The initial is below 0x80 here, being plain ASCII, a base letter or '?', so the table
    // indexes stay within the 26 letters and 10 digits. The returned reference points into
    // constant tables and does not depend on the name's lifetime.
    if (std::isalpha(first)) {
        return kLetters[std::toupper(first) - 'A'];
    }
    if (std::isdigit(first)) {
        return kDigits[first - '0'];
    }
    return kUnknown;
}

struct Rgb {
    std::uint8_t r, g, b;
};

// A hue from the name (FNV-1a of its lower-case bytes), at a saturation and
// lightness that keep white letters readable.
Rgb colourFor(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    // Bytes are lowered one at a time, so "Ann" and "ANN" hash alike. An empty name skips the loop
    // and keeps the starting value.
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        hash *= 16777619u;
    }
    // The hue runs from 0 to just under 6 (359 / 60), one unit for each sector of the colour
    // wheel, so the default case below is sector 5.
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    constexpr float kChroma = 0.55f;
    constexpr float kLightest = 0.72f;
    // The middle channel rises and falls between 0 and kChroma: a hue of 1.5 gives 0.55 * (1 -
    // 0.5) = 0.275.
    const float x = kChroma * (1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = kChroma, g = x;
            break;
        case 1:
            r = x, g = kChroma;
            break;
        case 2:
            g = kChroma, b = x;
            break;
        case 3:
            g = x, b = kChroma;
            break;
        case 4:
            r = x, b = kChroma;
            break;
        default:
            r = kChroma, b = x;
            break;
    }
    // Adding the base lifts the channels into 0.17 to 0.72, or 43 to 184 as bytes, so the
    // conversion cannot overflow. An empty name has hue 61 / 60 and comes out as (181, 184, 43).
    const float base = kLightest - kChroma;
    auto channel = [base](float value) {
        return static_cast<std::uint8_t>((base + value) * 255.0f + 0.5f);
    };
    return Rgb{channel(r), channel(g), channel(b)};
}

// The glyph drawn as round strokes between neighbouring dots, so that the
// letter reads like the game's rounded type rather than as blocks.
struct Stroke {
    float x0, y0, x1, y1;
};

constexpr float kDotPixels = 8.0f;
constexpr float kStrokeRadius = 4.6f;
// Where the glyph's dots start: the glyph sits in the middle.
constexpr float kInkLeft = (LocalPicture::kSize - kGlyphWidth * kDotPixels) / 2.0f;
// With a 100 pixel picture the dots fill a box of 40 x 56 pixels starting at (30, 22).
constexpr float kInkTop = (LocalPicture::kSize - kGlyphHeight * kDotPixels) / 2.0f;

std::vector<Stroke> strokesOf(const Glyph& glyph) {
    // Answers false outside the grid, so the loops below can ask about neighbours of edge dots.
    // The range tests must come before the array access.
    auto ink = [&glyph](int row, int column) {
        return row >= 0 && row < kGlyphHeight && column >= 0 && column < kGlyphWidth &&
               (glyph[static_cast<std::size_t>(row)] & (0x10 >> column)) != 0;
    };
    auto centreX = [](int column) {
        return kInkLeft + (static_cast<float>(column) + 0.5f) * kDotPixels;
    };
    auto centreY = [](int row) { return kInkTop + (static_cast<float>(row) + 0.5f) * kDotPixels; };
    std::vector<Stroke> strokes;
    auto join = [&](int row, int column, int toRow, int toColumn) {
        strokes.push_back(Stroke{centreX(column), centreY(row), centreX(toColumn), centreY(toRow)});
    };
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
            if (!ink(row, column)) {
                continue;
            }
            // A stroke of no length paints a round dot. The point of the question mark needs it,
            // since that dot has no neighbour to be joined to.
            join(row, column, row, column);
            // Looking only right and down joins each neighbouring pair once.
            if (ink(row, column + 1)) {
                join(row, column, row, column + 1);
            }
            if (ink(row + 1, column)) {
                join(row, column, row + 1, column);
            }
            // A diagonal only where no square corner already joins the two.
            for (const int side : {-1, 1}) {
                // In V, the left dot of row 4 (0x11) meets row 5 (0x0A) only at a corner, so the
                // two are joined. In L, the dot above the bottom row already has one straight
                // below it, so no diagonal fills the corner.
                if (ink(row + 1, column + side) && !ink(row, column + side) &&
                    !ink(row + 1, column)) {
                    join(row, column, row + 1, column + side);
                }
            }
        }
    }
    return strokes;
}

// Finds the nearest point of the segment by projecting (x, y) onto it. Clamping t to 0..1 makes
// points beyond an end measure to that end, which is what rounds the tips.
float distanceToStroke(float x, float y, const Stroke& stroke) {
    const float dx = stroke.x1 - stroke.x0;
    const float dy = stroke.y1 - stroke.y0;
    // This is the squared length, as the projection needs. It is zero for a single dot, where t
    // stays 0 instead of dividing by zero.
    const float length = dx * dx + dy * dy;
    const float t =
        length > 0.0f
            ? std::clamp(((x - stroke.x0) * dx + (y - stroke.y0) * dy) / length, 0.0f, 1.0f)
            : 0.0f;
    return std::hypot(x - (stroke.x0 + t * dx), y - (stroke.y0 + t * dy));
}

// Covers each pixel by the share of its 4 x 4 samples inside a stroke.
void paint(std::vector<Rgb>& pixels, const std::vector<Stroke>& strokes, float offset,
           const Rgb& colour) {
    constexpr int kSamples = 4;
    const int size = LocalPicture::kSize;
    // Only the pixels a stroke can reach are sampled.
    const int from = static_cast<int>(std::floor(kInkLeft - kStrokeRadius + offset));
    // The glyph is centred, so its right edge is the size less the left margin. Without an offset
    // the columns run from 25 up to but not including 75, and the rows from 17 to 83.
    const int to = static_cast<int>(std::ceil(size - kInkLeft + kStrokeRadius + offset));
    const int top = static_cast<int>(std::floor(kInkTop - kStrokeRadius + offset));
    const int bottom = static_cast<int>(std::ceil(size - kInkTop + kStrokeRadius + offset));
    for (int py = std::max(0, top); py < std::min(size, bottom); ++py) {
        for (int px = std::max(0, from); px < std::min(size, to); ++px) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples lie at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of a pixel. Subtracting the offset moves the drawing without changing the
                    // strokes.
                    const float x = static_cast<float>(px) +
                                    (static_cast<float>(sx) + 0.5f) / kSamples - offset;
                    const float y = static_cast<float>(py) +
                                    (static_cast<float>(sy) + 0.5f) / kSamples - offset;
                    for (const Stroke& stroke : strokes) {
                        if (distanceToStroke(x, y, stroke) <= kStrokeRadius) {
                            ++inside;
                            // A sample counts once even where strokes overlap; otherwise the cover
                            // could exceed 1 and push the mix out of range.
                            break;
                        }
                    }
                }
            }
            if (inside == 0) {
                continue;
            }
            Rgb& pixel = pixels[static_cast<std::size_t>(py * size + px)];
            const float cover = static_cast<float>(inside) / (kSamples * kSamples);
            // Here from and to are channel values and hide the column bounds above. Going from 43
            // to 255 with 8 of 16 samples covered gives 43 + 106 = 149.
            auto mix = [cover](std::uint8_t from, std::uint8_t to) {
                return static_cast<std::uint8_t>(static_cast<float>(from) +
                                                 (static_cast<float>(to) - from) * cover + 0.5f);
            };
            pixel = Rgb{mix(pixel.r, colour.r), mix(pixel.g, colour.g), mix(pixel.b, colour.b)};
        }
    }
}

// The CRC that PNG requires, taken a byte at a time through a table. The register starts with all
// bits set and is inverted at the end; decoders check the result.
std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::string_view bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (const char byte : bytes) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
        // result.
        a = (a + static_cast<unsigned char>(byte)) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
    }
}

// The length counts the data alone, while the CRC covers the type and the data, hence the joined
// body.
void appendChunk(std::string& png, std::string_view type, std::string_view data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body.append(data);
    png.append(body);
    appendBigEndian(png, crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string zlibStored(std::string_view raw) {
    // A stored block's length field has 16 bits. The 100 x 100 picture has 100 * (1 + 300) = 30100
    // raw bytes and fits in one block.
    constexpr std::size_t kBlockMax = 65535;
    std::string out = {'\x78', '\x01'};
    std::size_t offset = 0;
    // Running the body before the test gives empty input its one final block, which the format
    // needs.
    do {
        const std::size_t size = std::min(kBlockMax, raw.size() - offset);
        const bool last = offset + size == raw.size();
        out.push_back(last ? '\x01' : '\x00');
        const auto length = static_cast<std::uint16_t>(size);
        // The length is followed by its complement, both low byte first: 30100 is 0x7594, written
        // 94 75 6B 8A. The checksum after the last block is high byte first instead.
        const auto inverse = static_cast<std::uint16_t>(~length);
        out.push_back(static_cast<char>(length & 0xFFu));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(inverse & 0xFFu));
        out.push_back(static_cast<char>(inverse >> 8));
        out.append(raw.substr(offset, size));
        offset += size;
    } while (offset < raw.size());
    appendBigEndian(out, adler32(raw));
    return out;
}

// The caller must pass width * height pixels, row by row from the top. The header chunk has to
// come first and the empty IEND last.
std::string encodePng(const std::vector<Rgb>& pixels, int width, int height) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 3));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < width; ++x) {
            const Rgb& p = pixels[static_cast<std::size_t>(y * width + x)];
            raw.push_back(static_cast<char>(p.r));
            raw.push_back(static_cast<char>(p.g));
            raw.push_back(static_cast<char>(p.b));
        }
    }
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // Appended as a list of characters because a string literal would end at its first zero byte.
    header += {'\x08', '\x02', '\x00', '\x00', '\x00'};  // 8-bit RGB, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zlibStored(raw));
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace

std::string LocalPicture::Png(const std::string& name) {
    const Rgb background = colourFor(name);
    // The products are computed as int, so 184 * 3 = 552 does not wrap before the division brings
    // it to 110.
    const Rgb shadow{static_cast<std::uint8_t>(background.r * 3 / 5),
                     static_cast<std::uint8_t>(background.g * 3 / 5),
                     static_cast<std::uint8_t>(background.b * 3 / 5)};
    constexpr Rgb kInk{255, 255, 255};
    std::vector<Rgb> pixels(static_cast<std::size_t>(kSize * kSize), background);
    const std::vector<Stroke> strokes = strokesOf(glyphFor(name));
    // The shadow two pixels down and right, then the letter over it.
    paint(pixels, strokes, 2.0f, shadow);
    paint(pixels, strokes, 0.0f, kInk);
    return encodePng(pixels, kSize, kSize);
}

}  // namespace orchard
