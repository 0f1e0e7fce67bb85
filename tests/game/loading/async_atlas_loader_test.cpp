#include "game/loading/async_atlas_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/harness.h"

namespace wl {
namespace {

using Log = std::vector<std::string>;

// A sprite-frame cache double for the worker thread. With `gated` set, each sheet waits until the
// test lets it through, so the test decides which frame a sheet finishes in.
class FakeSheets {
  public:
    explicit FakeSheets(bool gated = false) : gated_(gated) {}

    AsyncAtlasLoader::AddSheet adder() {
        return [this](const std::string& plist) {
            std::unique_lock<std::mutex> lock(m_);
            ++entered_;
            cv_.notify_all();
            if (gated_) {
                cv_.wait(lock, [this] { return allowed_ > 0; });
                --allowed_;
            }
            added_.push_back(plist);
            cv_.notify_all();
        };
    }
    void allow(int n) {
        std::lock_guard<std::mutex> lock(m_);
        allowed_ += n;
        cv_.notify_all();
    }
    // Waits (bounded) until the worker has begun `n` sheets.
    bool waitEntered(int n) {
        std::unique_lock<std::mutex> lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return entered_ >= n; });
    }
    // Lets every sheet through; declared after the loader, so a failed assertion cannot leave the
    // loader's release waiting on a closed gate.
    struct OpenOnExit {
        FakeSheets& sheets;
        ~OpenOnExit() { sheets.allow(1 << 20); }
    };
    Log added() {
        std::lock_guard<std::mutex> lock(m_);
        return added_;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool gated_;
    int allowed_ = 0;
    int entered_ = 0;
    Log added_;
};

struct Reports {
    Log log;
    AsyncAtlasLoader::Callback item() {
        return [this] { log.push_back("item"); };
    }
    AsyncAtlasLoader::Callback end() {
        return [this] { log.push_back("end"); };
    }
};

// Steps frames until the condition holds, giving the worker time between them; false after ~10 s.
template <class Pred>
bool stepUntil(test::GameHarness& h, Pred pred) {
    for (int i = 0; i < 10000; ++i) {
        if (pred()) return true;
        h.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

// Waits, without stepping, until the worker has handled every sheet.
bool waitSheetsDone(const AsyncAtlasLoader& loader) {
    for (int i = 0; i < 10000 && !loader.sheetsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return loader.sheetsDone();
}

TEST(AsyncAtlasLoader, SheetsBetweenTwoFramesGiveOneItemCallThenTheEnd) {
    test::GameHarness h;
    FakeSheets sheets;
    Reports r;
    Ref<AsyncAtlasLoader> loader =
        AsyncAtlasLoader::create({"a.plist", "b.plist", "c.plist"}, r.item(), r.end(), sheets.adder());
    loader->start();
    EXPECT_TRUE(loader->running());
    ASSERT_TRUE(waitSheetsDone(*loader));
    EXPECT_EQ(sheets.added(), (Log{"a.plist", "b.plist", "c.plist"}));
    EXPECT_TRUE(r.log.empty()) << "call-backs run only from the frame's poll";
    h.stepFrames(1);
    EXPECT_EQ(r.log, (Log{"item", "end"}));
    EXPECT_FALSE(loader->running());
    h.stepFrames(5);
    EXPECT_EQ(r.log, (Log{"item", "end"})) << "the poll does nothing once finished";
}

TEST(AsyncAtlasLoader, EachSheetInItsOwnFrameGetsItsOwnItemCall) {
    test::GameHarness h;
    FakeSheets sheets(true);
    Reports r;
    Ref<AsyncAtlasLoader> loader =
        AsyncAtlasLoader::create({"a.plist", "b.plist"}, r.item(), r.end(), sheets.adder());
    FakeSheets::OpenOnExit open{sheets};
    loader->start();
    h.stepFrames(3);
    EXPECT_TRUE(r.log.empty());
    sheets.allow(1);
    ASSERT_TRUE(stepUntil(h, [&] { return r.log.size() == 1; }));
    EXPECT_EQ(r.log, Log{"item"});
    EXPECT_TRUE(loader->running());
    sheets.allow(1);
    ASSERT_TRUE(stepUntil(h, [&] { return r.log.size() == 3; }));
    EXPECT_EQ(r.log, (Log{"item", "item", "end"}));
}

// Headless replays run frames far faster than real time: in lockstep every frame adds exactly one
// sheet, so the end falls on the same frame however busy the machine is.
TEST(AsyncAtlasLoader, LockstepAddsOneSheetPerFrame) {
    test::GameHarness h;
    FakeSheets sheets;
    Reports r;
    Ref<AsyncAtlasLoader> loader =
        AsyncAtlasLoader::create({"a.plist", "b.plist", "c.plist"}, r.item(), r.end(), sheets.adder());
    loader->setLockstep(true);
    loader->start();
    loader->setLockstep(false);  // read at start(): this loader stays in lockstep
    EXPECT_TRUE(sheets.added().empty()) << "nothing is added before the first frame";
    h.stepFrames(1);
    EXPECT_EQ(sheets.added(), Log{"a.plist"});
    EXPECT_EQ(r.log, Log{"item"});
    h.stepFrames(2);
    EXPECT_EQ(sheets.added(), (Log{"a.plist", "b.plist", "c.plist"}));
    EXPECT_EQ(r.log, (Log{"item", "item", "item"}));
    EXPECT_TRUE(loader->running());
    h.stepFrames(1);
    EXPECT_EQ(r.log, (Log{"item", "item", "item", "end"}));
    EXPECT_FALSE(loader->running());
}

// The browser has no threads: sliced, each frame's poll adds one sheet on the main thread itself.
TEST(AsyncAtlasLoader, SlicedAddsOneSheetPerFrameOnTheMainThread) {
    test::GameHarness h;
    Log added;
    const auto mainThread = std::this_thread::get_id();
    Reports r;
    Ref<AsyncAtlasLoader> loader =
        AsyncAtlasLoader::create({"a.plist", "b.plist"}, r.item(), r.end(), [&](const std::string& plist) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            added.push_back(plist);
        });
    loader->setSliced(true);
    loader->start();
    loader->setSliced(false);  // read at start()
    EXPECT_TRUE(added.empty());
    h.stepFrames(1);
    EXPECT_EQ(added, Log{"a.plist"});
    EXPECT_EQ(r.log, Log{"item"});
    h.stepFrames(1);
    EXPECT_EQ(r.log, (Log{"item", "item"}));
    h.stepFrames(1);
    EXPECT_EQ(r.log, (Log{"item", "item", "end"}));
    EXPECT_FALSE(loader->running());
}

TEST(AsyncAtlasLoader, EmptyListEndsInTheNextFrame) {
    test::GameHarness h;
    Reports r;
    Ref<AsyncAtlasLoader> loader = AsyncAtlasLoader::create({}, r.item(), r.end(), FakeSheets().adder());
    loader->start();
    ASSERT_TRUE(waitSheetsDone(*loader));
    h.stepFrames(1);
    EXPECT_EQ(r.log, Log{"end"});
}

TEST(AsyncAtlasLoader, SecondStartDoesNothing) {
    test::GameHarness h;
    FakeSheets sheets;
    Reports r;
    Ref<AsyncAtlasLoader> loader = AsyncAtlasLoader::create({"a.plist"}, r.item(), r.end(), sheets.adder());
    loader->start();
    loader->start();
    ASSERT_TRUE(stepUntil(h, [&] { return !loader->running(); }));
    loader->start();  // also after the end: it does not restart
    h.stepFrames(3);
    EXPECT_EQ(sheets.added(), Log{"a.plist"});
    EXPECT_EQ(r.log, (Log{"item", "end"}));
}

TEST(AsyncAtlasLoader, FinishedWorkerWaitsWhileTheFrameLoopIsStopped) {
    test::GameHarness h;
    FakeSheets sheets;
    Reports r;
    Ref<AsyncAtlasLoader> loader = AsyncAtlasLoader::create({"a.plist"}, r.item(), r.end(), sheets.adder());
    h.stage().stopFrames();  // the game went to the background during loading
    loader->start();
    ASSERT_TRUE(waitSheetsDone(*loader));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    h.stepFrames(2);
    EXPECT_TRUE(r.log.empty());
    EXPECT_TRUE(loader->running());
    h.stage().startFrames();
    h.stepFrames(1);
    EXPECT_EQ(r.log, (Log{"item", "end"}));
}

TEST(AsyncAtlasLoader, ReleasedDuringLoadingStopsTheWorker) {
    test::GameHarness h;
    FakeSheets sheets(true);
    Reports r;
    Ref<AsyncAtlasLoader> loader =
        AsyncAtlasLoader::create({"a.plist", "b.plist", "c.plist"}, r.item(), r.end(), sheets.adder());
    FakeSheets::OpenOnExit open{sheets};
    loader->start();
    sheets.allow(1);
    ASSERT_TRUE(sheets.waitEntered(2));
    // The worker now waits inside the second sheet. Let it through only once the release has begun:
    // it must finish that sheet and then stop, never starting the third.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sheets.allow(100);
    });
    loader.reset();  // joins the worker
    releaser.join();
    EXPECT_EQ(sheets.added(), (Log{"a.plist", "b.plist"}));
    h.stepFrames(3);  // the poll's entry removes itself
    EXPECT_TRUE(r.log.empty());
}

// With the engine's caches: the sheets' textures come first from the texture cache, the worker cuts
// the frames; an unreadable sheet is skipped and the loading goes on.
TEST(AsyncAtlasLoader, FillsTheSpriteFrameCache) {
    test::HarnessDesc desc;
    desc.assetRoot = WAVELORN_SOURCE_DIR "/tests/fixtures/render";
    test::GameHarness h(desc);
    ASSERT_NE(h.textures().load("sheet.png"), nullptr);
    Reports r;
    Ref<AsyncAtlasLoader> loader =
        AsyncAtlasLoader::create({"noimage.plist", "missing.plist", "sheet.plist"}, r.item(), r.end());
    loader->start();
    ASSERT_TRUE(stepUntil(h, [&] { return !loader->running(); }));
    EXPECT_EQ(r.log.back(), "end");
    EXPECT_TRUE(h.frames().has("red.png"));
    EXPECT_TRUE(h.frames().has("blue.png"));
}

}  // namespace
}  // namespace wl
