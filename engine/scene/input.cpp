/*
 * Delivers touches and key releases to node listeners, walking the drawing order backwards so that
 * the front-most node is asked first. touchDown records a claim for each listener that accepts;
 * moves, ends and cancels go through deliver() to those claims alone. Handlers may change the
 * tree, so each event works from a list taken beforehand and checks a listener again just before
 * calling it.
 */
#include "engine/scene/input.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace wl {

namespace {

enum Kind { kMoved, kEnded, kCancelled };

bool stillAttached(const Node& node, const TouchListener* listener) {
    const auto& ls = node.touchListeners();
    return std::any_of(ls.begin(), ls.end(), [listener](const auto& l) { return l.get() == listener; });
}

}  // namespace

void collectDrawOrder(Node& root, std::vector<Node*>& out) {
    if (!root.visible()) return;
    const auto& kids = root.children();
    size_t i = 0;
    // Relies on the children being sorted by z-order: the first one at 0 or above ends the group
    // drawn behind the node.
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i)
        collectDrawOrder(*kids[i], out);
    out.push_back(&root);
    for (; i < kids.size(); ++i)
        collectDrawOrder(*kids[i], out);
}

void InputDispatcher::reset() {
    touching_ = false;
    claims_.clear();
}

void InputDispatcher::touchDown(Node& scene, Vec2 point) {
    // Claims left from an earlier touch are dropped without a cancelled call.
    reset();
    touching_ = true;
    touch_ = Touch{point, point, point};

    std::vector<Node*> order;
    collectDrawOrder(scene, order);
    // Take every candidate first: a began handler may change the tree under us.
    struct Candidate {
        // Held weakly, so a node destroyed by an earlier handler is skipped, while the strong
        // listener reference keeps the function being called alive even if it detaches itself.
        WeakRef<Node> node;
        Ref<TouchListener> listener;
    };
    std::vector<Candidate> candidates;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* n = *it;
        for (const auto& l : n->touchListeners())
            candidates.push_back({n->weak_from_this(), l});
    }
    for (auto& c : candidates) {
        Ref<Node> node = c.node.lock();
        if (!node || !node->running() || !c.listener->enabled || !c.listener->began) continue;
        if (!stillAttached(*node, c.listener.get())) continue;
        if (!c.listener->began(touch_)) continue;
        claims_.push_back({node, c.listener});
        if (c.listener->swallow) break;
    }
}

void InputDispatcher::deliver(Vec2 point, int kind) {
    if (!touching_) return;
    touch_.previous = touch_.location;
    touch_.location = point;
    // Looped over as a copy, since a handler may call reset() or begin a new touch and so change
    // claims_.
    std::vector<Claim> claims = claims_;
    // Cleared before the handlers run, so touching() is already false inside them and a touch
    // begun there is not wiped. reset() leaves touch_ alone, so it still carries the final
    // positions.
    if (kind != kMoved) reset();
    for (auto& c : claims) {
        Ref<Node> node = c.node.lock();
        Ref<TouchListener> l = c.listener.lock();
        if (!node || !l || !node->running() || !l->enabled || !stillAttached(*node, l.get())) continue;
        const auto& fn = kind == kMoved ? l->moved : kind == kEnded ? l->ended : l->cancelled;
        if (fn) fn(touch_);
    }
}

void InputDispatcher::touchMove(Node&, Vec2 point) {
    deliver(point, kMoved);
}
void InputDispatcher::touchUp(Node&, Vec2 point) {
    deliver(point, kEnded);
}
void InputDispatcher::touchCancel(Node&, Vec2 point) {
    deliver(point, kCancelled);
}

void InputDispatcher::keyRelease(Node& scene, Key key) {
    std::vector<Node*> order;
    collectDrawOrder(scene, order);
    std::vector<std::pair<WeakRef<Node>, Ref<KeyListener>>> targets;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (const auto& l : (*it)->keyListeners())
            targets.emplace_back((*it)->weak_from_this(), l);
    }
    for (auto& target : targets) {
        const Ref<KeyListener>& l = target.second;
        Ref<Node> node = target.first.lock();
        if (!node || !node->running() || !l->enabled || !l->released) continue;
        const auto& ls = node->keyListeners();
        // An earlier handler for this same key may have removed the listener since the list was
        // taken.
        if (std::none_of(ls.begin(), ls.end(), [&](const auto& x) { return x == l; })) continue;
        l->released(key);
    }
}

}  // namespace wl
