#pragma once

#include <cairo.h>

#include <cstdint>

namespace orchard::artgen {

// An ARGB32 cairo image surface with its drawing context. Pixels are premultiplied.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    cairo_t* cr() const { return mCr; }
    cairo_surface_t* surface() const { return mSurface; }

    // Direct pixel access; call flush() before reading and markDirty() after writing.
    std::uint32_t* row(int y) const;
    void flush() const;
    void markDirty() const;

private:
    void release();

    int mWidth = 0;
    int mHeight = 0;
    cairo_surface_t* mSurface = nullptr;
    cairo_t* mCr = nullptr;
};

}  // namespace orchard::artgen
