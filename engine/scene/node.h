#pragma once
// The scene graph's node: a transform (position, anchor, content size, scale, rotation), opacity,
// visibility, z-order, tag and name, its children, and what runs on it (actions, per-frame update,
// timers, input listeners).
//
// Ownership: a parent holds its children as Ref<Node>; the parent pointer is a non-owning view.
// Removing a node with cleanup stops its actions, timers, update and listeners, and those of all its
// descendants. Actions, timers and the update run only while the node is inside a running scene.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/draw_list.h"
#include "engine/scene/scheduler.h"
#include "engine/system/geometry.h"
#include "engine/system/ref.h"

namespace wl {

class Action;
class NodeLists;
class Scene;
class TouchListener;
class KeyListener;

constexpr int kNoTag = -1;

class Node : public std::enable_shared_from_this<Node> {
  public:
    static Ref<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- Tree ---------------------------------------------------------------------------------------
    // A child that already has a parent is moved: it leaves the old parent (without cleanup) first.
    void addChild(const Ref<Node>& child, int z = 0, int tag = kNoTag);
    void addChild(const Ref<Node>& child, int z, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildWithTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    Node* parent() const { return parent_; }
    // In drawing order: by z-order, equal z-orders in order of arrival.
    const std::vector<Ref<Node>>& children() const;
    size_t childCount() const { return children_.size(); }
    // The first child (in drawing order) with the tag or name; null when none.
    Ref<Node> childWithTag(int tag) const;
    Ref<Node> childWithName(const std::string& name) const;
    template <class T>
    Ref<T> childWithTagAs(int tag) const {
        return std::dynamic_pointer_cast<T>(childWithTag(tag));
    }
    // The scene at the root of this node's tree, or null.
    Scene* scene() const;
    // This node as a scene, when it is one.
    virtual Scene* asScene() { return nullptr; }
    // At a tree's root: the lists of the stage running it, null when none does (a scene's answer).
    virtual NodeLists* stageLists() const { return nullptr; }

    // --- Transform ----------------------------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }

    // 0..1 of the content size; (0, 0) for plain nodes and layers.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    // Points, before scale.
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }

    // scale() is the X scale; uniform setScale sets both.
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }

    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    // Degrees about the vertical axis, drawn orthographically: 180 mirrors left to right.
    float rotationY() const { return rotationY_; }
    void setRotationY(float degrees) { rotationY_ = degrees; }
    // Degrees about the horizontal axis, drawn orthographically: 180 mirrors top to bottom.
    float rotationX() const { return rotationX_; }
    // A 3-D turn drawn orthographically: about x and y as above, z is the plain rotation (clockwise).
    void setRotation3D(float x, float y, float z) {
        rotationX_ = x;
        rotationY_ = y;
        rotation_ = z;
    }

    // The node's content rectangle mapped into its parent, as an axis-aligned box.
    Rect boundingBox() const;
    Affine nodeToParent() const;
    Affine parentToNode() const { return nodeToParent().inverse(); }
    Affine nodeToWorld() const;
    Affine worldToNode() const { return nodeToWorld().inverse(); }
    Vec2 toWorld(Vec2 local) const { return nodeToWorld().apply(local); }
    Vec2 toNode(Vec2 world) const { return worldToNode().apply(world); }

    // --- Look ---------------------------------------------------------------------------------------
    // 0..255. Does not reach the children unless cascadeOpacity is set.
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    bool cascadeOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // True when this node and all its ancestors are visible.
    bool visibleInTree() const;

    // Local z-order: lower draws first; negative ones draw behind the parent. Changing it moves the
    // node behind later arrivals of the same z-order, as if just added.
    int zOrder() const { return z_; }
    void setZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- Running ------------------------------------------------------------------------------------
    // Inside the running scene (or a scene of the running transition).
    bool running() const { return running_; }
    virtual void onEnter() {}
    virtual void onExit() {}

    // Per-frame hook, called with the frame's dt while enabled and running.
    virtual void update(float dt) {}
    void startUpdates();
    void stopUpdates() { updates_ = false; }
    bool updatesEnabled() const { return updates_; }

    // A timer's id is the node's own: unschedule() and scheduled() answer for this node's timers.
    TimerId schedule(Timer::Callback callback, const TimerDesc& desc);
    TimerId schedule(Timer::Callback callback, float interval, int repeat = kRepeatForever,
                     float delay = 0.0f) {
        return schedule(std::move(callback), TimerDesc{interval, repeat, delay});
    }
    TimerId scheduleOnce(Timer::Callback callback, float delay) {
        return schedule(std::move(callback), TimerDesc{delay, 0, 0.0f});
    }
    void unschedule(TimerId id);
    void unscheduleAll();
    bool scheduled(TimerId id) const;

    // Starts the action on this node (it begins from the node's state now and first advances in the
    // next frame). Returns it, so the caller may keep it to stop it.
    Action* run(const Ref<Action>& action);
    void stop(const Action* action);
    void stopWithTag(int tag);
    void stopAllActions();
    size_t runningActions() const;
    Action* actionWithTag(int tag) const;

    // Listeners live and die with the node.
    void addListener(const Ref<TouchListener>& listener);
    void addListener(const Ref<KeyListener>& listener);
    void removeListener(const TouchListener* listener);
    void removeListener(const KeyListener* listener);
    void removeAllListeners();
    const std::vector<Ref<TouchListener>>& touchListeners() const { return touchListeners_; }
    const std::vector<Ref<KeyListener>>& keyListeners() const { return keyListeners_; }

    // Stops actions, timers, the update and listeners here and in every descendant.
    void cleanup();

    // --- Drawing ------------------------------------------------------------------------------------
    // Appends what this node shows (not its children). opacity is this node's 0..1 (its own, times its
    // parents' when they cascade). A plain node draws nothing.
    virtual void draw(DrawList& out, const Affine& nodeToWorld, float opacity) {}
    // Draws the subtree: negative z-order children, the node itself, then the rest.
    void visit(DrawList& out, const Affine& parentToWorld = Affine::identity(), float parentOpacity = 1.0f);

    // --- Frame driving (called by the stage) --------------------------------------------------------
    // Sets the running state of the subtree, calling onEnter / onExit.
    void enter();
    void exit();

  protected:
    // While this node's work is listed: the lists of the stage that steps it; else null.
    NodeLists* steppedBy() const { return lists_; }

  private:
    friend class NodeLists;

    void sortChildren() const;
    void detachChild(size_t index, bool cleanup);
    void compactActions();
    void stepOwnSchedules(float dt);
    void stepOwnActions(float dt, uint64_t serial);
    // The lists of the stage this node works with: its running scene's stage, else the installed one.
    NodeLists* listsAround() const;
    bool joinLists();
    void listForSchedules();
    void listForActions();
    void listPendingWork();
    void keepWhileWalking(const Ref<Node>& child);
    static void halt(Ref<Action>& action);
    void compactTimers();

    Vec2 position_;
    float rotation_ = 0.0f;
    bool running_ = false;
    bool updates_ = false;
    bool steppingActions_ = false;
    bool steppingTimers_ = false;
    std::vector<Ref<Action>> actions_;  // finished and stopped ones are swept after the step
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool listedForActions_ = false;    // in lists_'s nodes with actions
    bool listedForSchedules_ = false;  // in lists_'s nodes with an update or timers
    mutable bool childrenDirty_ = false;
    int z_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    uint64_t arrival_ = 0;        // among the parent's children: equal z-orders draw in this order
    uint64_t arrivals_ = 0;       // the last arrival given to a child of this node
    NodeLists* lists_ = nullptr;  // while listed: the stage's lists this node's work is on
    std::shared_ptr<std::atomic<size_t>> counted_;  // the live count of the stage it was made under
    Vec2 anchor_;
    Size contentSize_;
    float rotationX_ = 0.0f;
    float rotationY_ = 0.0f;
    int tag_ = kNoTag;
    std::string name_;
    std::vector<std::unique_ptr<Timer>> timers_;
    TimerId lastTimerId_ = kNoTimer;  // a node's timer ids are its own: only it unschedules them
    std::vector<Ref<TouchListener>> touchListeners_;
    std::vector<Ref<KeyListener>> keyListeners_;
};

}  // namespace wl
