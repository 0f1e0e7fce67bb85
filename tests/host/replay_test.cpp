// Runs the `wavelorn` executable headless on a fixture script and checks its trace and pictures.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/graphics/image.h"

namespace {

namespace fs = std::filesystem;
using wl::Image;
const std::string kFixtures = WAVELORN_SOURCE_DIR "/tests/fixtures/render";

// The exit code stays -1 unless the command ended normally, so it cannot be mistaken for a real
// exit status.
struct Outcome {
    int exitCode = -1;
    std::vector<nlohmann::json> trace;
};

class HostReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the name, hence the removal before use and again in TearDown.
        dir = fs::path(testing::TempDir()) / ("wavelorn-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // timeLimitSeconds > 0: the run is killed after that long and counts as no exit at all.
    Outcome run(const std::string& args, int timeLimitSeconds = 0) {
        const std::string trace = (dir / "trace.jsonl").string();
        fs::remove(trace);
        const std::string limit =
            timeLimitSeconds > 0 ? "timeout -s KILL " + std::to_string(timeLimitSeconds) + " " : "";
        const std::string cmd = limit + std::string("'") + WAVELORN_EXE +
                                "' --demo --headless --size 640x360 --seed 3 --trace '" + trace +
                                "' --store '" + (dir / "store.json").string() + "' " + args + " 2>'" +
                                (dir / "stderr.txt").string() + "'";
        Outcome r;
        int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (timeLimitSeconds > 0 && r.exitCode == 137) r.exitCode = -1;  // killed by the time limit
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            r.trace.push_back(nlohmann::json::parse(line));
        return r;
    }
    std::vector<nlohmann::json> events(const Outcome& r, const std::string& ev) {
        std::vector<nlohmann::json> out;
        for (const auto& line : r.trace) {
            if (line["ev"] == ev) out.push_back(line);
        }
        return out;
    }
    fs::path dir;
};

Image readPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator are needed: without them this would declare a
    // function instead of a vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Image::decode(bytes);
}

TEST_F(HostReplay, ReplaysAScriptIntoATraceAndPictures) {
    std::string script;
    {
        std::ifstream in(kFixtures + "/demo_replay.txt");
        script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::string shot = (dir / "scripted.png").string();
        script.replace(script.find("SHOT"), 4, shot);
        std::ofstream(dir / "replay.txt") << script;
    }
    Outcome r = run("--frames 600 --set sound_fx_enable=false --screenshot 30:'" +
                    (dir / "frame30.png").string() + "' --script '" + (dir / "replay.txt").string() + "'");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_FALSE(r.trace.empty());
    for (const auto& line : r.trace) {
        ASSERT_TRUE(line.contains("t") && line["t"].is_number_integer()) << line;
        ASSERT_TRUE(line.contains("ev")) << line;
    }
    EXPECT_EQ(r.trace.front(), (nlohmann::json{{"t", 0}, {"ev", "scene"}, {"name", "DemoLayer"}}));

    // A tap lifts 100 ms after it lands; the drag that stays counts, the one that leaves does not.
    auto store = events(r, "store");
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store[0], (nlohmann::json{
                            {"t", 200}, {"ev", "store"}, {"key", "demo_taps"}, {"value", 1}, {"ok", true}}));
    EXPECT_EQ(store[1]["value"], 2);
    EXPECT_GE(store[1]["t"].get<int>(), 700);
    EXPECT_LT(store[1]["t"].get<int>(), 720);

    // The quit button asks the application to close: the replay ends there, long before 600 frames.
    auto quit = events(r, "quit");
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_GE(quit[0]["t"].get<int>(), 2100);
    EXPECT_LT(quit[0]["t"].get<int>(), 2150);
    EXPECT_EQ(r.trace.back()["ev"], "quit");

    // The preset setting is in the store without a trace line of its own.
    std::ifstream storeFile(dir / "store.json");
    std::string stored((std::istreambuf_iterator<char>(storeFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("sound_fx_enable"), std::string::npos);

    for (const char* name : {"frame30.png", "scripted.png"}) {
        Image shot = readPng(dir / name);
        ASSERT_TRUE(shot.valid()) << name;
        EXPECT_EQ(shot.width(), 640);
        EXPECT_EQ(shot.height(), 360);
        // The left end of the green play button (centre (320, 90), 120 x 48 points at this size).
        uint32_t green = shot.pixel(270, 360 - 90);
        EXPECT_GT((green >> 16) & 0xFF, 150u) << name;
        EXPECT_LT(green >> 24, 100u) << name;
    }
}

TEST_F(HostReplay, StopsAfterTheFrameLimitAndRejectsBadArguments) {
    // Frames count from 0, so with a limit of 3 the last one drawn is frame 2. Reaching the limit
    // writes no quit event.
    Outcome r = run("--frames 3 --screenshot 2:'" + (dir / "last.png").string() + "'");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(fs::exists(dir / "last.png"));
    EXPECT_EQ(events(r, "quit").size(), 0u);

    // A bad option exits with 2, while a script that cannot be parsed exits with 1.
    EXPECT_EQ(run("--frames many").exitCode, 2);
    std::ofstream(dir / "bad.txt") << "0 tap 1 2\n10 wiggle 3 4\n";
    EXPECT_EQ(run("--script '" + (dir / "bad.txt").string() + "'").exitCode, 1);
    // The shell truncates stderr.txt at each run, so this holds only the message about the bad
    // script, whose first line is valid and second is not.
    std::ifstream err(dir / "stderr.txt");
    std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
}

TEST_F(HostReplay, RefusesScriptsAndFramesARunNeverReachesWithOneLine) {
    // Each case must end at once; the time limit turns a hang into a failure rather than a stuck test.
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    const fs::path huge = dir / "huge.txt";
    std::ofstream(huge) << "0 quit\n";
    fs::resize_file(huge, 17u << 20);  // a sparse file past the script bound
    auto script = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const struct {
        std::string args;
        int exitCode;
        std::string named;  // what the one line of stderr must name
    } cases[] = {
        {"--script '" + (dir / "folder").string() + "'", 1, "folder"},
        {"--script /dev/zero", 1, "/dev/zero"},
        {"--script '" + pipe.string() + "'", 1, "pipe"},
        {"--script '" + huge.string() + "'", 1, "huge.txt"},
        {"--script '" + (dir / "absent.txt").string() + "'", 1, "absent.txt"},
        {"--script '" + script("late.txt", "0 tap 1 2\n9223372036854775807 quit\n") + "'", 1, "line 2"},
        {"--script '" + script("drag.txt", "0 drag 0 0 1 1 9223372036854775807\n") + "'", 1, "line 1"},
        {"--script '" + script("day.txt", "86400001 quit\n") + "'", 1, "line 1"},
        {"--screenshot 4611686018427387904:x.png", 2, "--screenshot"},
        {"--screenshot 5184001:x.png", 2, "--screenshot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = run(c.args, /*timeLimitSeconds=*/30);
        EXPECT_EQ(r.exitCode, c.exitCode);
        std::ifstream err(dir / "stderr.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(err, line);) {
            // The physics library's start-up banner is not the host's message.
            if (line.find("Chipmunk") == std::string::npos && line.find("NDEBUG") == std::string::npos)
                lines.push_back(line);
        }
        // A bad file is one line; a bad option is one line and then the usage.
        ASSERT_FALSE(lines.empty());
        if (c.exitCode == 1) {
            EXPECT_EQ(lines.size(), 1u);
        }
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    }
}

}  // namespace
