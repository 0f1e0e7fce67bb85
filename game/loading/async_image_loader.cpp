/*
 * Walks a list of image paths with one request outstanding at a time. start() enters a loop that
 * issues a request, then either carries on at once, if the answer came during the call, or returns
 * and leaves answered() to resume it later. Both ways lead to the item call-back and the next
 * request, or to finish() at the first failure or past the last item.
 */
#include "game/loading/async_image_loader.h"

#include <utility>

#include "engine/graphics/texture_cache.h"
#include "engine/system/services.h"

namespace wl {

Ref<AsyncImageLoader> AsyncImageLoader::create(std::vector<std::string> items, ItemCallback onItem,
                                               EndCallback onEnd, Request request) {
    return makeRef<AsyncImageLoader>(std::move(items), std::move(onItem), std::move(onEnd),
                                     std::move(request));
}

AsyncImageLoader::Request AsyncImageLoader::textureCacheRequest() {
    return [](const std::string& path, std::function<void(bool)> done) {
        TextureCache* textures = services().textures;
        if (!textures) {
            done(false);
            return;
        }
        textures->loadAsync(path, [done](std::shared_ptr<Texture> texture) { done(texture != nullptr); });
    };
}

AsyncImageLoader::AsyncImageLoader(std::vector<std::string> items, ItemCallback onItem, EndCallback onEnd,
                                   Request request)
    : items_(std::move(items)),
      onItem_(std::move(onItem)),
      onEnd_(std::move(onEnd)),
      request_(request ? std::move(request) : textureCacheRequest()) {}

void AsyncImageLoader::start() {
    if (started_) return;
    started_ = true;
    requestFrom();
}

// Requests the item after the current one, and keeps going for as long as answers come back at once.
void AsyncImageLoader::requestFrom() {
    for (;;) {
        ++index_;
        if (index_ >= static_cast<int>(items_.size())) {
            finish(true);
            return;
        }
        // If the first image answers at once, its request holds token 1, the answer moves token_
        // to 2 and the next request takes 3, so a repeat carrying 1 matches nothing.
        const unsigned token = ++token_;
        // Set before the request because the answer may arrive inside it: answered() then only
        // records the result for this loop.
        requesting_ = true;
        answeredInline_ = false;
        // A released loader ignores answers that arrive after it is gone.
        WeakRef<AsyncImageLoader> weak = weak_from_this();
        request_(items_[static_cast<std::size_t>(index_)], [weak, token](bool loaded) {
            if (Ref<AsyncImageLoader> self = weak.lock()) self->answered(token, loaded);
        });
        requesting_ = false;
        if (finished_ || !answeredInline_) return;  // the answer comes in a later frame
        if (!inlineLoaded_) {
            finish(false);
            return;
        }
        if (onItem_) onItem_(index_);
    }
}

void AsyncImageLoader::answered(unsigned token, bool loaded) {
    if (finished_ || token != token_) return;
    ++token_;  // a second answer to the same request is ignored
    if (requesting_) {
        answeredInline_ = true;
        inlineLoaded_ = loaded;
        return;
    }
    if (!loaded) {
        finish(false);
        return;
    }
    if (onItem_) onItem_(index_);
    requestFrom();
}

void AsyncImageLoader::finish(bool allLoaded) {
    // Set before the call-back, so finished() already reads true inside it; after a failure index_
    // stays on the failed item.
    finished_ = true;
    if (onEnd_) onEnd_(allLoaded);
}

}  // namespace wl
