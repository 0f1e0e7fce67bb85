// The ocean explorer's world: one continuous picture four screens wide and four high, cut into the
// 4 x 4 background tiles at full, half and quarter resolution, and the overlay rock that stands in
// front of the octopus. The world is drawn once, with everything near the right edge repeated past
// the left edge, so column 4 runs on into column 1 when the game wraps around.
//
// World units are full-resolution pixels with y up from the sea floor, as the game places its
// creatures: the lobsters and the crab walk on the sand, the starfish sit on the ledge in column 2,
// the mussels on the overlay rock's sloping top, the eel's cave opens in the rock wall of column 4.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "kit/canvas.h"
#include "kit/draw.h"
#include "kit/rng.h"
#include "kit/scenery.h"
#include "registry.h"

namespace wl::gen {
namespace {

constexpr int kTileW = 1024, kTileH = 768;
constexpr int kWorldW = 4 * kTileW, kWorldH = 4 * kTileH;
constexpr double kPi = 3.14159265358979323846;

// The overlay rock: centred on column 3, lower edge on the top of row 1.
constexpr double kRockW = 2480, kRockH = 560;
constexpr double kRockLeft = 2.5 * kTileW - kRockW / 2;
constexpr double kRockBottom = kTileH;

// The eel's cave mouth, where the fish must swim to meet the eel, and the rock wall it opens in,
// whose right end lies past the wrap (in column 1).
constexpr double kCaveX = 3750, kCaveY = 1470;
constexpr double kWallLeft = 3240, kWallRight = kWorldW + 160;

double cy(double worldY) {
    return kWorldH - worldY;
}

// Height of the sand's surface at x; periodic over the world's width.
double sandTop(double x) {
    const double t = x / kWorldW * 2 * kPi;
    return 235 + 28 * std::sin(t * 3 + 0.7) + 14 * std::sin(t * 7 + 2.1);
}

// The overlay rock's top without its hump: a rounded peak over column 3, then a long gentle slope
// into column 4 along which the mussels sit (their feet at about y 1150 at x 3072 down to 1000 at 3755).
double slopeTop(double x) {
    const double left = kRockLeft, right = kRockLeft + kRockW, peak = kRockBottom + kRockH - 20;
    if (x <= left || x >= right) return kRockBottom;
    if (x < 2300) return kRockBottom + (peak - kRockBottom) * std::sin((x - left) / (2300 - left) * kPi / 2);
    if (x < 3000) return 1160 + (peak - 1160) * 0.5 * (1 + std::cos((x - 2300) / 700 * kPi));
    const double slope = 1160 - (x - 3000) / 780 * 150;
    if (x < right - 40) return slope;
    return kRockBottom + (slope - kRockBottom) * std::sin((right - x) / 40 * kPi / 2);
}

// In front of the octopus (x 3250, about 384 wide) the rock rises to near the top of its picture, so
// that only the octopus's top fifth shows over it at rest; the mussels there sit on a ledge along the
// slope's line on the hump's face.
constexpr double kHumpLeft = 2970, kHumpRight = 3530, kHumpShoulder = 170;
constexpr double kHumpTop = kRockBottom + kRockH - 8;

double humpTop(double x) {
    if (x <= kHumpLeft || x >= kHumpRight) return 0;
    const double u = (x - kHumpLeft) / (kHumpRight - kHumpLeft);
    const double e = std::min({1.0, (x - kHumpLeft) / kHumpShoulder, (kHumpRight - x) / kHumpShoulder});
    // A low dome with round shoulders that sink into the slope on both sides.
    return kHumpTop - 40 * (2 * u - 1) * (2 * u - 1) -
           (kHumpTop - 900) * std::pow(1 - std::sin(e * kPi / 2), 1.5);
}

// Height of the overlay rock's top at world x.
double rockTop(double x) {
    return std::max(slopeTop(x), humpTop(x));
}

// A flat-topped mound between x0 and x1 whose sides round off over `edge` of its width.
double mesa(double x, double x0, double x1, double base, double height, double edge) {
    const double u = (x - x0) / (x1 - x0);
    if (u <= 0 || u >= 1) return base;
    const double e = std::min(1.0, std::min(u, 1 - u) / edge);
    return base + (height - base) * std::sin(e * kPi / 2);
}

void rockPath(cairo_t* cr, const std::function<double(double)>& top, double x0, double x1, double bottom,
              double offsetX, double offsetY) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - offsetX, cy(bottom) - offsetY);
    // A step at most 10 pixels wide, so that the hump's shoulders stay round.
    const int steps = std::max(80, static_cast<int>((x1 - x0) / 10));
    for (int i = 0; i <= steps; ++i) {
        const double x = x0 + (x1 - x0) * i / steps;
        cairo_line_to(cr, x - offsetX, cy(top(x)) - offsetY);
    }
    cairo_line_to(cr, x1 - offsetX, cy(bottom) - offsetY);
    cairo_close_path(cr);
}

void rockTexture(cairo_t* cr, double x0, double y0, double w, double h, Rgb base, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < static_cast<int>(w * h / 9000); ++i) {
        const double x = x0 + rng.uniform() * w, y = y0 + rng.uniform() * h;
        ellipsePath(cr, x, y, rng.uniform(6, 22), rng.uniform(4, 14), rng.uniform(0, kPi));
        setColor(cr, withAlpha(i % 3 ? darker(base, 0.2) : lighter(base, 0.25), 0.35));
        cairo_fill(cr);
    }
}

// Fills the current path with stone and clears it: a gradient from top to bottom (canvas y) and the
// texture scattered over the box (x, y, w, h), clipped to the path.
void paintStone(cairo_t* cr, Rgb base, double top, double bottom, const double (&box)[4], uint32_t seed) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgb hi = lighter(base, 0.25), lo = darker(base, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    rockTexture(cr, box[0], box[1], box[2], box[3], base, seed);
    cairo_restore(cr);
    cairo_new_path(cr);
}

// seed 0 takes the texture's seed from where the rock lies; a rock drawn twice across the wrap
// passes one seed, so that both copies carry the same texture.
void fillRock(cairo_t* cr, Rgb base, double top, double bottom, bool outline = true, uint32_t seed = 0) {
    cairo_path_t* path = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    paintStone(cr, base, top, bottom, {x0, y0, x1 - x0, y1 - y0},
               seed != 0 ? seed : static_cast<uint32_t>(x0 * 7 + y0));
    if (outline) {
        cairo_append_path(cr, path);
        setColor(cr, mix(darker(base, 0.5), palette::kOutline, 0.3));
        cairo_set_line_width(cr, 6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_path_destroy(path);
}

// The overlay rock's stone. The overlay stands on the top of the first row of screens; below that line
// the same rock goes on down to the sand in the background tiles, so that the two read as one rock. Its
// gradient and its texture are painted in world units over the whole height from the overlay's top to
// the sand, whichever canvas they land on, so they run on across the line without a seam.
const Rgb kOverlayStone = hex(0x9a86c0);
constexpr double kStoneTop = kRockBottom + kRockH, kStoneFoot = 150;
constexpr double kFootFlare = 120;  // how much wider the rock grows towards the sand, each side
constexpr uint32_t kStoneSeed = 8011;

Rgb overlayOutline() {
    return mix(darker(kOverlayStone, 0.5), palette::kOutline, 0.3);
}

// Fills the current path with the stone; offX, offY map world to the canvas as in rockPath.
void paintOverlayStone(cairo_t* cr, double offX, double offY) {
    paintStone(cr, kOverlayStone, cy(kStoneTop) - offY, cy(kStoneFoot) - offY,
               {kRockLeft - kFootFlare - offX, cy(kStoneTop) - offY, kRockW + 2 * kFootFlare,
                kStoneTop - kStoneFoot},
               kStoneSeed);
}

// One side of the rock below the overlay's foot, leaning out by the flare towards the sand (dir -1 on
// the left, +1 on the right): a curve from the current point at the foot (x) down to the sand, or with
// down false from the sand up to the foot.
void footSide(cairo_t* cr, double x, double dir, bool down) {
    const double y0 = cy(kRockBottom), y1 = cy(kStoneFoot);
    const double x1 = x + dir * kFootFlare;
    if (down) {
        cairo_curve_to(cr, x, y0 + 0.5 * (y1 - y0), x1, y1 - 0.3 * (y1 - y0), x1, y1);
    } else {
        cairo_curve_to(cr, x1, y1 - 0.3 * (y1 - y0), x, y0 + 0.5 * (y1 - y0), x, y0);
    }
}

// Draws `item` at x and at its wrapped copies, so the world joins up at its side edges.
void wrapped(double x, double reach, const std::function<void(double)>& item) {
    item(x);
    if (x - reach < 0) item(x + kWorldW);
    if (x + reach > kWorldW) item(x - kWorldW);
}

void drawWorld(cairo_t* cr) {
    // Water: bright near the surface, deeper blue towards the floor, with light from above.
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, kWorldH);
    cairo_pattern_add_color_stop_rgb(water, 0, 0.42, 0.88, 0.97);
    cairo_pattern_add_color_stop_rgb(water, 0.5, 0.22, 0.62, 0.90);
    cairo_pattern_add_color_stop_rgb(water, 1, 0.13, 0.38, 0.72);
    cairo_set_source(cr, water);
    cairo_paint(cr);
    cairo_pattern_destroy(water);
    Rng rng(4242);
    for (int i = 0; i < 14; ++i) {
        const double x = i * kWorldW / 14.0 + rng.uniform(0, 120);
        const double w = rng.uniform(60, 140);
        wrapped(x, 1200, [&](double rx) {
            cairo_new_path(cr);
            cairo_move_to(cr, rx, 0);
            cairo_line_to(cr, rx + w, 0);
            cairo_line_to(cr, rx + w * 2.5 + 700, kWorldH * 0.75);
            cairo_line_to(cr, rx + 700, kWorldH * 0.75);
            cairo_close_path(cr);
            cairo_pattern_t* ray = cairo_pattern_create_linear(0, 0, 0, kWorldH * 0.75);
            cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, 0.16);
            cairo_pattern_add_color_stop_rgba(ray, 1, 1, 1, 1, 0);
            cairo_set_source(cr, ray);
            cairo_fill(cr);
            cairo_pattern_destroy(ray);
        });
    }
    // Dancing light near the surface: a loose net of soft bright lines, fading with depth.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int band = 0; band < 7; ++band) {
        const double y0 = 60 + band * 120;
        const double alpha = 0.16 * (1.0 - band / 7.0);
        for (int dir = 0; dir < 2; ++dir) {
            cairo_new_path(cr);
            for (int i = 0; i <= 256; ++i) {
                const double x = kWorldW * i / 256.0;
                const double t = x / kWorldW * 2 * kPi;
                const double y = y0 + 26 * std::sin(t * (dir ? 23 : 17) + band * 1.7) +
                                 12 * std::sin(t * (dir ? 41 : 37) + band);
                i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_set_source_rgba(cr, 1, 1, 1, alpha);
            cairo_set_line_width(cr, 7 - band * 0.6);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);

    // The surface shimmer along the top.
    for (int i = 0; i < 64; ++i) {
        const double x = i * kWorldW / 64.0;
        ellipsePath(cr, x + 32, 18 + 8 * std::sin(i * 1.3), 40, 7);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }

    // Plankton glints in the open water.
    for (int i = 0; i < 220; ++i) {
        const double x = rng.uniform(0, kWorldW), y = rng.uniform(700, kWorldH - 60);
        ellipsePath(cr, x, cy(y), rng.uniform(2, 5), rng.uniform(2, 5));
        cairo_set_source_rgba(cr, 1, 1, 1, rng.uniform(0.2, 0.5));
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) {
        const double x = rng.uniform(0, kWorldW), y = rng.uniform(1200, kWorldH - 200);
        wrapped(x, 60, [&](double px) { drawBubbleTrail(cr, px, cy(y), 260, 12, 900 + i); });
    }

    // Far, faded hills along the floor.
    const Rgb farRock = mix(palette::kRock, hex(0x2f6fb8), 0.55);
    for (int i = 0; i < 10; ++i) {
        const double x = i * kWorldW / 10.0 + 150;
        wrapped(x, 400, [&](double hx) {
            drawRock(cr, hx - 300, cy(620 + 60 * std::sin(i * 2.0)), 600, 420, farRock, 500 + i);
        });
    }
    // Faraway fish shapes, for life in the open water.
    for (int i = 0; i < 26; ++i) {
        const double x = rng.uniform(0, kWorldW), y = rng.uniform(900, 2900);
        const double len = rng.uniform(30, 60);
        wrapped(x, 80, [&](double fx) {
            ellipsePath(cr, fx, cy(y), len * 0.5, len * 0.25);
            cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.25);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, fx + len * 0.45, cy(y));
            cairo_line_to(cr, fx + len * 0.75, cy(y) - len * 0.2);
            cairo_line_to(cr, fx + len * 0.75, cy(y) + len * 0.2);
            cairo_close_path(cr);
            cairo_fill(cr);
        });
    }

    // The starfish ledge in column 2: a flat-topped rock rising from the floor.
    {
        auto top = [](double x) { return mesa(x, 800, 1780, 150, 1045, 0.2) + 12 * std::sin(x / 60); };
        rockPath(cr, top, 800, 1780, 150, 0, 0);
        fillRock(cr, palette::kRock, cy(1070), cy(150));
        drawWeedCluster(cr, 960, cy(1040), 160, 3, 610, hex(0x58c878));
        drawCoral(cr, 1640, cy(1035), 130, palette::kPink, 611);
    }

    // The rock base under the overlay rock, so the rock stands on something.
    {
        auto top = [](double x) { return mesa(x, 1450, 3650, 150, 880, 0.12) + 25 * std::sin(x / 90); };
        rockPath(cr, top, 1450, 3650, 150, 0, 0);
        fillRock(cr, darker(palette::kRock, 0.15), cy(880), cy(150));
    }

    // The rock wall of column 4 with the eel's cave and the ledge of the last mussel. It runs on past
    // the wrap into column 1, so that the cave has solid rock all round it and the wall does not end
    // in a cliff at the world's edge.
    {
        auto top = [](double x) {
            const double u = (x - kWallLeft) / (kWallRight - kWallLeft);
            if (u <= 0 || u >= 1) return 200.0;
            return 200 + 1750 * std::pow(std::sin(u * kPi), 0.3) * (0.94 + 0.06 * std::sin(u * 9 + 1));
        };
        for (const double shift : {0.0, static_cast<double>(kWorldW)}) {
            rockPath(cr, top, kWallLeft, kWallRight, 150, shift, 0);
            fillRock(cr, palette::kRockDark, cy(1900), cy(150), true, 4091);
        }
        // The cave: a deep mouth with a soft shadow.
        ellipsePath(cr, kCaveX, cy(kCaveY), 230, 170);
        cairo_pattern_t* cave = cairo_pattern_create_radial(kCaveX, cy(kCaveY), 20, kCaveX, cy(kCaveY), 230);
        cairo_pattern_add_color_stop_rgb(cave, 0, 0.05, 0.05, 0.15);
        cairo_pattern_add_color_stop_rgb(cave, 1, 0.2, 0.15, 0.35);
        cairo_set_source(cr, cave);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(cave);
        setColor(cr, palette::kOutline);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        // Two glints in the dark: someone lives here.
        for (int s = -1; s <= 1; s += 2) {
            ellipsePath(cr, kCaveX + s * 40, cy(kCaveY - 10), 14, 18);
            cairo_set_source_rgba(cr, 1.0, 0.95, 0.5, 0.9);
            cairo_fill(cr);
        }
        // The mussel's ledge below the cave.
        ellipsePath(cr, 3740, cy(985), 150, 30);
        fillSoftBody(cr, bodyStyle(palette::kRock, 5));
    }

    // The overlay rock below its foot: its stone goes on down to the sand, its sides outlined as the
    // overlay's are, so the overlay in front of the octopus stands on itself. Hidden by the overlay
    // above the line, its top follows the overlay's own top where that comes down to the line.
    {
        const double left = kRockLeft + 4, right = kRockLeft + kRockW - 4;
        const double hidden = kRockBottom + 8;
        cairo_new_path(cr);
        cairo_move_to(cr, left - kFootFlare, cy(kStoneFoot));
        footSide(cr, left, -1, false);
        for (int i = 0; i <= 248; ++i) {
            const double x = left + (right - left) * i / 248.0;
            cairo_line_to(cr, x, cy(std::min(rockTop(x), hidden)));
        }
        cairo_line_to(cr, right, cy(kRockBottom));
        footSide(cr, right, 1, true);
        cairo_close_path(cr);
        paintOverlayStone(cr, 0, 0);
        setColor(cr, overlayOutline());
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (const double dir : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, dir < 0 ? left : right, cy(kRockBottom));
            footSide(cr, dir < 0 ? left : right, dir, true);
            cairo_stroke(cr);
        }
    }

    // Tall kelp behind the seahorse.
    drawSeaweed(cr, 2960, cy(860), 1080, 70, 90, hex(0x7cbf3a));
    drawSeaweed(cr, 3040, cy(860), 860, 60, -70, hex(0x92cf4a));

    // The sand floor, joined across the wrap: its surface runs on past both side edges, where its
    // outline closes out of sight, so no stroke crosses the sand at the seam.
    cairo_new_path(cr);
    constexpr double kPast = 64;
    cairo_move_to(cr, -kPast, kWorldH + kPast);
    for (int i = -4; i <= 260; ++i) {
        const double x = kWorldW * i / 256.0;
        cairo_line_to(cr, x, cy(sandTop(x)));
    }
    cairo_line_to(cr, kWorldW + kPast, kWorldH + kPast);
    cairo_close_path(cr);
    BodyStyle sand;
    sand.top = lighter(palette::kSand, 0.2);
    sand.bottom = palette::kSandShadow;
    sand.outline = darker(palette::kSand, 0.35);
    sand.outlineWidth = 5;
    sand.sheen = false;
    fillSoftBody(cr, sand);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.uniform(0, kWorldW), y = rng.uniform(20, sandTop(x) - 30);
        wrapped(x, 30, [&](double px) {
            cairo_new_path(cr);
            cairo_move_to(cr, px - 26, cy(y));
            cairo_curve_to(cr, px - 8, cy(y) - 9, px + 8, cy(y) - 9, px + 26, cy(y));
            setColor(cr, withAlpha(darker(palette::kSand, 0.25), 0.5));
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        });
    }

    // Life on the floor, kept clear of where the lobsters and the crab walk.
    const double weeds[] = {150, 760, 1150, 1900, 2320, 3260, 3990};
    for (size_t i = 0; i < sizeof(weeds) / sizeof(weeds[0]); ++i)
        wrapped(weeds[i], 200,
                [&](double x) { drawWeedCluster(cr, x, cy(sandTop(x) - 40), 300, 4, 620 + i); });
    const double corals[] = {980, 1720, 2150, 3420};
    const Rgb coralColours[] = {palette::kCoral, palette::kPurple, palette::kOrange, palette::kPink};
    for (int i = 0; i < 4; ++i)
        wrapped(corals[i], 200,
                [&](double x) { drawCoral(cr, x, cy(sandTop(x) - 30), 260, coralColours[i], 630 + i); });
    for (int i = 0; i < 24; ++i) {
        const double x = rng.uniform(0, kWorldW), y = rng.uniform(30, 160);
        const Rgb shells[3] = {palette::kPink, palette::kYellow, hex(0xffffff)};
        wrapped(x, 30, [&](double px) { drawShell(cr, px, cy(y), rng.uniform(14, 24), shells[i % 3]); });
    }
    for (int i = 0; i < 10; ++i) {
        const double x = rng.uniform(0, kWorldW);
        wrapped(x, 40, [&](double px) { drawBubbleTrail(cr, px, cy(sandTop(px)), 500, 16, 700 + i); });
    }
}

// The overlay rock on its own canvas: the mussels' sloping rock, drawn in front of the octopus.
Canvas overlayRock() {
    Canvas c(static_cast<int>(kRockW), static_cast<int>(kRockH));
    cairo_t* cr = c.cr();
    const double offX = kRockLeft, offY = kWorldH - (kRockBottom + kRockH);  // world to canvas
    // Its foot stands on its own stone in the tiles below, so only its top and sides carry an outline,
    // the sides down to the foot, where the tiles' outline goes on.
    rockPath(cr, rockTop, kRockLeft + 4, kRockLeft + kRockW - 4, kRockBottom - 10, offX, offY);
    paintOverlayStone(cr, offX, offY);
    cairo_new_path(cr);
    for (int i = 0; i <= 248; ++i) {
        const double x = kRockLeft + 4 + (kRockW - 8) * i / 248.0;
        i == 0 ? cairo_move_to(cr, x - offX, cy(kRockBottom) - offY) : (void)0;
        cairo_line_to(cr, x - offX, cy(rockTop(x)) - offY);
    }
    cairo_line_to(cr, kRockW - 4, cy(kRockBottom) - offY);
    setColor(cr, overlayOutline());
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The mussels' ledge across the hump's face: a lighter shelf along the slope's line, its front
    // edge outlined like the rock's top.
    cairo_new_path(cr);
    const double ledgeFrom = kHumpLeft + 60, ledgeTo = kHumpRight - 60, shelf = 18;
    for (int i = 0; i <= 48; ++i) {
        const double x = ledgeFrom + (ledgeTo - ledgeFrom) * i / 48.0;
        const double y = cy(slopeTop(x)) - offY;
        i == 0 ? cairo_move_to(cr, x - offX, y) : cairo_line_to(cr, x - offX, y);
    }
    for (int i = 48; i >= 0; --i) {
        const double x = ledgeFrom + (ledgeTo - ledgeFrom) * i / 48.0;
        cairo_line_to(cr, x - offX, cy(slopeTop(x)) - offY + shelf);
    }
    cairo_close_path(cr);
    setColor(cr, withAlpha(lighter(kOverlayStone, 0.3), 0.9));
    cairo_fill(cr);
    cairo_new_path(cr);
    for (int i = 0; i <= 48; ++i) {
        const double x = ledgeFrom + (ledgeTo - ledgeFrom) * i / 48.0;
        const double y = cy(slopeTop(x)) - offY + shelf;
        i == 0 ? cairo_move_to(cr, x - offX, y) : cairo_line_to(cr, x - offX, y);
    }
    setColor(cr, overlayOutline());
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Weed and a little coral on the peak, clear of the mussels' slope.
    drawWeedCluster(cr, 0.18 * kRockW, cy(rockTop(kRockLeft + 0.18 * kRockW)) - offY + 20, 150, 3, 801);
    drawCoral(cr, 0.3 * kRockW, cy(rockTop(kRockLeft + 0.3 * kRockW)) - offY + 15, 110, palette::kYellow,
              802);
    return c;
}

bool generateWorld(const Output& out) {
    Canvas world(kWorldW, kWorldH);
    drawWorld(world.cr());
    bool ok = true;
    const struct {
        const char* folder;
        double scale;
    } qualities[] = {{"high", 1.0}, {"medium", 0.5}, {"low", 0.25}};
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 4; ++col)
            for (const auto& q : qualities) {
                Canvas tile(static_cast<int>(kTileW * q.scale), static_cast<int>(kTileH * q.scale));
                cairo_t* cr = tile.cr();
                cairo_scale(cr, q.scale, q.scale);
                cairo_set_source_surface(cr, world.surface(), -(col - 1) * kTileW, -(4 - row) * kTileH);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                const std::string name = "game/" + std::string(q.folder) + "/bg_" + std::to_string(row) +
                                         std::to_string(col) + ".png";
                ok = tile.writePng(out.res(name)) && ok;
            }
    return overlayRock().writePng(out.res("game/bg_23_1.png")) && ok;
}

const Registrar kWorld("ocean_world", &generateWorld);

}  // namespace
}  // namespace wl::gen
