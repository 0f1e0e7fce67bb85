#include "engine/graphics/texture_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "support/harness.h"

namespace wl {
namespace {

const std::string kFixtures = WAVELORN_SOURCE_DIR "/tests/fixtures/render";

test::HarnessDesc fixtureDesc() {
    test::HarnessDesc d;
    d.assetRoot = kFixtures;
    return d;
}

int missingLines(test::GameHarness& h, const std::string& kind, const std::string& name) {
    int n = 0;
    for (const auto& line : h.lines("missing"))
        n += line["kind"] == kind && line["name"] == name;
    return n;
}

// A cache refuses pictures wider or taller than its renderer holds, as a missing file; the limit is
// the cache's own, so a second game in the process with no such renderer still loads them.
TEST(TextureCache, RefusesPicturesPastItsRenderersLargestSide) {
    test::GameHarness h(fixtureDesc());
    h.textures().setRendererMaxSide(4);  // tile.png is 8 x 4 pixels
    EXPECT_FALSE(h.textures().load("tile.png"));
    EXPECT_EQ(missingLines(h, "file", "tile.png"), 1);
    {
        test::GameHarness other(fixtureDesc());
        EXPECT_TRUE(other.textures().load("tile.png"));
    }
    h.textures().setRendererMaxSide(8);
    EXPECT_TRUE(h.textures().load("tile.png"));
}

TEST(TextureCache, LoadsOnceByFullPathAndKeepsPixelSize) {
    test::GameHarness h(fixtureDesc());
    auto a = h.textures().load("tile.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pixelsWide(), 8);
    EXPECT_EQ(a->pixelsHigh(), 4);
    EXPECT_EQ(h.textures().load(kFixtures + "/tile.png"), a);  // one file, one texture
    EXPECT_EQ(h.textures().find("tile.png"), a);
    EXPECT_EQ(h.textures().size(), 1u);

    // A picture made in code answers under the name it was added with.
    auto made = Texture::create(Image::filled(2, 2, 0, 0, 0, 255));
    h.textures().add("code/dot.png", made);
    EXPECT_EQ(h.textures().load("code/dot.png"), made);
    bool answered = false;
    h.textures().loadAsync("code/dot.png", [&](std::shared_ptr<Texture> t) { answered = t == made; });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(h.lines("missing").empty());
}

TEST(TextureCache, MissingOrUndecodableFileGivesNoTextureAndOneMissingLine) {
    test::GameHarness h(fixtureDesc());
    EXPECT_FALSE(h.textures().load("nowhere.png"));
    EXPECT_FALSE(h.textures().load("broken.png"));
    EXPECT_EQ(missingLines(h, "file", "nowhere.png"), 1);
    EXPECT_EQ(missingLines(h, "file", "broken.png"), 1);
    EXPECT_EQ(h.textures().size(), 0u);
}

TEST(TextureCache, ReleaseUnusedDropsOnlyWhatNobodyElseHolds) {
    test::GameHarness h(fixtureDesc());
    int hooks = 0;
    h.textures().setAfterRelease([&] { ++hooks; });
    // The sheet's frames hold its texture, as the start-up sheets do; a sprite holds the tile.
    ASSERT_TRUE(h.frames().addSheet("sheet.plist"));
    Ref<Sprite> sprite = Sprite::createFromFile("tile.png");
    ASSERT_TRUE(sprite->frame());
    h.textures().add("code/dot.png", Texture::create(Image::filled(2, 2, 0, 0, 0, 255)));
    ASSERT_TRUE(h.textures().load("tiny_scene.png"));
    ASSERT_EQ(h.textures().size(), 4u);

    // Kept by name, given as the game spells it, though nothing holds it.
    EXPECT_EQ(h.textures().releaseUnused({kFixtures + "/tiny_scene.png"}), 1u);
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(h.textures().find("code/dot.png"));
    EXPECT_TRUE(h.textures().find("tiny_scene.png"));
    EXPECT_EQ(h.textures().find("tile.png"), sprite->frame()->texture());
    EXPECT_TRUE(h.textures().find("sheet.png"));

    // Nothing more to drop: the hook is not run for nothing.
    EXPECT_EQ(h.textures().releaseUnused({"tiny_scene.png"}), 0u);
    EXPECT_EQ(hooks, 1);

    // Once the sprite and the frames are gone, so are their pictures, and a new load decodes again.
    const uint64_t tileId = sprite->frame()->texture()->id();
    sprite = nullptr;
    h.frames().clear();
    EXPECT_EQ(h.textures().releaseUnused(), 3u);
    EXPECT_EQ(h.textures().size(), 0u);
    auto again = h.textures().load("tile.png");
    ASSERT_TRUE(again);
    EXPECT_NE(again->id(), tileId);
}

TEST(TextureCache, WhatALoadUnderAKeepScopeAnswersStaysThroughARelease) {
    test::GameHarness h(fixtureDesc());
    TextureCache& textures = h.textures();
    ASSERT_TRUE(textures.load("tile.png"));  // before the scope, and found again inside it
    {
        TextureCache::KeepScope keep(&textures);
        ASSERT_TRUE(textures.load("tiny_scene.png"));
        ASSERT_TRUE(textures.load("tile.png"));
        TextureCache::KeepScope nested(&textures);
    }
    ASSERT_TRUE(textures.load("sheet.png"));  // after it: not kept
    EXPECT_EQ(textures.releaseUnused(), 1u);
    EXPECT_TRUE(textures.find("tiny_scene.png"));
    EXPECT_TRUE(textures.find("tile.png"));
    EXPECT_FALSE(textures.find("sheet.png"));
    EXPECT_TRUE(textures.kept(kFixtures + "/tiny_scene.png"));
    // A scope with no cache does nothing; clearing the cache forgets what was kept.
    { TextureCache::KeepScope none(nullptr); }
    textures.clear();
    EXPECT_FALSE(textures.kept("tile.png"));
}

TEST(TextureCacheAsync, AnswersOnTheMainThreadInALaterFrameOrAtOnceWhenCached) {
    test::GameHarness h(fixtureDesc());
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> calls;
    std::shared_ptr<Texture> got;
    h.textures().loadAsync("tile.png", [&](std::shared_ptr<Texture> t) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        calls.push_back("first");
        got = t;
    });
    h.textures().loadAsync("tile.png", [&](std::shared_ptr<Texture>) { calls.push_back("second"); });
    EXPECT_TRUE(calls.empty());  // never from inside the request while it is not cached
    h.stepFrames(1);
    ASSERT_EQ(calls, (std::vector<std::string>{"first", "second"}));  // one decode, answered in order
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pixelsWide(), 8);

    bool answered = false;
    h.textures().loadAsync("tile.png", [&](std::shared_ptr<Texture> t) {
        answered = true;
        EXPECT_EQ(t, got);
    });
    EXPECT_TRUE(answered);  // cached: from inside the request
}

TEST(TextureCacheAsync, FailuresAnswerWithNoTextureInTheNextFrame) {
    test::GameHarness h(fixtureDesc());
    int answers = 0;
    for (const char* path : {"nowhere.png", "broken.png"}) {
        h.textures().loadAsync(path, [&](std::shared_ptr<Texture> t) {
            EXPECT_FALSE(t);
            ++answers;
        });
    }
    EXPECT_EQ(answers, 0);
    h.stepFrames(1);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(missingLines(h, "file", "nowhere.png"), 1);
    EXPECT_EQ(missingLines(h, "file", kFixtures + "/broken.png"), 1);
    EXPECT_EQ(h.textures().pending(), 0u);
}

TEST(TextureCacheAsync, ARequestFromACallbackIsAnsweredInTheFollowingFrame) {
    // A loader that asks for its next picture from the call-back of the last one.
    test::GameHarness h(fixtureDesc());
    std::vector<uint64_t> answeredInFrame;
    std::function<void(std::shared_ptr<Texture>)> step = [&](std::shared_ptr<Texture>) {
        answeredInFrame.push_back(h.stage().frames());
        if (answeredInFrame.size() < 3)
            h.textures().loadAsync(answeredInFrame.size() == 1 ? "sheet.png" : "tile.png", step);
    };
    h.textures().loadAsync("tile.png", step);
    h.stepFrames(4);
    // tile (new), sheet (new), then tile again, now cached: answered at once from inside the request.
    ASSERT_EQ(answeredInFrame.size(), 3u);
    EXPECT_EQ(answeredInFrame[1], answeredInFrame[0] + 1);
    EXPECT_EQ(answeredInFrame[2], answeredInFrame[1]);
}

TEST(TextureCacheAsync, ReleaseUnusedLeavesRequestsInFlight) {
    // A loader that keeps nothing of what it preloads, asked to let go while its picture decodes.
    test::GameHarness h(fixtureDesc());
    h.textures().setWaitForDecodes(true);
    std::shared_ptr<Texture> answered;
    h.textures().loadAsync("tile.png", [&](std::shared_ptr<Texture> t) { answered = std::move(t); });
    EXPECT_EQ(h.textures().releaseUnused(), 0u);
    EXPECT_EQ(h.textures().pending(), 1u);
    h.stepFrames(1);
    ASSERT_TRUE(answered);
    EXPECT_EQ(h.textures().find("tile.png"), answered);
    EXPECT_EQ(h.textures().pending(), 0u);
}

TEST(TextureCacheAsync, ManyRequestsWithoutWaitingAllArrive) {
    // The worker runs at its own pace when the cache does not wait for it; everything still arrives.
    test::GameHarness h(fixtureDesc());
    TextureCache cache;
    int answers = 0;
    for (int i = 0; i < 20; ++i) {
        cache.loadAsync(i % 2 ? "tile.png" : "sheet.png",
                        [&](std::shared_ptr<Texture> t) { answers += t != nullptr; });
    }
    for (int frame = 0; frame < 2000 && answers < 20; ++frame) {
        cache.pumpCallbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(answers, 20);
}

TEST(TextureCacheAsync, SlicedDecodesOnePicturePerFrameOnTheMainThreadWithNoWorker) {
    // The browser has no threads: each frame's pump decodes one waiting picture itself.
    test::GameHarness h(fixtureDesc());
    TextureCache cache;
    cache.setSliced(true);
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> answered;
    for (const char* path : {"tile.png", "sheet.png", "nowhere.png", "tile.png"}) {
        cache.loadAsync(path, [&, path](std::shared_ptr<Texture> t) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answered.push_back(std::string(path) + (t ? "" : " none"));
        });
    }
    EXPECT_TRUE(answered.empty());
    // The missing file needs no decode and is answered with the first pump; each picture takes a pump.
    cache.pumpCallbacks();
    EXPECT_EQ(answered, (std::vector<std::string>{"tile.png", "tile.png", "nowhere.png none"}));
    cache.pumpCallbacks();
    EXPECT_EQ(answered.back(), "sheet.png");
    EXPECT_EQ(cache.pending(), 0u);
    cache.pumpCallbacks();
    EXPECT_EQ(answered.size(), 4u);
}

// Pictures decoded ahead of a screen's build: quiet about files that fail (the load that needs them
// reports them, once), taken by a load() before the cache has them, and answered one per frame.
TEST(TextureCacheAhead, DecodesQuietlyAndHandsThePixelsToTheLoadThatNeedsThem) {
    test::GameHarness h(fixtureDesc());
    TextureCache& cache = h.textures();
    cache.decodeAhead({"tile.png", "sheet.png", "broken.png", "nowhere.png"});
    EXPECT_TRUE(h.lines("missing").empty());
    // Taken before any frame answered it: the picture decoded ahead, whole.
    auto tile = cache.load("tile.png");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->pixelsWide(), 8);
    EXPECT_EQ(tile->pixelsHigh(), 4);
    EXPECT_EQ(tile->image().pixel(0, 0), Image::decode(h.files().readBytes("tile.png")).pixel(0, 0));
    for (int i = 0; i < 200 && cache.pending() > 0; ++i) {
        cache.pumpCallbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(cache.pending(), 0u);
    EXPECT_EQ(cache.find("tile.png"), tile);  // not replaced by the answer of the request ahead
    EXPECT_TRUE(cache.find("sheet.png"));
    EXPECT_TRUE(h.lines("missing").empty());
    EXPECT_FALSE(cache.load("broken.png"));
    EXPECT_FALSE(cache.load("nowhere.png"));
    EXPECT_EQ(missingLines(h, "file", "broken.png"), 1);
    EXPECT_EQ(missingLines(h, "file", "nowhere.png"), 1);
}

TEST(TextureCacheAhead, JoinsAnAsynchronousRequestAndAnswersOnePicturePerFrame) {
    test::GameHarness h(fixtureDesc());
    TextureCache cache;
    cache.setSliced(true);  // one decode per pump, so the frames are exact
    cache.decodeAhead({"tile.png", "sheet.png", "tiny_scene.png"});
    std::shared_ptr<Texture> answered;
    cache.loadAsync("sheet.png", [&](std::shared_ptr<Texture> t) { answered = std::move(t); });
    cache.pumpCallbacks();  // tile decoded and answered
    EXPECT_EQ(cache.size(), 1u);
    cache.pumpCallbacks();  // the sheet, which a call-back waits for
    EXPECT_TRUE(answered);
    EXPECT_EQ(cache.size(), 2u);
    cache.pumpCallbacks();
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.pending(), 0u);

    // The screen that asked may let go of what the last one left before its next screen is built:
    // what nobody has loaded yet outlives that release, not the one after. The sheet was a request's
    // answer, so it is not spared.
    answered.reset();
    EXPECT_EQ(cache.releaseUnused(), 1u);
    EXPECT_FALSE(cache.find("sheet.png"));
    EXPECT_TRUE(cache.load("tile.png"));  // now the build's, and held by nothing but the cache
    EXPECT_EQ(cache.releaseUnused(), 2u);
    EXPECT_EQ(cache.size(), 0u);
}

// A picture from a file can let its pixels go (a GPU target has its copy) and brings the same pixels
// back when asked; a picture made in code has nowhere to bring them back from, so it keeps them.
TEST(TextureCache, APictureFromAFileLetsItsPixelsGoAndDecodesThemAgain) {
    test::GameHarness h(fixtureDesc());
    auto tile = h.textures().load("tile.png");
    ASSERT_TRUE(tile);
    std::vector<uint32_t> first;
    for (int x = 0; x < 8; ++x)
        first.push_back(tile->image().pixel(x, 1));
    tile->letPixelsGo();
    EXPECT_FALSE(tile->holdsPixels());
    EXPECT_EQ(tile->pixelsWide(), 8);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(tile->image().pixel(x, 1), first[static_cast<size_t>(x)]);
    EXPECT_TRUE(tile->holdsPixels());

    auto made = Texture::create(Image::filled(2, 2, 9, 8, 7, 255));
    made->letPixelsGo();
    EXPECT_TRUE(made->holdsPixels());
}

// A picture no target has taken rests without its pixels; decoding it ahead hands them back in a
// later frame, the very same ones. One a target has (here let go after a GPU's copy) or one made in
// code never rests, and the pixels of another size are not taken. Without a worker nothing rests.
TEST(TextureCache, APictureNothingHasDrawnRestsAndComesBackDecodedAhead) {
    test::GameHarness h(fixtureDesc());
    TextureCache sliced;
    sliced.setSliced(true);
    auto slicedTile = sliced.load("tile.png");
    EXPECT_EQ(sliced.rest({"tile.png"}), 0u);
    EXPECT_TRUE(slicedTile->holdsPixels());

    TextureCache cache;
    auto tile = cache.load("tile.png");
    auto sheet = cache.load("sheet.png");
    auto drawn = cache.load("tiny_scene.png");
    ASSERT_TRUE(tile && sheet && drawn);
    const uint32_t corner = tile->image().pixel(7, 3);
    drawn->letPixelsGo();
    cache.add("code/dot.png", Texture::create(Image::filled(2, 2, 9, 8, 7, 255)));

    EXPECT_EQ(cache.rest({"tile.png", "sheet.png", "tiny_scene.png", "code/dot.png", "nowhere.png"}), 2u);
    EXPECT_TRUE(tile->resting());
    EXPECT_FALSE(tile->holdsPixels());
    EXPECT_FALSE(drawn->resting());
    EXPECT_TRUE(cache.find("code/dot.png")->holdsPixels());
    EXPECT_EQ(cache.size(), 4u);  // resting is not leaving

    cache.decodeAhead({"tile.png", "tiny_scene.png"});
    EXPECT_EQ(cache.pending(), 1u);  // only the resting one is decoded again
    for (int i = 0; i < 200 && cache.pending() > 0; ++i) {
        cache.pumpCallbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(tile->resting());
    EXPECT_TRUE(tile->holdsPixels());
    EXPECT_EQ(tile->image().pixel(7, 3), corner);
    EXPECT_EQ(cache.find("tile.png"), tile);

    sheet->restore(Image::filled(3, 3, 0, 0, 0, 255));
    EXPECT_TRUE(sheet->resting());
    EXPECT_TRUE(sheet->image().valid());  // asked for, it decodes itself again
    EXPECT_FALSE(sheet->resting());
    EXPECT_EQ(sheet->pixelsWide(), sheet->image().width());
}

}  // namespace
}  // namespace wl
