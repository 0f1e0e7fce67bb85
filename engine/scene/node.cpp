/*
 * Keeps a tree of nodes, turns their transforms into matrices, and steps the actions, update and
 * timers attached to them. Work reaches the frame loop through the NodeLists: run(), schedule()
 * and startUpdates() put the node on a list, and enter() does so for work given before lists could
 * be found. Stopping only marks actions and timers; the compact functions erase them, though not
 * while a step is walking them. Removal runs exit(), then the optional cleanup(), and only then
 * clears the parent pointer. Children are sorted lazily, so code that needs their order calls
 * sortChildren() first.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/action.h"
#include "engine/scene/node_lists.h"

namespace wl {

namespace {

// Nulls the slot rather than erasing it, so the other entries keep their places; the caller sets a
// sweep flag to have the list tidied later.
void unlist(std::vector<Node*>& list, Node* node) {
    auto it = std::find(list.begin(), list.end(), node);
    if (it != list.end()) *it = nullptr;
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// How much a turn about an axis in the screen's plane shortens the other axis when drawn
// orthographically: cos(angle), with the common quarter and half turns exact.
float axisFactor(float degrees) {
    if (degrees == 0.0f) return 1.0f;
    float f = std::cos(degrees * kDegToRad);
    if (std::fabs(f + 1.0f) < 1e-6f) return -1.0f;
    if (std::fabs(f - 1.0f) < 1e-6f) return 1.0f;
    // In float, the cosine of 90 degrees comes out tiny but not zero. Snapping it makes a node
    // turned edge-on collapse fully.
    if (std::fabs(f) < 1e-6f) return 0.0f;
    return f;
}

}  // namespace

Ref<Node> Node::create() {
    return makeRef<Node>();
}

Node::Node() {
    if (NodeLists* lists = installedNodeLists()) {
        // Sharing ownership of the counter lets a node that outlives the lists still count itself
        // out.
        counted_ = lists->liveNodes_;
        counted_->fetch_add(1, std::memory_order_relaxed);
    }
}

Node::~Node() {
    if (counted_) counted_->fetch_sub(1, std::memory_order_relaxed);
    if (lists_) {
        // The lists hold raw pointers, so a dying node must take itself out of them or they would
        // point to freed memory.
        if (listedForActions_) {
            unlist(lists_->withActions_, this);
            lists_->sweepActions_ = true;
        }
        if (listedForSchedules_) {
            unlist(lists_->withSchedules_, this);
            lists_->sweepSchedules_ = true;
        }
    }
    for (auto& child : children_) {
        // A child also held elsewhere outlives this node and must not keep a dangling parent
        // pointer. The check spares one that has another parent by now.
        if (child->parent_ == this) child->parent_ = nullptr;
    }
}

// --- Tree -------------------------------------------------------------------------------------------

void Node::addChild(const Ref<Node>& child, int z, int tag) {
    if (!child || child.get() == this) return;
    // Adding an ancestor would make a loop that owns itself.
    for (Node* p = parent_; p; p = p->parent_) {
        if (p == child.get()) return;
    }
    Ref<Node> keep = child;  // the old parent may hold the last reference
    // Without cleanup, so the child's actions, timers and listeners survive the move.
    if (child->parent_) child->removeFromParent(false);
    child->parent_ = this;
    child->z_ = z;
    if (tag != kNoTag) child->tag_ = tag;
    child->arrival_ = ++arrivals_;
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last because enter() climbs the parent pointers to find the stage and calls onEnter(),
    // which may look at the tree.
    if (running_) child->enter();
}

void Node::addChild(const Ref<Node>& child, int z, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, z, kNoTag);
}

void Node::detachChild(size_t index, bool cleanup) {
    Ref<Node> child = children_[index];  // alive until the end of this call
    keepWhileWalking(child);
    // Both run while the parent pointer is still set, so onExit() can reach the parent and the
    // scene.
    if (child->running_) child->exit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // exit() may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildWithTag(int tag, bool cleanup) {
    if (auto c = childWithTag(tag)) removeChild(c.get(), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ref<Node>> old;
    // Swapped out first, so a hook that adds or removes children changes the new list and not the
    // one walked here.
    old.swap(children_);
    for (auto& child : old) {
        keepWhileWalking(child);
        if (child->running_) child->exit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        // The parent may hold the last reference, so this node can be gone when the call returns.
        // Touch no members after it.
        parent_->removeChild(this, cleanup);
    } else if (cleanup) {
        // The parameter hides the method of the same name, hence the explicit this.
        this->cleanup();
    }
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // std::sort is not stable, so the arrival number settles equal z-orders. Children with (z,
    // arrival) of (1, 5), (0, 6) and (1, 4) end up with arrivals 6, 4, 5.
    std::sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list. Copy it before a loop that may add or remove children, as either can
// invalidate the iterators.
const std::vector<Ref<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

Ref<Node> Node::childWithTag(int tag) const {
    sortChildren();
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

Ref<Node> Node::childWithName(const std::string& name) const {
    sortChildren();
    for (const auto& c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return const_cast<Node*>(n)->asScene();
}

void Node::setZOrder(int z) {
    z_ = z;
    if (parent_) {
        arrival_ = ++parent_->arrivals_;
        parent_->childrenDirty_ = true;
    }
}

// --- Transform --------------------------------------------------------------------------------------

Affine Node::nodeToParent() const {
    // Translate to position, rotate (clockwise), scale (turns about the vertical and horizontal axes
    // shrink or mirror x and y), then move the anchor to the origin.
    float r = rotation_ * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    float sx = scaleX_ * axisFactor(rotationY_);
    float sy = scaleY_ * axisFactor(rotationX_);
    // A turn of 90 degrees at scale 1 gives a = 0 and b = -1: local x points down, which is
    // clockwise where y points up.
    Affine m;
    m.a = c * sx;
    m.b = -s * sx;
    m.c = s * sy;
    m.d = c * sy;
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // Picks the translation that lands the anchor on position_. With anchor (0.5, 0.5), size 100
    // by 40, scale 2, no turn and position (200, 100), the anchor offset is (100, 40) and the
    // translation (100, 60).
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    // Ancestors multiply from the left, so a local point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->nodeToParent() * m;
    return m;
}

Rect Node::boundingBox() const {
    return nodeToParent().applyRect({0.0f, 0.0f, contentSize_.width, contentSize_.height});
}

bool Node::visibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- Running ----------------------------------------------------------------------------------------

void Node::enter() {
    // Set before the work is listed, because listsAround() asks the root for its stage only when
    // the node is running.
    running_ = true;
    // Work given while no stage was there to list it starts now, from the next frame on.
    if ((!listedForActions_ && !actions_.empty()) || (!listedForSchedules_ && (updates_ || !timers_.empty())))
        listPendingWork();
    onEnter();
    sortChildren();
    // A copy, since onEnter() may change the list. The check below skips children that have left
    // or that addChild() has already entered.
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids) {
        if (c->parent_ == this && !c->running_) c->enter();
    }
}

void Node::exit() {
    // Children leave before their parent, the reverse of enter(). The copy keeps the loop valid if
    // onExit() changes the list.
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids) {
        if (c->running_) c->exit();
    }
    running_ = false;
    onExit();
}

void Node::startUpdates() {
    updates_ = true;
    listForSchedules();
}

TimerId Node::schedule(Timer::Callback callback, const TimerDesc& desc) {
    // If no lists can be found this does nothing; the timer is stored all the same, and enter()
    // lists the node later.
    listForSchedules();
    TimerId id = ++lastTimerId_;
    timers_.push_back(std::make_unique<Timer>(id, desc, std::move(callback)));
    return id;
}

void Node::unschedule(TimerId id) {
    for (auto& t : timers_) {
        if (t->id() == id) t->cancel();
    }
    compactTimers();
}

void Node::unscheduleAll() {
    for (auto& t : timers_)
        t->cancel();
    compactTimers();
}

bool Node::scheduled(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [id](const auto& t) { return t->id() == id && !t->cancelled(); });
}

void Node::compactTimers() {
    // stepOwnSchedules() may be inside one of these timers, so erasing waits for its own call at
    // the end of the step.
    if (steppingTimers_) return;
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->cancelled(); }),
        timers_.end());
    if (timers_.empty() && listedForSchedules_) lists_->sweepSchedules_ = true;
}

Action* Node::run(const Ref<Action>& action) {
    if (!action) return nullptr;
    action->start(this);
    NodeLists* lists = lists_ ? lists_ : listsAround();
    // A step skips actions whose stamp is not below its serial: one stamped 7 first advances in
    // step 8. Without lists the stamp is 0, and listPendingWork() raises it later.
    action->startFrame_ = lists ? lists->frameSerial() : 0;
    actions_.push_back(action);
    listForActions();
    return action.get();
}

void Node::stop(const Action* action) {
    for (auto& a : actions_) {
        if (a.get() == action) halt(a);
    }
    compactActions();
}

void Node::stopWithTag(int tag) {
    for (auto& a : actions_) {
        // Finished entries can linger until the next compaction. Skipping them lets the stop reach
        // a live action with the same tag.
        if (!a->done() && a->tag() == tag) {
            halt(a);
            break;
        }
    }
    compactActions();
}

void Node::stopAllActions() {
    for (auto& a : actions_)
        halt(a);
    compactActions();
}

size_t Node::runningActions() const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const auto& a) { return !a->done(); }));
}

// The caller gets no ownership: the pointer is good only while this list or another reference
// holds the action.
Action* Node::actionWithTag(int tag) const {
    for (const auto& a : actions_) {
        if (!a->done() && a->tag() == tag) return a.get();
    }
    return nullptr;
}

void Node::halt(Ref<Action>& action) {
    // Halted rather than dropped: a composite that is running right now sees it and goes no further,
    // and the entry stays until the step is over, so nothing is freed while it runs.
    if (action) action->halt();
}

void Node::compactActions() {
    if (steppingActions_) return;
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [](const auto& a) { return a->done(); }),
                   actions_.end());
    if (actions_.empty() && listedForActions_) lists_->sweepActions_ = true;
}

void Node::addListener(const Ref<TouchListener>& listener) {
    if (listener) touchListeners_.push_back(listener);
}

void Node::addListener(const Ref<KeyListener>& listener) {
    if (listener) keyListeners_.push_back(listener);
}

void Node::removeListener(const TouchListener* listener) {
    touchListeners_.erase(std::remove_if(touchListeners_.begin(), touchListeners_.end(),
                                         [listener](const auto& l) { return l.get() == listener; }),
                          touchListeners_.end());
}

void Node::removeListener(const KeyListener* listener) {
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(),
                                       [listener](const auto& l) { return l.get() == listener; }),
                        keyListeners_.end());
}

void Node::removeAllListeners() {
    touchListeners_.clear();
    keyListeners_.clear();
}

// Leaves running_ and the tree as they are, so a node cleaned up in place can be given new work.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    updates_ = false;
    removeAllListeners();
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids)
        c->cleanup();
}

// --- Frame driving ----------------------------------------------------------------------------------

NodeLists* Node::listsAround() const {
    if (running_) {
        const Node* root = this;
        while (root->parent_)
            root = root->parent_;
        if (NodeLists* lists = root->stageLists()) return lists;
    }
    return installedNodeLists();
}

void Node::keepWhileWalking(const Ref<Node>& child) {
    // The child's own lists come first, as they are the ones that may be stepping it right now.
    NodeLists* lists = child->lists_ ? child->lists_ : (lists_ ? lists_ : listsAround());
    if (lists && lists->walking()) lists->keepUntilWalkEnds(child);
}

bool Node::joinLists() {
    // A stage already chosen is kept, so actions and schedules go on the same stage's lists.
    if (!lists_) lists_ = listsAround();
    return lists_ != nullptr;
}

void Node::listForActions() {
    if (listedForActions_ || !joinLists()) return;
    listedForActions_ = true;
    lists_->withActions_.push_back(this);
}

void Node::listForSchedules() {
    if (listedForSchedules_ || !joinLists()) return;
    listedForSchedules_ = true;
    lists_->withSchedules_.push_back(this);
}

void Node::listPendingWork() {
    if (!joinLists()) return;
    // Started before the node could be listed: they wait for the frame after this one, as any action
    // started now would.
    for (auto& a : actions_)
        a->startFrame_ = std::max(a->startFrame_, lists_->frameSerial());
    if (!actions_.empty()) listForActions();
    if (updates_ || !timers_.empty()) listForSchedules();
}

void Node::stepOwnSchedules(float dt) {
    // An update switched off, or timers all done: look again at the end of the step.
    if (!updates_ && timers_.empty()) lists_->sweepSchedules_ = true;
    if (updates_) update(dt);
    if (timers_.empty()) return;
    steppingTimers_ = true;
    size_t n = timers_.size();  // timers added by call-backs wait for the next frame
    for (size_t i = 0; i < n && i < timers_.size(); ++i) {
        // Each Timer is its own heap object, so this pointer holds even if a call-back schedules
        // more and the vector reallocates.
        Timer* t = timers_[i].get();
        if (!t->advance(dt)) t->cancel();
    }
    steppingTimers_ = false;
    compactTimers();
}

void Node::stepOwnActions(float dt, uint64_t serial) {
    steppingActions_ = true;
    bool finished = false;
    // By index and read afresh each time round: a call-back may run more actions here and move the
    // list; those it adds began in this frame and wait for the next.
    for (size_t i = 0; i < actions_.size(); ++i) {
        Action* a = actions_[i].get();  // kept in the list until the step is over
        if (!a->done_ && a->startFrame_ < serial) a->advance(dt);
        // Read after advance(), since the action may have ended during it.
        finished |= a->done_;
    }
    steppingActions_ = false;
    if (finished) compactActions();
}

// --- Drawing ----------------------------------------------------------------------------------------

void Node::visit(DrawList& out, const Affine& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    Affine world = parentToWorld * nodeToParent();
    float own = parentOpacity * (static_cast<float>(opacity_) / 255.0f);
    // Without cascading the children start again from 1, which drops the ancestors' opacity too.
    // With it, opacity 128 under a parent passing 0.5 hands on about 0.25.
    float passed = cascadeOpacity_ ? own : 1.0f;
    sortChildren();
    size_t i = 0;
    // Stops at the first child with z 0 or more, and the loop after draw() goes on from there. For
    // z of -2, -1, 0 and 3, two children draw behind the node and two in front.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(out, world, passed);
    draw(out, world, own);
    for (; i < children_.size(); ++i)
        children_[i]->visit(out, world, passed);
}

}  // namespace wl
