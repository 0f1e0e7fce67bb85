#pragma once
// The screen switches the controls make (each screen's buttons and back key, and the activity cards),
// for the benchmarks that time them, and the short names they are printed by.

#include <string>

#include "game/app/routes.h"

namespace wl::bench {

struct SwitchCase {
    const char* from;  // the screens' names in the trace
    Route fromRoute;
    const char* to;
    Route toRoute;
};

extern const SwitchCase kSwitches[19];

// "MainMenuScene" as "MainMenu".
std::string shortName(const std::string& screen);

}  // namespace wl::bench
