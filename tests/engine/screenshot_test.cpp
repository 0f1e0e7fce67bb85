/*
 * Renders a small fixed scene off screen and compares it with a stored PNG, allowing a small
 * difference per channel. The harness loads the fixtures and steps one frame, the stage fills a
 * draw list, and the renderer turns that list into pixels, which are saved and read back for the
 * comparison. The second test pins down the comparison's own results, on which the first relies.
 */
#include "engine/graphics/screenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/color_layer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene.h"
#include "support/harness.h"

namespace wl {
namespace {

const std::string kFixtures = WAVELORN_SOURCE_DIR "/tests/fixtures/render";

// A file that cannot be opened yields no bytes, so the caller has to check valid() on the result.
Image readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Image::decode(bytes);
}

// A tiny scene touching every way a picture is drawn: a tinted background, a whole file scaled up, a
// frame stored turned in its sheet, a trimmed frame mirrored, a half-transparent frame, an additive
// one and a rotated one (the software renderer's triangle path).
void buildScene(test::GameHarness& h) {
    auto scene = Scene::create("ScreenshotTest");
    scene->addChild(ColorLayer::create({20, 40, 80, 255}));
    auto tile = Sprite::createFromFile("tile.png");
    tile->setScale(3);
    tile->setPosition(16, 40);
    scene->addChild(tile);
    auto green = Sprite::createFromFrame("green.png");
    green->setPosition(44, 40);
    scene->addChild(green);
    auto blue = Sprite::createFromFrame("blue.png");
    blue->setFlipX(true);
    blue->setPosition(12, 14);
    scene->addChild(blue);
    auto white = Sprite::createFromFrame("white.png");
    white->setScale(2);
    white->setPosition(32, 14);
    scene->addChild(white);
    auto glow = Sprite::createFromFrame("red.png");
    // Adds about half of the frame's colour (128 of 255) to the pixels already there, so the
    // result depends on what is drawn beneath.
    glow->setBlend(BlendMode::Additive);
    glow->setOpacity(128);
    glow->setPosition(30, 26);
    scene->addChild(glow, 1);
    auto turned = Sprite::createFromFrame("red.png");
    turned->setRotation(45);
    turned->setColor({255, 255, 0});
    turned->setPosition(52, 14);
    scene->addChild(turned);
    h.stage().runScene(scene);
}

TEST(Screenshot, TinySceneMatchesItsStoredPicture) {
    test::HarnessDesc d;
    // The visible size, the target and the render size agree, and must also match the stored
    // picture: another size counts as a difference of 256.
    d.visibleSize = {64, 48};
    d.assetRoot = kFixtures;
    test::GameHarness h(d);
    // Must come before buildScene, which asks for this sheet's frames by name.
    h.frames().addSheet("sheet.plist");
    buildScene(h);
    h.stepFrames(1);
    auto target = SdlRenderer::createOffscreen(64, 48);
    DrawList list;
    h.stage().draw(list);
    target->render(list, {64, 48}, {0, 0, 0, 255});

    const std::string stored = kFixtures + "/tiny_scene.png";
    // Set to draw the stored picture anew after a deliberate change of the drawing.
    if (std::getenv("WAVELORN_UPDATE_PICTURES")) {
        // The comparison below then reads back this same drawing, so such a run says nothing about
        // a change.
        ASSERT_TRUE(saveScreenshot(*target, stored));
    }
    // The process id keeps test runs side by side from overwriting each other's picture.
    const std::string written = testing::TempDir() + "/tiny_scene_now_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(saveScreenshot(*target, written));
    Image now = readPng(written);
    Image expected = readPng(stored);
    ASSERT_TRUE(expected.valid()) << "no stored picture at " << stored;
    EXPECT_LE(maxChannelDifference(now, expected), 8) << "see " << written;
    // A logged miss fails the test even if the pixels are close enough.
    EXPECT_EQ(h.lines("missing").size(), 0u);
}

TEST(Screenshot, DifferenceNeedsTwoPicturesOfOneSize) {
    // The two differ only in the second channel, 20 against 26, hence 6.
    Image a = Image::filled(2, 2, 10, 20, 30, 255), b = Image::filled(2, 2, 10, 26, 30, 255);
    EXPECT_EQ(maxChannelDifference(a, a), 0);
    EXPECT_EQ(maxChannelDifference(a, b), 6);
    // One more than two 8-bit channels can differ, so no tolerance on real pixels lets it pass.
    EXPECT_EQ(maxChannelDifference(a, Image::filled(2, 3, 0, 0, 0, 0)), 256);
    EXPECT_EQ(maxChannelDifference(a, Image()), 256);
}

}  // namespace
}  // namespace wl
