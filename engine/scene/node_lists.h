#pragma once
// The stage's lists of nodes with work: nodes with actions, and nodes with an update or timers, each a
// flat list of non-owning views so a frame costs only the nodes that have work, wherever they are in
// the tree. With them go what a frame of the node tree counts: the frame serial that holds an action
// started during a frame back until the next, and the nodes taken out of the tree during a walk, kept
// alive until it ends so a call-back may remove any node (its own included). And what the tree keeps
// per stage: the count of its live nodes and the random source of its effects.
//
// Each stage owns one, so two stages (two tests, two hosts in one process) never step each other's
// nodes. A node joins the lists of the stage whose running scene holds it, else those of the installed
// stage, else it waits until it enters a running scene. Lists that go before their nodes let go of
// them: such a node keeps its work but nothing steps it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/system/random.h"
#include "engine/system/ref.h"

namespace wl {

class Node;

class NodeLists {
  public:
    NodeLists() = default;
    ~NodeLists();
    NodeLists(const NodeLists&) = delete;
    NodeLists& operator=(const NodeLists&) = delete;

    // A new frame: actions started from now on first advance in the next one.
    void beginFrame() { ++frameSerial_; }
    uint64_t frameSerial() const { return frameSerial_; }

    // The updates and timers of every running node listed here, in the order they were first listed.
    void stepSchedules(float dt);
    // The actions of every running node listed here that began before the current frame, in the order
    // the nodes first ran one.
    void stepActions(float dt);

    // True while a step walks the lists: nodes taken out of the tree are kept until it ends.
    bool walking() const { return walkDepth_ > 0; }
    void keepUntilWalkEnds(const Ref<Node>& node);

    size_t nodesWithActions() const { return withActions_.size(); }
    size_t nodesWithSchedules() const { return withSchedules_.size(); }

    // Nodes alive that were made while this stage was installed, in a tree or not: what a screen leaks
    // stays counted after the screen has gone. A node may be made and freed on any thread.
    size_t liveNodes() const { return liveNodes_->load(std::memory_order_relaxed); }

    // What effects (particles) draw from: a source of their own, so that they never shift the numbers
    // the game itself draws (where bubbles go, which sound plays), and a replay stays the same run
    // after run.
    SeededRandom& effectsRandom() { return effectsRandom_; }

  private:
    friend class Node;

    void releaseKept();

    std::vector<Node*> withActions_;
    std::vector<Node*> withSchedules_;
    // Set when a listed node may have run out of work or gone, so the sweep runs only then.
    bool sweepActions_ = false;
    bool sweepSchedules_ = false;
    uint64_t frameSerial_ = 1;
    int walkDepth_ = 0;
    std::vector<Ref<Node>> kept_;
    // Shared with the nodes it counts, which may outlive the stage.
    std::shared_ptr<std::atomic<size_t>> liveNodes_ = std::make_shared<std::atomic<size_t>>(0);
    SeededRandom effectsRandom_{0x5eed};
};

// The lists of the installed stage (services().stage), or null when none is installed. Defined beside
// the stage, which owns them.
NodeLists* installedNodeLists();

}  // namespace wl
