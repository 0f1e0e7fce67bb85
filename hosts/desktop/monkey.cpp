#include "hosts/desktop/monkey.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/graphics/button.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/system/trace.h"
#include "game/kit/card_strip.h"

namespace wl::desktop {

namespace {

constexpr const char* kMainMenu = "MainMenuScene";

// Everything a finger could usefully land on: shown, enabled buttons with a size, and the chooser's
// cards, each by the centre of its box on screen.
struct Candidate {
    Vec2 point;
    std::string key;
};

void collect(const Node& node, Size visible, std::vector<Candidate>& out) {
    if (!node.visible()) return;
    auto onScreen = [&](Vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x <= visible.width && p.y <= visible.height;
    };
    auto centre = [](const Node& n) {
        const Size s = n.contentSize();
        return n.toWorld({s.width / 2, s.height / 2});
    };
    if (const auto* button = dynamic_cast<const Button*>(&node)) {
        const Size s = button->contentSize();
        const Vec2 c = centre(*button);
        if (button->enabled() && s.width > 0 && s.height > 0 && onScreen(c)) {
            out.push_back(
                {c, "button:" + (button->name().empty() ? std::to_string(button->tag()) : button->name())});
        }
    }
    const bool strip = dynamic_cast<const CardStrip*>(&node) != nullptr;
    for (const auto& child : node.children()) {
        if (strip && child->tag() >= kFirstCardTag && child->visible()) {
            const Vec2 c = centre(*child);
            if (onScreen(c)) out.push_back({c, "card:" + std::to_string(child->tag())});
        }
        collect(*child, visible, out);
    }
}

}  // namespace

int64_t residentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    long size = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    return static_cast<int64_t>(resident) * (sysconf(_SC_PAGESIZE) / 1024);
}

Monkey::Monkey(const MonkeyDesc& desc)
    : random_(desc.seed), endMs_(static_cast<int64_t>(std::llround(std::max(0.0, desc.minutes) * 60000.0))) {}

float Monkey::between(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(random_.uniform32() % 10001u) / 10000.0f;
}

int64_t Monkey::betweenMs(int64_t lo, int64_t hi) {
    return lo + static_cast<int64_t>(random_.uniform32() % static_cast<uint32_t>(hi - lo + 1));
}

Vec2 Monkey::randomPoint(Size visible) {
    return {between(0.0f, visible.width), between(0.0f, visible.height)};
}

void Monkey::report(Stage& stage, const std::string& screen) {
    if (Trace* t = trace()) {
        t->write("monkey", {{"screen", screen},
                            {"returns", returns_},
                            {"nodes", stage.nodeLists().liveNodes()},
                            {"rss_kb", residentKilobytes()}});
    }
    ++returns_;
}

bool Monkey::pickTarget(Stage& stage, const std::string& screen, Target& out) {
    Ref<Scene> scene = stage.runningScene();
    if (!scene) return false;
    std::vector<Candidate> found;
    collect(*scene, stage.visibleSize(), found);
    if (found.empty()) return false;
    // The least touched of them, ties broken at random: a child tries what is new.
    int fewest = -1;
    std::vector<const Candidate*> best;
    for (const Candidate& c : found) {
        const int n = touched_[{screen, c.key}];
        if (fewest < 0 || n < fewest) {
            fewest = n;
            best.clear();
        }
        if (n == fewest) best.push_back(&c);
    }
    const Candidate& chosen = *best[random_.uniform32() % best.size()];
    ++touched_[{screen, chosen.key}];
    out = {chosen.point, chosen.key};
    return true;
}

void Monkey::startGesture(int64_t nowMs, Stage& stage, const std::string& screen, bool backTaken) {
    const Size visible = stage.visibleSize();
    // Bored where back does not lead on (the main menu, whose back only shows the parents' hint): a
    // long press on something there instead, past the parents' three seconds.
    Target held;
    if (!backTaken && nowMs - screenSince_ >= patienceMs_ && pickTarget(stage, screen, held)) {
        screenSince_ = nowMs;
        patienceMs_ = betweenMs(8000, 45000);
        gesture_ = Gesture::Hold;
        gestureStart_ = nowMs;
        from_ = to_ = held.point;
        gestureEnd_ = nowMs + betweenMs(3500, 5000);
        stage.touchDown(from_);
        return;
    }
    // Bored with this screen: back, and a new patience for wherever that leads.
    if (nowMs - screenSince_ >= patienceMs_) {
        stage.keyRelease(Key::Back);
        screenSince_ = nowMs;
        patienceMs_ = betweenMs(8000, 45000);
        nextMs_ = nowMs + betweenMs(400, 1500);
        return;
    }
    const uint32_t roll = random_.uniform32() % 100u;
    Target target;
    const bool aimed = roll < 65 && pickTarget(stage, screen, target);
    gestureStart_ = nowMs;
    if (aimed) {
        from_ = to_ = target.point;
        // Now and then the finger stays down, long enough for the parents' hold about half the time;
        // where back does not lead on, oftener and always past the hold, as the only way onwards.
        if (roll < (backTaken ? 15u : 30u)) {
            gesture_ = Gesture::Hold;
            gestureEnd_ = nowMs + (backTaken ? betweenMs(1000, 5000) : betweenMs(3500, 5000));
        } else {
            gesture_ = Gesture::Tap;
            gestureEnd_ = nowMs + betweenMs(60, 250);
        }
    } else if (roll < 82) {
        gesture_ = Gesture::Drag;
        from_ = randomPoint(visible);
        to_ = randomPoint(visible);
        // Most drags are sideways swipes, the way a strip of cards is leafed through.
        if (random_.uniform32() % 3u != 0) {
            const float reach = between(0.3f, 0.8f) * visible.width;
            to_ = {std::clamp(from_.x + (random_.uniform32() % 2u ? reach : -reach), 0.0f, visible.width),
                   from_.y + between(-0.05f, 0.05f) * visible.height};
        }
        gestureEnd_ = nowMs + betweenMs(200, 1500);
    } else if (roll < 95) {
        gesture_ = Gesture::Tap;
        from_ = to_ = randomPoint(visible);
        gestureEnd_ = nowMs + betweenMs(60, 250);
    } else {
        gesture_ = Gesture::Hold;
        from_ = to_ = randomPoint(visible);
        gestureEnd_ = nowMs + betweenMs(500, 3000);
    }
    stage.touchDown(from_);
}

void Monkey::advance(int64_t nowMs, Stage& stage, bool backTaken) {
    Ref<Scene> scene = stage.runningScene();
    const std::string screen = scene ? scene->screenName() : std::string();
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = nowMs;
        patienceMs_ = screen == kMainMenu ? betweenMs(4000, 15000) : betweenMs(8000, 45000);
        if (screen == kMainMenu) {
            reported_ = false;
            settledFrames_ = 0;
        }
    }
    // Counted once the fade is over, the screen it left is gone and the menu has stepped one frame on
    // its own, the frame in which it lets go of that screen's pictures.
    if (screen == kMainMenu && !reported_ && !stage.inTransition() && settledFrames_++ > 0) {
        reported_ = true;
        report(stage, screen);
    }

    if (gesture_ != Gesture::None) {
        if (nowMs < gestureEnd_) {
            if (gesture_ == Gesture::Drag) {
                const float f = static_cast<float>(nowMs - gestureStart_) /
                                static_cast<float>(std::max<int64_t>(1, gestureEnd_ - gestureStart_));
                stage.touchMove({from_.x + (to_.x - from_.x) * f, from_.y + (to_.y - from_.y) * f});
            }
            return;
        }
        stage.touchUp(to_);
        gesture_ = Gesture::None;
        // A child's pace: a breath between one gesture and the next.
        nextMs_ = nowMs + betweenMs(250, 1800);
        return;
    }
    if (nowMs < nextMs_ || finished(nowMs)) return;
    if (screen.empty()) return;
    startGesture(nowMs, stage, screen, backTaken);
}

}  // namespace wl::desktop
