/*
 * Packs rectangles by trying square sides from the smallest upwards until the shelves fit. Sorting
 * works on indices, so the rectangles come back in input order although they are placed tallest
 * first. Each attempt overwrites the same list of rectangles, and the first attempt that fits
 * returns it.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace orchard::artgen {

namespace {

// v & (v - 1) clears the lowest set bit: 64 gives 0, while 96 leaves 64.
bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

int nextPowerOfTwo(int v) {
    int p = AtlasPacker::kMinSide;
    while (p < v) {
        p *= 2;
    }
    return p;
}

}  // namespace

AtlasPacker::AtlasPacker(int padding, int maxSize) : mPadding(padding), mMaxSize(maxSize) {
    if (padding < 0) {
        throw std::invalid_argument("atlas padding must not be negative");
    }
    if (!isPowerOfTwo(maxSize) || maxSize < kMinSide) {
        throw std::invalid_argument("atlas size limit must be a power of two of at least " +
                                    std::to_string(kMinSide) + ", got " + std::to_string(maxSize));
    }
}

std::optional<PackedAtlas> AtlasPacker::pack(std::span<const PackSize> sizes) const {
    for (const PackSize& s : sizes) {
        if (s.width <= 0 || s.height <= 0) {
            throw std::invalid_argument("cannot pack an empty rectangle of " +
                                        std::to_string(s.width) + "x" + std::to_string(s.height));
        }
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal sizes keep their input order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) {
            return sizes[a].height > sizes[b].height;
        }
        return sizes[a].width > sizes[b].width;
    });

    std::vector<PackRect> rects(sizes.size());
    for (int side = kMinSide; side <= mMaxSize; side *= 2) {
        const std::optional<int> used = placeOnShelves(side, sizes, order, rects);
        if (used && *used <= side) {
            // The height is trimmed on its own: 100 used rows at side 256 give a 256x128 atlas.
            return PackedAtlas{side, nextPowerOfTwo(*used), rects};
        }
    }
    return std::nullopt;
}

std::optional<int> AtlasPacker::placeOnShelves(int width, std::span<const PackSize> sizes,
                                               std::span<const std::size_t> order,
                                               std::vector<PackRect>& rects) const {
    int x = mPadding;
    int y = mPadding;
    int shelfHeight = 0;
    for (const std::size_t i : order) {
        const PackSize& s = sizes[i];
        if (s.width + 2 * mPadding > width) {
            return std::nullopt;
        }
        // With padding 2 and width 64, a second 30 wide rectangle would need 34 + 30 + 2 = 66 and
        // opens a new shelf.
        if (x + s.width + mPadding > width) {
            y += shelfHeight + mPadding;
            x = mPadding;
            shelfHeight = 0;
        }
        rects[i] = PackRect{x, y, s.width, s.height};
        x += s.width + mPadding;
        shelfHeight = std::max(shelfHeight, s.height);
    }
    // The last shelf is still open here, so its height is added now.
    return y + shelfHeight + mPadding;
}

}  // namespace orchard::artgen
