#include "hosts/desktop/script.h"

#include <gtest/gtest.h>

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
        now = frame * 1000 / 60;
        player.advance(now, actions);
    }
    EXPECT_TRUE(player.finished());
    return log.str();
}

TEST(Script, EventsRunInTheFirstFrameAtOrAfterTheirTime) {
    EXPECT_EQ(play("# a comment\n\n20 down 1 2   # pressed\n 20 up 1 2\n0 key back\n", 3),
              "0:back 33:down(1,2) 33:up(1,2) ");
    EXPECT_EQ(play("0 tap 5 6\n", 8), "0:down(5,6) 100:up(5,6) ");
    EXPECT_EQ(play("10 hold 5 6 1000\n40 key other\n", 70), "16:down(5,6) 50:other 1016:up(5,6) ");
    EXPECT_EQ(play("0 background\n16 foreground\n33 screenshot a.png\n50 quit\n", 4),
              "0:bg 16:fg 33:shot(a.png) 50:quit ");
    EXPECT_EQ(play("0 go BubbleGameScene\n", 1), "0:go(BubbleGameScene) ");
}

TEST(Script, DragMovesEveryFrameAlongItsLineAndLiftsAtTheEnd) {
    EXPECT_EQ(play("0 drag 0 0 100 50 50\n", 5),
              "0:down(0,0) 16:move(32,16) 33:move(66,33) 50:move(100,50) 50:up(100,50) ");
    EXPECT_EQ(play("0 drag 1 1 9 9 0\n", 1), "0:down(1,1) 0:move(9,9) 0:up(9,9) ");
}

TEST(Script, BadLinesNameTheirLine) {
    const char* bad[] = {"x down 1 2", "-5 down 1 2",  "0 down 1",    "0 jump 1 2",     "0 key space",
                         "0 hold 1 2", "0 screenshot", "0 go", "0 tap 1 2 3", "0 drag 1 2 3 4", "0 down nan 2"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(parseScript(std::string("0 quit\n") + line + "\n", error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace wl::desktop
