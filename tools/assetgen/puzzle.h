#pragma once
// Cutting a creature picture into puzzle pieces around their places.

#include <cstdint>
#include <vector>

#include "game/puzzle/piece_places.h"

namespace wl::assetgen {

// For every pixel of an ARGB picture (rows from the top), the index of the piece it belongs to;
// -1 for fully transparent pixels, which belong to no piece.
std::vector<int> cutOwners(const uint32_t* pixels, int width, int height, int stride,
                           const std::vector<PiecePlace>& places);

// Where one piece's image lies on the picture: pixels, from the picture's top-left corner. The
// image is centred on the piece's place and just big enough for its pixels; width and height are even.
struct PieceFrame {
    int left = 0, top = 0, width = 0, height = 0;
};
PieceFrame pieceFrame(const std::vector<int>& owner, int width, int height, PiecePlace place, int piece);

}  // namespace wl::assetgen
