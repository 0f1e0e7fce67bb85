/*
 * Checks the splash's loading lists without running a screen: the screen height picks the quality
 * folder and share of the background tiles, and the image list must cover the texture of each
 * sheet in the sheet list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/loading/splash_screen.h"

namespace wl {
namespace {

TEST(SplashManifest, QualityPrefixByHeightInDevicePixels) {
    struct Case {
        float height;
        const char* prefix;
        float share;
    };
    // Each limit belongs to the higher band: 399.9 is still low, 400 is already medium, and 600 is
    // high.
    const Case cases[] = {{320, "res/game/low/bg_", 0.25f},   {399.9f, "res/game/low/bg_", 0.25f},
                          {400, "res/game/medium/bg_", 0.5f}, {599.9f, "res/game/medium/bg_", 0.5f},
                          {600, "res/game/high/bg_", 1},      {1440, "res/game/high/bg_", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(backgroundTilePrefix(c.height), c.prefix) << c.height;
        EXPECT_EQ(backgroundTileShare(c.height), c.share) << c.height;
    }
}

TEST(SplashManifest, ImageListHoldsFixedTexturesThenTwentyTiles) {
    std::vector<std::string> images = splashImageList(720);
    // 39 fixed textures at indices 0 to 38, then 20 tiles from index 39.
    ASSERT_EQ(images.size(), 59u);
    EXPECT_EQ(images.front(), "res/game/fish_animate.png");
    EXPECT_EQ(images[38], "res/bubble/bubble.png");
    // The fifth tile repeats the first, so duplicate paths in the list are expected.
    const char* firstRow[] = {"res/game/high/bg_11.png", "res/game/high/bg_12.png", "res/game/high/bg_13.png",
                              "res/game/high/bg_14.png", "res/game/high/bg_11.png"};
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(images[39 + static_cast<size_t>(j)], firstRow[j]);
    EXPECT_EQ(images.back(), "res/game/high/bg_41.png");
    EXPECT_EQ(splashImageList(480)[39], "res/game/medium/bg_11.png");

    // Every sheet's texture is loaded first, so the sheet loader never has to load one.
    std::vector<std::string> sheets = splashSheetList();
    ASSERT_EQ(sheets.size(), 18u);
    for (const std::string& sheet : sheets) {
        // Cuts five characters, the length of "plist", and keeps the dot.
        std::string texture = sheet.substr(0, sheet.size() - 5) + "png";
        // The search ends before index 39, so a background tile can't count as a sheet's texture.
        EXPECT_NE(std::find(images.begin(), images.begin() + 39, texture), images.begin() + 39) << sheet;
    }
}

}  // namespace
}  // namespace wl
