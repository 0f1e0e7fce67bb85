#pragma once
// The actions running on one node. Most nodes run one or two, so the first few live inside the node
// itself: the frame step finds them on the node's own cache line instead of one hop further.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ref.h"

namespace wl {

class Action;

// The fast path a node's step may take for an action (see action_step.h).
enum class ActionLane : uint8_t { Other, Move, Turn };

// An action and, for the lanes with a fast path, the packed state that path reads. The lane rides in
// the low bits of the state's address (the states are 8-byte aligned), keeping two entries small
// enough to sit inside the node next to its position.
class ActionEntry {
  public:
    ActionEntry() = default;
    ActionEntry(Ref<Action> running, void* hot, ActionLane lane)
        : action(std::move(running)),
          hotAndLane_(reinterpret_cast<uintptr_t>(hot) | static_cast<uintptr_t>(lane)) {}

    ActionLane lane() const { return static_cast<ActionLane>(hotAndLane_ & kLaneBits); }
    // The packed state (owned by the action), or null in the Other lane.
    void* hot() const { return reinterpret_cast<void*>(hotAndLane_ & ~kLaneBits); }

    Ref<Action> action;

  private:
    static constexpr uintptr_t kLaneBits = 7;
    uintptr_t hotAndLane_ = 0;
};

class ActionList {
  public:
    // The entries start inside the node; set here, once the inline array exists.
    ActionList() { data_ = inline_.data(); }
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    ActionEntry* begin() { return data_; }
    ActionEntry* end() { return data_ + size_; }
    const ActionEntry* begin() const { return data_; }
    const ActionEntry* end() const { return data_ + size_; }
    ActionEntry& operator[](size_t i) { return data_[i]; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void push_back(ActionEntry action) {
        if (data_ == inline_.data()) {
            if (size_ < kInline) {
                inline_[size_++] = std::move(action);
                return;
            }
            heap_.reserve(kInline * 2);
            for (auto& a : inline_)
                heap_.push_back(std::move(a));
        }
        heap_.push_back(std::move(action));
        data_ = heap_.data();
        size_ = static_cast<uint32_t>(heap_.size());
    }

    // Drops the entries `drop` answers true for, keeping the order of the rest.
    template <class Pred>
    void eraseIf(Pred drop) {
        uint32_t kept = 0;
        for (uint32_t i = 0; i < size_; ++i) {
            if (drop(data_[i])) continue;
            if (kept != i) data_[kept] = std::move(data_[i]);
            ++kept;
        }
        if (data_ == inline_.data()) {
            for (uint32_t i = kept; i < size_; ++i)
                inline_[i] = ActionEntry();
            size_ = kept;
            return;
        }
        heap_.resize(kept);
        if (kept <= kInline) {
            // Back into the node, so a node that once ran many is as quick again as the rest.
            for (uint32_t i = 0; i < kept; ++i)
                inline_[i] = std::move(heap_[i]);
            std::vector<ActionEntry>().swap(heap_);
            data_ = inline_.data();
        } else {
            data_ = heap_.data();
        }
        size_ = kept;
    }

  private:
    static constexpr uint32_t kInline = 2;
    // The step reads data_ and size_, then the entries: together, before the rarely used heap.
    ActionEntry* data_ = nullptr;
    uint32_t size_ = 0;
    std::array<ActionEntry, kInline> inline_;
    std::vector<ActionEntry> heap_;
};

}  // namespace wl
