#pragma once
// Adds a list of sprite sheets (plist files) to the sprite-frame cache on a worker thread while the
// main thread keeps drawing the splash screen. The sheets' textures must already be in the texture
// cache (the image loader runs first), and nothing else may use the sprite-frame cache until the end
// call-back has run.
//
// The worker and the main thread share one mutex and three flags: the worker sets "item done" after
// each sheet and "all done" after the last; the main thread's per-frame poll clears them and runs the
// call-backs, at most one item call-back per frame however many sheets finished in it.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/ref.h"

namespace wl {

class SpriteFrameCache;

// Made with create(): answers and polls reach the loader through weak references to it.
class AsyncAtlasLoader : public std::enable_shared_from_this<AsyncAtlasLoader> {
  public:
    using Callback = std::function<void()>;
    // Adds one sheet; runs on the worker thread.
    using AddSheet = std::function<void(const std::string& plist)>;

    // The list is copied. Without an adder the sheets go to the sprite-frame cache installed at
    // creation (services().frames); with none installed they are skipped.
    static Ref<AsyncAtlasLoader> create(std::vector<std::string> items, Callback onItem, Callback onEnd,
                                        AddSheet addSheet = {});

    AsyncAtlasLoader(std::vector<std::string> items, Callback onItem, Callback onEnd, AddSheet addSheet);
    // Stops the worker after the sheet it is adding and waits for it.
    ~AsyncAtlasLoader();
    AsyncAtlasLoader(const AsyncAtlasLoader&) = delete;
    AsyncAtlasLoader& operator=(const AsyncAtlasLoader&) = delete;

    // Adds to `frames` from the worker thread; the cache must outlive the loading.
    static AddSheet frameCacheAdder(SpriteFrameCache* frames);

    // Registers the per-frame poll with the stage's scheduler and starts the worker. Only the first
    // call does anything.
    void start();

    // The per-frame poll, on the main thread; start() registers it. Runs the item call-back when
    // sheets finished since the last poll, then the end call-back once all have.
    void poll();

    // From start() until the end call-back has run.
    bool running() const { return running_; }
    bool started() const { return started_; }
    // The worker has handled every sheet and the end call-back is due at the next poll.
    bool sheetsDone() const { return allDone_; }

    // Lockstep: each poll lets the worker add exactly one sheet and waits for it, so a headless replay,
    // which runs frames far faster than real time, sees the same frames every run. Read at start().
    void setLockstep(bool on) { lockstep_ = on; }
    // Sliced: no worker thread at all; each poll adds one sheet itself, on the main thread, so a
    // platform without threads (the browser) keeps drawing between sheets. Read at start().
    void setSliced(bool on) { sliced_ = on; }

  private:
    void run();
    bool keepRunning();
    bool addNextSheet();  // false once every sheet has been handled
    bool awaitPermit();   // lockstep, worker: false when the loader stops meanwhile
    void finishPass();    // lockstep, worker

    const std::vector<std::string> items_;  // written once here, read by the worker without locking
    Callback onItem_;
    Callback onEnd_;
    AddSheet addSheet_;

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable stopped_;   // wakes the finished worker when running is cleared
    std::condition_variable progress_;  // lockstep: a permit given, or a pass finished
    int permits_ = 0;                   // lockstep, under the mutex
    int passes_ = 0;                    // lockstep, under the mutex: worker passes finished
    bool lockstep_ = false;             // asked for; main thread only
    bool sliced_ = false;               // asked for; main thread only
    bool lockstepRun_ = false;          // set at start(), before the worker exists
    bool slicedRun_ = false;            // set at start(); no worker is made
    std::atomic<bool> running_{false};
    std::atomic<bool> itemDone_{false};
    std::atomic<bool> allDone_{false};
    bool started_ = false;  // main thread only
    int index_ = -1;        // worker only once started: the last sheet handled
};

}  // namespace wl
