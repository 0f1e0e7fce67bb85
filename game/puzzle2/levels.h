#pragma once
// The ten scene-puzzle levels: where each piece belongs in the level picture, whether a foreground
// overlay covers the placed pieces, and which placed pieces come alive as animated creatures.
// Standard library only, so the asset generator can cut the level art at the same places.

#include <cstddef>
#include <string>
#include <vector>

namespace wl {

// A point in a level picture's own units, from the picture's bottom-left corner; also used for a
// creature's offset in skeleton units.
struct LevelPoint {
    float x = 0.0f;
    float y = 0.0f;
};

inline constexpr int kPuzzle2LevelCount = 10;

// All level tables, indexed by level 0..9. The five anim* lists run in parallel: entry i of each
// describes creature i of that level, and a level's creatures are walked by the length of animNames.
struct Puzzle2Levels {
    std::vector<std::vector<LevelPoint>> piecePositions;  // target centre of piece k; length = piece count
    std::vector<bool> hasFrontLayer;                      // a foreground overlay drawn over placed pieces
    std::vector<std::vector<std::string>> animNames;      // skeleton name under res/fish/
    std::vector<std::vector<int>> animPieces;             // the piece this creature replaces once placed
    std::vector<std::vector<float>> animScales;           // factor on the placed piece's X and Y scale
    std::vector<std::vector<LevelPoint>> animOffsets;     // skeleton origin from the piece, skeleton units
    std::vector<std::vector<bool>> animFlipped;           // turned 180 degrees about the vertical axis

    int levelCount() const { return static_cast<int>(piecePositions.size()); }
    // Pieces of `level`, 0 for a level outside the tables (a damaged stored choice).
    int pieceCount(int level) const {
        if (level < 0 || level >= levelCount()) return 0;
        return static_cast<int>(piecePositions[static_cast<std::size_t>(level)].size());
    }
};

// A freshly filled copy of the tables; each scene keeps its own and never changes it.
Puzzle2Levels makePuzzle2Levels();

}  // namespace wl
