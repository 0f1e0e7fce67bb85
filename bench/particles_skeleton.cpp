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

#include "engine/backends/sdl_renderer.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/random.h"
#include "engine/skeleton_animation.h"
#include "engine/skeleton_atlas.h"
#include "engine/skeleton_data.h"
#include "engine/skeleton_pose.h"
#include "engine/texture.h"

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
            bones += R"(,{"id":")" + id + R"(","parent":")" + parent + R"(","at":[30,)" + std::to_string(limb * 5) + "]}";
            layers += R"(,{"id":")" + id + R"(","bone":")" + id + R"(","show":"i","images":{"i":{"region":")" + id +
                      R"(","at":[15,0]}}})";
            atlasText += "region " + id + " " + std::to_string(200 + seg * 60) + " " + std::to_string(limb * 40) +
                         " 60 40\n";
            if (!keys.empty()) keys += ",";
            keys += R"({"bone":")" + id + R"(","what":"turn","keys":[[0,0],[0.5,12],[1,-8],[1.5,4],[2,0]]})";
            parent = id;
        }
    }
    keys += R"(,{"bone":"body","what":"move","keys":[[0,0,0],[1,0,6],[2,0,0]]})";
    keys += R"(,{"bone":"body","what":"scale","keys":[[0,1,1],[1,1.04,0.96],[2,1,1]]})";
    return R"({"bones":[)" + bones + R"(],"layers":[)" + layers + R"(],"motions":{"idle":{"length":2,"keys":[)" + keys +
           "]}}}";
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

struct Scene {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
    std::shared_ptr<Texture> sign = Texture::create(Image::filled(32, 32, 255, 255, 255, 255));
    std::shared_ptr<Texture> page = Texture::create(Image::filled(512, 512, 200, 120, 80, 255));
    std::shared_ptr<Texture> background = Texture::create(Image::filled(kWidth, kHeight, 20, 60, 120, 255));
    SeededRandom random{42};
    std::vector<ParticleEmitter> bursts;
    std::vector<float> burstClock;
    std::shared_ptr<const SkeletonData> data = packSkeleton();
    std::vector<AnimationState> states;
    std::vector<SkeletonPose> poses;
    DrawList list;

    Scene() {
        for (int i = 0; i < 3; ++i) {
            bursts.emplace_back(rewardBurst());
            burstClock.push_back(static_cast<float>(i) * 0.45f);
        }
        for (int i = 0; i < 20; ++i) {
            states.emplace_back(data);
            states.back().setAnimation(0, "idle", true);
            states.back().update(static_cast<float>(i) * 0.1f);
            poses.emplace_back(data);
        }
    }

    void backgroundQuad() {
        Vertex q[4] = {{0, 0, 0, 1}, {kWidth, 0, 1, 1}, {kWidth, kHeight, 1, 0}, {0, kHeight, 0, 0}};
        list.addQuad(background.get(), BlendMode::Opaque, q);
    }

    // A burst runs 1.4 s at most; the game fires them again and again, so do we.
    void stepBursts() {
        for (size_t i = 0; i < bursts.size(); ++i) {
            burstClock[i] += kFrame;
            if (burstClock[i] >= 1.4f) {
                burstClock[i] = 0.0f;
                bursts[i].restart();
            }
            bursts[i].update(kFrame, random);
            Affine at{kHeight / 800.0f, 0, 0, kHeight / 800.0f, 300.0f + 340.0f * static_cast<float>(i), 360.0f};
            bursts[i].appendQuads(list, sign.get(), at, 1.0f);
        }
    }

    void stepSkeletons() {
        for (size_t i = 0; i < states.size(); ++i) {
            states[i].update(kFrame);
            states[i].apply(poses[i]);
            float x = 80.0f + 250.0f * static_cast<float>(i % 5), y = 60.0f + 170.0f * static_cast<float>(i / 5);
            Affine at{0.6f, 0, 0, 0.6f, x, y};
            poses[i].appendQuads(list, page.get(), BlendMode::Alpha, at, 1.0f);
        }
    }

    void stepSprites() {
        for (int i = 0; i < 1200; ++i) {
            float x = static_cast<float>((i * 37) % kWidth), y = static_cast<float>((i * 53) % kHeight);
            Vertex q[4] = {{x, y, 0, 0.5f}, {x + 48, y, 0.5f, 0.5f}, {x + 48, y + 48, 0.5f, 0}, {x, y + 48, 0, 0}};
            list.addQuad(page.get(), BlendMode::Alpha, q);
        }
    }

    void finish(benchmark::State& state) {
        renderer->render(list, {kWidth, kHeight}, {0, 0, 0, 255});
        state.counters["quads"] = list.quadCount();
        state.counters["draw_calls"] = renderer->stats().drawCalls;
    }
};

void BM_ThreeBurstsTwentySkeletons(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.list.clear();
        s.backgroundQuad();
        s.stepSkeletons();
        s.stepBursts();
        s.renderer->render(s.list, {kWidth, kHeight}, {0, 0, 0, 255});
    }
    s.finish(state);
}
BENCHMARK(BM_ThreeBurstsTwentySkeletons)->Unit(benchmark::kMicrosecond);

// The simulation alone, without filling pixels: what the effects cost the frame's update.
void BM_ThreeBurstsTwentySkeletonsUpdateOnly(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.list.clear();
        s.stepSkeletons();
        s.stepBursts();
        benchmark::DoNotOptimize(s.list.vertices().data());
    }
    state.counters["quads"] = s.list.quadCount();
}
BENCHMARK(BM_ThreeBurstsTwentySkeletonsUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_PlainSprites1200(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.list.clear();
        s.backgroundQuad();
        s.stepSprites();
        s.renderer->render(s.list, {kWidth, kHeight}, {0, 0, 0, 255});
    }
    s.finish(state);
}
BENCHMARK(BM_PlainSprites1200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
