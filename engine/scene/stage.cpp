/*
 * Drives the frame: step delivers input, runs schedules, scheduler and actions, and only then
 * changes scenes, while draw renders the result. A scene goes through startScene once it is to run
 * and through endScene when it is dropped. During a fade running_ still names the outgoing scene
 * and transition_ holds both; when the fade finishes, running_ takes the incoming one. A requested
 * replacement waits in pending_, not yet started, until advanceTransition picks it up. Input is
 * reset at each change so no touch state carries over.
 */
#include "engine/scene/stage.h"

#include <chrono>

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"

namespace wl {

// Points into the stage itself, so the result must not be kept beyond the stage's life.
NodeLists* installedNodeLists() {
    Stage* stage = services().stage;
    return stage ? &stage->nodeLists() : nullptr;
}

Size installedVisibleSize() {
    Stage* stage = services().stage;
    return stage ? stage->visibleSize() : Size{};
}

std::shared_ptr<View> View::current() {
    Stage* stage = services().stage;
    return stage ? stage->view() : nullptr;
}

void View::setCurrent(std::shared_ptr<View> view) {
    if (Stage* stage = services().stage) stage->setView(std::move(view));
}

Stage::Stage(const StageDesc& desc)
    : visibleSize_(desc.visibleSize),
      visibleOrigin_(desc.visibleOrigin),
      frameInterval_(desc.frameInterval) {}

Stage::~Stage() {
    // Cleanup breaks the loops that call-backs holding their own nodes may have made.
    if (transition_) {
        // running_ is the outgoing scene here, so the incoming one needs its own ending; pending_
        // was never started and is just dropped.
        Ref<Scene> to = transition_->to();
        transition_.reset();
        endScene(to);
    }
    if (running_) endScene(running_);
    running_ = nullptr;
    pending_ = nullptr;
}

// Only creates the view; it becomes the stage's view through setView.
std::shared_ptr<View> Stage::openView(const std::string& title) {
    if (viewPlatform_) visibleSize_ = viewPlatform_->openView(title);
    return std::make_shared<View>(title, visibleSize_, viewPlatform_);
}

Ref<Scene> Stage::runningScene() const {
    if (transition_) return transition_->showingIncoming() ? transition_->to() : transition_->from();
    return running_;
}

void Stage::startScene(const Ref<Scene>& scene) {
    // Set before enter, so nodes entering the running scene already find the lists their work
    // belongs in.
    scene->setNodeLists(&lists_);
    scene->enter();
    if (Trace* t = trace()) t->write("scene", {{"name", scene->screenName()}});
}

// The lists are detached last, so exit and cleanup still see the stage they belong to. A null
// scene is accepted, which lets callers pass an empty previous scene.
void Stage::endScene(const Ref<Scene>& scene) {
    if (!scene) return;
    if (scene->running()) scene->exit();
    scene->cleanup();
    scene->setNodeLists(nullptr);
}

void Stage::runScene(const Ref<Scene>& scene) {
    if (!scene) return;
    // Holds the old scene while running_ is overwritten, so it can still be ended below.
    Ref<Scene> old = running_;
    if (transition_) {
        Ref<Scene> to = transition_->to();
        transition_.reset();
        // Asking for the scene that is fading in cuts the fade short: it is neither ended here nor
        // started again below.
        if (to != scene) endScene(to);
    }
    pending_ = nullptr;
    running_ = scene;
    input_.reset();
    if (old && old != scene) endScene(old);
    if (!scene->running()) startScene(scene);
}

void Stage::replaceScene(const Ref<Scene>& scene, float seconds) {
    if (!scene) return;
    // With nothing on screen there is nothing to fade from, so the scene starts at once and
    // seconds is ignored.
    if (!running_ && !transition_) {
        runScene(scene);
        return;
    }
    pending_ = scene;
    pendingSeconds_ = seconds;
}

void Stage::touchDown(Vec2 p) {
    queue_.push_back({InputEvent::Down, p});
}
void Stage::touchMove(Vec2 p) {
    queue_.push_back({InputEvent::Move, p});
}
void Stage::touchUp(Vec2 p) {
    queue_.push_back({InputEvent::Up, p});
}
void Stage::touchCancel(Vec2 p) {
    queue_.push_back({InputEvent::Cancel, p});
}
void Stage::keyRelease(Key key) {
    queue_.push_back({InputEvent::KeyUp, {}, key});
}

void Stage::deliverInput() {
    std::vector<InputEvent> events;
    // Swapping the queue out means events queued by a handler wait for the next step. Events taken
    // during a fade are discarded, not postponed.
    events.swap(queue_);
    if (transition_) return;  // nothing reaches either screen while they fade
    for (const InputEvent& e : events) {
        // A handler may replace the scene; later events still go to the one running now.
        Ref<Scene> scene = running_;
        if (!scene || transition_) return;
        switch (e.kind) {
            case InputEvent::Down:
                input_.touchDown(*scene, e.point);
                break;
            case InputEvent::Move:
                input_.touchMove(*scene, e.point);
                break;
            case InputEvent::Up:
                input_.touchUp(*scene, e.point);
                break;
            case InputEvent::Cancel:
                input_.touchCancel(*scene, e.point);
                break;
            case InputEvent::KeyUp:
                input_.keyRelease(*scene, e.key);
                break;
        }
    }
}

void Stage::advanceTransition(float dt) {
    if (transition_) {
        transition_->advance(dt);
        if (transition_->finished()) {
            // Taken before the transition is reset, which drops its own references to both scenes.
            Ref<Scene> from = transition_->from();
            running_ = transition_->to();
            transition_.reset();
            input_.reset();
            endScene(from);
        }
    }
    // Not an else branch: a request made during a fade starts in the same step in which that fade
    // finishes.
    if (!transition_ && pending_) {
        Ref<Scene> next = std::move(pending_);
        pending_ = nullptr;
        input_.reset();
        if (next == running_) return;
        if (pendingSeconds_ <= 0.0f || !running_) {
            Ref<Scene> old = running_;
            running_ = next;
            // A cut ends the old scene before starting the new one; a fade starts the new one
            // while the old still runs.
            endScene(old);
            startScene(next);
        } else {
            transition_ = std::make_unique<FadeTransition>(running_, next, pendingSeconds_);
            startScene(next);
        }
    }
}

void Stage::step(float dt) {
    if (!framesRunning_) return;
    // Comes before input, so an action started by a touch handler already counts as this frame's
    // and first advances in the next.
    lists_.beginFrame();
    ++frames_;

    deliverInput();

    // A call-back may replace the scenes; they stay alive until this step is over.
    Ref<Scene> holdRunning = running_;
    Ref<Scene> holdIncoming = transition_ ? transition_->to() : nullptr;

    // Every running node takes part: those of the running scene, and during a fade of both scenes.
    lists_.stepSchedules(dt);
    scheduler_.step(dt);
    const auto actionsStart = std::chrono::steady_clock::now();
    lists_.stepActions(dt);
    lastActionSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - actionsStart).count();

    // Runs after every call-back of the frame, so a replacement asked for by any of them begins in
    // this same step.
    advanceTransition(dt);

    time_ += dt;
    if (Trace* t = trace()) t->advance(dt);
}

void Stage::draw(DrawList& out) {
    // The renderer fills its target with points 0..visible size.
    out.setTarget({0.0f, 0.0f, visibleSize_.width, visibleSize_.height});
    Ref<Scene> shown = runningScene();
    if (shown) shown->visit(out);
    if (!transition_) return;
    // True only in the first half of a fade. The incoming scene is visited into a scratch list
    // just to collect its textures; its commands are not drawn.
    if (Ref<Scene> next = transition_->to(); next && next != shown) {
        incoming_.clear();
        incoming_.setTarget({0.0f, 0.0f, visibleSize_.width, visibleSize_.height});
        next->visit(incoming_);
        for (const DrawCommand& cmd : incoming_.commands())
            out.addUpcoming(cmd.texture);
    }
    float alpha = transition_->blackAlpha();
    if (alpha <= 0.0f) return;
    // Maps opacity to a byte: 0.5 gives 127.5, which rounds to 128.
    auto a = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    float x0 = visibleOrigin_.x, y0 = visibleOrigin_.y;
    float x1 = x0 + visibleSize_.width, y1 = y0 + visibleSize_.height;
    const Vertex corners[4] = {{x0, y0, 0, 1, 0, 0, 0, a},
                               {x1, y0, 1, 1, 0, 0, 0, a},
                               {x1, y1, 1, 0, 0, 0, 0, a},
                               {x0, y1, 0, 0, 0, 0, 0, a}};
    // Added last, so the cover lies over the shown scene.
    out.addQuad(nullptr, BlendMode::Alpha, corners);
}

}  // namespace wl
