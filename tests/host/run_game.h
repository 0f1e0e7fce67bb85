#pragma once
// Runs the `wavelorn` executable headless for the host's long tests and reads back its trace.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace wavelorn_test {

namespace fs = std::filesystem;

// A fresh folder under the test temp dir, named for the test and this process.
inline fs::path freshDir(const std::string& name) {
    fs::path dir = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                   ("wavelorn-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

inline std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Runs wavelorn with the arguments; stderr goes to errFile. The process's exit code, or -1 when it
// did not exit normally (a signal, a sanitizer's abort). env: "NAME=value ..." put before the command.
// The machine's own locale does not reach the game, which plays in English unless env says otherwise.
inline int runGame(const std::string& args, const fs::path& errFile, const std::string& env = {}) {
    const std::string cmd =
        "LC_ALL= LC_MESSAGES= LANG= " + env + " '" + WAVELORN_EXE + "' " + args + " 2>" + quoted(errFile);
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A headless replay of `script` with a fresh store in dir (dir/store.json, the script in
// dir/script.txt), its trace in dir/trace.jsonl and stderr in errFile; `args` adds options (or a
// redirection of stdout). The exit code as runGame gives it.
inline int runReplay(const fs::path& dir, const std::string& script, const std::string& args,
                     const fs::path& errFile) {
    std::ofstream(dir / "script.txt") << script;
    return runGame("--headless --store " + quoted(dir / "store.json") + " --script " +
                       quoted(dir / "script.txt") + " --trace " + quoted(dir / "trace.jsonl") + " " + args,
                   errFile);
}

inline std::vector<nlohmann::json> readTrace(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        out.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return out;
}

inline std::set<std::string> screensIn(const std::vector<nlohmann::json>& trace) {
    std::set<std::string> out;
    for (const auto& j : trace) {
        if (j.is_object() && j.value("ev", "") == "scene") out.insert(j.value("name", ""));
    }
    return out;
}

inline std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether stderr holds a sanitizer's report or an abort message. The game's one start-up line and the
// image decoder's own notes on a broken file are expected there.
inline bool complains(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("libpng ", 0) == 0) continue;
        for (const char* word : {"Sanitizer", "runtime error", "Abort", "abort", "error"}) {
            if (line.find(word) != std::string::npos) return true;
        }
    }
    return false;
}

// Every screen of the game that has joined it so far; a later activity's screens join the list with
// their headers.
inline std::set<std::string> everyScreen() {
    std::set<std::string> s{"SplashScreen",  "MainMenuScene",   "ParentMenuScene",   "GameSelectScene",
                            "GamePlayScene", "BubbleGameScene", "PuzzleSelectScene", "PuzzleGameScene"};
#if __has_include("game/puzzle2/puzzle2_select_scene.h")
    s.insert("Puzzle2SelectScene");
#endif
#if __has_include("game/puzzle2/puzzle2_game_scene.h")
    s.insert("Puzzle2GameScene");
#endif
    return s;
}

}  // namespace wavelorn_test
