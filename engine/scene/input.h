#pragma once
// Single-touch and key-release input, dispatched to listeners attached to nodes.
//
// Touch: listeners are asked front-most first, in reverse drawing order of the running scene (a node's
// listeners in the order added). A listener claims the touch by returning true from began; only
// claimers receive its moves and its end or cancel. A claiming listener that swallows hides the touch
// from every listener behind it. Hidden nodes (or nodes under a hidden parent) are not asked.
// Keys: every key listener of the running scene receives each release, front-most first.

#include <functional>
#include <vector>

#include "engine/system/geometry.h"
#include "engine/system/ref.h"

namespace wl {

class Node;

struct Touch {
    Vec2 start;     // where it went down, world points
    Vec2 location;  // where it is now
    Vec2 previous;  // where it was at the event before
    Vec2 delta() const { return location - previous; }
};

class TouchListener {
  public:
    std::function<bool(const Touch&)> began;  // true claims the touch; unset claims nothing
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallow = false;
    bool enabled = true;

    static Ref<TouchListener> create() { return makeRef<TouchListener>(); }
};

// The desktop host reports Escape and the Android back key as Back.
enum class Key { Back, Backspace, Other };

class KeyListener {
  public:
    std::function<void(Key)> released;
    bool enabled = true;

    static Ref<KeyListener> create(std::function<void(Key)> released = {}) {
        auto l = makeRef<KeyListener>();
        l->released = std::move(released);
        return l;
    }
};

// Routes raw events to the listeners of one scene; the stage owns one and feeds it queued events.
class InputDispatcher {
  public:
    void touchDown(Node& scene, Vec2 point);
    void touchMove(Node& scene, Vec2 point);
    void touchUp(Node& scene, Vec2 point);
    void touchCancel(Node& scene, Vec2 point);
    void keyRelease(Node& scene, Key key);
    // Forgets the touch in progress (its claimers hear nothing more).
    void reset();
    bool touching() const { return touching_; }

  private:
    struct Claim {
        WeakRef<Node> node;
        WeakRef<TouchListener> listener;
    };
    void deliver(Vec2 point, int kind);

    bool touching_ = false;
    Touch touch_;
    std::vector<Claim> claims_;
};

// Every node of the subtree in drawing order (negative z-orders before their parent), skipping hidden
// subtrees; the input order is this list reversed.
void collectDrawOrder(Node& root, std::vector<Node*>& out);

}  // namespace wl
