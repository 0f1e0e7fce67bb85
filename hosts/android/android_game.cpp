#include "hosts/android/android_game.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/backends/sdl_mixer_audio.h"
#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/stage.h"
#include "engine/scene/view.h"
#include "game/app/game_app.h"
#include "game/shell/native_entry.h"
#include "hosts/android/jni_app_link.h"
#include "hosts/android/jni_host_bridge.h"
#include "hosts/common/game_host.h"
#include "hosts/common/window_loop.h"

namespace wl {

namespace {

// The screen's own size is the game's: it sets no design resolution.
class AndroidView final : public ViewPlatform {
  public:
    explicit AndroidView(GameHost*& game) : game_(game) {}

    Size openView(const std::string& title) override {
        if (!target_) {
            WindowDesc window;
            window.title = title;
            // SDL hides the system bars of a full-screen window and brings them back for a swipe.
            window.fullscreen = true;
            window.resizable = false;
            target_ = SdlRenderer::createWindow(window);
            if (target_ && game_) game_->textures().setRendererMaxSide(target_->maxTextureSide());
        }
        const Size visible = windowSizeOr(window(), {1280.0f, 720.0f});
        if (game_) game_->stage().setVisibleSize(visible);
        return visible;
    }
    void setViewTitle(const std::string& /*title*/) override {}

    SDL_Window* window() const { return target_ ? target_->window() : nullptr; }

    void draw(GameHost& game) {
        if (game.inBackground() || !target_) return;  // the surface is gone while out of sight
        list_.clear();
        game.stage().draw(list_);
        target_->render(list_, game.stage().visibleSize(), {0, 0, 0, 255});
        target_->present();
    }

    void close() { target_.reset(); }

  private:
    GameHost*& game_;
    std::unique_ptr<SdlRenderer> target_;
    DrawList list_;
};

// The phone's languages, best first, as the system's settings list them ("fr_CA", "en_US"); SDL
// reads them from the app's configuration.
std::vector<std::string> phoneLanguages() {
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        SDL_free(locales);
    }
    return out;
}

}  // namespace

int runAndroidGame(const AndroidGameDesc& desc) {
    // Either landscape, as the manifest holds the activity.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        SDL_Log("wavelorn: cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    GameHostDesc hostDesc;
    hostDesc.assets = desc.assets;
    hostDesc.store = desc.store;
    hostDesc.languages.device = phoneLanguages();
    auto audio = std::make_shared<SdlMixerAudio>(MixerDesc{});
    hostDesc.audio = audio;
    // The class as SDL handed the activity over: the bridge keeps it for calls from every thread.
    hostDesc.bridge = std::make_shared<JniHostBridge>(desc.env, desc.activity);
    jni::BackNotice backNotice(desc.env, desc.activity);

    GameHost* running = nullptr;
    AndroidView view(running);
    int code = 0;
    {
        GameHost game(std::move(hostDesc));
        running = &game;
        game.stage().setViewPlatform(&view);
        if (!game.launch(createGameApp())) {
            SDL_Log("wavelorn: the application did not launch");
            code = 1;
        } else {
            bool quit = false;
            bool focusHeld = true;
            WindowLoopDesc loop;
            loop.window = [&view] { return view.window(); };
            loop.quit = [&quit] { quit = true; };
            loop.keepGoing = [&] { return !quit && !game.quitRequested(); };
            loop.frame = [&](float dt) {
                GameHost::FrameHooks hooks;
                hooks.input = [&] {
                    // The activity sends the presses while the game says it takes them; one that
                    // crosses a switch to the main menu is the system's, not the menu's.
                    const int presses = jni::takeBackPresses();
                    for (int n = game.handlesBack() ? presses : 0; n > 0; --n)
                        game.stage().keyRelease(Key::Back);
                    // A call or another app's sound takes the focus: the game falls silent until it
                    // comes back.
                    const bool held = jni::holdsAudioFocus();
                    if (held != focusHeld) {
                        focusHeld = held;
                        if (held) {
                            audio->resumeAll();
                            audio->resumeMusic();
                        } else {
                            audio->pauseAll();
                            audio->pauseMusic();
                        }
                    }
                };
                hooks.draw = [&] { view.draw(game); };
                game.step(dt, hooks);
                backNotice.update(game.handlesBack());
            };
            WindowLoop(game, std::move(loop)).run();
        }
        // The game and its services go before the window they draw to.
    }
    running = nullptr;
    view.close();
    SDL_Quit();
    return code;
}

}  // namespace wl
