/*
 * Stands in for a real graphics backend so that render tests can inspect geometry, batching and
 * texture loads without a window. Constructing it makes it current, the render system then submits
 * into it, and a test reads the public records afterwards. The draw calls cover just the latest
 * frame, since beginFrame() drops the earlier ones, while the lists of loads and texts grow for as
 * long as the object lives.
 */
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Graphics.h"

namespace orchard::test {

// Records what the render system submits; installs itself as the current
// Graphics while alive. Text textures are half the pixel size wide per byte.
class FakeGraphics : public Graphics {
public:
    // Copies of the caller's arrays, so they can be read after the draw returns. Indices count
    // from the start of this call's own vertices.
    struct Call {
        TextureId texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    using Triangle = std::array<Vertex, 3>;

    FakeGraphics(int width = 720, int height = 1280) : m_width(width), m_height(height) {
        SetCurrent(this);
    }
    // Leaves no current Graphics instead of bringing back an earlier one, so two fakes should not
    // overlap in lifetime.
    ~FakeGraphics() override { SetCurrent(nullptr); }

    TextureId loadTexture(const std::string& path) override {
        loaded.push_back(path);
        // Every file gets the same id; count loads through `loaded`, not by comparing ids.
        return 7;
    }
    TextureId loadTextureFromMemory(const std::string& bytes, const std::string& name) override {
        decoded.push_back({name, bytes.size()});
        return 8;
    }
    Vec2 textureSize(TextureId) const override { return {}; }
    TextureId textTexture(const std::string& text, const std::string& fontPath, int pixelSize,
                          Vec2* sizePx) override {
        texts.push_back(text);
        fonts.push_back(fontPath);
        *sizePx = {static_cast<float>(text.size()) * pixelSize * 0.5f,
                   static_cast<float>(pixelSize)};
        // A repeated text gets a new id too, since nothing is cached here: the first request
        // returns 1001, the next 1002.
        return 1000 + static_cast<int>(texts.size());
    }
    Vec2 textSize(const std::string& text, const std::string&, int pixelSize) override {
        // The same formula as textTexture(), but nothing is recorded: 4 bytes at 20 px measure 40
        // x 20.
        return {static_cast<float>(text.size()) * pixelSize * 0.5f, static_cast<float>(pixelSize)};
    }
    int outputWidth() const override { return m_width; }
    int outputHeight() const override { return m_height; }
    void beginFrame(Color color) override {
        calls.clear();
        clear = color;
        ++frames;
    }
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override {
        calls.push_back(
            {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
    }
    void endFrame() override {}

    // Every submitted triangle of `texture` (all textures when negative).
    std::vector<Triangle> triangles(TextureId texture = -1) const {
        std::vector<Triangle> out;
        for (const Call& call : calls) {
            // Texture 0 is a real id that tests ask for, so only negative values can mean "all".
            if (texture >= 0 && call.texture != texture) {
                continue;
            }
            // Indices are resolved per call, and an incomplete group of one or two at the end is
            // ignored.
            for (std::size_t i = 0; i + 2 < call.indices.size(); i += 3) {
                out.push_back({call.vertices[call.indices[i]], call.vertices[call.indices[i + 1]],
                               call.vertices[call.indices[i + 2]]});
            }
        }
        return out;
    }

    std::vector<Call> calls;
    std::vector<std::string> loaded;
    std::vector<std::pair<std::string, std::size_t>> decoded;  // name, byte count
    std::vector<std::string> texts;
    std::vector<std::string> fonts;
    Color clear;
    int frames = 0;

private:
    int m_width;
    int m_height;
};

// Total area of triangles, in output pixels squared.
inline float Area(const std::vector<FakeGraphics::Triangle>& triangles) {
    float total = 0;
    for (const auto& t : triangles) {
        const Vec2 a = t[1].position - t[0].position;
        const Vec2 b = t[2].position - t[0].position;
        // Half the cross product of two edges; abs() makes the winding irrelevant. Overlapping
        // triangles are counted twice, so an exact total also rules out double drawing.
        total += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return total;
}

}  // namespace orchard::test
