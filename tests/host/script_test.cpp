/*
 * Checks the timed input scripts that drive a replay, from text to callbacks. parseScript turns
 * the lines into events or names the line it refuses, and ScriptPlayer fires the events that are
 * due each time the clock is advanced. The timing tests run both through play, which logs each
 * callback with its frame time, so one string shows order and moment together.
 */
#include "hosts/desktop/script.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace wl::desktop {
namespace {

// Plays a script at 60 frames a second and writes what reached the game, one word per event.
std::string play(const std::string& text, int frames) {
    std::string error;
    auto events = parseScript(text, error);
    EXPECT_TRUE(events) << error;
    if (!events) return {};
    ScriptPlayer player(std::move(*events));
    std::ostringstream log;
    int64_t now = 0;
    // The inner lambda holds now and log by reference, so it logs the time of the call, but copies
    // what, a parameter that is gone once at returns.
    auto at = [&](const char* what) {
        return [&, what](Vec2 p) { log << now << ":" << what << "(" << p.x << "," << p.y << ") "; };
    };
    ScriptActions actions;
    actions.down = at("down");
    actions.move = at("move");
    actions.up = at("up");
    actions.cancel = at("cancel");
    actions.key = [&](ScriptVerb v) {
        log << now
            << (v == ScriptVerb::KeyBack        ? ":back "
                : v == ScriptVerb::KeyBackspace ? ":backspace "
                                                : ":other ");
    };
    actions.background = [&] { log << now << ":bg "; };
    actions.foreground = [&] { log << now << ":fg "; };
    actions.quit = [&] { log << now << ":quit "; };
    actions.screenshot = [&](const std::string& f) { log << now << ":shot(" << f << ") "; };
    actions.go = [&](const std::string& f) { log << now << ":go(" << f << ") "; };
    for (int frame = 0; frame < frames; ++frame) {
        // Multiplying before dividing keeps the frames from drifting: 0, 16, 33, 50, 66, 83, 100.
        now = frame * 1000 / 60;
        player.advance(now, actions);
    }
    // The caller must ask for enough frames to reach the last lift, or this fails.
    EXPECT_TRUE(player.finished());
    return log.str();
}

TEST(Script, EventsRunInTheFirstFrameAtOrAfterTheirTime) {
    // Time 20 falls between the frames at 16 and 33, so both events wait for 33 and keep their
    // order in the text. The key comes last in the text but first in time.
    EXPECT_EQ(play("# a comment\n\n20 down 1 2   # pressed\n 20 up 1 2\n0 key back\n", 3),
              "0:back 33:down(1,2) 33:up(1,2) ");
    EXPECT_EQ(play("0 tap 5 6\n", 8), "0:down(5,6) 100:up(5,6) ");
    // The lift is due 1000 ms after the start, too late for the frame at 1000, so it comes at
    // 1016. The key in between shows that a hold does not block later events.
    EXPECT_EQ(play("10 hold 5 6 1000\n40 key other\n", 70), "16:down(5,6) 50:other 1016:up(5,6) ");
    EXPECT_EQ(play("0 background\n16 foreground\n33 screenshot a.png\n50 quit\n", 4),
              "0:bg 16:fg 33:shot(a.png) 50:quit ");
    EXPECT_EQ(play("0 go BubbleGameScene\n", 1), "0:go(BubbleGameScene) ");
}

TEST(Script, DragMovesEveryFrameAlongItsLineAndLiftsAtTheEnd) {
    // At 16 of 50 ms the point is 100*16/50 = 32 across and 50*16/50 = 16 down. The last frame
    // moves to the end point before lifting.
    EXPECT_EQ(play("0 drag 0 0 100 50 50\n", 5),
              "0:down(0,0) 16:move(32,16) 33:move(66,33) 50:move(100,50) 50:up(100,50) ");
    EXPECT_EQ(play("0 drag 1 1 9 9 0\n", 1), "0:down(1,1) 0:move(9,9) 0:up(9,9) ");
}

TEST(Script, DragNearTheEndOfTimeStillLifts) {
    // Built by hand, past the parser's checks: start plus duration does not fit in 64 bits.
    ScriptEvent drag;
    drag.ms = std::numeric_limits<int64_t>::max() - 10;
    drag.verb = ScriptVerb::Drag;
    drag.to = {9, 9};
    drag.duration = 1000;
    ScriptPlayer player({drag});
    int ups = 0;
    ScriptActions actions;
    actions.up = [&](Vec2) { ++ups; };
    player.advance(drag.ms, actions);
    // An end time that wrapped round to a negative number would seem long past and lift at once.
    EXPECT_EQ(ups, 0);
    player.advance(std::numeric_limits<int64_t>::max(), actions);
    EXPECT_EQ(ups, 0);  // only 10 of its 1000 ms have passed
    EXPECT_FALSE(player.finished());
}

TEST(Script, BadLinesNameTheirLine) {
    const char* bad[] = {
        "x down 1 2", "-5 down 1 2", "0 down 1", "0 jump 1 2", "0 key space", "0 hold 1 2", "0 screenshot",
        "0 go", "0 tap 1 2 3", "0 drag 1 2 3 4", "0 down nan 2",
        // Times whose end does not fit in 64 bits, or that do not fit themselves.
        "99999999999999999999 down 1 2", "9223372036854775807 tap 1 2", "9223372036854775000 hold 1 2 1000",
        "9223372036854775000 drag 1 2 3 4 1000", "0 hold 1 2 99999999999999999999",
        // Times a run never reaches: past one day of game time, or ending past it.
        "9223372036854775807 quit", "86400001 quit", "86399950 tap 1 2", "0 drag 0 0 1 1 9223372036854775807",
        "86399000 drag 0 0 1 1 1001", "0 hold 1 2 86400001", "86000000 hold 1 2 400001"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(parseScript(std::string("0 quit\n") + line + "\n", error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
    // The last moment of the day is still a time.
    std::string error;
    // Each ends exactly at 86400000, the tap by its own 100 ms. The times also show that lines
    // need not be in order.
    EXPECT_TRUE(parseScript("86400000 quit\n86399900 tap 1 2\n0 drag 0 0 1 1 86400000\n", error)) << error;
}

TEST(Script, AGarbageLineIsShownInPrintableBytes) {
    // Texts with a NUL carry an explicit length, as the literal would otherwise end there. A
    // backslash is escaped too, so it cannot be mistaken for the start of an escape.
    const struct {
        std::string line, shown;
    } cases[] = {
        {"0 \x01\xff\x1b[2J\n", "unknown verb \\x01\\xff\\x1b[2J"},
        {std::string("\x7f\x00 quit\n", 8), "line 1: a NUL byte in \\x7f\\x00 quit"},
        {std::string("0 tap 1 1\0xyz\n", 14), "line 1: a NUL byte in 0 tap 1 1\\x00xyz"},
        {std::string("0 quit # \0\n", 11), "a NUL byte"},
        {"0 quit \\\n", "unexpected \\x5c"},
        {"0 quit " + std::string(100, 'z') + "\n", "unexpected " + std::string(40, 'z') + "..."},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseScript(c.line, error));
        EXPECT_NE(error.find(c.shown), std::string::npos) << error;
        // Where char is signed, bytes from 0x80 up are negative and fail the first comparison;
        // elsewhere they fail the second.
        for (char ch : error)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << error;
    }
}

}  // namespace
}  // namespace wl::desktop
