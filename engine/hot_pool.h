#pragma once
// Blocks of one small type carved from large chunks, so that the per-frame state of the commonest
// actions (see interval_actions.h) lies packed together instead of one heap block per action: a frame
// that steps a thousand turning sprites then walks a few pages of memory, not a thousand scattered
// objects. Freed blocks are reused first.
//
// The chunks are never handed back: an action may outlive any static owner at exit, and the pool holds
// only as much as the most actions ever alive at once.

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace wl {

template <class T>
class HotPool {
  public:
    // A fresh T, value-initialised.
    static T* acquire() {
        HotPool& pool = instance();
        std::lock_guard<std::mutex> lock(pool.mutex_);
        if (!pool.free_) pool.grow();
        Slot* slot = pool.free_;
        pool.free_ = slot->next;
        return new (slot->storage) T();
    }

    static void release(T* item) {
        if (!item) return;
        item->~T();
        HotPool& pool = instance();
        std::lock_guard<std::mutex> lock(pool.mutex_);
        auto* slot = reinterpret_cast<Slot*>(item);
        slot->next = pool.free_;
        pool.free_ = slot;
    }

  private:
    union Slot {
        Slot* next;
        alignas(T) unsigned char storage[sizeof(T)];
    };
    static constexpr size_t kChunk = 512;  // slots per chunk

    static HotPool& instance() {
        static HotPool* pool = new HotPool;  // never destroyed, see above
        return *pool;
    }

    void grow() {
        chunks_.push_back(std::make_unique<Slot[]>(kChunk));
        Slot* chunk = chunks_.back().get();
        // Linked front to back, so consecutive requests get consecutive slots.
        for (size_t i = kChunk; i-- > 0;) {
            chunk[i].next = free_;
            free_ = &chunk[i];
        }
    }

    std::mutex mutex_;  // actions are made on the main thread, but a stray one elsewhere stays sound
    Slot* free_ = nullptr;
    std::vector<std::unique_ptr<Slot[]>> chunks_;
};

// Owns one pooled T.
template <class T>
class Pooled {
  public:
    Pooled() : item_(HotPool<T>::acquire()) {}
    ~Pooled() { HotPool<T>::release(item_); }
    Pooled(const Pooled&) = delete;
    Pooled& operator=(const Pooled&) = delete;
    T* get() const { return item_; }
    T* operator->() const { return item_; }
    T& operator*() const { return *item_; }

  private:
    T* item_;
};

}  // namespace wl
