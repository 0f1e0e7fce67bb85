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
    // The switch is a chooser's card: tapped half a second before the next screen is built, which
    // has the next screen's pictures decoded ahead meanwhile (the card tapped, as decodeAheadFor
    // takes it; the stored choice where the screen builds what was chosen).
    bool card = false;
};

// What the card's tap does before the switch: the pictures of the screen it leads to decoded ahead.
void tapCard(const SwitchCase& c);

extern const SwitchCase kSwitches[19];

// "MainMenuScene" as "MainMenu".
std::string shortName(const std::string& screen);

}  // namespace wl::bench
