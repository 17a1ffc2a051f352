#include "Canvas.h"
#include "ShopArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orchard::artgen {
namespace {

// Every coin pile, small or big, sits in the middle of its picture: a shop
// row centres its picture, so a low pile would look dropped.
TEST(ShopArtTest, EveryCoinPileSitsInTheMiddleOfItsPicture) {
    constexpr int kWidth = 160;
    constexpr int kHeight = 128;
    for (int size = 1; size <= 6; ++size) {
        SCOPED_TRACE("pile " + std::to_string(size));
        Canvas canvas(kWidth, kHeight);
        drawCoinPile(canvas.cr(), size);
        canvas.flush();
        // The solid pixels: coins, not their soft shadow.
        int top = kHeight;
        int bottom = -1;
        for (int y = 0; y < kHeight; ++y) {
            const std::uint32_t* row = canvas.row(y);
            if (std::any_of(row, row + kWidth, [](std::uint32_t p) { return (p >> 24) > 200; })) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(bottom, top);
        EXPECT_NEAR((top + bottom) / 2.0, kHeight / 2.0, 6);
        EXPECT_GT(top, 0);
        EXPECT_LT(bottom, kHeight - 1);
    }
}

}  // namespace
}  // namespace orchard::artgen
