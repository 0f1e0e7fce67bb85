#pragma once
// Monkey mode: a careless child at the controls. Taps, drags, holds and back keys arrive at a child's
// pace from a seeded source of their own, so a run with the same seed plays the same game. The monkey
// aims at what can be touched on the running screen (buttons, the chooser's cards) and prefers what it
// has touched least, so every screen is reached; it loses interest in a screen after a while and
// presses back. Each return to the main menu writes a `monkey` trace line with the live node count and
// the resident memory, so a long run can be checked for leaks.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/system/geometry.h"
#include "engine/system/random.h"

namespace wl {
class Node;
class Stage;
}  // namespace wl

namespace wl::desktop {

struct MonkeyDesc {
    uint64_t seed = 1;
    double minutes = 1.0;  // game time
};

// Resident memory of this process, kilobytes; 0 where it cannot be read.
int64_t residentKilobytes();

class Monkey {
  public:
    explicit Monkey(const MonkeyDesc& desc);

    // Plays what is due at game time nowMs on the stage. Call once a frame, before the step. backTaken:
    // whether the screen showing takes the back key (the game's answer; the main menu's does not).
    void advance(int64_t nowMs, Stage& stage, bool backTaken = true);
    bool finished(int64_t nowMs) const { return nowMs >= endMs_; }

  private:
    enum class Gesture { None, Tap, Hold, Drag };
    struct Target {
        Vec2 point;
        std::string key;  // names the thing touched on its screen, for the novelty count
    };

    void startGesture(int64_t nowMs, Stage& stage, const std::string& screen, bool backTaken);
    bool pickTarget(Stage& stage, const std::string& screen, Target& out);
    Vec2 randomPoint(Size visible);
    float between(float lo, float hi);
    int64_t betweenMs(int64_t lo, int64_t hi);
    void report(Stage& stage, const std::string& screen);

    SeededRandom random_;
    int64_t endMs_;
    Gesture gesture_ = Gesture::None;
    int64_t gestureStart_ = 0, gestureEnd_ = 0;
    Vec2 from_, to_;
    int64_t nextMs_ = 0;  // the next gesture starts at or after this time
    std::string screen_;  // the running screen last frame
    int64_t screenSince_ = 0;
    int64_t patienceMs_ = 0;  // how long the child stays on this screen before pressing back
    std::map<std::pair<std::string, std::string>, int> touched_;  // (screen, target key) -> touches
    int returns_ = 0;
    bool reported_ = false;  // this visit of the main menu has written its line
    int settledFrames_ = 0;  // frames of this visit of the main menu seen with no fade running
};

}  // namespace wl::desktop
