/*
 * Builds a GameHost on a fake clock and a temporary store, then plays it by hand: input goes to
 * the stage and stepFrames moves time on. Trace lines from the host collect in one list that
 * lines() parses on demand. The services in force are global, so they are saved before the host is
 * built and put back only after it is destroyed.
 */
#include "support/harness.h"

#include "engine/backends/sdl_renderer.h"
#include "game/app/host_bridge.h"
#include "game/app/languages.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace wl::test {

namespace {

std::string makeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, hence the
    // writable, null-terminated copy below.
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/wavelorn-store-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) return {};
    return std::string(buf.data());
}

}  // namespace

GameHarness::GameHarness(const HarnessDesc& desc)
    : previous_(wl::services()),
      previousHost_(installedHostBridge()),
      previousLanguages_(installedLanguages()),
      storeFolder_(makeTempFolder()) {
    GameHostDesc host;
    host.assets = desc.assetRoot;
    host.store = storeFolder_ + "/settings.json";
    host.visibleSize = desc.visibleSize;
    host.clockStartMicros = desc.startMicros;
    host.seed = desc.seed;
    // The sink holds this, which stays valid because a harness cannot be copied and lines_ is
    // declared before host_.
    host.traceSink = [this](const std::string& line) { lines_.push_back(line); };
    host.waitForDecodes = true;
    host_ = std::make_unique<GameHost>(std::move(host));
    // What the game's launch would do, for screens built without it.
    host_->files().addSearchPath("res");
    host_->stage().setFrameInterval(kFrameDt);
}

GameHarness::~GameHarness() {
    // The screens go first, while the services they may use on the way out are still installed.
    host_.reset();
    wl::services() = previous_;
    installedHostBridge() = previousHost_;
    installedLanguages() = previousLanguages_;
    // An empty name means no folder was made. File errors land in ec, so a failed removal does not
    // throw out of the destructor.
    if (!storeFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(storeFolder_, ec);
    }
}

InstalledServices GameHarness::services() {
    Services& s = wl::services();
    // These bind by position to the references in InstalledServices, so the order must match its
    // declaration, with skeletons last.
    return {s.clock,
            s.random,
            s.files,
            s.settings,
            s.trace,
            s.textures,
            s.frames,
            s.audio,
            s.stage,
            s.fonts,
            installedHostBridge(),
            installedLanguages(),
            s.skeletons};
}

void GameHarness::reopenSettings() {
    host_->reopenSettings();
}

void GameHarness::stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        textures().pumpCallbacks();
        // Time moves before the stage steps, so code run by the step reads the new frame's time.
        clock().advance(kFrameDt);
        stage().step(kFrameDt);
    }
}

void GameHarness::stepSeconds(float seconds) {
    stepFrames(static_cast<int>(std::lround(seconds / kFrameDt)));
}

void GameHarness::tap(float x, float y) {
    stage().touchDown({x, y});
    stage().touchUp({x, y});
    stepFrames(1);
}

void GameHarness::drag(Vec2 from, Vec2 to, float seconds) {
    stage().touchDown(from);
    stepFrames(1);
    // At least one move is made, so t never divides by zero. For 0.1 seconds there are 6 moves, at
    // 1/6 up to 6/6, the last exactly on the end point; with the frames after down and up, 8 in
    // all.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameDt)));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        stage().touchMove(from + (to - from) * t);
        stepFrames(1);
    }
    stage().touchUp(to);
    stepFrames(1);
}

void GameHarness::hold(float x, float y, float seconds) {
    stage().touchDown({x, y});
    stepFrames(1);
    stepSeconds(seconds);
    stage().touchUp({x, y});
    stepFrames(1);
}

void GameHarness::key(Key k) {
    stage().keyRelease(k);
    stepFrames(1);
}

Ref<Node> GameHarness::findByTags(const Ref<Node>& root, std::initializer_list<int> tags) {
    Ref<Node> at = root;
    for (int tag : tags) {
        // A null root also ends here, while an empty tag list gives back root itself.
        if (!at) return nullptr;
        at = at->childWithTag(tag);
    }
    return at;
}

Ref<Node> GameHarness::findByTags(std::initializer_list<int> tags) const {
    return findByTags(host_->stage().runningScene(), tags);
}

Image GameHarness::snapshot() {
    Size size = stage().visibleSize();
    auto target = SdlRenderer::createOffscreen(static_cast<int>(size.width), static_cast<int>(size.height));
    // Without a target the image is empty and drawList_ still holds the previous snapshot's list.
    if (!target) return {};
    drawList_.clear();
    stage().draw(drawList_);
    target->render(drawList_, size, {0, 0, 0, 255});
    return target->capture();
}

std::vector<nlohmann::ordered_json> GameHarness::lines(const std::string& ev) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& raw : lines_) {
        // With exceptions off, a malformed line gives a discarded value and is skipped.
        auto j = nlohmann::ordered_json::parse(raw, nullptr, false);
        if (j.is_discarded()) continue;
        if (ev.empty() || (j.contains("ev") && j["ev"] == ev)) out.push_back(std::move(j));
    }
    return out;
}

}  // namespace wl::test
