#pragma once
// The stage: the engine's director. It knows the visible size, runs one scene (two during a fade),
// queues input, and advances the game one frame per step(dt) in this order:
//   1. input events queued since the last step are delivered (none during a fade);
//   2. the scheduler: per-frame updates and timers of nodes, then non-node frame call-backs;
//   3. actions (those started during this frame begin in the next);
//   4. the transition's progress and any pending scene replacement;
//   5. the trace clock.
// While the frame loop is stopped, step does nothing at all.
// Steps 2 and 3 reach every running node with work, wherever it is in the tree, through the stage's
// own lists of such nodes: stages do not share them, so several may live in one process. Each also
// keeps its own view, the platform that opens it and the context attributes asked for.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/draw_list.h"
#include "engine/scene/input.h"
#include "engine/scene/node_lists.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/transition.h"
#include "engine/scene/view.h"
#include "engine/system/geometry.h"
#include "engine/system/ref.h"

namespace wl {

class Scene;

struct StageDesc {
    Size visibleSize{1024.0f, 768.0f};   // points
    Vec2 visibleOrigin;                  // points
    float frameInterval = 1.0f / 60.0f;  // seconds
};

class Stage {
  public:
    explicit Stage(const StageDesc& desc = {});
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Size visibleSize() const { return visibleSize_; }
    void setVisibleSize(Size s) { visibleSize_ = s; }
    Vec2 visibleOrigin() const { return visibleOrigin_; }
    float frameInterval() const { return frameInterval_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    // Device pixels one point of the visible size is drawn over (a phone's 3, a letterboxed window's
    // scale): what a screen's pictures must be sharp at. The host sets it when it opens the view.
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    void setPixelsPerPoint(float pixels) {
        if (pixels > 0.0f) pixelsPerPoint_ = pixels;
    }

    // The graphics context's attributes, asked for by the application before any view opens.
    void setContextAttributes(const ContextAttributes& attributes) { contextAttributes_ = attributes; }
    const ContextAttributes& contextAttributes() const { return contextAttributes_; }
    // Where views open (the host's window or offscreen target); the host sets it before the launch.
    // Non-owning: the host outlives its stage. Null: views open nowhere.
    void setViewPlatform(ViewPlatform* platform) { viewPlatform_ = platform; }
    // Opens a view through the platform and makes the visible size its size. Without a platform
    // (tests) the view takes the visible size and shows nothing.
    std::shared_ptr<View> openView(const std::string& title);
    // The view the stage is shown in; null until the application sets one.
    const std::shared_ptr<View>& view() const { return view_; }
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

    // The scene shown now: during a fade the outgoing one over the first half, then the incoming one.
    Ref<Scene> runningScene() const;
    bool inTransition() const { return transition_ != nullptr; }
    // Runs the first scene at once, without a transition (replaces any scene at once otherwise).
    void runScene(const Ref<Scene>& scene);
    // Replaces the running scene through a fade of `seconds`. The fade starts at the next step's
    // transition phase; asked during a fade, it takes effect after it (the last request wins).
    void replaceScene(const Ref<Scene>& scene, float seconds);

    // The frame loop: stopped while the app is in the background.
    void stopFrames() { framesRunning_ = false; }
    void startFrames() { framesRunning_ = true; }
    bool framesRunning() const { return framesRunning_; }

    // Input, in game points (origin bottom left); queued until the next step.
    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    void touchCancel(Vec2 point);
    void keyRelease(Key key);

    void step(float dt);
    // Appends the frame: the shown scene, then the fade's black cover; over a fade's first half, the
    // pictures of the incoming scene as upcoming.
    void draw(DrawList& out);

    Scheduler& scheduler() { return scheduler_; }
    // The nodes with actions, updates or timers that this stage steps.
    NodeLists& nodeLists() { return lists_; }
    // Game time, seconds: the sum of the dt of the steps taken while the frame loop ran.
    double time() const { return time_; }
    uint64_t frames() const { return frames_; }
    // Seconds the last step spent advancing the nodes' actions (a steady clock's reading, for the
    // benchmarks: the share of a frame the actions take).
    double lastActionSeconds() const { return lastActionSeconds_; }

  private:
    struct InputEvent {
        enum Kind { Down, Move, Up, Cancel, KeyUp } kind;
        Vec2 point;
        Key key = Key::Other;
    };
    void deliverInput();
    void startScene(const Ref<Scene>& scene);
    void endScene(const Ref<Scene>& scene);
    void advanceTransition(float dt);

    NodeLists lists_;  // first: the scenes' nodes let go of it as they go
    Size visibleSize_;
    Vec2 visibleOrigin_;
    float frameInterval_;
    float pixelsPerPoint_ = 1.0f;
    bool framesRunning_ = true;
    ContextAttributes contextAttributes_;
    ViewPlatform* viewPlatform_ = nullptr;
    std::shared_ptr<View> view_;

    Ref<Scene> running_;
    std::unique_ptr<FadeTransition> transition_;
    Ref<Scene> pending_;
    float pendingSeconds_ = 0.0f;

    DrawList incoming_;  // scratch: what the incoming scene of a fade would draw
    std::vector<InputEvent> queue_;
    InputDispatcher input_;
    Scheduler scheduler_;
    double time_ = 0.0;
    uint64_t frames_ = 0;
    double lastActionSeconds_ = 0.0;
};

}  // namespace wl
