#include "engine/graphics/texture_cache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/system/files.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"

namespace wl {

namespace {

// Reads a file found by the file search without writing the trace, so a worker can call it.
Image decodeFile(const std::string& fullPath, int rendererMaxSide) {
    std::vector<uint8_t> bytes;
    if (!FileSystem::readFoundBytes(fullPath, bytes)) return {};
    return Image::decode(bytes, rendererMaxSide);
}

// How a texture brings back pixels it let go once a GPU had them: from its file, as it was first read.
Texture::Source decodeAgain(const std::string& fullPath, int rendererMaxSide) {
    return [fullPath, rendererMaxSide] { return decodeFile(fullPath, rendererMaxSide); };
}

}  // namespace

TextureCache::TextureCache() : mainThread_(std::this_thread::get_id()) {}

bool TextureCache::onMainThread() const {
    return std::this_thread::get_id() == mainThread_;
}

void TextureCache::noteMissing(const std::string& kind, const std::string& name) {
    if (!onMainThread()) {
        std::lock_guard<std::mutex> lock(heldNotesMutex_);
        heldNotes_.emplace_back(kind, name);
        return;
    }
    if (Trace* t = services().trace) t->missing(kind, name);
}

void TextureCache::noteMissingFile(const std::string& path) {
    noteMissing("file", path);
}

void TextureCache::writeHeldNotes() {
    std::vector<std::pair<std::string, std::string>> notes;
    {
        std::lock_guard<std::mutex> lock(heldNotesMutex_);
        notes.swap(heldNotes_);
    }
    for (const auto& [kind, name] : notes) {
        if (Trace* t = services().trace) t->missing(kind, name);
    }
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::string TextureCache::keyFor(const std::string& path) const {
    if (path.empty()) return {};
    FileSystem* files = services().files;
    return files ? files->fullPath(path) : path;
}

std::shared_ptr<Texture> TextureCache::find(const std::string& path) const {
    std::string key = keyFor(path);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = textures_.find(key.empty() ? path : key);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& path) {
    std::string key = keyFor(path);
    if (key.empty()) {
        // Not a file: perhaps a picture made in code and added under this name.
        if (auto added = find(path)) return added;
        noteMissingFile(path);
        return nullptr;
    }
    const bool keep = keeping_.load() > 0 && onMainThread();
    Image decoded;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        auto it = textures_.find(key);
        if (it != textures_.end()) {
            if (keep) kept_.insert(key);
            aheadUnclaimed_.erase(key);
            return it->second;
        }
        decoded = claimAhead(key, lock);
    }
    if (!decoded.valid()) decoded = decodeFile(key, rendererMaxSide());
    auto texture = Texture::create(std::move(decoded), key, decodeAgain(key, rendererMaxSide()));
    if (!texture) {
        noteMissingFile(path);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (keep) kept_.insert(key);
    // Another thread may have loaded the same file meanwhile: everyone shares the
    // first one stored.
    auto inserted = textures_.emplace(key, std::move(texture));
    return inserted.first->second;
}

TextureCache::KeepScope::KeepScope(TextureCache* cache) : cache_(cache) {
    if (cache_) ++cache_->keeping_;
}

TextureCache::KeepScope::~KeepScope() {
    if (cache_) --cache_->keeping_;
}

bool TextureCache::kept(const std::string& path) const {
    std::string key = keyFor(path);
    std::lock_guard<std::mutex> lock(mutex_);
    return kept_.count(key.empty() ? path : key) > 0;
}

Image TextureCache::claimAhead(const std::string& key, std::unique_lock<std::mutex>& lock) {
    auto job = std::find_if(jobs_.begin(), jobs_.end(),
                            [&](const std::shared_ptr<Job>& j) { return j->ahead && j->key == key; });
    if (job == jobs_.end()) return {};
    std::shared_ptr<Job> found = *job;
    jobs_.erase(job);
    auto queued = std::find(queue_.begin(), queue_.end(), found);
    if (queued != queue_.end()) {
        queue_.erase(queued);  // not started: the caller decodes it at once
        return {};
    }
    decoded_.wait(lock, [&] { return found->decoded; });
    return std::move(found->image);
}

void TextureCache::decodeAhead(const std::vector<std::string>& paths) {
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& path : paths) {
            const std::string key = keyFor(path);
            if (key.empty()) continue;
            auto cached = textures_.find(key);
            if (cached != textures_.end() && !cached->second->resting()) {
                // Still here from an earlier request: spared by the next release as if decoded now.
                aheadUnclaimed_.insert(key);
                continue;
            }
            if (std::any_of(jobs_.begin(), jobs_.end(),
                            [&](const std::shared_ptr<Job>& j) { return j->key == key; }))
                continue;
            auto job = std::make_shared<Job>();
            job->key = key;
            job->frame = pumps_;
            job->reported = true;  // a failure is the business of the load() that needs the picture
            job->ahead = true;
            jobs_.push_back(job);
            queue_.push_back(std::move(job));
            queued = true;
        }
        if (!queued || sliced_) return;
        startWorker();
    }
    wake_.notify_one();
}

void TextureCache::loadAsync(const std::string& path, Callback done) {
    std::string key = keyFor(path);
    std::unique_lock<std::mutex> lock(mutex_);
    {
        auto it = textures_.find(key.empty() ? path : key);
        if (it != textures_.end()) {
            auto texture = it->second;
            lock.unlock();
            if (done) done(std::move(texture));
            return;
        }
    }
    if (!key.empty()) {
        for (auto& job : jobs_) {
            if (job->key == key) {
                job->callbacks.push_back(std::move(done));
                job->ahead = false;  // answered as any request now
                return;
            }
        }
    }
    auto job = std::make_shared<Job>();
    job->key = key.empty() ? path : key;
    job->callbacks.push_back(std::move(done));
    job->frame = pumps_;
    if (key.empty()) {
        // Not found: nothing to decode, answered with no texture in the next frame
        // like any other.
        job->decoded = true;
        job->failed = true;
        job->reported = true;
        jobs_.push_back(std::move(job));
        lock.unlock();
        noteMissingFile(path);
        return;
    }
    jobs_.push_back(job);
    queue_.push_back(std::move(job));
    if (sliced_) return;  // decoded by a later pumpCallbacks()
    startWorker();
    lock.unlock();
    wake_.notify_one();
}

void TextureCache::startWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            // SDL keeps its error text per thread and frees it only for threads of its own making.
            SDL_TLSCleanup();
            return;
        }
        decodeSlice(lock);
        decoded_.notify_all();
    }
}

// Decodes the first waiting picture with the lock let go meanwhile; the lock is held on entry and exit.
void TextureCache::decodeSlice(std::unique_lock<std::mutex>& lock) {
    if (queue_.empty()) return;
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    const std::string key = job->key;
    lock.unlock();
    Image image = decodeFile(key, rendererMaxSide());
    lock.lock();
    job->failed = !image.valid();
    job->image = std::move(image);
    job->decoded = true;
}

void TextureCache::pumpCallbacks() {
    writeHeldNotes();
    struct Answer {
        std::vector<Callback> callbacks;
        std::shared_ptr<Texture> texture;
        std::string path;
        bool report = false;
    };
    std::vector<Answer> answers;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const uint64_t frame = pumps_++;
        auto due = [frame](const Job& job) { return job.frame <= frame; };
        if (sliced_ && !queue_.empty() && due(*queue_.front())) decodeSlice(lock);
        if (waitForDecodes_ && !sliced_) {
            decoded_.wait(lock, [&] {
                for (const auto& job : jobs_) {
                    if (due(*job) && !job->decoded && !job->ahead) return false;
                }
                return true;
            });
        }
        // A picture decoded ahead becomes a texture here on the main thread (its opacity is read
        // pixel by pixel): one per frame, so that many arriving together cost no frame its time.
        bool aheadAnswered = false;
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            Job& job = **it;
            if (!due(job) || !job.decoded || (job.ahead && aheadAnswered)) {
                ++it;
                continue;
            }
            aheadAnswered |= job.ahead;
            Answer answer;
            answer.callbacks = std::move(job.callbacks);
            answer.path = job.key;
            answer.report = job.failed && !job.reported;
            if (!job.failed) {
                auto found = textures_.find(job.key);
                if (found != textures_.end()) {
                    // Loaded synchronously meanwhile, or resting and decoded again for it.
                    answer.texture = found->second;
                    found->second->restore(std::move(job.image));
                } else {
                    answer.texture = Texture::create(std::move(job.image), job.key,
                                                     decodeAgain(job.key, rendererMaxSide()));
                    textures_.emplace(job.key, answer.texture);
                    if (job.ahead) aheadUnclaimed_.insert(job.key);
                }
            }
            answers.push_back(std::move(answer));
            it = jobs_.erase(it);
        }
    }
    // Call-backs run unlocked: they may request the next texture (answered in a
    // later frame).
    for (Answer& answer : answers) {
        if (answer.report) noteMissingFile(answer.path);
        for (Callback& done : answer.callbacks) {
            if (done) done(answer.texture);
        }
    }
}

void TextureCache::add(const std::string& key, std::shared_ptr<Texture> texture) {
    if (!texture) return;
    std::lock_guard<std::mutex> lock(mutex_);
    textures_[key] = std::move(texture);
}

void TextureCache::remove(const std::string& path) {
    std::string key = keyFor(path);
    std::lock_guard<std::mutex> lock(mutex_);
    textures_.erase(key.empty() ? path : key);
}

void TextureCache::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    textures_.clear();
    kept_.clear();
    aheadUnclaimed_.clear();
}

size_t TextureCache::releaseUnused(const std::vector<std::string>& keep) {
    std::vector<std::string> kept;
    kept.reserve(keep.size());
    for (const std::string& path : keep) {
        std::string key = keyFor(path);
        kept.push_back(key.empty() ? path : key);
    }
    std::sort(kept.begin(), kept.end());
    // Freed outside the lock: a large picture's pixels take a moment to give back.
    std::vector<std::shared_ptr<Texture>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = textures_.begin(); it != textures_.end();) {
            // Under the lock no new holder can copy it from here, so one use means nobody else has it.
            if (it->second.use_count() == 1 && !kept_.count(it->first) && !aheadUnclaimed_.count(it->first) &&
                !std::binary_search(kept.begin(), kept.end(), it->first)) {
                dropped.push_back(std::move(it->second));
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
        aheadUnclaimed_.clear();  // spared once
    }
    const size_t count = dropped.size();
    dropped.clear();
    if (count > 0 && afterRelease_) afterRelease_();
    return count;
}

size_t TextureCache::rest(const std::vector<std::string>& paths) {
    // Without a worker, decoding them again would take the frames' own time.
    if (sliced_) return 0;
    size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& path : paths) {
            const std::string key = keyFor(path);
            auto it = textures_.find(key.empty() ? path : key);
            if (it == textures_.end() || it->second->resting()) continue;
            it->second->rest();
            count += it->second->resting() ? 1 : 0;
        }
    }
    if (count > 0 && afterRelease_) afterRelease_();
    return count;
}

size_t TextureCache::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return textures_.size();
}

size_t TextureCache::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

}  // namespace wl
