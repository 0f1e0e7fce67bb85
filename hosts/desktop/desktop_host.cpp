#include "hosts/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/audio/audio.h"
#include "engine/graphics/screenshot.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/application.h"
#include "engine/scene/stage.h"
#include "engine/system/letterbox.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"
#include "hosts/common/freed_pictures.h"
#include "hosts/desktop/app_choice.h"
#include "hosts/desktop/window_identity.h"

namespace wl::desktop {

namespace {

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
    nameWindowClass();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "wavelorn: cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;

    GameHostDesc desc = gameHostDesc(options_);
    desc.storeUnwritable = [](const std::string& path) {
        std::fprintf(stderr, "wavelorn: cannot write the settings file %s; playing on without keeping them\n",
                     path.c_str());
    };
    desc.languages.device = environmentLanguages([](const char* name) { return std::getenv(name); });
    if (!options_.trace.empty()) {
        traceFile_.open(options_.trace, std::ios::out | std::ios::trunc);
        if (!traceFile_) {
            std::fprintf(stderr, "wavelorn: cannot write the trace %s\n", options_.trace.c_str());
            return false;
        }
        // Flushed line by line, so the trace is whole up to the last event even if the game dies.
        desc.traceSink = [this](const std::string& line) { writeTraceLine(line); };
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

    // A replay must not depend on how fast this machine decodes pictures or reads sheets.
    desc.waitForDecodes = options_.headless;
    // The pictures the cache or a GPU target lets go leave memory at once.
    desc.afterRelease = returnFreedPages();
    desc.audio = createAudioEngine(options_.headless);
    // The monkey would find the parents' quit again and again; its run goes on to the end.
    const bool monkey = options_.monkeyMinutes.has_value();
    desc.bridge = createHostBridge(options_.installed, [this, monkey] {
        if (game_ && game_->application() && !monkey) game_->application()->requestQuit();
    });
    if (monkey) monkey_.emplace(MonkeyDesc{options_.seed.value_or(1), *options_.monkeyMinutes});
    game_ = std::make_unique<GameHost>(std::move(desc));

    game_->stage().setViewPlatform(this);
    if (!game_->launch(createApplication(options_.demo))) {
        std::fprintf(stderr, "wavelorn: the application did not launch\n");
        return false;
    }
    return true;
}

void DesktopHost::writeTraceLine(const std::string& line) {
    if (traceFailed_) return;
    traceFile_ << line << '\n' << std::flush;
    if (traceFile_) return;
    // A full disk or a device that takes nothing (/dev/full): the trace from here on is lost.
    traceFailed_ = true;
    writeFailed_ = true;
    std::fprintf(stderr, "wavelorn: cannot write the trace %s\n", options_.trace.c_str());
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
            if (target_) setWindowIcon(target_->window(), options_.assets);
        }
        // Only a GPU target lets pictures go one by one. SDL's software renderer makes a frame-sized
        // block for every turned picture it draws, and mapping each apart would cost the frame more
        // than the heap keeps.
        if (target_ && !target_->software()) mapPicturesApart();
        if (target_ && game_) game_->textures().setRendererMaxSide(target_->maxTextureSide());
    }
    // The screen's own size: the game sets no design resolution.
    const Size visible =
        windowSizeOr(target_ ? target_->window() : nullptr,
                     {static_cast<float>(options_.width), static_cast<float>(options_.height)});
    if (game_) {
        game_->stage().setVisibleSize(visible);
        // A high-density window draws more pixels than it has points; the game's pictures follow them.
        if (target_) game_->stage().setPixelsPerPoint(fitLetterbox(visible, target_->pixelSize()).scale);
    }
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

void DesktopHost::toggleFullscreen() {
    if (!target_ || !target_->window()) return;
    const bool on = !target_->fullscreen();
    target_->setFullscreen(on);
    game_->trace().write("window", {{"fullscreen", on}});
}

// The window's own keys, before the shared loop gives the rest to the game.
bool DesktopHost::windowKey(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) {
        if (!e.key.repeat && isFullscreenKey(e.key.keysym)) toggleFullscreen();
        return true;
    }
    return e.type == SDL_KEYUP && isFullscreenKey(e.key.keysym);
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
        if (monkey_) monkey_->advance(now, stage, game_->handlesBack());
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
    if (!ensureTarget()) {
        for (const std::string& file : screenshots) {
            std::fprintf(stderr, "wavelorn: cannot write %s: nothing to draw with\n", file.c_str());
            writeFailed_ = true;
        }
        return;
    }
    list_.clear();
    game_->stage().draw(list_);
    target_->render(list_, game_->stage().visibleSize(), {0, 0, 0, 255});
    for (const std::string& file : screenshots) {
        if (!saveScreenshot(*target_, file)) {
            std::fprintf(stderr, "wavelorn: cannot write %s\n", file.c_str());
            writeFailed_ = true;
        }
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
        WindowLoopDesc loop;
        loop.window = [this] { return target_ ? target_->window() : nullptr; };
        loop.fallbackSize = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
        loop.hostEvent = [this](const SDL_Event& e) { return windowKey(e); };
        loop.quit = [this] { quit_ = true; };
        loop.keepGoing = [this] { return !quit_ && (options_.frames < 0 || frame_ < options_.frames); };
        loop.frame = [this](float dt) { stepFrame(dt); };
        const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        statsSince_ = SDL_GetPerformanceCounter();
        loop.afterFrame = [this, tick](uint64_t now) {
            if (auto view = game_->stage().view(); view && view->frameStatsShown() && target_) {
                ++statsFrames_;
                const double since = static_cast<double>(now - statsSince_) * tick;
                if (since >= 1.0) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, " - %.0f fps", statsFrames_ / since);
                    target_->setTitle(title_ + buf);
                    statsFrames_ = 0;
                    statsSince_ = now;
                }
            }
        };
        WindowLoop(*game_, std::move(loop)).run();
    }
    shutdown();
    return writeFailed_ ? 1 : 0;
}

}  // namespace wl::desktop
