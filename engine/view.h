#pragma once
// The view: where the game is shown. It has a title, a visible size in points (the screen's own size:
// the game sets no design resolution) and a switch for the on-screen frame statistics. The platform
// (the desktop host's window or offscreen target) opens it; the application asks for it at launch.

#include <memory>
#include <string>

#include "engine/geometry.h"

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

class View {
  public:
    // App-wide setting, made before any view exists.
    static void setContextAttributes(const ContextAttributes& attributes);
    static const ContextAttributes& contextAttributes();

    // The platform installs itself before launch; null removes it.
    static void setPlatform(ViewPlatform* platform);
    // Opens a view through the platform and makes the stage's visible size its size. Without a platform
    // (tests) the view takes the stage's visible size and shows nothing.
    static std::shared_ptr<View> createWindowed(const std::string& title);

    // The view the engine shows; null until the application installs one.
    static std::shared_ptr<View> current();
    static void setCurrent(std::shared_ptr<View> view);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    Size visibleSize() const { return visibleSize_; }
    Vec2 visibleOrigin() const { return {}; }
    void setFrameStatsShown(bool shown) { frameStats_ = shown; }
    bool frameStatsShown() const { return frameStats_; }

    View(std::string title, Size visibleSize);  // createWindowed()

  private:
    std::string title_;
    Size visibleSize_;
    bool frameStats_ = false;
};

}  // namespace wl
