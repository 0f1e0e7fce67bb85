#pragma once
// Where each piece of a creature puzzle belongs in the whole creature picture. The asset generator
// cuts the pieces around these same centres, so art and game agree. Standard library only.

#include <vector>

namespace wl {

// Centre of one piece in the whole picture's own image: pixels from the picture's bottom-left corner.
struct PiecePlace {
    float x = 0.0f;
    float y = 0.0f;
};

inline constexpr int kPuzzleCount = 21;        // one puzzle per creature, rows in creature-list order
inline constexpr int kPuzzlePieceTotal = 169;  // pieces of all puzzles together

// One row per creature (index as in creatureNames()), each listing its pieces in piece order, piece 0
// first. A row's length is that puzzle's piece count (7 to 10).
const std::vector<std::vector<PiecePlace>>& piecePlaceTable();

// The row of creature `creature`; an empty row for an index outside 0..20, so a damaged stored choice
// gives a puzzle without pieces rather than a read past the table.
const std::vector<PiecePlace>& piecePlaces(int creature);

// Number of pieces of creature `creature`'s puzzle, 0 outside 0..20.
int pieceCount(int creature);

}  // namespace wl
