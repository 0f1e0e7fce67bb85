#pragma once
// The fixed list of sea creatures of the bubble game and the creature puzzle. A creature's index in
// this list is its identity everywhere: the stored puzzle choice, the tag of a creature inside a bubble
// and the row of the puzzle's piece table. Standard library only, so the asset generator can share it.

#include <string>
#include <vector>

namespace wl {

inline constexpr int kCreatureCount = 21;

// The 21 names in their fixed order ("crab" first, "submarine" last). Each name is the stem of the
// creature's sounds and puzzle pictures.
const std::vector<std::string>& creatureNames();

// Name of creature `index`, or an empty string when the index is outside 0..20 (a damaged stored
// choice must not read past the list).
std::string creatureName(int index);

}  // namespace wl
