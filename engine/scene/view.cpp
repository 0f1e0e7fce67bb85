/*
 * Holds a view's title and size, passing title changes on to the platform when there is one.
 */
#include "engine/scene/view.h"

namespace wl {

View::View(std::string title, Size visibleSize, ViewPlatform* platform)
    : title_(std::move(title)), visibleSize_(visibleSize), platform_(platform) {}

void View::setTitle(const std::string& title) {
    title_ = title;
    if (platform_) platform_->setViewTitle(title);
}

}  // namespace wl
