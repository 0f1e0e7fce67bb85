// Frame cost of the moving effects: three reward bursts and twenty creature skeletons at 1280 x 720
// into the offscreen target, beside 1,200 plain sprites from one sheet over a background (the load
// of bench/render), all in one run so the figures compare directly.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/particle_emitter.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_atlas.h"
#include "engine/animation/skeleton_data.h"
#include "engine/animation/skeleton_pose.h"
#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/system/files.h"
#include "engine/system/random.h"
#include "engine/system/services.h"

namespace {

using namespace wl;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A creature as the asset pack draws them: a body with limbs of two or three bones, some fifteen
// layers, and an idle motion that keys every bone.
std::string syntheticSkeleton(std::string& atlasText) {
    atlasText = "page crab.png 512 512\n";
    std::string bones = R"({"id":"root"},{"id":"body","parent":"root","at":[0,60]})";
    std::string layers = R"({"id":"body","bone":"body","show":"body","images":{"body":{"region":"body"}}})";
    std::string keys;
    atlasText += "region body 0 0 200 120\n";
    for (int limb = 0; limb < 6; ++limb) {
        std::string parent = "body";
        for (int seg = 0; seg < 2; ++seg) {
            std::string id = "l" + std::to_string(limb) + "_" + std::to_string(seg);
            bones += R"(,{"id":")" + id + R"(","parent":")" + parent + R"(","at":[30,)" +
                     std::to_string(limb * 5) + "]}";
            layers += R"(,{"id":")" + id + R"(","bone":")" + id +
                      R"(","show":"i","images":{"i":{"region":")" + id + R"(","at":[15,0]}}})";
            atlasText += "region " + id + " " + std::to_string(200 + seg * 60) + " " +
                         std::to_string(limb * 40) + " 60 40\n";
            if (!keys.empty()) keys += ",";
            keys += R"({"bone":")" + id + R"(","what":"turn","keys":[[0,0],[0.5,12],[1,-8],[1.5,4],[2,0]]})";
            parent = id;
        }
    }
    keys += R"(,{"bone":"body","what":"move","keys":[[0,0,0],[1,0,6],[2,0,0]]})";
    keys += R"(,{"bone":"body","what":"scale","keys":[[0,1,1],[1,1.04,0.96],[2,1,1]]})";
    return R"({"bones":[)" + bones + R"(],"layers":[)" + layers +
           R"(],"motions":{"idle":{"length":2,"keys":[)" + keys + "]}}}";
}

std::shared_ptr<const SkeletonData> packSkeleton() {
    std::string dir = std::string(WAVELORN_DEFAULT_ASSETS) + "/res/anim/";
    std::string json = readFile(dir + "crab.json");
    std::string atlas = readFile(dir + "crab.atlas");
    if (!json.empty()) {
        auto data = SkeletonData::parse(json, SkeletonAtlas::parse(atlas), 1.0f);
        if (data) return data;
    }
    json = syntheticSkeleton(atlas);
    return SkeletonData::parse(json, SkeletonAtlas::parse(atlas), 1.0f);
}

EmitterDesc rewardBurst() {
    EmitterDesc d = flowerPreset(3000);
    d.duration = 0.1f;
    d.life = 0.4f;
    d.speed = 220.0f;
    d.gravity = {0.0f, -300.0f};
    d.startColor = {50, 50, 50, 250};
    d.startColorVar = {255, 255, 255, 255};
    d.endColor = {255, 255, 255, 0};
    d.endColorVar = {255, 255, 255, 100};
    d.blend = BlendMode::Premultiplied;
    return d;
}

// The engine's services as the game installs them: files under the asset pack, the texture cache and
// a seeded random source.
struct Services_ {
    FileSystem files{WAVELORN_DEFAULT_ASSETS};
    TextureCache textures;
    SeededRandom random{42};
    Services previous = services();
    Services_() {
        files.addSearchPath("res");
        services().files = &files;
        services().textures = &textures;
        services().random = &random;
        services().trace = nullptr;
    }
    ~Services_() { services() = previous; }
};

// One frame as the stage runs it: updates of the running tree, then drawing and rendering.
struct Frame {
    Services_ installed;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
    Stage stage{stageDesc()};
    Ref<Scene> root = Scene::create("BenchScene");
    DrawList list;

    static StageDesc stageDesc() {
        StageDesc d;
        d.visibleSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        return d;
    }
    Frame() {
        auto background =
            Sprite::createWithTexture(Texture::create(Image::filled(kWidth, kHeight, 20, 60, 120, 255)));
        background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        root->addChild(background, -1);
        stage.runScene(root);
    }
    void step(benchmark::State& state, bool render) {
        stage.step(kFrame);
        list.clear();
        stage.draw(list);
        if (render) renderer->render(list, {kWidth, kHeight}, {0, 0, 0, 255});
    }
    void report(benchmark::State& state) {
        renderer->render(list, {kWidth, kHeight}, {0, 0, 0, 255});
        state.counters["quads"] = list.quadCount();
        state.counters["draw_calls"] = renderer->stats().drawCalls;
    }
};

// Three reward bursts, each fired again as soon as it has died out (the game fires them on every
// snapped piece), and twenty creatures on their idle loop.
void addEffects(Frame& f) {
    auto sign = Texture::create(Image::filled(32, 32, 255, 255, 255, 255));
    for (int i = 0; i < 3; ++i) {
        auto burst = ParticleSystem::create(rewardBurst());
        burst->setTexture(sign);
        burst->setScale(kHeight / 800.0f);
        burst->setPosition(300.0f + 340.0f * static_cast<float>(i), 360.0f);
        burst->schedule([b = burst.get()](float) { b->resetSystem(); }, 1.4f, kRepeatForever,
                        0.45f * static_cast<float>(i));
        f.root->addChild(burst, 119);
    }
    auto data = packSkeleton();
    auto page = Texture::create(Image::filled(512, 512, 200, 120, 80, 255));
    for (int i = 0; i < 20; ++i) {
        Ref<Skeleton> creature = Skeleton::create("res/anim/crab.json", "res/anim/crab.atlas", 1.0f);
        if (creature->empty()) {  // no pack built: a creature of its size
            creature = makeRef<Skeleton>(data);
            creature->setPage(page);
        }
        std::string idle = creature->data()->motions().empty() ? "" : creature->data()->motions()[0].name;
        creature->setAnimation(0, idle, true);
        creature->animation().update(0.1f * static_cast<float>(i));
        creature->setPosition(80.0f + 250.0f * static_cast<float>(i % 5),
                              60.0f + 170.0f * static_cast<float>(i / 5));
        creature->setScale(0.6f);
        f.root->addChild(creature, 15);
    }
}

void BM_ThreeBurstsTwentySkeletons(benchmark::State& state) {
    Frame f;
    addEffects(f);
    for (auto _ : state)
        f.step(state, true);
    f.report(state);
}
BENCHMARK(BM_ThreeBurstsTwentySkeletons)->Unit(benchmark::kMicrosecond);

// The same without filling pixels: what the effects cost the frame's update and draw list.
void BM_ThreeBurstsTwentySkeletonsWithoutPixels(benchmark::State& state) {
    Frame f;
    addEffects(f);
    for (auto _ : state)
        f.step(state, false);
    state.counters["quads"] = f.list.quadCount();
}
BENCHMARK(BM_ThreeBurstsTwentySkeletonsWithoutPixels)->Unit(benchmark::kMicrosecond);

// The load of bench/render: 1,200 sprites from one sheet over a full-screen background.
void BM_PlainSprites1200(benchmark::State& state) {
    Frame f;
    // As bench/render lays them out: 64-point frames of one 512 x 512 sheet.
    auto sheet = Texture::create(Image::filled(512, 512, 200, 120, 80, 255));
    for (int i = 0; i < 1200; ++i) {
        SpriteFrameDesc d;
        const int cell = i % 64;
        d.rect = {static_cast<float>((cell % 8) * 64), static_cast<float>((cell / 8) * 64), 64, 64};
        d.sourceSize = {64, 64};
        auto sprite = Sprite::createWithFrame(SpriteFrame::create(sheet, d));
        sprite->setPosition(static_cast<float>((i * 37) % kWidth), static_cast<float>((i * 53) % kHeight));
        f.root->addChild(sprite);
    }
    for (auto _ : state)
        f.step(state, true);
    f.report(state);
}
BENCHMARK(BM_PlainSprites1200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
