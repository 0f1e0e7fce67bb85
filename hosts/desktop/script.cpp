#include "hosts/desktop/script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace wl::desktop {

namespace {

bool readNumber(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

bool readMs(std::istringstream& in, int64_t& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    long long v = std::strtoll(word.c_str(), &end, 10);
    if (*end != '\0' || v < 0) return false;
    out = v;
    return true;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> out;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue;  // blank or comment
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        std::istringstream msIn(first);
        ScriptEvent ev;
        ev.line = lineNo;
        if (!readMs(msIn, ev.ms)) return fail("time must be whole milliseconds: " + first);
        std::string verb;
        if (!(in >> verb)) return fail("no verb");
        auto point = [&](Vec2& p) { return readNumber(in, p.x) && readNumber(in, p.y); };
        if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel" || verb == "tap") {
            if (!point(ev.from)) return fail(verb + " wants X Y");
            if (verb == "tap") {
                ev.verb = ScriptVerb::Down;
                out.push_back(ev);
                ev.verb = ScriptVerb::Up;
                ev.ms += 100;
            } else {
                ev.verb = verb == "down"   ? ScriptVerb::Down
                          : verb == "move" ? ScriptVerb::Move
                          : verb == "up"   ? ScriptVerb::Up
                                           : ScriptVerb::Cancel;
            }
        } else if (verb == "hold") {
            int64_t dur = 0;
            if (!point(ev.from) || !readMs(in, dur)) return fail("hold wants X Y MS");
            ev.verb = ScriptVerb::Down;
            out.push_back(ev);
            ev.verb = ScriptVerb::Up;
            ev.ms += dur;
        } else if (verb == "drag") {
            if (!point(ev.from) || !point(ev.to) || !readMs(in, ev.duration))
                return fail("drag wants X1 Y1 X2 Y2 MS");
            ev.verb = ScriptVerb::Drag;
        } else if (verb == "key") {
            std::string which;
            in >> which;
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
            return fail("unknown verb " + verb);
        }
        std::string extra;
        if (in >> extra) return fail("unexpected " + extra);
        out.push_back(ev);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; });
    return out;
}

void ScriptPlayer::advance(int64_t nowMs, const ScriptActions& actions) {
    auto call = [](const auto& fn, auto&&... args) {
        if (fn) fn(args...);
    };
    // Drags already under way move first: a drag that started in an earlier frame steps along its line.
    for (auto it = drags_.begin(); it != drags_.end();) {
        if (nowMs >= it->start + it->duration) {
            call(actions.move, it->to);
            call(actions.up, it->to);
            it = drags_.erase(it);
        } else {
            float f = static_cast<float>(nowMs - it->start) / static_cast<float>(it->duration);
            call(actions.move, it->from + (it->to - it->from) * f);
            ++it;
        }
    }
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
                if (nowMs >= ev.ms + ev.duration) {
                    call(actions.move, ev.to);
                    call(actions.up, ev.to);
                } else {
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
                call(actions.quit);
                break;
        }
    }
}

}  // namespace wl::desktop
