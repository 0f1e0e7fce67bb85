// What outside files cost the game at their bounds: one write of the settings store as its number of
// keys grows (it must grow with the file's size, not its square), and one parse of a skeleton of a
// long chain of bones (each parent found by hash). Both run on the machine's temporary folder and in
// memory, as the game runs them.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/skeleton_atlas.h"
#include "engine/animation/skeleton_data.h"
#include "engine/system/settings.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("wavelorn-bench-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// One set of a store holding state.range(0) keys: the whole file written through its temporary.
void StoreWrite(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    const std::string path = (scratch() / ("store" + std::to_string(keys) + ".json")).string();
    {
        std::ofstream out(path);
        out << "{\"format\":1,\"values\":{\"k0\":0";
        for (int i = 1; i < keys; ++i)
            out << ",\"k" << i << "\":" << i;
        out << "}}";
    }
    wl::Settings store(path);
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.setInt("curr_game_select", ++value));
    state.SetComplexityN(keys);
    std::remove(path.c_str());
}
BENCHMARK(StoreWrite)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond)->Complexity();

// One parse of a skeleton whose state.range(0) bones each hang from the one before.
void SkeletonChain(benchmark::State& state) {
    const auto bones = static_cast<int>(state.range(0));
    std::string json = R"({"bones":[{"id":"b0"})";
    for (int i = 1; i < bones; ++i)
        json += R"(,{"id":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + "\"}";
    json += "]}";
    const wl::SkeletonAtlas atlas = wl::SkeletonAtlas::parse("page a.png 16 16\nregion a 0 0 4 4\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(wl::SkeletonData::parse(json, atlas, 1.0f));
    state.SetComplexityN(bones);
}
BENCHMARK(SkeletonChain)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
