/*
 * Checks that the image loader requests its paths one at a time, reports each success by index and
 * finishes with a single true or false. Most tests replace the texture cache with a double that
 * queues unanswered requests, so the test itself decides when an answer arrives and whether it
 * comes from inside the request or later. Both callbacks write to one list of strings, so a single
 * comparison covers their order and their number. The last test uses the engine's own cache, where
 * frames must be stepped before an answer comes.
 */
#include "game/loading/async_image_loader.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "engine/graphics/texture_cache.h"
#include "support/harness.h"

namespace wl {
namespace {

// A texture cache double: answers at once for the paths it already holds, otherwise when the test
// says so; paths in `failing` fail.
struct FakeTextures {
    // Grows as answerNext succeeds, so a later request for the same path is answered at once.
    std::set<std::string> cached;
    // Read in answerNext, not in request(): a test that needs a failure from inside the request
    // supplies its own function.
    std::set<std::string> failing;
    std::vector<std::string> requested;
    std::deque<std::pair<std::string, std::function<void(bool)>>> pending;

    // The returned function captures this, so the double must outlive the loader's use of it.
    AsyncImageLoader::Request request() {
        return [this](const std::string& path, std::function<void(bool)> done) {
            requested.push_back(path);
            if (cached.count(path)) {
                done(true);
            } else {
                pending.emplace_back(path, std::move(done));
            }
        };
    }
    // Answers the oldest request, as the cache does in a later frame.
    void answerNext() {
        // A failed assertion leaves this helper, not the calling test.
        ASSERT_FALSE(pending.empty());
        // The entry is taken out of the queue before done runs, because done can make the loader
        // request its next path and so append to pending.
        auto [path, done] = std::move(pending.front());
        pending.pop_front();
        const bool ok = !failing.count(path);
        // Must come before done: when the next item repeats this path, its request arrives during
        // done and has to find the path held.
        if (ok) cached.insert(path);
        done(ok);
    }
};

// What the loader reported, in order: "item 0", "end true", ...
struct Reports {
    std::vector<std::string> log;
    AsyncImageLoader::ItemCallback item() {
        return [this](int i) { log.push_back("item " + std::to_string(i)); };
    }
    AsyncImageLoader::EndCallback end() {
        return [this](bool ok) { log.push_back(ok ? "end true" : "end false"); };
    }
};

using Log = std::vector<std::string>;

TEST(AsyncImageLoader, LoadsOneAfterAnotherAndReportsEach) {
    FakeTextures tex;
    Reports r;
    Ref<AsyncImageLoader> loader =
        AsyncImageLoader::create({"a.png", "b.png", "c.png"}, r.item(), r.end(), tex.request());
    EXPECT_EQ(loader->index(), -1);
    EXPECT_TRUE(tex.requested.empty()) << "nothing is requested before the start";
    loader->start();
    EXPECT_EQ(tex.requested, (Log{"a.png"}));
    tex.answerNext();
    EXPECT_EQ(tex.requested, (Log{"a.png", "b.png"}));
    tex.answerNext();
    tex.answerNext();
    EXPECT_EQ(r.log, (Log{"item 0", "item 1", "item 2", "end true"}));
    EXPECT_TRUE(loader->finished());
    // Once finished, the index equals the number of items, one past the last.
    EXPECT_EQ(loader->index(), 3);
}

TEST(AsyncImageLoader, EmptyListEndsWithinTheStart) {
    FakeTextures tex;
    Reports r;
    Ref<AsyncImageLoader> loader = AsyncImageLoader::create({}, r.item(), r.end(), tex.request());
    loader->start();
    // No request was made and no frame stepped: the end is reported from inside start().
    EXPECT_EQ(r.log, Log{"end true"});
    loader->start();
    EXPECT_EQ(r.log, Log{"end true"}) << "a second start does nothing";
}

TEST(AsyncImageLoader, RepeatedAndCachedPathsEachGetTheirOwnCallback) {
    FakeTextures tex;
    tex.cached = {"held.png"};
    Reports r;
    Ref<AsyncImageLoader> loader =
        AsyncImageLoader::create({"a.png", "a.png", "held.png", "b.png"}, r.item(), r.end(), tex.request());
    loader->start();
    tex.answerNext();  // a.png loads; the repeat and held.png are answered from inside their requests
    // A repeated path is requested again rather than merged with the first, so four items give
    // four requests.
    EXPECT_EQ(tex.requested, (Log{"a.png", "a.png", "held.png", "b.png"}));
    EXPECT_EQ(r.log, (Log{"item 0", "item 1", "item 2"}));
    tex.answerNext();
    EXPECT_EQ(r.log, (Log{"item 0", "item 1", "item 2", "item 3", "end true"}));
}

TEST(AsyncImageLoader, FailingItemEndsEarlyWithFalse) {
    struct Case {
        bool cachedFailure;  // answered from inside the request rather than later
    };
    for (Case c : {Case{false}, Case{true}}) {
        FakeTextures tex;
        tex.failing = {"bad.png"};
        Reports r;
        AsyncImageLoader::Request request = tex.request();
        if (c.cachedFailure) {
            // Answers from inside the call, so pending stays empty and the loop below has nothing
            // to do in this case.
            request = [&tex](const std::string& path, std::function<void(bool)> done) {
                tex.requested.push_back(path);
                done(path != "bad.png");
            };
        }
        Ref<AsyncImageLoader> loader =
            AsyncImageLoader::create({"a.png", "bad.png", "c.png"}, r.item(), r.end(), request);
        loader->start();
        // Answering a.png queues bad.png; its failure queues nothing more, which ends the loop.
        while (!tex.pending.empty())
            tex.answerNext();
        EXPECT_EQ(r.log, (Log{"item 0", "end false"})) << "inline failure " << c.cachedFailure;
        EXPECT_EQ(tex.requested, (Log{"a.png", "bad.png"})) << "items after a failure are not requested";
    }
}

TEST(AsyncImageLoader, LongRunOfCachedImagesDoesNotRecurse) {
    // Long enough that a loader nesting one call per item would be likely to exhaust the stack.
    std::vector<std::string> items(200000, "same.png");
    int items_seen = 0;
    bool ended = false;
    int depth = 0, maxDepth = 0;
    Ref<AsyncImageLoader> loader = AsyncImageLoader::create(
        items, [&](int i) { EXPECT_EQ(i, items_seen++); }, [&](bool ok) { ended = ok; },
        [&](const std::string&, std::function<void(bool)> done) {
            // Counts requests open at the same time. A loader that asked for the next image from
            // inside done would already reach 2 at the second item.
            maxDepth = std::max(maxDepth, ++depth);
            done(true);
            --depth;
        });
    loader->start();
    EXPECT_TRUE(ended);
    EXPECT_EQ(items_seen, 200000);
    EXPECT_EQ(maxDepth, 1);
}

TEST(AsyncImageLoader, StaleAnswersAreIgnored) {
    FakeTextures tex;
    Reports r;
    std::function<void(bool)> first;
    Ref<AsyncImageLoader> loader = AsyncImageLoader::create(
        {"a.png", "b.png"}, r.item(), r.end(), [&](const std::string& path, std::function<void(bool)> done) {
            tex.requested.push_back(path);
            // Copied before the move below, so the first callback can be called again after the
            // queue has used its own.
            if (!first) first = done;
            tex.pending.emplace_back(path, std::move(done));
        });
    loader->start();
    tex.answerNext();
    // The loader is now waiting for b.png. Taken as its answer, true would report item 1 too early
    // and false would end the loading.
    first(true);  // the cache answering the first request a second time
    first(false);
    EXPECT_EQ(r.log, Log{"item 0"});
    tex.answerNext();
    EXPECT_EQ(r.log, (Log{"item 0", "item 1", "end true"}));
}

TEST(AsyncImageLoader, ReleasedLoaderIgnoresALateAnswer) {
    FakeTextures tex;
    Reports r;
    Ref<AsyncImageLoader> loader = AsyncImageLoader::create({"a.png"}, r.item(), r.end(), tex.request());
    loader->start();
    // Lets go of the test's reference while the answer is still queued; the callback then runs
    // without its loader and must report nothing.
    loader.reset();
    tex.answerNext();
    EXPECT_TRUE(r.log.empty());
}

// With the engine's texture cache, which answers in a later frame.
TEST(AsyncImageLoader, LoadsIntoTheTextureCache) {
    test::HarnessDesc desc;
    desc.assetRoot = WAVELORN_SOURCE_DIR "/tests/fixtures/render";
    struct Case {
        std::vector<std::string> items;
        Log expected;
    };
    const Case cases[] = {
        {{"tile.png", "sheet.png", "tile.png"}, {"item 0", "item 1", "item 2", "end true"}},
        {{"tile.png", "nope.png", "sheet.png"}, {"item 0", "end false"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own harness, since the check after start() needs tile.png to be fresh
        // again.
        test::GameHarness h(desc);
        Reports r;
        Ref<AsyncImageLoader> loader = AsyncImageLoader::create(c.items, r.item(), r.end());
        loader->start();
        EXPECT_TRUE(r.log.empty()) << "a fresh image is answered in a later frame";
        // The limit of 20 frames turns a loader that never finishes into a failed comparison
        // instead of an endless loop.
        for (int i = 0; i < 20 && !loader->finished(); ++i)
            h.stepFrames(1);
        EXPECT_EQ(r.log, c.expected) << c.items.back();
        // Both cases begin with tile.png, so this also shows that an image loaded before a failure
        // stays in the cache.
        if (c.items[0] == "tile.png") {
            EXPECT_NE(h.textures().find("tile.png"), nullptr);
        }
    }
}

}  // namespace
}  // namespace wl
