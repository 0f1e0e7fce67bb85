/*
 * Walks the nodes that have work, first stepping them and then dropping the ones that have run
 * out. Both walks follow the same order: raise walkDepth_, step the entries present at the start,
 * lower the depth, sweep if a flag asks for it, and release the kept nodes last. The lists hold
 * raw pointers and may contain null entries, so each entry is checked before use.
 */
#include "engine/scene/node_lists.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace wl {

NodeLists::~NodeLists() {
    // Nodes that outlive their stage keep their work; nothing here may be touched by them again.
    for (std::vector<Node*>* list : {&withActions_, &withSchedules_}) {
        for (Node* node : *list) {
            if (!node) continue;
            node->lists_ = nullptr;
            node->listedForActions_ = false;
            node->listedForSchedules_ = false;
        }
        list->clear();
    }
    walkDepth_ = 0;
    // Swapped into a local first, so whatever a node's destruction runs finds kept_ already empty.
    std::vector<Ref<Node>> released;
    released.swap(kept_);
}

// Outside a walk this does nothing, and the node lives only as long as its other references.
void NodeLists::keepUntilWalkEnds(const Ref<Node>& node) {
    if (walkDepth_ > 0) kept_.push_back(node);
}

// An inner walk leaves the nodes to the outermost one, since the outer loop may still be using
// them.
void NodeLists::releaseKept() {
    if (walkDepth_ == 0 && !kept_.empty()) {
        std::vector<Ref<Node>> released;
        released.swap(kept_);
    }
}

void NodeLists::stepSchedules(float dt) {
    ++walkDepth_;
    const size_t n = withSchedules_.size();  // nodes listed meanwhile start next frame
    // Goes by index because a call-back may list another node and make the vector reallocate,
    // which would invalidate iterators.
    for (size_t i = 0; i < n; ++i) {
        Node* node = withSchedules_[i];
        if (node && node->running_) node->stepOwnSchedules(dt);
    }
    --walkDepth_;
    if (sweepSchedules_) {
        sweepSchedules_ = false;
        withSchedules_.erase(std::remove_if(withSchedules_.begin(), withSchedules_.end(),
                                            [](Node* node) {
                                                if (!node) return true;
                                                if (node->updates_ || !node->timers_.empty()) return false;
                                                node->listedForSchedules_ = false;
                                                // Both lists share the lists_ pointer, so a node
                                                // that is still listed for actions must keep it.
                                                if (!node->listedForActions_) node->lists_ = nullptr;
                                                return true;
                                            }),
                             withSchedules_.end());
    }
    releaseKept();
}

void NodeLists::stepActions(float dt) {
    ++walkDepth_;
    // One serial serves the whole walk, so every node holds back the same frame's new actions.
    const uint64_t serial = frameSerial_;
    const size_t n = withActions_.size();  // nodes listed meanwhile start next frame
    for (size_t i = 0; i < n; ++i) {
        Node* node = withActions_[i];
        if (node && node->running_ && !node->actions_.empty()) node->stepOwnActions(dt, serial);
    }
    --walkDepth_;
    if (sweepActions_) {
        sweepActions_ = false;
        withActions_.erase(std::remove_if(withActions_.begin(), withActions_.end(),
                                          [](Node* node) {
                                              if (!node) return true;
                                              if (!node->actions_.empty()) return false;
                                              node->listedForActions_ = false;
                                              if (!node->listedForSchedules_) node->lists_ = nullptr;
                                              return true;
                                          }),
                           withActions_.end());
    }
    releaseKept();
}

}  // namespace wl
