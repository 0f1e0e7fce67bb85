/*
 * Keeps the app-wide view state (context attributes, platform, current view) and opens views.
 * createWindowed() takes its size from the platform and passes it to the stage; it does not make
 * the view current, which is left to setCurrent().
 */
#include "engine/view.h"

#include "engine/services.h"
#include "engine/stage.h"

namespace wl {

namespace {

// These statics are built on first call, so settings can be made before any view exists.
ContextAttributes& attributes() {
    static ContextAttributes value;
    return value;
}
ViewPlatform*& platform() {
    static ViewPlatform* value = nullptr;
    return value;
}
std::shared_ptr<View>& currentView() {
    static std::shared_ptr<View> value;
    return value;
}

}  // namespace

void View::setContextAttributes(const ContextAttributes& a) {
    attributes() = a;
}
const ContextAttributes& View::contextAttributes() {
    return attributes();
}
void View::setPlatform(ViewPlatform* p) {
    platform() = p;
}

View::View(std::string title, Size visibleSize) : title_(std::move(title)), visibleSize_(visibleSize) {}

std::shared_ptr<View> View::createWindowed(const std::string& title) {
    Stage* stage = services().stage;
    // The fixed size is used only with neither stage nor platform.
    Size size = stage ? stage->visibleSize() : Size{1280, 720};
    if (ViewPlatform* p = platform()) {
        size = p->openView(title);
        if (stage) stage->setVisibleSize(size);
    }
    return std::make_shared<View>(title, size);
}

std::shared_ptr<View> View::current() {
    return currentView();
}
void View::setCurrent(std::shared_ptr<View> view) {
    currentView() = std::move(view);
}

void View::setTitle(const std::string& title) {
    title_ = title;
    if (ViewPlatform* p = platform()) p->setViewTitle(title);
}

}  // namespace wl
