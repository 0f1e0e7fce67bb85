/*
 * Drains SDL's event queue, turns what the host does not claim into stage calls, then has the host
 * step and draw one frame and sleeps off the rest of the interval. Mouse and finger positions take
 * the same route, through the letterbox into game points. The keepGoing and frame callbacks are
 * called unchecked, so run needs both set; the others may be left empty.
 */
#include "hosts/common/window_loop.h"

#include <utility>

#include "engine/scene/stage.h"
#include "engine/system/letterbox.h"
#include "hosts/common/game_host.h"

namespace wl {

Size windowSizeOr(SDL_Window* window, Size fallback) {
    if (!window) return fallback;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window with a zero side counts as having no size, so the fallback replaces both sides
    // together.
    return w > 0 && h > 0 ? Size{static_cast<float>(w), static_cast<float>(h)} : fallback;
}

WindowLoop::WindowLoop(GameHost& game, WindowLoopDesc desc) : game_(game), desc_(std::move(desc)) {}

Size WindowLoop::windowSize() const {
    return windowSizeOr(desc_.window ? desc_.window() : nullptr, desc_.fallbackSize);
}

// The game keeps the visible size it started with whatever the window's size now.
Vec2 WindowLoop::windowToGame(float x, float y) const {
    const Size vs = game_.stage().visibleSize();
    return fitLetterbox(vs, windowSize()).toGame({x, y}, vs);
}

void WindowLoop::handle(const SDL_Event& e) {
    Stage& stage = game_.stage();
    switch (e.type) {
        case SDL_QUIT:
            if (desc_.quit) desc_.quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events; their fingers are handled below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Motion and release are passed on only while this is set, so the stage gets no mouse
            // move or lift without a press before it.
            mouseDown_ = true;
            stage.touchDown(windowToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            stage.touchMove(windowToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            stage.touchUp(windowToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The game follows one touch: the first finger down, until it is lifted. Fingers come as
            // shares of the window, mapped through the same letterbox as the mouse.
            const Size size = windowSize();
            // A finger at 0.5 across a window 1280 wide becomes x = 640 here, before the letterbox
            // mapping.
            const Vec2 p = windowToGame(e.tfinger.x * size.width, e.tfinger.y * size.height);
            // A negative finger_ means none is followed. A second finger going down meanwhile
            // matches neither branch and is ignored.
            if (e.type == SDL_FINGERDOWN && finger_ < 0) {
                finger_ = e.tfinger.fingerId;
                stage.touchDown(p);
            } else if (e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION) {
                    stage.touchMove(p);
                } else if (e.type == SDL_FINGERUP) {
                    // Frees the slot for the next finger down. Fingers still resting on the screen
                    // do not take over, since their motion no longer matches.
                    finger_ = -1;
                    stage.touchUp(p);
                }
            }
            break;
        }
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            // Keys count on release, so the repeated key-downs of a held key do not reach the
            // game.
            Key key = k == SDLK_ESCAPE || k == SDLK_AC_BACK ? Key::Back
                      : k == SDLK_BACKSPACE                 ? Key::Backspace
                                                            : Key::Other;
            stage.keyRelease(key);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) game_.background();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) game_.foreground();
            break;
        default:
            break;
    }
}

void WindowLoop::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (desc_.hostEvent && desc_.hostEvent(e)) continue;
        handle(e);
    }
}

void WindowLoop::run() {
    uint64_t last = SDL_GetPerformanceCounter();
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    bool first = true;
    while (desc_.keepGoing()) {
        pollEvents();
        // An event just handled may have ended the run, as SDL_QUIT does through desc_.quit, so no
        // further frame is stepped.
        if (!desc_.keepGoing()) break;
        const uint64_t now = SDL_GetPerformanceCounter();
        // Real time between frames.
        const float dt = GameHost::frameTime(static_cast<double>(now - last) * tick);
        last = now;
        // On the first turn dt covers only the moment since run began, so the full interval stands
        // in for it.
        desc_.frame(first ? game_.stage().frameInterval() : dt);
        first = false;
        if (desc_.afterFrame) desc_.afterFrame(now);
        // Pace at the stage's frame interval.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) * tick;
        // With a 16.7 ms interval and 5 ms spent, 11.7 ms remain and SDL_Delay gets 11. A
        // remainder of 1 ms or less is not slept, and a late frame goes straight on.
        const double wait = game_.stage().frameInterval() - spent;
        if (wait > 0.001) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
    }
}

}  // namespace wl
