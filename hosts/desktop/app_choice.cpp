/*
 * Picks the concrete classes behind the interfaces the desktop host works with, and turns screen
 * names into the game's routes. The factories return base types that the caller owns, so the host
 * needs no headers of the game, the mixer or the bridge.
 */
#include "hosts/desktop/app_choice.h"

#include <set>

#include "engine/backends/sdl_mixer_audio.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/shell/native_entry.h"
#include "hosts/common/desktop_host_bridge.h"
#include "hosts/desktop/demo_app.h"

namespace wl::desktop {

std::unique_ptr<Application> createApplication(bool demo) {
    if (demo) return std::make_unique<DemoApplication>();
    return createGameApp();
}

bool goToScreen(const std::string& name) {
    // Built on the first call and kept. Names must match exactly, case included; an unlisted one
    // falls through to false.
    static const std::pair<const char*, Route> kScreens[] = {
        {"MainMenuScene", Route::MainMenu},         {"ParentMenuScene", Route::ParentMenu},
        {"GameSelectScene", Route::GameSelect},     {"GamePlayScene", Route::GamePlay},
        {"PuzzleSelectScene", Route::PuzzleSelect}, {"PuzzleGameScene", Route::PuzzleGame},
        {"BubbleGameScene", Route::BubbleGame},     {"Puzzle2SelectScene", Route::Puzzle2Select},
        {"Puzzle2GameScene", Route::Puzzle2Game},
    };
    for (const auto& [screen, route] : kScreens) {
        // For a listed name the answer is goTo's own.
        if (name == screen) return goTo(route);
    }
    return false;
}

std::shared_ptr<AudioEngine> createAudioEngine(bool headless) {
    MixerDesc desc;
    if (headless) desc.driver = "dummy";
    return std::make_shared<SdlMixerAudio>(desc);
}

std::shared_ptr<HostBridge> createHostBridge(const std::vector<std::string>& installed,
                                             std::function<void()> quit) {
    DesktopHostDesc desc;
    // As a set, an identifier given twice counts once.
    desc.installed = std::set<std::string>(installed.begin(), installed.end());
    desc.onQuit = std::move(quit);
    return std::make_shared<DesktopHostBridge>(std::move(desc));
}

}  // namespace wl::desktop
