// assetgen: draws and synthesises the game's asset pack.
//   assetgen --out DIR                   writes DIR/res/... with every registered generator
//   assetgen --out DIR --only NAME       runs one generator (repeatable)
//   assetgen --out DIR --contact-sheet FILE
//                                        also writes a review sheet of every picture and frame in DIR/res
//   assetgen --out DIR --overrides ART   afterwards copies every file under ART/res over the pack, so
//                                        real art replaces generated files one by one
//   assetgen --list                      prints the generators' names
// The output depends on nothing but the generator's code: fixed seeds, no time stamps.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "registry.h"

namespace {

int usage() {
    std::fprintf(
        stderr,
        "usage: assetgen --out DIR [--only NAME]... [--overrides ART] [--contact-sheet FILE] [--jobs N]\n"
        "       assetgen --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, contactSheet, overrides;
    std::set<std::string> only;
    bool list = false;
    unsigned jobs = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--out") {
            const char* v = value();
            if (!v) return usage();
            out = v;
        } else if (arg == "--only") {
            const char* v = value();
            if (!v) return usage();
            only.insert(v);
        } else if (arg == "--contact-sheet") {
            const char* v = value();
            if (!v) return usage();
            contactSheet = v;
        } else if (arg == "--overrides") {
            const char* v = value();
            if (!v) return usage();
            overrides = v;
        } else if (arg == "--jobs") {
            const char* v = value();
            if (!v) return usage();
            jobs = static_cast<unsigned>(std::max(1, std::atoi(v)));
        } else if (arg == "--list") {
            list = true;
        } else {
            return usage();
        }
    }

    const std::vector<wl::gen::Generator> all = wl::gen::registeredGenerators();
    if (list) {
        for (const auto& g : all)
            std::printf("%s\n", g.name.c_str());
        return 0;
    }
    if (out.empty()) return usage();

    std::vector<wl::gen::Generator> chosen;
    for (const auto& g : all)
        if (only.empty() || only.count(g.name)) chosen.push_back(g);
    for (const std::string& name : only)
        if (std::none_of(all.begin(), all.end(), [&](const auto& g) { return g.name == name; })) {
            std::fprintf(stderr, "assetgen: no generator named %s\n", name.c_str());
            return 2;
        }

    // Generators write disjoint files, so they may run side by side; each one's bytes do not depend
    // on the order.
    const wl::gen::Output output(out);
    std::atomic<size_t> next{0};
    std::mutex failMutex;
    std::vector<std::string> failed;
    auto worker = [&] {
        for (size_t i = next++; i < chosen.size(); i = next++) {
            if (!chosen[i].run(output)) {
                std::lock_guard<std::mutex> lock(failMutex);
                failed.push_back(chosen[i].name);
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t)
        threads.emplace_back(worker);
    for (auto& t : threads)
        t.join();

    // Real art wins over generated pictures: copied last, byte for byte, under the same names.
    if (!overrides.empty()) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path from = fs::path(overrides) / "res";
        if (fs::is_directory(from, ec))
            for (const auto& entry : fs::recursive_directory_iterator(from, ec)) {
                if (!entry.is_regular_file()) continue;
                const std::string relative = fs::relative(entry.path(), from, ec).generic_string();
                fs::copy_file(entry.path(), output.res(relative), fs::copy_options::overwrite_existing, ec);
                if (ec) failed.push_back("override " + relative);
            }
    }

    std::sort(failed.begin(), failed.end());
    for (const std::string& name : failed)
        std::fprintf(stderr, "assetgen: %s failed\n", name.c_str());

    if (!contactSheet.empty()) {
        const int tiles = wl::gen::writeContactSheet(out, contactSheet);
        if (tiles < 0) {
            std::fprintf(stderr, "assetgen: could not write %s\n", contactSheet.c_str());
            return 1;
        }
        std::printf("contact sheet: %d pictures and frames in %s\n", tiles, contactSheet.c_str());
    }
    return failed.empty() ? 0 : 1;
}
