#include "hosts/desktop/desktop_host.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/letterbox.h"
#include "engine/screenshot.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "engine/trace.h"
#include "hosts/desktop/app_choice.h"

namespace wl::desktop {

namespace {

// Now as local calendar fields counted like seconds since the epoch: the fake clock reads its time as
// UTC, so this start shows the machine's local time.
int64_t localNowAsUtcSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(timegm(&local));
}

// F11, or Alt with Enter, as other desktop games and the players' browsers do it.
bool isFullscreenKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    shutdown();
}

void DesktopHost::shutdown() {
    // The game and its services go before the window they draw to.
    game_.reset();
    View::setPlatform(nullptr);
    target_.reset();
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

bool DesktopHost::start() {
    if (options_.headless) {
        // No display and no sound card needed: SDL's dummy drivers.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "wavelorn: cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;

    GameHostDesc desc;
    desc.assets = options_.assets;
    desc.store = options_.store;
    desc.presets = options_.sets;
    desc.visibleSize = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    if (options_.headless || options_.clockStartSeconds) {
        const int64_t start =
            options_.clockStartSeconds ? *options_.clockStartSeconds : localNowAsUtcSeconds();
        desc.clockStartMicros = start * 1000000;
    }
    desc.seed = options_.seed;
    if (!options_.trace.empty()) {
        traceFile_.open(options_.trace, std::ios::out | std::ios::trunc);
        if (!traceFile_) {
            std::fprintf(stderr, "wavelorn: cannot write the trace %s\n", options_.trace.c_str());
            return false;
        }
        // Flushed line by line, so the trace is whole up to the last event even if the game dies.
        desc.traceSink = [this](const std::string& line) { traceFile_ << line << '\n' << std::flush; };
    }

    if (!options_.script.empty()) {
        std::string error;
        auto events = readScript(options_.script, error);
        if (!events) {
            std::fprintf(stderr, "wavelorn: %s\n", error.c_str());
            return false;
        }
        script_.emplace(std::move(*events));
    }

    // A replay must not depend on how fast this machine decodes.
    desc.waitForDecodes = options_.headless;
#if defined(__GLIBC__)
    // glibc keeps freed pictures of a few megabytes in its heaps rather than unmapping them, so the
    // pictures the cache lets go of would stay resident: hand the free pages back at once.
    desc.afterRelease = [] { malloc_trim(0); };
    // A picture is let go as soon as the GPU has its copy, but glibc raises its threshold for mapping
    // large blocks each time one is freed, and then keeps the next pictures' pixels in its heaps after
    // they are freed: a fixed threshold maps every picture of more than a few rows, and unmaps it at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // bytes
#endif
    desc.audio = createAudioEngine(options_.headless);
    // The monkey would find the parents' quit again and again; its run goes on to the end.
    const bool monkey = options_.monkeyMinutes.has_value();
    desc.bridge = createHostBridge(options_.installed, [this, monkey] {
        if (game_ && game_->application() && !monkey) game_->application()->requestQuit();
    });
    if (monkey) monkey_.emplace(MonkeyDesc{options_.seed.value_or(1), *options_.monkeyMinutes});
    game_ = std::make_unique<GameHost>(std::move(desc));

    View::setPlatform(this);
    configureGame(options_.headless);
    if (!game_->launch(createApplication(options_.demo))) {
        std::fprintf(stderr, "wavelorn: the application did not launch\n");
        return false;
    }
    return true;
}

Size DesktopHost::openView(const std::string& title) {
    title_ = title;
    if (!target_) {
        if (options_.headless) {
            target_ = SdlRenderer::createOffscreen(options_.width, options_.height);
        } else {
            WindowDesc desc;
            desc.title = title;
            desc.width = options_.width;
            desc.height = options_.height;
            desc.fullscreen = options_.fullscreen;
            target_ = SdlRenderer::createWindow(desc);
            if (!target_) std::fprintf(stderr, "wavelorn: cannot open a window: %s\n", SDL_GetError());
        }
    }
    // The screen's own size: the game sets no design resolution.
    Size visible{static_cast<float>(options_.width), static_cast<float>(options_.height)};
    if (target_ && target_->window()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(target_->window(), &w, &h);
        if (w > 0 && h > 0) visible = {static_cast<float>(w), static_cast<float>(h)};
    }
    if (game_) game_->stage().setVisibleSize(visible);
    return visible;
}

void DesktopHost::setViewTitle(const std::string& title) {
    title_ = title;
    if (target_) target_->setTitle(title);
}

bool DesktopHost::ensureTarget() {
    if (!target_) openView(title_);
    return target_ != nullptr;
}

// Window points (origin top left) to game points through the letterbox the renderer draws: the game
// keeps the visible size it started with whatever the window's size now.
Vec2 DesktopHost::windowToGame(float x, float y) const {
    int w = options_.width, h = options_.height;
    if (target_ && target_->window()) SDL_GetWindowSize(target_->window(), &w, &h);
    const Size vs = game_->stage().visibleSize();
    return fitLetterbox(vs, {static_cast<float>(w), static_cast<float>(h)}).toGame({x, y}, vs);
}

void DesktopHost::toggleFullscreen() {
    if (!target_ || !target_->window()) return;
    const bool on = !target_->fullscreen();
    target_->setFullscreen(on);
    game_->trace().write("window", {{"fullscreen", on}});
}

void DesktopHost::pollWindowEvents() {
    Stage& stage = game_->stage();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touch screens also send mouse events; their fingers are handled below.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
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
                // The game follows one touch: the first finger down, until it is lifted. Fingers come
                // as shares of the window, mapped through the same letterbox as the mouse.
                int w = options_.width, h = options_.height;
                if (target_ && target_->window()) SDL_GetWindowSize(target_->window(), &w, &h);
                const Vec2 p =
                    windowToGame(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
                if (e.type == SDL_FINGERDOWN && finger_ < 0) {
                    finger_ = e.tfinger.fingerId;
                    stage.touchDown(p);
                } else if (e.tfinger.fingerId == finger_) {
                    if (e.type == SDL_FINGERMOTION) {
                        stage.touchMove(p);
                    } else if (e.type == SDL_FINGERUP) {
                        finger_ = -1;
                        stage.touchUp(p);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat && isFullscreenKey(e.key.keysym)) toggleFullscreen();
                break;
            case SDL_KEYUP: {
                // The window's own keys are not the game's.
                if (isFullscreenKey(e.key.keysym)) break;
                const SDL_Keycode k = e.key.keysym.sym;
                Key key = k == SDLK_ESCAPE || k == SDLK_AC_BACK ? Key::Back
                          : k == SDLK_BACKSPACE                 ? Key::Backspace
                                                                : Key::Other;
                stage.keyRelease(key);
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) game_->background();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) game_->foreground();
                break;
            default:
                break;
        }
    }
}

void DesktopHost::stepFrame(float dt) {
    // Each frame: finished loads answer first, then the script's events of this moment, then the step.
    Stage& stage = game_->stage();
    std::vector<std::string> shots;
    GameHost::FrameHooks hooks;
    hooks.input = [&] {
        const int64_t now = game_->millis();
        if (script_) {
            ScriptActions actions;
            actions.down = [&stage](Vec2 p) { stage.touchDown(p); };
            actions.move = [&stage](Vec2 p) { stage.touchMove(p); };
            actions.up = [&stage](Vec2 p) { stage.touchUp(p); };
            actions.cancel = [&stage](Vec2 p) { stage.touchCancel(p); };
            actions.key = [&stage](ScriptVerb v) {
                stage.keyRelease(v == ScriptVerb::KeyBack        ? Key::Back
                                 : v == ScriptVerb::KeyBackspace ? Key::Backspace
                                                                 : Key::Other);
            };
            actions.background = [this] { game_->background(); };
            actions.foreground = [this] { game_->foreground(); };
            actions.quit = [this] { quit_ = true; };
            actions.go = [](const std::string& screen) {
                if (!goToScreen(screen)) std::fprintf(stderr, "wavelorn: no screen %s\n", screen.c_str());
            };
            actions.screenshot = [&shots](const std::string& file) { shots.push_back(file); };
            script_->advance(now, actions);
        }
        if (monkey_) monkey_->advance(now, stage);
    };
    hooks.draw = [&] {
        for (const auto& [frame, file] : options_.screenshots) {
            if (frame == frame_) shots.push_back(file);
        }
        // Headless, only the frames somebody looks at are drawn.
        if (!shots.empty() || options_.drawEveryFrame || !options_.headless) drawFrame(shots);
    };
    game_->step(dt, hooks);
    ++frame_;
    if (game_->quitRequested() && !quit_) {
        game_->trace().write("quit");
        quit_ = true;
    }
}

void DesktopHost::drawFrame(const std::vector<std::string>& screenshots) {
    if (game_->inBackground() && screenshots.empty()) return;  // nothing is shown while minimised
    if (!ensureTarget()) return;
    list_.clear();
    game_->stage().draw(list_);
    target_->render(list_, game_->stage().visibleSize(), {0, 0, 0, 255});
    for (const std::string& file : screenshots) {
        if (!saveScreenshot(*target_, file))
            std::fprintf(stderr, "wavelorn: cannot write %s\n", file.c_str());
    }
    if (target_->window()) target_->present();
}

int DesktopHost::run() {
    if (!start()) {
        shutdown();
        return 1;
    }
    int64_t lastShot = -1;
    for (const auto& shot : options_.screenshots)
        lastShot = std::max(lastShot, shot.first);

    if (options_.headless) {
        // Fixed frames, as fast as the game updates. With no frame limit the replay ends once the
        // script has run out and the last screenshot is written.
        while (!quit_) {
            if (options_.frames >= 0 && frame_ >= options_.frames) break;
            if (monkey_) {
                if (monkey_->finished(game_->millis())) break;
            } else if (options_.frames < 0 && frame_ > lastShot && (!script_ || script_->finished()) &&
                       frame_ > 0) {
                break;
            }
            stepFrame(game_->stage().frameInterval());
        }
    } else {
        uint64_t last = SDL_GetPerformanceCounter();
        const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        statsSince_ = last;
        while (!quit_) {
            if (options_.frames >= 0 && frame_ >= options_.frames) break;
            pollWindowEvents();
            if (quit_) break;
            const uint64_t now = SDL_GetPerformanceCounter();
            // Real time between frames.
            const float dt = GameHost::frameTime(static_cast<double>(now - last) * tick);
            last = now;
            stepFrame(frame_ == 0 ? game_->stage().frameInterval() : dt);
            if (auto view = View::current(); view && view->frameStatsShown() && target_) {
                ++statsFrames_;
                const double since = (now - statsSince_) * tick;
                if (since >= 1.0) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, " - %.0f fps", statsFrames_ / since);
                    target_->setTitle(title_ + buf);
                    statsFrames_ = 0;
                    statsSince_ = now;
                }
            }
            // Pace at the stage's frame interval.
            const double spent = (SDL_GetPerformanceCounter() - now) * tick;
            const double wait = game_->stage().frameInterval() - spent;
            if (wait > 0.001) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
        }
    }
    shutdown();
    return 0;
}

}  // namespace wl::desktop
