#pragma once
// The scene puzzle's live creatures under res/fish/: a placed piece turns into one of them. The piece
// image of such a piece is drawn from the creature's own rest pose, so the swap cannot be seen.

#include <string>

#include "game/puzzle2/levels.h"
#include "kit/canvas.h"
#include "skeleton_writer.h"

namespace wl::assetgen {

// The rig of a live creature as the level tables use it: the skeleton's origin and its scale against
// the piece are fixed by the level's offset, factor and mirror flag.
struct LiveUse {
    std::string name;
    float factor = 1.0f;  // piece pixels per skeleton unit
    LevelPoint offset;    // skeleton units
    bool flipped = false;
};

SkeletonWriter buildLiveCreature(const LiveUse& use);

// The piece image for a level's live creature: the rest pose seen as the level shows it.
gen::Canvas renderLivePiece(const LiveUse& use);

}  // namespace wl::assetgen
