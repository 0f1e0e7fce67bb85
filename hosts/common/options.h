#pragma once
// The command line of the desktop host, which the browser host reads from its page's address too,
// and the part of a GameHostDesc it decides.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "hosts/common/game_host.h"

namespace wl {

// The longest run the host plays: one day of game time. Monkey minutes, script times and screenshot
// frames past it are typing errors or hostile input, and would keep a headless run going for ever.
inline constexpr int64_t kLongestRunMs = 24LL * 60 * 60 * 1000;
// The frames of that day at the game's 60 frames a second.
inline constexpr int64_t kLongestRunFrames = kLongestRunMs * 60 / 1000;

struct HostOptions {
    int width = 1280;  // window or offscreen target, pixels
    int height = 720;
    bool fullscreen = false;
    std::string assets;  // the folder that holds res/
    std::string store;   // settings file; empty: the platform's default
    std::vector<std::pair<std::string, std::variant<bool, int>>> sets;  // written before start, in order
    bool headless = false;
    bool drawEveryFrame = false;  // headless: draw every frame, not only the screenshot frames
    bool demo = false;            // the engine's own demo scene instead of the game (the host's tests)
    // Monkey mode (headless): random touches and keys for this many minutes of game time; the
    // parents' quit is ignored so the run goes on.
    std::optional<double> monkeyMinutes;
    int64_t frames = -1;  // stop after this many frames; -1: no limit
    std::optional<uint64_t> seed;
    // Local wall-clock time of frame 0 as calendar fields (seconds since the epoch read as UTC, the way
    // the fake clock reports local time).
    std::optional<int64_t> clockStartSeconds;
    std::vector<std::string> installed;  // store package identifiers reported as installed
    std::string language;                // --lang: the language for this run; "" the device's
    std::string script;
    std::string trace;
    std::vector<std::pair<int64_t, std::string>> screenshots;  // frame number, PNG file
    bool help = false;
    bool version = false;
};

// Parses argv (without argv[0]). On a bad argument: nullopt, with a one-line message in error.
std::optional<HostOptions> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

// The desktop's language of messages from the environment, as one tag ("fr_FR.UTF-8"); empty when
// none is set. getenv is the environment's lookup (std::getenv, or a table in tests).
std::vector<std::string> environmentLanguages(const std::function<const char*(const char*)>& getenv);

// "YYYY-MM-DDTHH:MM:SS" as seconds since the epoch, read as UTC; nullopt when malformed or impossible.
std::optional<int64_t> parseClock(const std::string& text);

// What the options decide of the game below the host: the assets, the store and its presets, the
// visible size, the seed, and a clock that follows game time when --clock is given or the run is
// headless (from the machine's local time then). The host adds its trace, audio and bridge.
GameHostDesc gameHostDesc(const HostOptions& options);

// "a,b,c": the texts between commas, empty ones dropped.
std::vector<std::string> splitCommas(const std::string& text);

}  // namespace wl
