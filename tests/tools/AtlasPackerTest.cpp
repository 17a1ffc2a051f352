/*
 * Checks that AtlasPacker places sprites on an atlas with power-of-two sides, keeps the padding,
 * picks small sides, and tells input that does not fit from input that is invalid. Layouts are
 * judged by rules and not by exact positions, so the packing method can change while these tests
 * stay valid. The sizes come from a table and a generator with a fixed seed, so every run packs
 * the same rectangles.
 */
#include "AtlasPacker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orchard::artgen {
namespace {

// Reproducible sizes from a small linear congruential generator.
std::vector<PackSize> randomSizes(int count, int maxSide, std::uint32_t seed) {
    std::vector<PackSize> sizes;
    std::uint32_t state = seed;
    const auto next = [&state, maxSide] {
        // Unsigned arithmetic wraps at 32 bits by definition, which gives the generator its
        // modulus without an extra operation.
        state = state * 1664525u + 1013904223u;
        // The low eight bits are dropped because the low bits of such a generator repeat after
        // short periods. The result lies between 1 and maxSide, which must be positive.
        return 1 + static_cast<int>((state >> 8) % static_cast<std::uint32_t>(maxSide));
    };
    for (int i = 0; i < count; ++i) {
        const int w = next();
        sizes.push_back({w, next()});
    }
    return sizes;
}

bool isPowerOfTwo(int v) {
    // v & (v - 1) clears the lowest set bit, so only a single bit leaves zero: 128 & 127 is 0,
    // while 96 & 95 is 64. Zero would pass that test too, hence the check for v > 0.
    return v > 0 && (v & (v - 1)) == 0;
}

// Every rectangle keeps its size, lies inside with a padded margin, and no two come closer
// than the padding.
void expectValidLayout(const PackedAtlas& atlas, const std::vector<PackSize>& sizes, int padding,
                       int maxSize) {
    // Guards the indexing below. Rectangles come back in input order, so rect i belongs to
    // sizes[i].
    ASSERT_EQ(atlas.rects.size(), sizes.size());
    EXPECT_TRUE(isPowerOfTwo(atlas.width)) << atlas.width;
    EXPECT_TRUE(isPowerOfTwo(atlas.height)) << atlas.height;
    EXPECT_LE(atlas.width, maxSize);
    EXPECT_LE(atlas.height, maxSize);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const PackRect& r = atlas.rects[i];
        EXPECT_EQ(r.width, sizes[i].width) << "rect " << i;
        EXPECT_EQ(r.height, sizes[i].height) << "rect " << i;
        EXPECT_GE(r.x, padding) << "rect " << i;
        EXPECT_GE(r.y, padding) << "rect " << i;
        EXPECT_LE(r.x + r.width + padding, atlas.width) << "rect " << i;
        EXPECT_LE(r.y + r.height + padding, atlas.height) << "rect " << i;
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const PackRect& a = atlas.rects[i];
            const PackRect& b = atlas.rects[j];
            // A gap along one axis is enough. With padding 2, a rectangle at x = 2 and 128 wide
            // lets its neighbour start at 132, so the padding is shared between neighbours and not
            // doubled.
            const bool apart = a.x + a.width + padding <= b.x || b.x + b.width + padding <= a.x ||
                               a.y + a.height + padding <= b.y || b.y + b.height + padding <= a.y;
            EXPECT_TRUE(apart) << "rects " << i << " and " << j << " are closer than " << padding
                               << " px";
        }
    }
}

struct LayoutCase {
    std::string name;
    int padding;
    int maxSize;
    std::vector<PackSize> sizes;
};

// Every case here must fit its limit, since the test demands a result for each.
std::vector<LayoutCase> layoutCases() {
    std::vector<PackSize> boardArt(110, PackSize{128, 128});
    boardArt.push_back({384, 450});
    boardArt.push_back({360, 640});
    boardArt.push_back({720, 176});
    boardArt.push_back({8, 8});
    std::vector<PackSize> strips = {{1, 300}, {300, 1}, {1, 1}, {2, 500}, {500, 2}, {1, 1}};
    // Several cases sit exactly on a limit: 508 + 2 * 2 = 512 fills the side, and four 32 px
    // squares without padding cover 64 x 64 completely. An empty list still has to give an atlas
    // with valid sides.
    return {
        {"single sprite", 2, 2048, {{128, 128}}},
        {"board art with a few large panels", 2, 2048, boardArt},
        {"random sizes", 3, 2048, randomSizes(300, 150, 7)},
        {"one sprite as large as the limit allows", 2, 512, {{508, 508}}},
        {"thin strips and single pixels", 2, 1024, strips},
        {"no padding, exactly filling the smallest atlas",
         0,
         64,
         {{32, 32}, {32, 32}, {32, 32}, {32, 32}}},
        {"nothing to pack", 2, 64, {}},
    };
}

TEST(AtlasPackerTest, PlacesEveryRectangleInsideWithPaddingAndWithoutOverlap) {
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<PackedAtlas> atlas = AtlasPacker(c.padding, c.maxSize).pack(c.sizes);
        ASSERT_TRUE(atlas.has_value());
        expectValidLayout(*atlas, c.sizes, c.padding, c.maxSize);
    }
}

TEST(AtlasPackerTest, ChoosesTheSmallestSideThatHoldsTheRectangles) {
    // 100 px plus a 2 px margin on each side does not fit 64 but fits 128.
    const std::vector<PackSize> one = {{100, 100}};
    const std::optional<PackedAtlas> small = AtlasPacker(2, 2048).pack(one);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(small->width, 128);
    EXPECT_EQ(small->height, 128);

    // Eight 120 x 20 strips: a 128 px side holds one per shelf (8 shelves, 178 px, too tall),
    // a 256 px side two per shelf (4 shelves, 90 px), so the atlas is 256 wide and 128 high.
    const std::vector<PackSize> strips(8, PackSize{120, 20});
    const std::optional<PackedAtlas> flat = AtlasPacker(2, 2048).pack(strips);
    ASSERT_TRUE(flat.has_value());
    // Two strips need 2 * 120 + 3 * 2 = 246 px of the width. Four shelves need 4 * 20 + 5 * 2 = 90
    // px, which rounds up to 128, so the height is chosen separately from the width.
    EXPECT_EQ(flat->width, 256);
    EXPECT_EQ(flat->height, 128);
}

TEST(AtlasPackerTest, ReportsRectanglesThatDoNotFit) {
    // With padding 2, a side of 509 needs 513 px, one more than the limit. Four squares of 124
    // take 4 * 124 + 5 * 2 = 506 px, so 16 fit in a 4 x 4 grid and the 17th has no place.
    const struct {
        const char* name;
        std::vector<PackSize> sizes;
    } cases[] = {
        {"wider than the limit less the margins", {{509, 10}}},
        {"taller than the limit less the margins", {{10, 509}}},
        {"too many for the limit", std::vector<PackSize>(17, PackSize{124, 124})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Running out of room is an ordinary result and gives an empty optional; exceptions are
        // kept for invalid arguments.
        EXPECT_FALSE(AtlasPacker(2, 512).pack(c.sizes).has_value());
    }
}

TEST(AtlasPackerTest, RejectsInvalidInput) {
    // The constructor rejects a negative padding, a limit that is not a power of two, and a power
    // of two below the smallest atlas side of 64.
    EXPECT_THROW(AtlasPacker(-1, 1024), std::invalid_argument);
    EXPECT_THROW(AtlasPacker(2, 1000), std::invalid_argument);
    EXPECT_THROW(AtlasPacker(2, 32), std::invalid_argument);
    const AtlasPacker packer(2, 1024);
    // One bad rectangle rejects the whole call, even when the others are good. Zero and negative
    // sides are both refused.
    EXPECT_THROW((void)packer.pack(std::vector<PackSize>{{10, 10}, {0, 10}}),
                 std::invalid_argument);
    EXPECT_THROW((void)packer.pack(std::vector<PackSize>{{10, -3}}), std::invalid_argument);
}

}  // namespace
}  // namespace orchard::artgen
