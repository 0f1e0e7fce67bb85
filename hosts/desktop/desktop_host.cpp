#include "hosts/desktop/desktop_host.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/audio.h"
#include "engine/screenshot.h"
#include "engine/services.h"
#include "hosts/desktop/app_choice.h"

namespace wl::desktop {

namespace {

int64_t wholeMillis(double seconds) {
    return static_cast<int64_t>(std::floor(seconds * 1000.0 + 1e-6));
}

// Now as local calendar fields counted like seconds since the epoch: the fake clock reads its time as
// UTC, so this start shows the machine's local time.
int64_t localNowAsUtcSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(timegm(&local));
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    shutdown();
}

void DesktopHost::shutdown() {
    // The game goes first, while every service it may use on its way out is still there.
    stage_.reset();
    app_.reset();
    View::setCurrent(nullptr);
    View::setPlatform(nullptr);
    bridge_.reset();
    audio_.reset();
    frames_.reset();
    fonts_.reset();
    textures_.reset();
    target_.reset();
    services() = Services{};
    trace_.reset();
    settings_.reset();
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

    if (options_.headless || options_.clockStartSeconds) {
        int64_t start = options_.clockStartSeconds ? *options_.clockStartSeconds : localNowAsUtcSeconds();
        auto fake = std::make_unique<FakeClock>(start * 1000000);
        fakeClock_ = fake.get();
        clock_ = std::move(fake);
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    if (options_.seed) {
        random_ = std::make_unique<SeededRandom>(*options_.seed);
    } else {
        random_ = std::make_unique<SystemRandom>();
    }
    files_ = std::make_unique<FileSystem>(options_.assets);
    settings_ = std::make_unique<Settings>(options_.store.empty() ? Settings::defaultPath() : options_.store);

    Services s;
    s.clock = clock_.get();
    s.random = random_.get();
    s.files = files_.get();
    s.settings = settings_.get();
    services() = s;
    // The preset values are the player's store before the game starts, not something the game wrote:
    // they go in before the trace is listening.
    for (const auto& [key, value] : options_.sets) {
        if (std::holds_alternative<bool>(value)) {
            settings_->setBool(key, std::get<bool>(value));
        } else {
            settings_->setInt(key, std::get<int>(value));
        }
    }

    trace_ = std::make_unique<Trace>();
    if (!options_.trace.empty()) {
        traceFile_.open(options_.trace, std::ios::out | std::ios::trunc);
        if (!traceFile_) {
            std::fprintf(stderr, "wavelorn: cannot write the trace %s\n", options_.trace.c_str());
            return false;
        }
        // Flushed line by line, so the trace is whole up to the last event even if the game dies.
        trace_->setSink([this](const std::string& line) { traceFile_ << line << '\n' << std::flush; });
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

    textures_ = std::make_unique<TextureCache>();
    // A replay must not depend on how fast this machine decodes.
    textures_->setWaitForDecodes(options_.headless);
#if defined(__GLIBC__)
    // glibc keeps freed pictures of a few megabytes in its heaps rather than unmapping them, so the
    // pictures the cache lets go of would stay resident: hand the free pages back at once.
    textures_->setAfterRelease([] { malloc_trim(0); });
#endif
    frames_ = std::make_unique<SpriteFrameCache>();
    fonts_ = std::make_unique<FontCache>();
    StageDesc stageDesc;
    stageDesc.visibleSize = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    stage_ = std::make_unique<Stage>(stageDesc);
    audio_ = createAudioEngine(options_.headless);
    // The monkey would find the parents' quit again and again; its run goes on to the end.
    const bool monkey = options_.monkeyMinutes.has_value();
    bridge_ = createHostBridge(options_.installed, [this, monkey] {
        if (app_ && !monkey) app_->requestQuit();
    });
    if (monkey) monkey_.emplace(MonkeyDesc{options_.seed.value_or(1), *options_.monkeyMinutes});

    s.trace = trace_.get();
    s.textures = textures_.get();
    s.frames = frames_.get();
    s.fonts = fonts_.get();
    s.stage = stage_.get();
    s.audio = audio_.get();
    s.host = bridge_.get();
    services() = s;

    View::setPlatform(this);
    configureGame(options_.headless);
    app_ = createApplication(options_.demo);
    app_->contextAttributes();
    if (!app_->launchFinished()) {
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
    if (stage_) stage_->setVisibleSize(visible);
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

Vec2 DesktopHost::windowToGame(float x, float y) const {
    int w = options_.width, h = options_.height;
    if (target_ && target_->window()) SDL_GetWindowSize(target_->window(), &w, &h);
    const Size vs = stage_->visibleSize();
    return {x * vs.width / std::max(1, w), vs.height - y * vs.height / std::max(1, h)};
}

void DesktopHost::background() {
    if (inBackground_) return;
    inBackground_ = true;
    app_->enteredBackground();
}

void DesktopHost::foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    app_->enteringForeground();
}

void DesktopHost::pollWindowEvents() {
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
                stage_->touchDown(
                    windowToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                stage_->touchMove(
                    windowToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                    break;
                mouseDown_ = false;
                stage_->touchUp(windowToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The game follows one touch: the first finger down, until it is lifted.
                const Size vs = stage_->visibleSize();
                const Vec2 p{e.tfinger.x * vs.width, (1.0f - e.tfinger.y) * vs.height};
                if (e.type == SDL_FINGERDOWN && finger_ < 0) {
                    finger_ = e.tfinger.fingerId;
                    stage_->touchDown(p);
                } else if (e.tfinger.fingerId == finger_) {
                    if (e.type == SDL_FINGERMOTION) {
                        stage_->touchMove(p);
                    } else if (e.type == SDL_FINGERUP) {
                        finger_ = -1;
                        stage_->touchUp(p);
                    }
                }
                break;
            }
            case SDL_KEYUP: {
                const SDL_Keycode k = e.key.keysym.sym;
                Key key = k == SDLK_ESCAPE || k == SDLK_AC_BACK ? Key::Back
                          : k == SDLK_BACKSPACE                 ? Key::Backspace
                                                                : Key::Other;
                stage_->keyRelease(key);
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) background();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) foreground();
                break;
            default:
                break;
        }
    }
}

void DesktopHost::stepFrame(float dt) {
    // Each frame: finished loads answer first, then the script's events of this moment, then the step.
    trace_->setMillis(wholeMillis(gameSeconds_));
    textures_->pumpCallbacks();
    std::vector<std::string> shots;
    if (script_) {
        ScriptActions actions;
        actions.down = [this](Vec2 p) { stage_->touchDown(p); };
        actions.move = [this](Vec2 p) { stage_->touchMove(p); };
        actions.up = [this](Vec2 p) { stage_->touchUp(p); };
        actions.cancel = [this](Vec2 p) { stage_->touchCancel(p); };
        actions.key = [this](ScriptVerb v) {
            stage_->keyRelease(v == ScriptVerb::KeyBack        ? Key::Back
                               : v == ScriptVerb::KeyBackspace ? Key::Backspace
                                                               : Key::Other);
        };
        actions.background = [this] { background(); };
        actions.foreground = [this] { foreground(); };
        actions.quit = [this] { quit_ = true; };
        actions.go = [](const std::string& screen) {
            if (!goToScreen(screen)) std::fprintf(stderr, "wavelorn: no screen %s\n", screen.c_str());
        };
        actions.screenshot = [&shots](const std::string& file) { shots.push_back(file); };
        script_->advance(wholeMillis(gameSeconds_), actions);
    }
    if (monkey_) monkey_->advance(wholeMillis(gameSeconds_), *stage_);
    stage_->step(dt);
    for (const auto& [frame, file] : options_.screenshots) {
        if (frame == frame_) shots.push_back(file);
    }
    // Headless, only the frames somebody looks at are drawn.
    if (!shots.empty() || options_.drawEveryFrame || !options_.headless) drawFrame(shots);
    if (fakeClock_) fakeClock_->advance(dt);
    gameSeconds_ += dt;
    ++frame_;
    if (app_->quitRequested() && !quit_) {
        trace_->write("quit");
        quit_ = true;
    }
}

void DesktopHost::drawFrame(const std::vector<std::string>& screenshots) {
    if (inBackground_ && screenshots.empty()) return;  // nothing is shown while minimised
    if (!ensureTarget()) return;
    list_.clear();
    stage_->draw(list_);
    target_->render(list_, stage_->visibleSize(), {0, 0, 0, 255});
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
                if (monkey_->finished(wholeMillis(gameSeconds_))) break;
            } else if (options_.frames < 0 && frame_ > lastShot && (!script_ || script_->finished()) &&
                       frame_ > 0) {
                break;
            }
            stepFrame(stage_->frameInterval());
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
            // Real time between frames, but never a jump of more than a quarter second after a stall.
            const float dt = static_cast<float>(std::min(0.25, (now - last) * tick));
            last = now;
            stepFrame(frame_ == 0 ? stage_->frameInterval() : dt);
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
            const double wait = stage_->frameInterval() - spent;
            if (wait > 0.001) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
        }
    }
    shutdown();
    return 0;
}

}  // namespace wl::desktop
