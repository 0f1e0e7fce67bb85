#pragma once
// Scene: the root of one screen's tree, sized to the visible size. Layer: a node sized to the visible
// size with anchor (0, 0), the base of every screen, with optional touch and back-key handlers.

#include <string>

#include "engine/scene/input.h"
#include "engine/scene/node.h"

namespace wl {

// The installed stage's visible size, points; zero with none. A new scene or layer takes it as its
// size. Defined beside the stage, which knows it.
Size installedVisibleSize();

class Scene : public Node {
  public:
    // screenName names the screen in the trace ({"ev":"scene","name":...}) when it starts running.
    static Ref<Scene> create(std::string screenName = {});

    Scene();
    const std::string& screenName() const { return screenName_; }
    void setScreenName(std::string name) { screenName_ = std::move(name); }

    // Set by the stage that runs this scene, cleared when it ends it: the nodes inside take their work
    // to that stage's lists.
    void setNodeLists(NodeLists* lists) { nodeLists_ = lists; }
    NodeLists* stageLists() const override { return nodeLists_; }
    Scene* asScene() override { return this; }

  private:
    std::string screenName_;
    NodeLists* nodeLists_ = nullptr;
};

class Layer : public Node {
  public:
    static Ref<Layer> create();

    Layer();

    // Attaches a touch listener calling the four handlers below.
    void enableTouch(bool swallow = false);
    // Attaches a key listener calling onKeyReleased.
    void enableKeys();

    virtual bool onTouchBegan(const Touch& touch) { return false; }
    virtual void onTouchMoved(const Touch& touch) {}
    virtual void onTouchEnded(const Touch& touch) {}
    virtual void onTouchCancelled(const Touch& touch) {}
    virtual void onKeyReleased(Key key) {}

  private:
    Ref<TouchListener> touch_;
    Ref<KeyListener> keys_;
};

}  // namespace wl
