/*
 * Builds one shared list of names on the first call and serves it by reference, or copies out a
 * single name by index.
 */
#include "game/creatures/creature_names.h"

#include <cstddef>

namespace wl {

const std::vector<std::string>& creatureNames() {
    static const std::vector<std::string> names = {
        "crab",  "dolphin",      "fish",        "ill",        "jellyfish", "narwhal", "octopus",
        "orca",  "oyster_pearl", "puffer_fish", "sea_turtle", "seahorse",  "seal",    "sealion",
        "shark", "starfish",     "stingray",    "swordfish",  "walrus",    "whale",   "submarine",
    };
    return names;
}

std::string creatureName(int index) {
    const std::vector<std::string>& names = creatureNames();
    // A negative index must be caught here, before the cast below turns it into a huge one.
    if (index < 0 || index >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(index)];
}

}  // namespace wl
