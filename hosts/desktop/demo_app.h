#pragma once
// The engine's own demo: a fish swimming through rising bubbles, a title and two buttons. It shows
// that drawing, input, the store and the trace work before the game's screens exist, and needs no
// asset pack (its pictures are drawn in code).

#include "engine/scene/application.h"
#include "engine/scene/scene.h"

namespace wl::desktop {

class DemoApplication final : public Application {
  public:
    bool launchFinished() override;
    void enteredBackground() override;
    void enteringForeground() override;
    void contextAttributes() override;
};

// The demo's screen. Button taps are stored under "demo_taps"; the back key and the quit button ask
// the application to close.
class DemoLayer final : public Layer {
  public:
    // app: asked to close; non-owning, the application outlives the stage and its screens.
    static Ref<Scene> createScene(Application& app);
    void build();
    void onKeyReleased(Key key) override;

    // Points of the play button's centre and the quit button's centre, for scripts and tests.
    static Vec2 playButtonCentre(Size visible) { return {visible.width * 0.5f, visible.height * 0.25f}; }
    static Vec2 quitButtonCentre(Size visible) { return {visible.width * 0.92f, visible.height * 0.9f}; }

  private:
    Application* app_ = nullptr;
    int taps_ = 0;
};

}  // namespace wl::desktop
