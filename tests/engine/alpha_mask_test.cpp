// The coarse alpha mask: which way up it reads a picture, how coarse cells err towards the picture,
// and how far a point is from it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/graphics/alpha_mask.h"
#include "engine/graphics/image.h"

namespace wl {
namespace {

// 8 x 4 pixels, clear but for an opaque pixel at (6, 0) in image rows (the top row) and a
// half-transparent one at (1, 3) (the bottom row).
Image picture() {
    Image image = Image::filled(8, 4, 0, 0, 0, 0);
    auto* p = static_cast<uint8_t*>(image.surface()->pixels);
    const int pitch = image.surface()->pitch;
    p[0 * pitch + 6 * 4 + 3] = 255;
    p[3 * pitch + 1 * 4 + 3] = 100;
    return image;
}

TEST(AlphaMask, ReadsThePictureBottomUpAndCoarseCellsErTowardsIt) {
    const AlphaMask fine = AlphaMask::fromImage(picture());
    EXPECT_EQ(fine.cellSize(), 1.0f);
    EXPECT_TRUE(fine.opaqueAt({6.5f, 3.5f}));  // the top row, y up
    EXPECT_FALSE(fine.opaqueAt({6.5f, 0.5f}));
    EXPECT_FALSE(fine.opaqueAt({1.5f, 0.5f}));  // alpha 100 is under the threshold...
    AlphaMaskDesc soft;
    soft.threshold = 100;
    EXPECT_TRUE(AlphaMask::fromImage(picture(), soft).opaqueAt({1.5f, 0.5f}));  // ...unless it is lowered
    EXPECT_FALSE(fine.opaqueAt({-0.5f, 3.5f}));
    EXPECT_FALSE(fine.opaqueAt({8.0f, 3.5f}));

    AlphaMaskDesc coarse;
    coarse.longestCells = 4;  // cells of 2 x 2 pixels
    const AlphaMask mask = AlphaMask::fromImage(picture(), coarse);
    EXPECT_EQ(mask.cellSize(), 2.0f);
    EXPECT_EQ(mask.cellsWide(), 4);
    EXPECT_EQ(mask.cellsHigh(), 2);
    EXPECT_TRUE(mask.opaqueAt({7.9f, 2.0f}));  // the whole cell of (6, top row)
    EXPECT_FALSE(mask.opaqueAt({5.9f, 3.9f}));
}

TEST(AlphaMask, DistanceToThePicture) {
    const AlphaMask mask = AlphaMask::fromImage(picture());
    struct Case {
        Vec2 at;
        float within, distance;
    } cases[] = {
        {{6.5f, 3.5f}, 0.0f, 0.0f},     // on it
        {{6.5f, 1.0f}, 5.0f, 2.0f},     // below the pixel's square, which spans y 3 to 4
        {{3.0f, 3.5f}, 5.0f, 3.0f},     // left of it
        {{3.0f, 0.0f}, 5.0f, 4.2426f},  // 3 left and 3 below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        EXPECT_NEAR(mask.distanceTo(c.at, c.within), c.distance, 1e-3);
    }
    EXPECT_GT(mask.distanceTo({0.0f, 0.0f}, 3.0f), 3.0f);  // further than asked: nothing found
    EXPECT_GT(AlphaMask().distanceTo({0, 0}, 10.0f), 10.0f);
    EXPECT_TRUE(AlphaMask::fromImage(Image()).empty());
}

}  // namespace
}  // namespace wl
