#pragma once
// Textures by path, loaded once and shared. Paths go through the engine's file search; the cache keys
// them by the full path found, so "res/a.png" and "a.png" under the "res" search path are one texture.
//
// Asynchronous loads decode on a worker thread and answer on the main thread, from pumpCallbacks(),
// which the frame loop calls once per frame before the scene steps: a request made during a frame is
// answered in a later frame. Sliced, there is no worker: each pumpCallbacks() decodes one waiting
// picture itself, so a platform without threads (the browser) keeps drawing while pictures arrive. A path the
// cache already holds is answered at once, from inside the request. A failure is answered with a null
// texture.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/graphics/texture.h"

namespace wl {

class TextureCache {
  public:
    using Callback = std::function<void(std::shared_ptr<Texture>)>;

    TextureCache();
    ~TextureCache();  // waits for the worker's current decode, drops the rest unanswered
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads now (or answers the cached texture). Null and a `missing` trace line when the file cannot be
    // found or decoded. Safe from a loader's worker thread: it touches no GPU state.
    std::shared_ptr<Texture> load(const std::string& path);
    // Main thread only. The call-back runs on the main thread: at once for a cached path, else from a
    // later pumpCallbacks(). Several requests for one path share one decode and are answered in order.
    void loadAsync(const std::string& path, Callback done);
    // Main thread, once per frame: turns finished decodes into textures and runs their call-backs.
    void pumpCallbacks();
    // When set, pumpCallbacks() first waits for every decode requested before it, so each answer comes
    // exactly one frame after its request whatever the machine's speed (headless replays and tests).
    void setWaitForDecodes(bool wait) { waitForDecodes_ = wait; }
    bool waitsForDecodes() const { return waitForDecodes_; }
    // No worker thread: pumpCallbacks() decodes one picture per call on the calling thread. Set before
    // the first asynchronous request.
    void setSliced(bool sliced) { sliced_ = sliced; }
    bool sliced() const { return sliced_; }
    // The largest texture side of the renderer this cache decodes for, once its host knows it (0: no
    // limit of its own): a picture past it is refused before it is decoded. Read on any thread.
    void setRendererMaxSide(int pixels) { rendererMaxSide_.store(pixels > 0 ? pixels : 0); }
    int rendererMaxSide() const { return rendererMaxSide_.load(); }

    // Main thread only. Decodes these pictures on the worker (sliced, one per frame) so that a later
    // load() finds them decoded: a screen's build asks for its pictures all at once, and decoding
    // them then is most of its time. Quiet: a path that cannot be found or decoded is passed over
    // and reported by the load() that needs it. Each decoded picture joins the cache in a later
    // pumpCallbacks(), one per call, unless a load() takes it first; nothing waits for them. One that
    // no load() has asked for yet outlives the next releaseUnused() (the screen that asked for it may
    // release what it left behind first), not the one after; asking again for one already cached
    // spares it once more, and one that rests is decoded again and handed back to its texture.
    void decodeAhead(const std::vector<std::string>& paths);
    // Those of these pictures that are cached with decoded pixels no target has taken rest
    // (Texture::rest) until a draw or decodeAhead brings them back: what the player cannot meet
    // before another screen is passed through. Nothing rests when sliced: decoding again would cost
    // the frames' own time. Main thread. Returns how many rested.
    size_t rest(const std::vector<std::string>& paths);

    // The cached texture, or null; loads nothing and writes no trace.
    std::shared_ptr<Texture> find(const std::string& path) const;
    // Holds a texture made in code under a key of the caller's choosing.
    void add(const std::string& key, std::shared_ptr<Texture> texture);
    void remove(const std::string& path);
    void clear();
    // Drops every texture that only the cache holds (no sprite, frame, skeleton or other owner keeps it),
    // except those whose paths are in `keep` and those loaded under a KeepScope. Requests not answered
    // yet are untouched: a texture is stored only when its request is answered. Returns how many went.
    // Main thread.
    size_t releaseUnused(const std::vector<std::string>& keep = {});

    // While one is alive, what load() answers on the main thread stays through releaseUnused(), held
    // or not: the pictures of the screens a player passes through again and again (a chooser's cards),
    // which would otherwise be decoded anew on every visit.
    class KeepScope {
      public:
        explicit KeepScope(TextureCache* cache);
        ~KeepScope();
        KeepScope(const KeepScope&) = delete;
        KeepScope& operator=(const KeepScope&) = delete;

      private:
        TextureCache* cache_;  // non-owning; the scope lives inside one call
    };
    bool kept(const std::string& path) const;
    // Runs after releaseUnused() has dropped something (the desktop host hands the freed heap back to
    // the system there). Main thread.
    void setAfterRelease(std::function<void()> hook) { afterRelease_ = std::move(hook); }
    size_t size() const;
    // Asynchronous requests not answered yet.
    size_t pending() const;

    // Writes {"ev":"missing","kind":kind,"name":name}. The trace belongs to the main thread: from any
    // other thread (a loader's worker) the line is held and written by this cache's next
    // pumpCallbacks().
    void noteMissing(const std::string& kind, const std::string& name);
    // Whether the caller runs on the thread that made this cache (the game's main thread).
    bool onMainThread() const;

  private:
    struct Job {
        std::string key;  // full path
        std::vector<Callback> callbacks;
        uint64_t frame = 0;  // pump count when requested
        bool decoded = false;
        bool failed = false;
        bool reported = false;  // the missing line is written already
        bool ahead = false;     // asked for by decodeAhead only: no call-back waits for it
        Image image;
    };

    std::string keyFor(const std::string& path) const;
    void noteMissingFile(const std::string& path);
    void writeHeldNotes();
    void workerLoop();
    void startWorker();
    void decodeSlice(std::unique_lock<std::mutex>& lock);
    // The pixels of a picture decoded ahead for this key, waiting for the worker if it is decoding
    // it now; empty (and the request dropped) when it has not started. Lock held.
    Image claimAhead(const std::string& key, std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;         // guards textures_, jobs_ and queue_
    std::condition_variable wake_;     // the worker waits for work
    std::condition_variable decoded_;  // pumpCallbacks() waits for decodes
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::deque<std::shared_ptr<Job>> jobs_;   // unanswered, in request order
    std::deque<std::shared_ptr<Job>> queue_;  // not decoded yet, for the worker
    std::thread worker_;
    bool stopping_ = false;
    bool waitForDecodes_ = false;
    bool sliced_ = false;
    uint64_t pumps_ = 0;
    std::function<void()> afterRelease_;
    std::atomic<int> keeping_{0};           // live KeepScopes; read by load() on any thread
    std::atomic<int> rendererMaxSide_{0};   // pixels; read by decodes on any thread
    std::set<std::string> kept_;            // full paths loaded under a KeepScope; guarded by mutex_
    std::set<std::string> aheadUnclaimed_;  // decoded ahead, not loaded since; guarded by mutex_

    const std::thread::id mainThread_;                            // the thread that made the cache
    std::mutex heldNotesMutex_;                                   // guards heldNotes_
    std::vector<std::pair<std::string, std::string>> heldNotes_;  // kind and name, from other threads
};

}  // namespace wl
