/*
 * Tracks the newest Application in one pointer, which only that object's own destructor clears.
 */
#include "engine/application.h"

namespace wl {

namespace {
Application* running = nullptr;
}

Application::Application() {
    running = this;
}

Application::~Application() {
    if (running == this) running = nullptr;
}

Application* Application::instance() {
    return running;
}

}  // namespace wl
