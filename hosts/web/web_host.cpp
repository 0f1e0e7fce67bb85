#include "hosts/web/web_host.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/backends/sdl_mixer_audio.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/system/letterbox.h"
#include "engine/system/settings.h"
#include "engine/system/trace.h"
#include "game/app/game_app.h"
#include "game/app/languages.h"
#include "game/menus/promotions.h"
#include "game/shell/native_entry.h"
#include "hosts/common/desktop_host_bridge.h"

namespace wl::web {

namespace {

// Where the pack is unpacked in the page's memory, and where the store lives (the page mounts the
// browser's lasting storage there before the game starts).
const char* const kAssets = "/pack";
const char* const kStore = "/store/settings.json";

void pageTrace(const std::string& line) {
    EM_ASM({ wavelornPage.trace(UTF8ToString($0)); }, line.c_str());
}

// Starts the copy of the store to lasting storage; the number of the copy that carries the write,
// or -1 when the page has no lasting storage (see pre.js).
int pageStartCopy() {
    return EM_ASM_INT({ return wavelornPage.saveStore(); });
}

void pageOpenStore(int index) {
    const std::vector<Promotion> entries = promotionList();
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    EM_ASM({ wavelornPage.openStore(UTF8ToString($0)); },
           entries[static_cast<size_t>(index)].packageId.c_str());
}

}  // namespace

WebHost::WebHost(WebHostDesc desc) : desc_(std::move(desc)) {
    // The game is landscape: a phone held upright still starts the game on its side, and the page
    // shows the turn-the-device picture until it is turned.
    const Size play = desc_.play.value_or(desc_.page);
    const float w = std::max(play.width, play.height);
    const float h = std::min(play.width, play.height);
    gameSize_ = {std::max(1.0f, std::floor(w)), std::max(1.0f, std::floor(h))};
}

WebHost::~WebHost() {
    game_.reset();
    target_.reset();
    if (sdlStarted_) SDL_Quit();
}

bool WebHost::start() {
    // SDL's keyboard listens on the canvas only; the page handles Escape and the browser's back.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "wavelorn: cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;

    GameHostDesc desc = gameHostDesc(desc_.options);
    desc.assets = kAssets;
    desc.store = kStore;
    desc.languages.device = desc_.languages;
    desc.visibleSize = gameSize_;
    if (desc_.trace) desc.traceSink = pageTrace;
    desc.audio = std::make_shared<SdlMixerAudio>();
    DesktopHostDesc bridge;
    bridge.onQuit = [this] {
        if (game_ && game_->application()) game_->application()->requestQuit();
    };
    bridge.onStorePage = pageOpenStore;
    desc.bridge = std::make_shared<DesktopHostBridge>(std::move(bridge));
    game_ = std::make_unique<GameHost>(std::move(desc));
    // No worker threads here: pictures and sheets load a slice per frame.
    game_->textures().setSliced(true);
    game_->settings().setLastingCopy(pageStartCopy);
    pageStartCopy();  // the presets of the address are the player's store too

    game_->stage().setViewPlatform(this);
    if (!game_->launch(createGameApp())) {
        std::fprintf(stderr, "wavelorn: the application did not launch\n");
        return false;
    }
    showLanguage();
    return true;
}

// The page's document follows the game's language (its lang attribute, which screen readers and the
// browser's own translation offer go by), also when the parents choose another one.
void WebHost::showLanguage() {
    const std::string code = currentLanguage();
    if (code == language_) return;
    language_ = code;
    EM_ASM({ wavelornPage.language(UTF8ToString($0)); }, code.c_str());
}

Size WebHost::openView(const std::string& title) {
    if (!target_) {
        WindowDesc window;
        window.title = title;
        // The canvas holds a pixel of the device per pixel drawn: its size is given in device pixels,
        // so SDL must not multiply it by the density again (a canvas of density squared, four times
        // the pixels to fill at density 2, until a resize of the page happened to shrink it), nor
        // size it from the canvas's place on the page, which the host sets itself (placeCanvas).
        window.width = static_cast<int>(std::lround(gameSize_.width * desc_.density));
        window.height = static_cast<int>(std::lround(gameSize_.height * desc_.density));
        window.highDensity = false;
        window.resizable = false;
        // The 2D renderer tests no depth: without a depth buffer the browser has one full-canvas
        // buffer less to keep and clear every frame.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        target_ = SdlRenderer::createWindow(window);
        if (!target_) std::fprintf(stderr, "wavelorn: cannot draw in the canvas: %s\n", SDL_GetError());
        if (target_ && game_) game_->textures().setRendererMaxSide(target_->maxTextureSide());
        // The page sends the touches as pointer events. SDL's own touch listeners on the canvas would
        // cancel touches the browser no longer lets be cancelled (after a long press), which it
        // reports as a console error; they go.
        emscripten_set_touchstart_callback("#canvas", nullptr, 0, nullptr);
        emscripten_set_touchmove_callback("#canvas", nullptr, 0, nullptr);
        emscripten_set_touchend_callback("#canvas", nullptr, 0, nullptr);
        emscripten_set_touchcancel_callback("#canvas", nullptr, 0, nullptr);
        placeCanvas();
    }
    if (game_) {
        game_->stage().setVisibleSize(gameSize_);
        // The canvas holds the device's pixels, density times the page's: the pictures follow them.
        if (target_) game_->stage().setPixelsPerPoint(fitLetterbox(gameSize_, target_->pixelSize()).scale);
    }
    return gameSize_;
}

void WebHost::setViewTitle(const std::string& title) {
    EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
}

void WebHost::resize(Size page) {
    desc_.page = page;
    placeCanvas();
}

void WebHost::placeCanvas() {
    box_ = fitLetterbox(gameSize_, desc_.page);
    EM_ASM({ wavelornPage.placeCanvas($0, $1, $2, $3); }, box_.x, box_.y, box_.width, box_.height);
}

void WebHost::touch(int phase, float x, float y, int id) {
    if (!game_ || ended_) return;
    const Vec2 p = box_.toGame({x, y}, gameSize_);
    Stage& stage = game_->stage();
    if (phase == 0) {
        if (pointer_ >= 0) return;  // the game follows one finger: the first down, until lifted
        pointer_ = id;
        stage.touchDown(p);
        return;
    }
    if (id != pointer_) return;
    if (phase == 1) {
        stage.touchMove(p);
    } else {
        pointer_ = -1;
        if (phase == 2) {
            stage.touchUp(p);
        } else {
            stage.touchCancel(p);
        }
    }
}

void WebHost::storeCopied(int copy, bool ok) {
    if (game_) game_->settings().lastingCopyDone(copy, ok);
}

void WebHost::back() {
    if (game_ && !ended_) game_->stage().keyRelease(Key::Back);
}

void WebHost::visible(bool shown) {
    if (!game_ || ended_) return;
    if (shown) {
        game_->foreground();
        lastFrame_.reset();  // the time away is not a frame
        emscripten_resume_main_loop();
    } else {
        game_->background();
        emscripten_pause_main_loop();
    }
}

void WebHost::frame(double nowMillis) {
    if (!game_ || ended_) return;
    // SDL's own queue is not read (the page sends the input); emptied so it cannot fill up.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    double dt = game_->stage().frameInterval();
    if (lastFrame_) dt = GameHost::frameTime((nowMillis - *lastFrame_) / 1000.0);
    lastFrame_ = nowMillis;
    GameHost::FrameHooks hooks;
    hooks.draw = [this] { draw(); };
    game_->step(static_cast<float>(dt), hooks);
    showLanguage();
    lastFrameWork_ = emscripten_get_now() - nowMillis;
    const bool takes = game_->handlesBack();
    if (backTaken_ != takes) {
        backTaken_ = takes;
        EM_ASM({ wavelornPage.backTaken($0 != 0); }, takes ? 1 : 0);
    }
    if (game_->quitRequested()) {
        // A page cannot close itself: the last picture stays, with the page's button to play again.
        game_->trace().write("quit");
        ended_ = true;
        emscripten_cancel_main_loop();
        EM_ASM({ wavelornPage.ended(); });
    }
}

void WebHost::draw() {
    if (game_->inBackground()) return;
    if (!target_) openView("Wavelorn");
    if (!target_) return;
    list_.clear();
    game_->stage().draw(list_);
    target_->render(list_, game_->stage().visibleSize(), {0, 0, 0, 255});
    target_->present();
}

std::string WebHost::nodesJson() const {
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    Ref<Scene> scene = game_ ? game_->stage().runningScene() : nullptr;
    std::vector<const Node*> open;
    if (scene) open.push_back(scene.get());
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        if (!node->visible()) continue;
        for (const Ref<Node>& child : node->children())
            open.push_back(child.get());
        if (node->tag() == kNoTag && node->name().empty()) continue;
        const Size size = node->contentSize();
        const Rect box = node->nodeToWorld().applyRect({0, 0, size.width, size.height});
        const Node* parent = node->parent();
        // The node's own point (where the game puts it and takes a drag from), not its box's middle.
        const Vec2 at = parent ? parent->toWorld(node->position()) : node->position();
        nodes.push_back({{"tag", node->tag()},
                         {"name", node->name()},
                         {"parent", parent ? parent->tag() : kNoTag},
                         {"x", at.x},
                         {"y", at.y},
                         {"w", box.size.width},
                         {"h", box.size.height}});
    }
    nlohmann::ordered_json out = {{"width", gameSize_.width}, {"height", gameSize_.height}, {"nodes", nodes}};
    return out.dump();
}

}  // namespace wl::web
