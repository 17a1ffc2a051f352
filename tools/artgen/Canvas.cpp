/*
 * Ties a cairo image surface and the context drawing on it to the lifetime of one object. Moving
 * hands both handles over and leaves the source with null handles and zero size, so each handle
 * has one owner. The destructor and move assignment share release(), which accepts such an emptied
 * object.
 */
#include "Canvas.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace orchard::artgen {

Canvas::Canvas(int width, int height) : mWidth(width), mHeight(height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("canvas size must be positive, got " + std::to_string(width) +
                                    "x" + std::to_string(height));
    }
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo still returns an error surface, not null. The destructor does not run
        // when a constructor throws, so the surface is given back here.
        cairo_surface_destroy(mSurface);
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " image surface");
    }
    mCr = cairo_create(mSurface);
    cairo_set_antialias(mCr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    release();
}

Canvas::Canvas(Canvas&& other) noexcept
    : mWidth(std::exchange(other.mWidth, 0)),
      mHeight(std::exchange(other.mHeight, 0)),
      mSurface(std::exchange(other.mSurface, nullptr)),
      mCr(std::exchange(other.mCr, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        release();
        mWidth = std::exchange(other.mWidth, 0);
        mHeight = std::exchange(other.mHeight, 0);
        mSurface = std::exchange(other.mSurface, nullptr);
        mCr = std::exchange(other.mCr, nullptr);
    }
    return *this;
}

std::uint32_t* Canvas::row(int y) const {
    unsigned char* data = cairo_image_surface_get_data(mSurface);
    // The stride counts bytes and may include padding, so the offset is added before the cast to
    // 32-bit pixels.
    return reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(mSurface));
}

void Canvas::flush() const {
    cairo_surface_flush(mSurface);
}

void Canvas::markDirty() const {
    cairo_surface_mark_dirty(mSurface);
}

void Canvas::release() {
    // Handles are nulled once released, so a second call does nothing.
    if (mCr != nullptr) {
        cairo_destroy(mCr);
        mCr = nullptr;
    }
    if (mSurface != nullptr) {
        cairo_surface_destroy(mSurface);
        mSurface = nullptr;
    }
}

}  // namespace orchard::artgen
