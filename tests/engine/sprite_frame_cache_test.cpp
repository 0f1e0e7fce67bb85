/*
 * Checks how sprite sheets become named frames: by file name through the harness, which also finds
 * the picture, or from an already parsed property list with a texture supplied by the caller.
 * Frames that cannot be used are skipped one by one, while a sheet that cannot be read, or whose
 * picture cannot, is refused as a whole and leaves a "missing" line. The last test adds sheets
 * from a worker thread, whose lines reach the trace only when the main thread steps a frame.
 */
#include "engine/graphics/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/graphics/image.h"
#include "engine/graphics/texture.h"
#include "support/harness.h"

namespace wl {
namespace {

// The path is joined by the compiler, so WAVELORN_SOURCE_DIR has to be a string literal.
const std::string kFixtures = WAVELORN_SOURCE_DIR "/tests/fixtures/render";

test::HarnessDesc fixtureDesc() {
    test::HarnessDesc d;
    d.assetRoot = kFixtures;
    return d;
}

TEST(SpriteFrameCache, FramesHaveTheRectanglesAndSourceSizesOfTheSheet) {
    test::GameHarness h(fixtureDesc());
    ASSERT_TRUE(h.frames().addSheet("sheet.plist"));
    // A rotated frame keeps its upright size. Green is listed as 24 x 8 but lies turned in the
    // sheet, taking 8 across from x = 16 to 24, which is where blue begins.
    const struct {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size source;
    } expected[] = {
        {"red.png", {0, 0, 16, 16}, false, {0, 0}, {16, 16}},
        {"green.png", {16, 0, 24, 8}, true, {0, 0}, {24, 8}},
        {"blue.png", {24, 0, 10, 12}, false, {2, -1}, {20, 20}},
        {"white.png", {34, 0, 6, 6}, false, {0, 0}, {6, 6}},
    };
    for (const auto& e : expected) {
        auto f = h.frames().frame(e.name);
        ASSERT_TRUE(f) << e.name;
        EXPECT_EQ(f->rect().origin, e.rect.origin) << e.name;
        EXPECT_EQ(f->rect().size, e.rect.size) << e.name;
        EXPECT_EQ(f->rotated(), e.rotated) << e.name;
        EXPECT_EQ(f->offset(), e.offset) << e.name;
        EXPECT_EQ(f->sourceSize(), e.source) << e.name;
        // All frames of a sheet share the one cached texture, found under the picture's own name.
        EXPECT_EQ(f->texture(), h.textures().find("sheet.png")) << e.name;
    }
    // The malformed rectangle and the one reaching outside the picture are skipped.
    EXPECT_EQ(h.frames().size(), 4u);
    EXPECT_TRUE(h.lines("missing").empty());

    // The trimmed blue frame sits off centre in its 20 x 20 box.
    Rect trim = h.frames().find("blue.png")->trimmedRect();
    // The trimmed part is centred in the source box and then moved by the offset: x = (20 - 10) /
    // 2 + 2 = 7 and y = (20 - 12) / 2 - 1 = 3.
    EXPECT_EQ(trim.origin, Vec2(7, 3));
    EXPECT_EQ(trim.size, Size(10, 12));
}

TEST(SpriteFrameCache, MissingSheetImageOrFrameGivesNothingAndAMissingLine) {
    test::GameHarness h(fixtureDesc());
    EXPECT_FALSE(h.frames().addSheet("nowhere.plist"));
    EXPECT_FALSE(h.frames().addSheet("noimage.plist"));
    EXPECT_FALSE(h.frames().addSheet("tile.png"));  // not a property list
    EXPECT_FALSE(h.frames().frame("ghost.png"));
    EXPECT_EQ(h.frames().size(), 0u);
    auto missing = h.lines("missing");
    // One line for each of the four failures, in call order. The second names the picture, since
    // noimage.plist itself was found and only the image it asks for was not.
    ASSERT_EQ(missing.size(), 4u);
    EXPECT_EQ(missing[0]["name"], "nowhere.plist");
    EXPECT_EQ(missing[1]["name"], "nowhere.png");
    EXPECT_EQ(missing[2]["name"], "tile.png");
    EXPECT_EQ(missing[3]["kind"], "frame");
    EXPECT_EQ(missing[3]["name"], "ghost.png");
}

TEST(SpriteFrameCache, BraceNotationTakesOnlyNumbersAFloatHolds) {
    Vec2 p;
    Rect r;
    EXPECT_TRUE(parsePoint(" { 1.5 , -2 } ", p));
    EXPECT_TRUE(parseRect("{{1,2},{3,4}}", r));
    // Covers spelled-out non-finite values in either case, 1e39, which is beyond the largest float
    // (about 3.4e38), a missing brace, trailing text and an empty number.
    for (const char* bad : {"{nan,1}", "{1,inf}", "{-INF,0}", "{1e39,1}", "{1,2", "{1,2}x", "{,2}"})
        EXPECT_FALSE(parsePoint(bad, p)) << bad;
    for (const char* bad : {"{{nan,0},{8,8}}", "{{0,0},{inf,8}}", "{{0,0},{8,1e300}}", "{{0,0},{8,8}"})
        EXPECT_FALSE(parseRect(bad, r)) << bad;

    // A frame of NaN compares false against every bound: it must be skipped, not cut.
    PlistValue::Dict frame;
    frame["frame"] = PlistValue::makeString("{{nan,nan},{8,8}}");
    PlistValue::Dict frames;
    frames["ghost.png"] = PlistValue::makeDict(frame);
    PlistValue::Dict sheet;
    sheet["frames"] = PlistValue::makeDict(frames);
    SpriteFrameCache cache;
    // This overload returns how many frames were added. The texture is valid, so the 0 comes from
    // the frame's rectangle alone.
    EXPECT_EQ(
        cache.addSheet(PlistValue::makeDict(sheet), Texture::create(Image::filled(16, 16, 0, 0, 0, 255))),
        0u);
    EXPECT_FALSE(cache.has("ghost.png"));
}

TEST(SpriteFrameCache, ALaterSheetReplacesFramesOfTheSameName) {
    test::GameHarness h(fixtureDesc());
    auto other = Texture::create(Image::filled(64, 32, 0, 0, 0, 255));
    ASSERT_TRUE(h.frames().addSheet("sheet.plist"));
    PlistValue sheet = parsePlist(h.files().readText("sheet.plist"));
    // The 64 x 32 replacement is large enough for all four frames, the rightmost ending at x = 34
    // + 6 = 40, so none is skipped as lying outside the picture.
    EXPECT_EQ(h.frames().addSheet(sheet, other), 4u);
    EXPECT_EQ(h.frames().find("red.png")->texture(), other);
}

TEST(SpriteFrameCacheThread, AddsSheetsFromAWorkerWhileTheMainThreadTraces) {
    test::GameHarness h(fixtureDesc());
    ASSERT_TRUE(h.textures().load("sheet.png"));  // the sheet's texture is cached first, as the loaders do
    // Each flag starts at the opposite of the expected result, so a worker that never got that far
    // fails the test.
    bool added = false, missingAdded = true, brokenAdded = true;
    std::thread worker([&] {
        added = h.frames().addSheet("sheet.plist");
        missingAdded = h.frames().addSheet("gone.plist");
        brokenAdded = h.frames().addSheet("badimage.plist");  // its image does not decode
    });
    for (int i = 0; i < 50; ++i)
        h.trace().write("tick");  // the main thread keeps writing meanwhile
    // Joining first makes it valid to read the flags, which are plain bools written by the worker
    // without a lock.
    worker.join();
    EXPECT_TRUE(added);
    EXPECT_FALSE(missingAdded);
    EXPECT_FALSE(brokenAdded);
    EXPECT_EQ(h.frames().size(), 4u);
    // The worker's missing lines wait for the main thread's next frame.
    EXPECT_TRUE(h.lines("missing").empty());
    h.stepFrames(1);
    // Two lines for two refused sheets, in the worker's order. The second names the picture that
    // did not decode, not the sheet that refers to it.
    ASSERT_EQ(h.lines("missing").size(), 2u);
    EXPECT_EQ(h.lines("missing")[0]["name"], "gone.plist");
    EXPECT_EQ(h.lines("missing")[1]["name"], "broken.png");
}

}  // namespace
}  // namespace wl
