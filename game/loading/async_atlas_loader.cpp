#include "game/loading/async_atlas_loader.h"

#include <system_error>
#include <utility>

#include "engine/graphics/sprite_frame_cache.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/stage.h"
#include "engine/system/services.h"

namespace wl {

Ref<AsyncAtlasLoader> AsyncAtlasLoader::create(std::vector<std::string> items, Callback onItem,
                                               Callback onEnd, AddSheet addSheet) {
    return makeRef<AsyncAtlasLoader>(std::move(items), std::move(onItem), std::move(onEnd),
                                     std::move(addSheet));
}

AsyncAtlasLoader::AddSheet AsyncAtlasLoader::frameCacheAdder(SpriteFrameCache* frames) {
    return [frames](const std::string& plist) {
        // A sheet the cache cannot read is left out; the loader goes on with the next one.
        if (frames) frames->addSheet(plist);
    };
}

AsyncAtlasLoader::AsyncAtlasLoader(std::vector<std::string> items, Callback onItem, Callback onEnd,
                                   AddSheet addSheet)
    : items_(std::move(items)),
      onItem_(std::move(onItem)),
      onEnd_(std::move(onEnd)),
      addSheet_(addSheet ? std::move(addSheet) : frameCacheAdder(services().frames)) {}

AsyncAtlasLoader::~AsyncAtlasLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }
    stopped_.notify_all();
    progress_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AsyncAtlasLoader::start() {
    if (started_) return;
    started_ = true;

    if (Stage* stage = services().stage) {
        // The poll holds the loader only weakly; once the loader is gone the entry removes itself. The
        // scheduler that runs the call-back is alive whenever it runs, so it is safe to keep here.
        Scheduler* scheduler = &stage->scheduler();
        auto id = std::make_shared<TimerId>(kNoTimer);
        WeakRef<AsyncAtlasLoader> weak = weak_from_this();
        *id = scheduler->everyFrame([weak, scheduler, id](float) {
            if (Ref<AsyncAtlasLoader> self = weak.lock()) {
                self->poll();
            } else {
                scheduler->unschedule(*id);
            }
        });
    }

    running_ = true;
    lockstepRun_ = lockstep_;
    slicedRun_ = sliced_;
    if (slicedRun_) return;  // the polls add the sheets
    try {
        thread_ = std::thread(&AsyncAtlasLoader::run, this);
    } catch (const std::system_error&) {
        // No thread to be had: add the sheets here instead; the poll reports as usual.
        while (addNextSheet()) {
        }
        allDone_ = true;
    }
}

bool AsyncAtlasLoader::keepRunning() {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

bool AsyncAtlasLoader::addNextSheet() {
    if (index_ + 1 >= static_cast<int>(items_.size())) return false;
    ++index_;
    if (addSheet_) addSheet_(items_[static_cast<std::size_t>(index_)]);
    itemDone_ = true;
    return true;
}

bool AsyncAtlasLoader::awaitPermit() {
    std::unique_lock<std::mutex> lock(mutex_);
    progress_.wait(lock, [this] { return permits_ > 0 || !running_; });
    if (!running_) return false;
    --permits_;
    return true;
}

void AsyncAtlasLoader::finishPass() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++passes_;
    }
    progress_.notify_all();
}

void AsyncAtlasLoader::run() {
    while (keepRunning()) {
        if (lockstepRun_ && !awaitPermit()) return;
        const bool more = addNextSheet();
        if (!more) allDone_ = true;
        if (lockstepRun_) finishPass();
        if (more) continue;
        // Finished: rest until the main thread has run the end call-back and cleared running, rather
        // than spinning through empty passes for a frame or, with the frame loop stopped, for ever.
        std::unique_lock<std::mutex> lock(mutex_);
        stopped_.wait(lock, [this] { return !running_; });
        return;
    }
}

void AsyncAtlasLoader::poll() {
    // One sheet per poll, like a lockstep pass, with no worker to hand it to.
    if (slicedRun_ && running_ && !allDone_ && !addNextSheet()) allDone_ = true;
    if (lockstepRun_ && running_ && !allDone_ && thread_.joinable()) {
        std::unique_lock<std::mutex> lock(mutex_);
        const int target = passes_ + 1;
        ++permits_;
        progress_.notify_all();
        progress_.wait(lock, [&] { return passes_ >= target || !running_; });
    }
    // Read "all done" before "item done": the worker sets them in the other order, so an end seen here
    // always comes with the item call-back of the last sheet, and the end never runs before it.
    const bool finished = allDone_ && running_;
    if (itemDone_) {
        std::lock_guard<std::mutex> lock(mutex_);
        itemDone_ = false;
        if (onItem_) onItem_();
    }
    if (finished) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            allDone_ = false;
            if (onEnd_) onEnd_();
            running_ = false;
        }
        stopped_.notify_all();
        progress_.notify_all();
        if (thread_.joinable()) thread_.join();  // it ends as soon as it wakes
    }
}

}  // namespace wl
