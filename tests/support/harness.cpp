#include "support/harness.h"

#include "engine/backends/sdl_renderer.h"
#include "game/app/host_bridge.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace wl::test {

namespace {

std::string makeTempFolder() {
    const char* base = std::getenv("TMPDIR");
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
      clock_(desc.startMicros),
      random_(desc.seed),
      files_(desc.assetRoot) {
    files_.addSearchPath("res");
    trace_.setSink([this](const std::string& line) { lines_.push_back(line); });
    storeFolder_ = makeTempFolder();
    settings_ = std::make_unique<Settings>(storeFolder_ + "/settings.json");

    StageDesc stageDesc;
    stageDesc.visibleSize = desc.visibleSize;
    stageDesc.frameInterval = kFrameDt;
    stage_ = std::make_unique<Stage>(stageDesc);
    textures_ = std::make_unique<TextureCache>();
    textures_->setWaitForDecodes(true);

    Services s;
    s.clock = &clock_;
    s.random = &random_;
    s.files = &files_;
    s.settings = settings_.get();
    s.trace = &trace_;
    s.stage = stage_.get();
    s.textures = textures_.get();
    s.frames = &frames_;
    s.fonts = &fonts_;
    wl::services() = s;
    installedHostBridge() = nullptr;
}

GameHarness::~GameHarness() {
    // The screens go first, while the services they may use on the way out are still installed.
    stage_.reset();
    wl::services() = previous_;
    installedHostBridge() = previousHost_;
    settings_.reset();
    if (!storeFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(storeFolder_, ec);
    }
}

InstalledServices GameHarness::services() {
    Services& s = wl::services();
    return {s.clock, s.random, s.files, s.settings,           s.trace, s.textures, s.frames,
            s.audio, s.stage,  s.fonts, installedHostBridge()};
}

void GameHarness::reopenSettings() {
    settings_ = std::make_unique<Settings>(storeFolder_ + "/settings.json");
    wl::services().settings = settings_.get();
}

void GameHarness::stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        textures_->pumpCallbacks();
        clock_.advance(kFrameDt);
        stage_->step(kFrameDt);
    }
}

void GameHarness::stepSeconds(float seconds) {
    stepFrames(static_cast<int>(std::lround(seconds / kFrameDt)));
}

void GameHarness::tap(float x, float y) {
    stage_->touchDown({x, y});
    stage_->touchUp({x, y});
    stepFrames(1);
}

void GameHarness::drag(Vec2 from, Vec2 to, float seconds) {
    stage_->touchDown(from);
    stepFrames(1);
    int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameDt)));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        stage_->touchMove(from + (to - from) * t);
        stepFrames(1);
    }
    stage_->touchUp(to);
    stepFrames(1);
}

void GameHarness::hold(float x, float y, float seconds) {
    stage_->touchDown({x, y});
    stepFrames(1);
    stepSeconds(seconds);
    stage_->touchUp({x, y});
    stepFrames(1);
}

void GameHarness::key(Key k) {
    stage_->keyRelease(k);
    stepFrames(1);
}

Ref<Node> GameHarness::findByTags(const Ref<Node>& root, std::initializer_list<int> tags) {
    Ref<Node> at = root;
    for (int tag : tags) {
        if (!at) return nullptr;
        at = at->childWithTag(tag);
    }
    return at;
}

Ref<Node> GameHarness::findByTags(std::initializer_list<int> tags) const {
    return findByTags(stage_->runningScene(), tags);
}

Image GameHarness::snapshot() {
    Size size = stage_->visibleSize();
    auto target = SdlRenderer::createOffscreen(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) return {};
    drawList_.clear();
    stage_->draw(drawList_);
    target->render(drawList_, size, {0, 0, 0, 255});
    return target->capture();
}

std::vector<nlohmann::ordered_json> GameHarness::lines(const std::string& ev) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& raw : lines_) {
        auto j = nlohmann::ordered_json::parse(raw, nullptr, false);
        if (j.is_discarded()) continue;
        if (ev.empty() || (j.contains("ev") && j["ev"] == ev)) out.push_back(std::move(j));
    }
    return out;
}

}  // namespace wl::test
