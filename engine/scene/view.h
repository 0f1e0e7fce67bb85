#pragma once
// The view: where the game is shown. It has a title, a visible size in points (the screen's own size:
// the game sets no design resolution) and a switch for the on-screen frame statistics. The platform
// (the desktop host's window or offscreen target) opens it when the application asks its stage at
// launch; the stage keeps it, with the platform and the context attributes the application asked for.

#include <memory>
#include <string>

#include "engine/system/geometry.h"

namespace wl {

// Colour, depth and stencil bits and multisampling the application asks of the graphics context.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int samples = 0;  // multisampling sample count; 0 is off
};

// What a platform offers a view.
class ViewPlatform {
  public:
    virtual ~ViewPlatform() = default;
    // Opens the place to draw (a window, an offscreen target) and answers its visible size in points.
    virtual Size openView(const std::string& title) = 0;
    virtual void setViewTitle(const std::string& title) = 0;
};

// Opened by a stage (Stage::openView), which keeps the one the application chose as its view.
class View {
  public:
    // The installed stage's view (services().stage): null with no stage, or until the application
    // sets one. Defined beside the stage, which owns it.
    static std::shared_ptr<View> current();
    static void setCurrent(std::shared_ptr<View> view);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    Size visibleSize() const { return visibleSize_; }
    Vec2 visibleOrigin() const { return {}; }
    void setFrameStatsShown(bool shown) { frameStats_ = shown; }
    bool frameStatsShown() const { return frameStats_; }

    // platform: where a new title goes; null shows it nowhere. Non-owning: a host keeps its platform
    // until its game, and the stage that holds the view, have gone.
    View(std::string title, Size visibleSize, ViewPlatform* platform = nullptr);

  private:
    std::string title_;
    Size visibleSize_;
    ViewPlatform* platform_;
    bool frameStats_ = false;
};

}  // namespace wl
