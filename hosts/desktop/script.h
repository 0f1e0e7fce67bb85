#pragma once
// Replay scripts: one event per line, "MS VERB ARGS", '#' starts a comment. MS is game time in
// milliseconds from the start; an event runs in the first frame at or after it. Coordinates are game
// points, origin bottom left.
//
//   down X Y | move X Y | up X Y | cancel X Y | tap X Y | hold X Y MS | drag X1 Y1 X2 Y2 MS
//   key back | key backspace | key other | background | foreground | screenshot FILE | quit
//   go SCREEN   (switch straight to a screen by its class name, as its route would: for runs over
//               content so damaged that no button can be seen, let alone tapped)

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/geometry.h"

namespace wl::desktop {

enum class ScriptVerb {
    Down,
    Move,
    Up,
    Cancel,
    Drag,
    KeyBack,
    KeyBackspace,
    KeyOther,
    Background,
    Foreground,
    Screenshot,
    Go,
    Quit
};

// One primitive event: taps and holds are already split into their down and up.
struct ScriptEvent {
    int64_t ms = 0;
    ScriptVerb verb = ScriptVerb::Down;
    Vec2 from;             // the point of touches; the start of a drag
    Vec2 to;               // the end of a drag
    int64_t duration = 0;  // drags, milliseconds
    std::string file;      // screenshots; the screen of Go
    int line = 0;          // in the script, for messages
};

// The events in time order (equal times keep the script's order). On a bad line: nullopt, with the line
// number and the reason in error. Times and the ends of taps, holds and drags past one day of game
// time (kLongestRunMs) are refused: a headless run would wait for them for ever.
std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, std::string& error);

// Reads the script file at path and parses it. Only a regular file (or a symlink to one) of at most
// 16 MB is read, so a folder, a pipe or a device fails at once. On failure: nullopt, with one line
// naming the file and the reason (or the bad line) in error.
std::optional<std::vector<ScriptEvent>> readScript(const std::string& path, std::string& error);

// A word of outside input made fit for a message: bytes outside printable ASCII (and the backslash)
// as \xNN, cut after 40 bytes with "...".
std::string printable(const std::string& bytes);

// What the replay does to the game, one hook per kind of event.
struct ScriptActions {
    std::function<void(Vec2)> down, move, up, cancel;
    std::function<void(ScriptVerb)> key;  // KeyBack, KeyBackspace or KeyOther
    std::function<void()> background, foreground, quit;
    std::function<void(const std::string&)> screenshot, go;
};

// Plays a parsed script against game time.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Runs every event due at or before nowMs, in order, and moves each running drag one step along
    // its line (up at its end point once its time is over). Call once per frame.
    void advance(int64_t nowMs, const ScriptActions& actions);
    bool finished() const { return next_ >= events_.size() && drags_.empty(); }

  private:
    struct Drag {
        int64_t start, duration;
        Vec2 from, to;
    };
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    std::vector<Drag> drags_;
};

}  // namespace wl::desktop
