// The creature puzzle's pictures: each puzzle's pieces, laid with their centres on their places,
// cover its guide picture exactly, every pixel from exactly one piece; the guide is a shadow in one
// family of blues, plainly not the coloured creature the pieces make.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/support/pack.h"
#include "game/creatures/creature_names.h"
#include "game/puzzle/piece_places.h"

namespace wl::packtest {
namespace {

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> rgba;
    uint32_t at(int x, int y) const { return rgba[static_cast<size_t>(y) * w + x]; }
    static int alpha(uint32_t p) { return static_cast<int>(p >> 24); }
};

Pixels load(const std::string& relative) {
    Pixels p;
    SDL_Surface* raw = IMG_Load(packPath(relative).c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    p.rgba.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < p.w; ++x)
            p.rgba[static_cast<size_t>(y) * p.w + x] = row[x];
    }
    SDL_FreeSurface(s);
    return p;
}

int channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}

TEST(PuzzlePack, PiecesOnTheirPlacesCoverTheGuideExactlyAndLookNothingLikeIt) {
    ASSERT_EQ(piecePlaceTable().size(), creatureNames().size());
    for (size_t c = 0; c < creatureNames().size(); ++c) {
        const std::string& name = creatureNames()[c];
        SCOPED_TRACE(name);
        const Pixels guide = load("res/puzzle/" + name + ".png");
        ASSERT_GT(guide.w, 0);
        std::vector<uint32_t> laid(guide.rgba.size(), 0);
        std::vector<int> owners(guide.rgba.size(), 0);
        long guideOpaque = 0;
        for (uint32_t p : guide.rgba)
            guideOpaque += Pixels::alpha(p) > 0;

        const std::vector<PiecePlace>& places = piecePlaces(static_cast<int>(c));
        for (size_t i = 0; i < places.size(); ++i) {
            const Pixels piece = load("res/puzzle/" + name + "_" + std::to_string(i) + ".png");
            ASSERT_GT(piece.w, 0) << "piece " << i;
            // The piece is shown with its centre on its place (y up from the picture's bottom edge).
            const double left = places[i].x - piece.w / 2.0, top = guide.h - places[i].y - piece.h / 2.0;
            ASSERT_EQ(left, std::floor(left)) << "piece " << i << " would land between pixels";
            ASSERT_EQ(top, std::floor(top)) << "piece " << i << " would land between pixels";
            long opaque = 0;
            for (int y = 0; y < piece.h; ++y) {
                for (int x = 0; x < piece.w; ++x) {
                    const uint32_t v = piece.at(x, y);
                    if (Pixels::alpha(v) == 0) continue;
                    ++opaque;
                    const int px = static_cast<int>(left) + x, py = static_cast<int>(top) + y;
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < guide.w && py < guide.h)
                        << "piece " << i << " leaves the picture";
                    const size_t at = static_cast<size_t>(py) * guide.w + px;
                    laid[at] = v;
                    ++owners[at];
                }
            }
            // A piece the child can see and pick up, not a sliver: each holds at least 1.5 % of the
            // creature (the art puts every place on the drawn creature).
            EXPECT_GT(opaque * 1000, guideOpaque * 15) << "piece " << i;
        }
        long gaps = 0, doubles = 0, outside = 0, notBlue = 0, alike = 0, compared = 0;
        for (size_t at = 0; at < laid.size(); ++at) {
            const uint32_t g = guide.rgba[at];
            const bool shown = Pixels::alpha(g) > 0;
            if (shown && owners[at] == 0) ++gaps;
            if (!shown && owners[at] > 0) ++outside;
            if (owners[at] > 1) ++doubles;
            // Colours of pixels solid enough to judge (the soft rim rounds to anything).
            if (Pixels::alpha(g) < 96 || owners[at] != 1 || Pixels::alpha(laid[at]) < 200) continue;
            const int r = channel(g, 16), gr = channel(g, 8), b = channel(g, 0);
            if (!(b + 2 >= gr && gr + 2 >= r && b >= r + 40)) ++notBlue;
            const uint32_t l = laid[at];
            const int d = std::max(
                {std::abs(channel(l, 16) - r), std::abs(channel(l, 8) - gr), std::abs(channel(l, 0) - b)});
            ++compared;
            if (d < 48) ++alike;
        }
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(doubles, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(notBlue, 0) << "the guide keeps to one family of blues";
        ASSERT_GT(compared, 0);
        // The finished creature and its guide differ over most of the creature.
        EXPECT_LT(alike * 4, compared) << alike << " of " << compared << " pixels look like the guide";
    }
}

TEST(PuzzlePack, NameBoardDecodesAndIsTallerThanWide) {
    const ImageInfo board = decodeImage("res/puzzle/board.png");
    ASSERT_TRUE(board.ok);
    // The game scales it by height to fill the space beside the picture.
    EXPECT_GT(board.height, board.width);
}

}  // namespace
}  // namespace wl::packtest
