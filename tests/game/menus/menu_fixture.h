/*
 * Writes the small pictures, sheets and font that the menu screens load into a temporary
 * directory, once per process, when a harness first asks for the pack root. Each harness then
 * builds its own game on that root, plugs its own recorders in as audio and host, and loads two
 * sheets before a screen exists. A test sets the host's answers first, then runs a scene, taps or
 * steps time, and reads back what the recorders hold. The files are shared within the process, the
 * recordings are not.
 */
#pragma once
// A harness for the menu screens: a tiny picture pack of known sizes, a recording audio engine and a
// recording host bridge, with the start-up sheets already in the frame cache as the splash leaves them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/stage.h"
#include "fixture_pack.h"
#include "game/menus/promotions.h"
#include "support/harness.h"
#include "support/recording_audio.h"
#include "support/recording_host_bridge.h"

namespace wl::test {

// Picture sizes of the pack, pixels.
constexpr Size kBgSize{400, 200};
constexpr Size kFrontSize{400, 100};
constexpr Size kTitleSize{200, 100};
constexpr Size kPlaySize{100, 50};
constexpr Size kButtonSize{40, 40};
constexpr Size kCardSize{200, 160};
constexpr Size kIconSize{64, 64};
constexpr Size kBubbleSize{20, 20};

inline const std::string& menuPack() {
    // The initialiser of a local static runs once, so later harnesses reuse the files instead of
    // writing them again.
    static const std::string root = [] {
        namespace fs = std::filesystem;
        // The process id keeps test processes that run side by side out of each other's files.
        fs::path dir = fs::temp_directory_path() / ("wavelorn-menu-pack-" + std::to_string(::getpid()));
        fs::path res = dir / "res";
        auto png = [&](const std::string& name, Size s) {
            fixture::writePng(res / name, static_cast<int>(s.width), static_cast<int>(s.height));
        };
        png("menu/bg_menu2.png", kBgSize);
        png("menu/bg_menu.png", kBgSize);
        png("menu/bg_menu_front.png", kFrontSize);
        png("menu/title.png", kTitleSize);
        png("menu/btn_play.png", kPlaySize);
        for (const char* b : {"menu/btn_parent.png", "menu/btn_home.png", "menu/btn_menu.png",
                              "menu/btn_quit.png", "menu/btn_music_on.png", "menu/btn_music_off.png",
                              "menu/btn_sound_on.png", "menu/btn_sound_off.png"})
            png(b, kButtonSize);
        for (int i = 0; i < 4; ++i)
            png("menu/select_" + std::to_string(i) + ".png", kCardSize);
        png("splash.png", {160, 90});
        png("btn_more.png", kIconSize);
        png("more_new.png", kIconSize);
        std::vector<fixture::Frame> more = {{"bg_more.png", 100, 60}};
        for (const Promotion& p : promotionList())
            if (!isCatalogueEntry(p)) more.push_back({p.icon, 64, 64});
        fixture::writeSheet(res / "game/more.plist", more);
        fixture::writeSheet(res / "bubble/bubble.plist", {{"bubble.png", 20, 20}});
        fs::create_directories(res / "effect");
        std::ofstream(res / "effect/tap_particle.plist")
            << "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>20</integer>"
               "<key>duration</key><real>0.2</real><key>particleLifespan</key><real>0.5</real></dict></"
               "plist>\n";
        fs::create_directories(res / "fonts");
        // With an error code the copy does not throw, so a machine without this font still gets
        // the rest of the pack.
        std::error_code ec;
        fs::copy_file("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", res / "fonts/aachenb.ttf",
                      fs::copy_options::overwrite_existing, ec);
        return dir.string();
    }();
    return root;
}

struct MenuHarness {
    GameHarness game;
    RecordingAudio audio;
    RecordingHostBridge host;

    explicit MenuHarness(Size visible, int64_t startMicros = 1483228800LL * 1000000)
        : game(desc(visible, startMicros)) {
        game.services().audio = &audio;
        game.services().host = &host;
        game.frames().addSheet("res/game/more.plist");
        game.frames().addSheet("res/bubble/bubble.plist");
        // Forgets what loading the sheets left in the trace, so that a test sees just its own
        // screen's lines.
        game.clearTrace();
    }

    // Static because it runs in the initialiser list, before the game member exists.
    static HarnessDesc desc(Size visible, int64_t startMicros) {
        HarnessDesc d;
        d.visibleSize = visible;
        d.assetRoot = menuPack();
        d.startMicros = startMicros;
        return d;
    }

    // Runs a screen as the first one and lets it take its first frame.
    void run(const Ref<Scene>& scene) {
        game.stage().runScene(scene);
        game.stepFrames(1);
    }
    // The first child of the running scene, or null when no scene runs or it is empty; callers
    // here dereference it directly, so run a screen first.
    Ref<Node> layer() const {
        Ref<Scene> scene = game.scene();
        return scene && scene->childCount() > 0 ? scene->children().front() : nullptr;
    }
    std::string screen() const { return game.scene() ? game.scene()->screenName() : std::string(); }
    // Steps through a fade and says which screen runs afterwards.
    std::string screenAfterFade() {
        // The step has to outlast the fade. Tests also use it to show that a tap led nowhere: the
        // name is then unchanged.
        game.stepSeconds(0.6f);
        return screen();
    }
    std::vector<std::string> played() const { return audio.played(); }
    // Counts the StopAll calls, not the sounds they ended.
    int effectsStopped() const {
        return static_cast<int>(
            std::count_if(audio.calls().begin(), audio.calls().end(),
                          [](const AudioCall& c) { return c.op == AudioCall::Op::StopAll; }));
    }
};

}  // namespace wl::test
