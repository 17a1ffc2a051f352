#pragma once

#include <optional>
#include <span>
#include <vector>

namespace orchard::artgen {

struct PackSize {
    int width = 0;
    int height = 0;
};

struct PackRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PackedAtlas {
    int width = 0;
    int height = 0;
    std::vector<PackRect> rects;  // in the order of the input sizes
};

// Places rectangles on shelves (tallest first) in the smallest power-of-two atlas that holds
// them, keeping `padding` free pixels between rectangles and along the atlas edges.
class AtlasPacker {
public:
    static constexpr int kMinSide = 64;

    // `maxSize` must be a power of two of at least kMinSide; `padding` must not be negative.
    AtlasPacker(int padding, int maxSize);

    // std::nullopt when the rectangles do not fit into maxSize x maxSize.
    std::optional<PackedAtlas> pack(std::span<const PackSize> sizes) const;

private:
    // The used height when everything fits into a `width` wide strip, else std::nullopt.
    std::optional<int> placeOnShelves(int width, std::span<const PackSize> sizes,
                                      std::span<const std::size_t> order,
                                      std::vector<PackRect>& rects) const;

    int mPadding;
    int mMaxSize;
};

}  // namespace orchard::artgen
