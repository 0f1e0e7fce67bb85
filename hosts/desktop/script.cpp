/*
 * Turns replay text into a time-ordered list of input events and plays that list against game
 * time. readScript loads a file under a size limit and hands its text to parseScript, which works
 * line by line and gives up on the whole script at the first bad one. The parser splits taps and
 * holds into a down and an up, checks that they end within the longest run, and sorts by time at
 * the end. ScriptPlayer::advance relies on that sorting: it walks forward through the events once
 * and keeps only unfinished drags between frames.
 */
#include "hosts/desktop/script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/system/bounded_read.h"
#include "hosts/common/options.h"

namespace wl::desktop {

namespace {

// Far above any script a person writes or records (a day of events at every frame is some 100 MB
// only for a machine's output); past it the file is not a script.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
// An error shows at most this much of a word, bytes.
constexpr std::size_t kShownWordBytes = 40;

// The whole word must be a number: strtof stops at the first character it can't use, so "12px"
// fails on the 'p'. The finite check turns away "nan", "inf" and values too large for a float,
// such as 1e99. On failure out may already have been overwritten.
bool readNumber(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// TooLate is kept apart from Malformed so that the message can name the time limit instead of the
// expected format.
enum class Ms { Ok, Malformed, TooLate };

Ms readMs(std::istringstream& in, int64_t& out) {
    std::string word;
    if (!(in >> word)) return Ms::Malformed;
    char* end = nullptr;
    // strtoll sets errno on a range error but never clears it, so a stale ERANGE from an earlier
    // call would make a good number look too late.
    errno = 0;
    long long v = std::strtoll(word.c_str(), &end, 10);
    // Catches fractions and exponents too: "1.5" stops at the dot and "1e3" at the 'e'. out is
    // left untouched unless the result is Ok.
    if (*end != '\0' || v < 0) return Ms::Malformed;
    // strtoll answers a number too long for 64 bits with the largest one; either is no time to wait for.
    if (errno == ERANGE || v > kLongestRunMs) return Ms::TooLate;
    out = v;
    return Ms::Ok;
}

// The time an event ends (a tap's lift, a hold's release, a drag's end), when a run reaches it. Both
// parts are at most a day, so the sum cannot overflow.
bool endTime(int64_t ms, int64_t after, int64_t& out) {
    out = ms + after;
    return out <= kLongestRunMs;
}

}  // namespace

std::string printable(const std::string& bytes) {
    std::string out;
    const std::size_t shown = std::min(bytes.size(), kShownWordBytes);
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned first: where char is signed, a byte from 0x80 up would be negative and c >> 4
        // would index before the start of kHex.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            static const char kHex[] = "0123456789abcdef";
            // Two hex digits, high half first: a newline, 0x0a, becomes \x0a. The backslash itself
            // is escaped as well, so such a sequence in a message always stands for a byte. The
            // cut counts input bytes, so the text shown can be up to four times as long, plus the
            // dots.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (shown < bytes.size()) out += "...";
    return out;
}

std::optional<std::vector<ScriptEvent>> readScript(const std::string& path, std::string& error) {
    std::string text;
    const BoundedRead read = readBoundedFile(path, kMaxScriptBytes, text);
    if (read == BoundedRead::TooLarge) {
        error = "script " + path + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
        return std::nullopt;
    }
    if (read != BoundedRead::Ok) {
        error = "script " + path + " " + describeRead(read);
        return std::nullopt;
    }
    std::string why;
    auto events = parseScript(text, why);
    // parseScript knows only the line, so the path is put in front here.
    if (!events) error = path + ": " + why;
    return events;
}

std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> out;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // The words are read as C strings, which would end at a NUL and take "1\0xyz" for "1".
        if (raw.find('\0') != std::string::npos) {
            error = "script line " + std::to_string(lineNo) + ": a NUL byte in " + printable(raw);
            return std::nullopt;
        }
        // Without a '#' find gives npos and substr keeps the whole line. A '#' inside a word cuts
        // there too, so a screenshot name can't contain one.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue;  // blank or comment
        // Returns nullopt so that a bad line can set the error and leave the parser in one
        // statement. Events gathered so far are dropped with it.
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        std::istringstream msIn(first);
        ScriptEvent ev;
        ev.line = lineNo;
        const std::string late = "past one day of game time (" + std::to_string(kLongestRunMs) + " ms)";
        switch (readMs(msIn, ev.ms)) {
            case Ms::Ok:
                break;
            case Ms::Malformed:
                return fail("time must be whole milliseconds: " + printable(first));
            case Ms::TooLate:
                return fail("time " + late + ": " + printable(first));
        }
        // The result is the reason for failure, so nullopt here means the duration was read.
        auto duration = [&](int64_t& into, const char* usage) -> std::optional<std::string> {
            switch (readMs(in, into)) {
                case Ms::Ok:
                    return std::nullopt;
                case Ms::Malformed:
                    return std::string(usage);
                case Ms::TooLate:
                    return "duration " + late;
            }
            return std::string(usage);
        };
        std::string verb;
        if (!(in >> verb)) return fail("no verb");
        auto point = [&](Vec2& p) { return readNumber(in, p.x) && readNumber(in, p.y); };
        if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel" || verb == "tap") {
            if (!point(ev.from)) return fail(verb + " wants X Y");
            if (verb == "tap") {
                int64_t lift = 0;
                if (!endTime(ev.ms, 100, lift)) return fail("tap ends " + late);
                ev.verb = ScriptVerb::Down;
                // The down is stored now, and ev is then reused as the up, which the push at the
                // end of the loop stores. "500 tap 10 20" gives a down at 500 and an up at 600,
                // both at (10, 20).
                out.push_back(ev);
                ev.verb = ScriptVerb::Up;
                ev.ms = lift;
            } else {
                ev.verb = verb == "down"   ? ScriptVerb::Down
                          : verb == "move" ? ScriptVerb::Move
                          : verb == "up"   ? ScriptVerb::Up
                                           : ScriptVerb::Cancel;
            }
        } else if (verb == "hold") {
            int64_t dur = 0;
            int64_t release = 0;
            if (!point(ev.from)) return fail("hold wants X Y MS");
            if (auto bad = duration(dur, "hold wants X Y MS")) return fail(*bad);
            if (!endTime(ev.ms, dur, release)) return fail("hold ends " + late);
            ev.verb = ScriptVerb::Down;
            out.push_back(ev);
            ev.verb = ScriptVerb::Up;
            ev.ms = release;
        } else if (verb == "drag") {
            if (!point(ev.from) || !point(ev.to)) return fail("drag wants X1 Y1 X2 Y2 MS");
            if (auto bad = duration(ev.duration, "drag wants X1 Y1 X2 Y2 MS")) return fail(*bad);
            int64_t end = 0;
            // end is only checked, not stored. A drag stays one event because its points in
            // between depend on when the frames fall.
            if (!endTime(ev.ms, ev.duration, end)) return fail("drag ends " + late);
            ev.verb = ScriptVerb::Drag;
        } else if (verb == "key") {
            std::string which;
            in >> which;
            // A missing word leaves which empty and ends in the same message as an unknown key.
            if (which == "back")
                ev.verb = ScriptVerb::KeyBack;
            else if (which == "backspace")
                ev.verb = ScriptVerb::KeyBackspace;
            else if (which == "other")
                ev.verb = ScriptVerb::KeyOther;
            else
                return fail("key wants back, backspace or other");
        } else if (verb == "background") {
            ev.verb = ScriptVerb::Background;
        } else if (verb == "foreground") {
            ev.verb = ScriptVerb::Foreground;
        } else if (verb == "screenshot") {
            if (!(in >> ev.file)) return fail("screenshot wants FILE");
            ev.verb = ScriptVerb::Screenshot;
        } else if (verb == "go") {
            if (!(in >> ev.file)) return fail("go wants SCREEN");
            ev.verb = ScriptVerb::Go;
        } else if (verb == "quit") {
            ev.verb = ScriptVerb::Quit;
        } else {
            return fail("unknown verb " + printable(verb));
        }
        std::string extra;
        // Anything left after the arguments is an error, which also means that a file or screen
        // name is a single word without spaces.
        if (in >> extra) return fail("unexpected " + printable(extra));
        out.push_back(ev);
    }
    // Splitting puts events out of order: a tap at 500 stores its up at 600 before a following
    // line at 550. The player stops at the first event still in the future, so an unsorted list
    // would hold back those behind it. Stability keeps a down ahead of its up when a hold lasts 0
    // ms.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; });
    return out;
}

void ScriptPlayer::advance(int64_t nowMs, const ScriptActions& actions) {
    // Hooks may be left unset; calling an empty std::function would throw.
    auto call = [](const auto& fn, auto&&... args) {
        if (fn) fn(args...);
    };
    // Drags already under way move first: a drag that started in an earlier frame steps along its line.
    for (auto it = drags_.begin(); it != drags_.end();) {
        // Elapsed time against the duration: the sum of start and duration may not fit.
        if (nowMs - it->start >= it->duration) {
            // The last step usually stopped short of the end, so the finger is moved there before
            // it lifts.
            call(actions.move, it->to);
            call(actions.up, it->to);
            it = drags_.erase(it);
        } else {
            // The share of the way covered: a drag begun at 1000 for 400 ms is a quarter along at
            // 1100. The branch above has already taken a duration of 0, so this never divides by
            // zero.
            float f = static_cast<float>(nowMs - it->start) / static_cast<float>(it->duration);
            call(actions.move, it->from + (it->to - it->from) * f);
            ++it;
        }
    }
    // All events that have come due since the last frame run now, in order, so a long frame delays
    // them but drops none. next_ moves on before the event is played, so each one runs once.
    while (next_ < events_.size() && events_[next_].ms <= nowMs) {
        const ScriptEvent& ev = events_[next_++];
        switch (ev.verb) {
            case ScriptVerb::Down:
                call(actions.down, ev.from);
                break;
            case ScriptVerb::Move:
                call(actions.move, ev.from);
                break;
            case ScriptVerb::Up:
                call(actions.up, ev.from);
                break;
            case ScriptVerb::Cancel:
                call(actions.cancel, ev.from);
                break;
            case ScriptVerb::Drag:
                call(actions.down, ev.from);
                // A drag can be over before its first frame: one at 1000 for 50 ms, first seen at
                // 1060, gets its down, move and up together. A drag of 0 ms always ends this way.
                if (nowMs - ev.ms >= ev.duration) {
                    call(actions.move, ev.to);
                    call(actions.up, ev.to);
                } else {
                    // The start is the scripted time, not nowMs, so a late first frame doesn't
                    // make the drag end later. Its first move comes with the next call, since
                    // running drags were stepped before this loop.
                    drags_.push_back({ev.ms, ev.duration, ev.from, ev.to});
                }
                break;
            case ScriptVerb::KeyBack:
            case ScriptVerb::KeyBackspace:
            case ScriptVerb::KeyOther:
                call(actions.key, ev.verb);
                break;
            case ScriptVerb::Background:
                call(actions.background);
                break;
            case ScriptVerb::Foreground:
                call(actions.foreground);
                break;
            case ScriptVerb::Screenshot:
                call(actions.screenshot, ev.file);
                break;
            case ScriptVerb::Go:
                call(actions.go, ev.file);
                break;
            case ScriptVerb::Quit:
                // Only calls the hook; other events due in this frame still run after it.
                call(actions.quit);
                break;
        }
    }
}

}  // namespace wl::desktop
