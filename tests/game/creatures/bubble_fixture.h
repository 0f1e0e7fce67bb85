#pragma once
// A tiny asset pack for the bubble game and the reward effect: pictures of known sizes, the bubbles'
// burst sheet, a sparkle particle file, three signs of different sizes (so a test can tell which one a
// sparkle took), a small catalogue and the crab skeleton of the engine's fixtures. With a recording
// audio engine and host bridge.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../menus/fixture_pack.h"
#include "engine/scene/stage.h"
#include "support/harness.h"
#include "support/recording_audio.h"
#include "support/recording_host_bridge.h"

namespace wl::test {

constexpr Size kBubblePicture{80, 80};       // pixels, every style
constexpr float kSignSide[3] = {8, 12, 16};  // pixels of sign1..sign3

// Catalogue of the pack: the crab (the first record, so every creature without a record is a crab)
// and a wide whale, both drawn with the crab's skeleton files.
inline const char* const kPackCatalogue = R"(<items>
  <pos name="crab" name_vi="con-cua" snd="" x="0" y="0" w="40" h="20" anim="walk wave" idle="0" tap="1" snd_type="0"/>
  <pos name="whale" name_vi="ca-voi" snd="" x="10" y="0" w="80" h="20" anim="walk wave" idle="0" tap="1" snd_type="0"/>
</items>
)";

inline const std::string& bubblePack() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / ("wavelorn-bubble-pack-" + std::to_string(::getpid()));
        fs::path res = dir / "res";
        auto png = [&](const std::string& name, Size s) {
            fixture::writePng(res / name, static_cast<int>(s.width), static_cast<int>(s.height));
        };
        png("menu/bg_menu.png", {400, 200});
        png("menu/bg_menu_front.png", {400, 100});
        png("menu/btn_menu.png", {40, 40});
        png("menu/btn_next.png", {40, 40});
        std::vector<fixture::Frame> sheet = {{"bubble.png", 20, 20}};
        for (int k = 0; k < 3; ++k) {
            png("bubble/bubble_" + std::to_string(k) + "0.png", kBubblePicture);
            png("bubble/bubble_" + std::to_string(k) + "1.png", kBubblePicture);
            for (int i = 0; i < 7; ++i)
                sheet.push_back({"bubble_" + std::to_string(k) + "_" + std::to_string(i) + ".png", 8, 8});
        }
        fixture::writeSheet(res / "bubble/bubble.plist", sheet);
        for (int i = 0; i < 3; ++i)
            png("effect/sign" + std::to_string(i + 1) + ".png", {kSignSide[i], kSignSide[i]});
        const fs::path media = fs::path(WAVELORN_SOURCE_DIR) / "tests/fixtures/media";
        fs::create_directories(res / "anim");
        const auto overwrite = fs::copy_options::overwrite_existing;
        fs::copy_file(media / "sparkle.plist", res / "effect/particle.plist", overwrite);
        for (const char* stem : {"crab", "whale"}) {
            fs::copy_file(media / "crab.json", res / "anim" / (std::string(stem) + ".json"), overwrite);
            fs::copy_file(media / "crab.atlas", res / "anim" / (std::string(stem) + ".atlas"), overwrite);
        }
        fs::copy_file(media / "crab.png", res / "anim/crab.png", overwrite);
        std::ofstream(res / "anim/items.xml") << kPackCatalogue;
        return dir.string();
    }();
    return root;
}

// A copy of the pack without some of its files (paths under res/), made once per name.
inline std::string packWithout(const std::string& name, const std::vector<std::string>& missing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("wavelorn-bubble-" + name + "-" + std::to_string(::getpid()));
    if (!fs::exists(dir)) {
        fs::copy(bubblePack(), dir, fs::copy_options::recursive);
        for (const std::string& path : missing)
            fs::remove(dir / "res" / path);
    }
    return dir.string();
}

inline const std::string& packWithoutCatalogue() {
    static const std::string root = packWithout("bare", {"anim/items.xml"});
    return root;
}

struct BubbleHarness {
    GameHarness game;
    RecordingAudio audio;
    RecordingHostBridge host;

    explicit BubbleHarness(Size visible, uint64_t seed = 1, int64_t startMicros = 1483228800LL * 1000000,
                           const std::string& root = bubblePack())
        : game(desc(visible, seed, startMicros, root)) {
        game.services().audio = &audio;
        game.services().host = &host;
        game.frames().addSheet("res/bubble/bubble.plist");
        game.clearTrace();
    }

    static HarnessDesc desc(Size visible, uint64_t seed, int64_t startMicros, const std::string& root) {
        HarnessDesc d;
        d.startMicros = startMicros;
        d.visibleSize = visible;
        d.assetRoot = root;
        d.seed = seed;
        return d;
    }

    void run(const Ref<Scene>& scene) {
        game.stage().runScene(scene);
        game.stepFrames(1);
    }
    Ref<Node> layer() const {
        Ref<Scene> scene = game.scene();
        return scene && scene->childCount() > 0 ? scene->children().front() : nullptr;
    }
    std::string screen() const { return game.scene() ? game.scene()->screenName() : std::string(); }
    std::vector<std::string> played() const { return audio.played(); }
    int count(AudioCall::Op op) const {
        return static_cast<int>(std::count_if(audio.calls().begin(), audio.calls().end(),
                                              [op](const AudioCall& c) { return c.op == op; }));
    }
    int playedCount(const std::string& path) const {
        auto p = played();
        return static_cast<int>(std::count(p.begin(), p.end(), path));
    }
};

}  // namespace wl::test
