#pragma once
// The creature puzzle's arithmetic, apart from its nodes: where the pieces fly to, which half of the
// pieces goes left, the name written on the board, which tap reaction plays and which puzzle comes
// next. Each rule takes its random numbers as arguments, so the screens draw them in their own order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/alpha_mask.h"
#include "engine/system/geometry.h"

namespace wl {

// The creature of a stored choice: a value outside 0..20 (a damaged store) picks creature 0, so no
// table is read past its end.
int puzzleFromStored(int stored);

// The puzzle after a stored choice, wrapping from the last creature to the first. A damaged value
// counts as creature 0.
int nextPuzzle(int stored);

// random modulo the integer part of `range`; 0 when that part is not positive, so a margin narrower
// than the piece (or a piece taller than the screen) never divides by zero.
float drawWithin(uint32_t random, float range);

// The shuffled numbers of n pieces: start from 0..n-1 and swap entry i with entry (draws[i] mod n).
// draws holds n numbers.
std::vector<int> shuffledOrder(int n, const std::vector<uint32_t>& draws);

// True when the piece with this shuffled number flies to the right of the picture: the upper half,
// from n / 2 (integer division) on, so an odd count sends the extra piece right.
bool fliesRight(int shuffled, int n);

// Where the loose pieces come to rest. Each piece keeps its side of the picture and draws its two
// numbers as before, but the place is chosen so that the whole piece is on screen and clear of the
// corner button, its centre stays in the strip beside the picture whenever the strip is wide enough
// for it (the picture shows where every piece goes, so it must stay clear), and every piece keeps a
// finger-sized square of its picture that no other piece's picture covers: pieces may overlap where
// they are clear, but a small child must be able to see and take each one. When the drawn place
// fails, further places are derived from the same two numbers, then a grid of the strip is searched,
// and the least bad place wins. A seed thus always gives the same scatter, and no extra number is
// drawn.
struct ScatterField {
    Size screen;            // points
    float pictureLeft = 0;  // the picture's bounding-box edges, points
    float pictureRight = 0;
    Rect keepClear;    // the corner button's box: no piece may cover any of it
    float finger = 0;  // points: the side of the square each piece keeps uncovered; 0 asks nothing
};

// A piece as the scatter sees it: its scaled size and where its picture lets nothing through.
struct ScatterPiece {
    Size size;                        // points
    const AlphaMask* mask = nullptr;  // null or empty: the whole box counts as the picture
    float scale = 1.0f;               // points per mask pixel
};

class PieceScatter {
  public:
    explicit PieceScatter(const ScatterField& field) : field_(field) {}

    // The centre of the next piece, scene points. The mask must outlive the scatter.
    Vec2 place(uint32_t rx, uint32_t ry, const ScatterPiece& piece, bool toRight);
    // A piece whose whole box is its picture.
    Vec2 place(uint32_t rx, uint32_t ry, Size pieceSize, bool toRight) {
        return place(rx, ry, ScatterPiece{pieceSize, nullptr, 1.0f}, toRight);
    }
    // The boxes of the pieces placed so far, in order.
    const std::vector<Rect>& landed() const { return boxes_; }

  private:
    struct Landed {
        Rect box;
        ScatterPiece piece;
        int want = 0;  // samples: the side of the uncovered square it should keep
        int have = 0;  // samples: what it keeps now, at most want
    };
    bool opaqueAt(const Landed& p, Vec2 point) const;
    // The side, in samples, of the largest square of p's picture that none of `others` covers,
    // looking no further than p.want; `extra` (may be null) counts as one more of the others.
    int freeSquare(const Landed& p, const Landed* extra, size_t skip) const;
    float fault(const Landed& candidate) const;
    float step() const;

    ScatterField field_;
    std::vector<Landed> pieces_;
    std::vector<Rect> boxes_;
};

// The area two boxes share, square points; 0 when they only touch.
float overlapArea(const Rect& a, const Rect& b);

// A dropped piece snaps when it is strictly closer to its place than 0.05 of the screen height.
bool snapsInPlace(Vec2 piece, Vec2 place, float screenHeight);

// The board's text: every space of the display name removed, then every '-' shown as a space.
std::string boardName(const std::string& displayName);

// The track of a tap reaction, tap + (random mod (count - tap)); -1 (no reaction) when tap is not
// inside 0 .. count - 1, so a damaged record never divides by zero or a negative count.
int tapReaction(int tap, int count, uint32_t random);

// The uniform scale of the living creature: the picture's, and 1.778 times it for the sea turtle,
// whose skeleton is drawn smaller than its picture.
float creatureScale(const std::string& name, float pictureScale);

}  // namespace wl
