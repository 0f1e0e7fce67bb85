// The creature puzzle: each creature's pieces, cut from its whole picture (its skeleton's rest pose,
// so the finished puzzle turns into the living creature without a jump), the guide that stays under
// them, and the name board. The guide is the creature's shadow in deep blues with the border of every
// piece drawn in light blue: a small child sees at once that it is not the creature itself but the
// place where the coloured pieces go, and which place each piece fills.
//
// Pieces tile the picture exactly: every pixel belongs to the piece whose place is nearest, with a
// wobble in the distance that gives the borders a jigsaw-like wave. Each piece image is centred on its
// place, so its size follows from how far its pixels reach from the place in each direction.

#include "puzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "creatures.h"
#include "game/creatures/creature_names.h"
#include "game/puzzle/piece_places.h"
#include "kit/canvas.h"
#include "kit/draw.h"
#include "registry.h"

namespace wl::assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

std::vector<int> cutOwners(const uint32_t* pixels, int width, int height, int stride,
                           const std::vector<PiecePlace>& places) {
    std::vector<int> owner(static_cast<size_t>(width) * height, -1);
    const size_t n = places.size();
    if (n == 0) return owner;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) + y * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            // Pixel centre in picture units, y up from the bottom edge.
            const double px = x + 0.5, py = height - y - 0.5;
            int best = 0;
            double bestD = 1e300;
            for (size_t i = 0; i < n; ++i) {
                const double dx = px - places[i].x, dy = py - places[i].y;
                const double d = std::sqrt(dx * dx + dy * dy);
                const double wobble =
                    1.0 + 0.13 * std::sin(5.0 * std::atan2(dy, dx) + 1.7 * static_cast<double>(i));
                const double score = d * wobble;
                if (score < bestD) {
                    bestD = score;
                    best = static_cast<int>(i);
                }
            }
            owner[static_cast<size_t>(y) * width + x] = best;
        }
    }
    return owner;
}

PieceFrame pieceFrame(const std::vector<int>& owner, int width, int height, PiecePlace place, int piece) {
    // The image must reach as far on each side of the place as the piece's farthest pixel.
    const int cx = static_cast<int>(std::lround(place.x));
    const int cyDown =
        height - static_cast<int>(std::lround(place.y));  // the place's row, counted from the top
    int reachX = 1, reachY = 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (owner[static_cast<size_t>(y) * width + x] != piece) continue;
            reachX = std::max({reachX, cx - x, x + 1 - cx});
            reachY = std::max({reachY, cyDown - y, y + 1 - cyDown});
        }
    }
    PieceFrame f;
    f.width = 2 * reachX;
    f.height = 2 * reachY;
    f.left = cx - reachX;
    f.top = cyDown - reachY;
    return f;
}

namespace {

// The guide: every pixel of the creature in one family of blues, darker where the art is darker so
// the shape stays readable, see-through like the scene puzzle's shadows; the outline and the borders
// between pieces in a light blue, about five pixels wide.
gen::Canvas drawGuide(const uint32_t* pixels, int width, int height, int stride,
                      const std::vector<int>& owner) {
    constexpr int kLineReach = 2;                             // pixels each side of a border
    constexpr double kShadowAlpha = 0.72, kLineAlpha = 0.95;  // of the art's own alpha
    const gen::Rgb deep = gen::hex(0x1c3f78), shallow = gen::hex(0x3a6aa6), line = gen::hex(0xa8d4ff);
    auto at = [&](int x, int y) { return owner[static_cast<size_t>(y) * width + x]; };
    // Pixels on a border: next to a pixel of another piece or to the open water around the creature.
    std::vector<char> edge(owner.size(), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int o = at(x, y);
            if (o < 0) continue;
            const bool differs = (x + 1 < width && at(x + 1, y) != o) ||
                                 (y + 1 < height && at(x, y + 1) != o) || x == 0 || y == 0 ||
                                 x + 1 == width || y + 1 == height || (x > 0 && at(x - 1, y) != o) ||
                                 (y > 0 && at(x, y - 1) != o);
            if (differs) edge[static_cast<size_t>(y) * width + x] = 1;
        }
    }
    gen::Canvas guide(width, height);
    cairo_surface_t* gs = guide.surface();
    cairo_surface_flush(gs);
    auto* gd = cairo_image_surface_get_data(gs);
    const int gstride = cairo_image_surface_get_stride(gs);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y) < 0) continue;
            const uint32_t v = *reinterpret_cast<const uint32_t*>(
                reinterpret_cast<const unsigned char*>(pixels) + y * stride + x * 4);
            const double a = static_cast<double>(v >> 24) / 255.0;
            // Straight colour from premultiplied, then its lightness.
            const double r = ((v >> 16) & 0xff) / 255.0 / a, g = ((v >> 8) & 0xff) / 255.0 / a,
                         b = (v & 0xff) / 255.0 / a;
            const double lightness = std::clamp(0.3 * r + 0.59 * g + 0.11 * b, 0.0, 1.0);
            bool onLine = false;
            for (int dy = -kLineReach; dy <= kLineReach && !onLine; ++dy)
                for (int dx = -kLineReach; dx <= kLineReach && !onLine; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    onLine = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                             edge[static_cast<size_t>(ny) * width + nx] && at(nx, ny) >= 0;
                }
            const gen::Rgb c = onLine ? line : gen::mix(deep, shallow, lightness);
            const double alpha = std::max(1.0 / 255.0, a * (onLine ? kLineAlpha : kShadowAlpha));
            auto channel = [&](double value, int shift) {
                return static_cast<uint32_t>(std::lround(std::clamp(value * alpha, 0.0, 1.0) * 255.0))
                       << shift;
            };
            *reinterpret_cast<uint32_t*>(gd + y * gstride + x * 4) =
                channel(1.0, 24) | channel(c.r, 16) | channel(c.g, 8) | channel(c.b, 0);
        }
    }
    cairo_surface_mark_dirty(gs);
    return guide;
}

// The name board: a wooden sign on a post in a sand mound. The name is written on the plank, whose
// middle sits at 45 % of the width and 78 % of the height.
gen::Canvas drawBoard() {
    const int w = 420, h = 640;
    gen::Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Post.
    gen::roundedRectPath(cr, w * 0.45 - 22, h * 0.3, 44, h * 0.5, 10);
    gen::fillSoftBody(cr, gen::bodyStyle(gen::hex(0xb07a45)));
    // Sand mound with a shell and a starfish.
    cairo_new_path(cr);
    cairo_move_to(cr, 10, h - 6);
    cairo_curve_to(cr, 60, h - 150, w - 60, h - 150, w - 10, h - 6);
    cairo_close_path(cr);
    gen::fillSoftBody(cr, gen::bodyStyle(gen::palette::kSand));
    gen::starPath(cr, w * 0.72, h - 55, 34, 15, 5, -kPi / 2, 0.4);
    gen::fillSoftBody(cr, gen::bodyStyle(gen::palette::kCoral, 3));
    gen::ellipsePath(cr, w * 0.2, h - 45, 30, 22);
    gen::fillSoftBody(cr, gen::bodyStyle(gen::hex(0xffc2d8), 3));
    // Sea grass behind the post's foot.
    for (int i = 0; i < 3; ++i) {
        const double x = w * 0.45 - 60 + i * 55;
        cairo_new_path(cr);
        cairo_move_to(cr, x, h - 100);
        cairo_curve_to(cr, x - 25, h - 170, x + 25, h - 200, x - 5, h - 250 + i * 20);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 14);
        gen::setColor(cr, gen::palette::kWeed);
        cairo_stroke(cr);
    }
    // Plank with rounded corners and wood grain.
    const double pw = w * 0.86, ph = h * 0.3, px = w * 0.45 - pw / 2, py = h * 0.22 - ph / 2;
    gen::roundedRectPath(cr, px, py, pw, ph, 26);
    gen::fillSoftBody(cr, gen::bodyStyle(gen::hex(0xd89a55), 6));
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        const double gy = py + ph * (0.28 + i * 0.22);
        cairo_move_to(cr, px + 24, gy);
        cairo_curve_to(cr, px + pw * 0.3, gy - 8, px + pw * 0.6, gy + 8, px + pw - 24, gy);
        cairo_set_line_width(cr, 3);
        gen::setColor(cr, gen::withAlpha(gen::hex(0x8a5a2a), 0.35));
        cairo_stroke(cr);
    }
    for (const double nx : {px + 22, px + pw - 22}) {
        gen::ellipsePath(cr, nx, py + 22, 7, 7);
        gen::setColor(cr, gen::hex(0x6a4a2a));
        cairo_fill(cr);
    }
    return c;
}

bool generatePuzzles(const gen::Output& out) {
    const std::vector<CreatureDesign>& designs = creatureDesigns();
    const std::vector<std::string>& names = creatureNames();
    if (designs.size() != names.size()) return false;
    bool ok = true;
    for (size_t i = 0; i < designs.size(); ++i) {
        const CreatureDesign& s = designs[i];
        if (s.name != names[i]) return false;
        cairo_surface_t* pic = renderCreaturePicture(s);
        const int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
        const int stride = cairo_image_surface_get_stride(pic);
        const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pic));
        const std::vector<PiecePlace>& places = piecePlaces(static_cast<int>(i));
        const std::vector<int> owner = cutOwners(data, w, h, stride, places);
        ok = drawGuide(data, w, h, stride, owner).writePng(out.res("puzzle/" + s.name + ".png")) && ok;
        for (size_t k = 0; k < places.size(); ++k) {
            const PieceFrame f = pieceFrame(owner, w, h, places[k], static_cast<int>(k));
            gen::Canvas piece(f.width, f.height);
            cairo_surface_t* ps = piece.surface();
            cairo_surface_flush(ps);
            auto* pd = cairo_image_surface_get_data(ps);
            const int pstride = cairo_image_surface_get_stride(ps);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (owner[static_cast<size_t>(y) * w + x] != static_cast<int>(k)) continue;
                    const int tx = x - f.left, ty = y - f.top;
                    if (tx < 0 || ty < 0 || tx >= f.width || ty >= f.height) continue;
                    const uint32_t v = *reinterpret_cast<const uint32_t*>(
                        reinterpret_cast<const unsigned char*>(data) + y * stride + x * 4);
                    *reinterpret_cast<uint32_t*>(pd + ty * pstride + tx * 4) = v;
                }
            }
            cairo_surface_mark_dirty(ps);
            ok = piece.writePng(out.res("puzzle/" + s.name + "_" + std::to_string(k) + ".png")) && ok;
        }
        cairo_surface_destroy(pic);
    }
    ok = drawBoard().writePng(out.res("puzzle/board.png")) && ok;
    return ok;
}

const gen::Registrar kPuzzles("puzzle", &generatePuzzles);

}  // namespace

}  // namespace wl::assetgen
