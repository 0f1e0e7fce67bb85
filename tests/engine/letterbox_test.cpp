// The game's picture fitted into surfaces of other shapes, and touches mapped back through it.
#include "engine/system/letterbox.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(Letterbox, FitsTheGameLargestAndCentredWithBarsWhereTheShapesDiffer) {
    struct Case {
        Size game, surface;
        float x, y, width, height, scale;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 0, 0, 1280, 720, 1},         // same shape and size
        {{1280, 720}, {2560, 1440}, 0, 0, 2560, 1440, 2},       // a dense screen
        {{1280, 720}, {1024, 768}, 0, 96, 1024, 576, 0.8f},     // taller: bars above and below
        {{1024, 768}, {1280, 720}, 160, 0, 960, 720, 0.9375f},  // wider: bars at the sides
        {{1280, 720}, {0, 0}, 0, 0, 0, 0, 1},                   // a minimised window
        {{0, 0}, {800, 600}, 0, 0, 800, 600, 1},                // no game size yet
    };
    for (const Case& c : cases) {
        const Letterbox box = fitLetterbox(c.game, c.surface);
        SCOPED_TRACE(testing::Message() << c.surface.width << "x" << c.surface.height);
        EXPECT_FLOAT_EQ(box.x, c.x);
        EXPECT_FLOAT_EQ(box.y, c.y);
        EXPECT_FLOAT_EQ(box.width, c.width);
        EXPECT_FLOAT_EQ(box.height, c.height);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
    }
}

TEST(Letterbox, MapsSurfacePointsToGamePointsFromTheBottomLeft) {
    const Size game{1280, 720};
    const Letterbox box = fitLetterbox(game, {1024, 768});  // picture from y 96 to 672, scale 0.8
    const Vec2 topLeft = box.toGame({0, 96}, game);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 720);
    const Vec2 bottomRight = box.toGame({1024, 672}, game);
    EXPECT_FLOAT_EQ(bottomRight.x, 1280);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    // On the bar below the picture: below the game's bottom edge.
    EXPECT_LT(box.toGame({512, 700}, game).y, 0);
}

}  // namespace
}  // namespace wl
