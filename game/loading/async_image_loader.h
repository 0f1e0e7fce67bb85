#pragma once
// Loads a list of images into the texture cache one after another, through the cache's own
// asynchronous loading, so the splash screen can keep drawing while the art arrives. Everything,
// the call-backs included, runs on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/ref.h"

namespace wl {

// Made with create(): answers and polls reach the loader through weak references to it.
class AsyncImageLoader : public std::enable_shared_from_this<AsyncImageLoader> {
  public:
    using ItemCallback = std::function<void(int index)>;      // the item that just finished loading
    using EndCallback = std::function<void(bool allLoaded)>;  // false when an item failed
    // Asks for one image; `done` must be called on the main thread with whether it loaded, later or
    // at once from inside the call (an image the cache already holds).
    using Request = std::function<void(const std::string& path, std::function<void(bool loaded)> done)>;

    // The list is copied. Without a request the engine's texture cache (services().textures) loads the
    // images; with no cache installed every image fails.
    // The call-backs usually capture the screen that owns the loader, which must outlive the loading.
    static Ref<AsyncImageLoader> create(std::vector<std::string> items, ItemCallback onItem,
                                        EndCallback onEnd, Request request = {});

    AsyncImageLoader(std::vector<std::string> items, ItemCallback onItem, EndCallback onEnd, Request request);

    // Requests the first item; an empty list reports the end (true) from within. Later calls do nothing.
    void start();

    // Loads through services().textures, asynchronously.
    static Request textureCacheRequest();

    bool started() const { return started_; }
    bool finished() const { return finished_; }
    // The item being loaded: -1 before the start, the item count once all have loaded.
    int index() const { return index_; }

  private:
    void requestFrom();
    void answered(unsigned token, bool loaded);
    void finish(bool allLoaded);

    std::vector<std::string> items_;
    ItemCallback onItem_;
    EndCallback onEnd_;
    Request request_;
    int index_ = -1;
    bool started_ = false;
    bool finished_ = false;

    // An answer given from inside the request is taken up by the requesting loop instead of recursing,
    // so a long run of cached images cannot deepen the stack.
    unsigned token_ = 0;  // identifies the request in flight; stale or repeated answers are ignored
    bool requesting_ = false;
    bool answeredInline_ = false;
    bool inlineLoaded_ = false;
};

}  // namespace wl
