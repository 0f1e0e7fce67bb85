// Replay scripts for the desktop host: any text is either refused with a line number or played to the
// end, in time order, with every touch at a place made of numbers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz/check.h"
#include "hosts/desktop/script.h"

using wl::fuzz::finite;
using wl::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto events = wl::desktop::parseScript(text, error);
    if (!events) {
        require(error.rfind("script line ", 0) == 0, "a refusal names the line");
        return 0;
    }
    for (size_t i = 1; i < events->size(); ++i)
        require((*events)[i - 1].ms <= (*events)[i].ms, "events in time order");

    auto point = [](wl::Vec2 p) { require(finite(p.x) && finite(p.y), "a touch lands at a real place"); };
    wl::desktop::ScriptActions actions;
    actions.down = actions.move = actions.up = actions.cancel = point;

    // Frames at every event's time and just after it, then one at the end of time.
    wl::desktop::ScriptPlayer player(*events);
    // The host's clock only runs forward.
    size_t frames = 0;
    int64_t now = 0;
    for (const auto& ev : *events) {
        if (++frames > 256) break;
        now = std::max(now, ev.ms);
        player.advance(now, actions);
        if (now < std::numeric_limits<int64_t>::max() - 16) player.advance(now += 16, actions);
    }
    player.advance(std::numeric_limits<int64_t>::max(), actions);
    require(player.finished(), "a script played to the end of time is finished");
    return 0;
}
