/*
 * Turns the command line into HostOptions, and those into the part of a GameHostDesc that they
 * decide. parseOptions walks the arguments from left to right and gives up at the first bad one,
 * with a message for the user; small parsers check the form and range of each value before
 * anything is stored. gameHostDesc then picks between the system clock and a clock that follows
 * game time.
 */
#include "hosts/common/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>

namespace wl {

namespace {

// Reads a whole decimal number and leaves out alone on failure. Leading blanks and a sign pass, as
// strtoll takes them; "12x" fails because the end pointer stops at the x, and a lone "-" because
// it never leaves the start.
bool parseInt64(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    out = v;
    return true;
}

bool parseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" leaves "720x2",
    // which is no number. The outputs are written only once both sides have passed.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int64_t a = 0, b = 0;
    if (!parseInt64(text.substr(0, x), a) || !parseInt64(text.substr(x + 1), b)) return false;
    // Past 16384 no SDL renderer makes a target; zero or negative is no picture at all.
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool parseSetting(const std::string& text, std::pair<std::string, std::variant<bool, int>>& out) {
    // The key ends at the first equals sign and may not be empty. An empty value is refused
    // further down, as it is neither a boolean nor a number.
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    std::string key = text.substr(0, eq), value = text.substr(eq + 1);
    // Only these two words make a boolean; "1" is stored as the integer 1.
    if (value == "true" || value == "false") {
        out = {key, value == "true"};
        return true;
    }
    int64_t n = 0;
    // Checked in 64 bits before the cast: 3000000000 is refused instead of wrapping to a negative
    // int.
    if (!parseInt64(value, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        return false;
    }
    out = {key, static_cast<int>(n)};
    return true;
}

// Now as local calendar fields counted like seconds since the epoch: the fake clock reads its time as
// UTC, so this start shows the machine's local time.
int64_t localNowAsUtcSeconds() {
    // At 14:00 in a zone two hours ahead of UTC, localtime_r gives hour 14 and timegm counts it as
    // 14:00 UTC, so the result is 7200 seconds more than now.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(timegm(&local));
}

}  // namespace

// Empty pieces are dropped: "a,,b," gives a and b, and an empty text gives an empty list.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        // The last piece ends at the end of the text; start then becomes size + 1, which ends the
        // loop.
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

GameHostDesc gameHostDesc(const HostOptions& options) {
    GameHostDesc desc;
    desc.assets = options.assets;
    desc.store = options.store;
    desc.presets = options.sets;
    desc.languages.option = options.language;
    desc.visibleSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    // A headless run gets a clock that follows game time even without --clock, and then starts at
    // the machine's local time. A window gets one only when --clock was given, and otherwise runs
    // on the system clock.
    if (options.headless || options.clockStartSeconds) {
        const int64_t start = options.clockStartSeconds ? *options.clockStartSeconds : localNowAsUtcSeconds();
        // The year has at most four digits in parseClock, so a start from there is below 2.6e11
        // seconds and its microseconds fit well within 64 bits.
        desc.clockStartMicros = start * 1000000;
    }
    // Stays unset without --seed, headless or not, and GameHost then uses the system's random
    // source.
    desc.seed = options.seed;
    return desc;
}

std::optional<int64_t> parseClock(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The seventh conversion is there to fail: a clean time fills six fields, while
    // "2024-02-29T08:30:00Z" also fills tail, returns 7 and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
        return std::nullopt;
    }
    // The negative checks are needed because %2d also reads a sign, so "-1" can arrive as an hour.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 ||
        s < 0) {
        return std::nullopt;
    }
    std::tm tm{};
    // tm counts years from 1900 and months from 0: February 2024 becomes 124 and 1.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm rewrites tm with the normalized date: 2023-02-29 comes back as 1 March and no longer
    // matches d, while 2024-02-29 stays as it is. With years before 1970 refused above, -1 can
    // only mean failure.
    std::time_t t = timegm(&tm);
    // timegm carries 31 February into March: such a date is a typing error, not a time.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;
    return static_cast<int64_t>(t);
}

// Nothing ties this text to parseOptions: an option added or changed there must be changed here by
// hand.
std::string usage() {
    return "usage: wavelorn [options]\n"
           "  --size WxH            window or offscreen size in pixels (default 1280x720); the game keeps\n"
           "                        this visible size when the window is resized\n"
           "  --fullscreen          fill the screen\n"
           "  --assets DIR          the folder that holds res/ (default: ../share/wavelorn beside the "
           "binary)\n"
           "  --store FILE          the settings file (default: $XDG_DATA_HOME/wavelorn/settings.json,\n"
           "                        else ~/.local/share/wavelorn/settings.json)\n"
           "  --set KEY=VALUE       write true, false or an integer into the store before start\n"
           "  --headless            no window: fixed frames, drawn offscreen only when needed\n"
           "  --draw                headless: draw every frame\n"
           "  --demo                run the engine's demo scene instead of the game\n"
           "  --frames N            stop after N frames\n"
           "  --monkey MINUTES      headless: random play for MINUTES of game time (--seed)\n"
           "  --seed N              seed both random sources\n"
           "  --clock YYYY-MM-DDTHH:MM:SS   local time of frame 0\n"
           "  --installed ID[,ID]   store packages reported as installed\n"
           "  --lang CODE           speak and write this language (en, fr, vi, ...); otherwise the\n"
           "                        parents' choice, else LC_ALL, LC_MESSAGES or LANG, else English\n"
           "  --script FILE         replay touches and keys from FILE\n"
           "  --trace FILE          write one JSON line per event\n"
           "  --screenshot N:FILE   write frame N as a PNG (repeatable)\n"
           "  --version             print the version and exit\n"
           "  -h, --help            print this and exit\n"
           "keys: Escape is back (on the main menu it only shows how the parents' area opens); F11 or\n"
           "      Alt+Enter toggles fullscreen\n";
}

// Gives at most one entry, exactly as the variable holds it, with any region or encoding suffix
// still on. The variables are read through the function passed in, which hides the C library's
// getenv here.
std::vector<std::string> environmentLanguages(const std::function<const char*(const char*)>& getenv) {
    // The first of these that is set and not empty names the language of messages, as for every
    // program of the desktop.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value != nullptr && *value != '\0') return {value};
    }
    return {};
}

// On failure the result is empty and error says why. When an option is repeated the last value
// wins, except for --set, --installed and --screenshot, which add up. --help and --version only
// set a flag, so a bad option after them still fails.
std::optional<HostOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, whatever it looks like: "--store --draw" names a
        // file "--draw". Moving i on here keeps the loop from reading the value as an option,
        // while a still refers to the option's name for messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--draw") {
            o.drawEveryFrame = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.width, o.height)) {
                error = "--size wants WxH in pixels, 1 to 16384 each: " + v;
                return std::nullopt;
            }
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--store") {
            if (!value(o.store)) return std::nullopt;
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            std::pair<std::string, std::variant<bool, int>> kv;
            if (!parseSetting(v, kv)) {
                error = "--set wants KEY=true, KEY=false or KEY=<integer>: " + v;
                return std::nullopt;
            }
            o.sets.push_back(kv);
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseInt64(v, o.frames) || o.frames < 0) {
                error = "--frames wants a count: " + v;
                return std::nullopt;
            }
        } else if (a == "--monkey") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            // Written as !(minutes > 0.0) so that "nan" is refused too, since any comparison with
            // it is false; "inf" falls to the upper limit. The factor turns minutes into
            // milliseconds: 1.5 gives 90000.
            const double minutes = std::strtod(v.c_str(), &end);
            // A day of game time is far beyond any soak; past it a typing error is more likely.
            if (v.empty() || *end != '\0' || !(minutes > 0.0) || minutes * 60000.0 > kLongestRunMs) {
                error = "--monkey wants minutes of game time, more than 0: " + v;
                return std::nullopt;
            }
            o.monkeyMinutes = minutes;
            // Random play implies --headless wherever it stands on the line, and with it the clock
            // that follows game time.
            o.headless = true;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            int64_t n = 0;
            if (!parseInt64(v, n)) {
                error = "--seed wants an integer: " + v;
                return std::nullopt;
            }
            // Negative seeds are allowed and wrap to large unsigned ones, -1 to 2^64 - 1, so
            // different inputs stay different seeds.
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--clock") {
            if (!value(v)) return std::nullopt;
            o.clockStartSeconds = parseClock(v);
            if (!o.clockStartSeconds) {
                error = "--clock wants YYYY-MM-DDTHH:MM:SS: " + v;
                return std::nullopt;
            }
        } else if (a == "--installed") {
            if (!value(v)) return std::nullopt;
            for (auto& id : splitCommas(v))
                o.installed.push_back(id);
        } else if (a == "--lang") {
            // Any value: one the game does not ship plays as if none were given.
            if (!value(o.language)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--trace") {
            if (!value(o.trace)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            // Only the first colon separates, so the file name may hold more: "120:a:b.png" is
            // frame 120 and file "a:b.png". A missing frame or an empty file name is refused.
            size_t colon = v.find(':');
            int64_t frame = 0;
            if (colon == std::string::npos || !parseInt64(v.substr(0, colon), frame) || frame < 0 ||
                colon + 1 >= v.size()) {
                error = "--screenshot wants FRAME:FILE: " + v;
                return std::nullopt;
            }
            if (frame > kLongestRunFrames) {
                error = "--screenshot frame past one day of game time (" + std::to_string(kLongestRunFrames) +
                        " frames): " + v;
                return std::nullopt;
            }
            o.screenshots.emplace_back(frame, v.substr(colon + 1));
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace wl
