// The scene puzzle's art under res/puzzle2/: for each level the underwater scene, its foreground
// overlay where the level has one, and every piece with its shadow; the tray's wood and divider.
//
// A piece is an object of the scene (a fish, a plant, a shell, a rock) drawn centred in its image, so
// it sits on its target point when its centre is there; pieces near the sand floor are things that
// lie on the ground, higher ones swim. Pieces that come alive are drawn from their live skeletons.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "creatures_draw.h"
#include "creatures_live.h"
#include "game/puzzle2/levels.h"
#include "kit/canvas.h"
#include "kit/draw.h"
#include "kit/rng.h"
#include "registry.h"

namespace wl::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSceneW = 512;  // the level tables' target points are in these pixels
constexpr int kSceneH = 384;
// Pictures drawn y down put the floor line at kSceneH - kSandTop = 338. drawObject compares the
// value directly with a target's y, because the targets count upwards from the bottom edge.
constexpr double kSandTop = 46;  // height of the sand floor, pixels from the bottom

// Colours of one level's water and ground. top and deep are the two ends of the water gradient,
// sand colours both the floor and the overlay's lip, and far tints the hills and plants behind the
// pieces.
struct Theme {
    Rgb top, deep, sand, far;
};

// generateScenePuzzles picks a row with level % 10, so level 10 starts again at the first row. The
// 10 there has to change together with this array's length.
const Theme kThemes[10] = {
    {hex(0x6FE0F5), hex(0x2A8FD0), hex(0xF6DC9A), hex(0x5FB8D8)},  // bright reef
    {hex(0x7FE8D0), hex(0x2A9F98), hex(0xEAD69A), hex(0x4FB89A)},  // kelp garden
    {hex(0x5FC8F8), hex(0x2060C0), hex(0xF0D090), hex(0x4A8AD0)},  // open blue
    {hex(0x9AF0FF), hex(0x40B0E8), hex(0xFFE8B0), hex(0x80D0F0)},  // sunny shallows
    {hex(0x70D0F0), hex(0x3060B0), hex(0xE8CC90), hex(0x5080C0)},  // old wreck
    {hex(0xA8C8FF), hex(0x6050C0), hex(0xF0D8B0), hex(0x8070D0)},  // twilight
    {hex(0x80F0E8), hex(0x20A0C0), hex(0xFFF0C0), hex(0x60C8D0)},  // lagoon
    {hex(0x6AD0E8), hex(0x2A70A8), hex(0xE0C890), hex(0x4A88B0)},  // cave arch
    {hex(0x90F0C0), hex(0x30A080), hex(0xF0E0A0), hex(0x60C090)},  // seagrass meadow
    {hex(0x78D8FF), hex(0x2850A8), hex(0xF8D890), hex(0x5078C8)},  // treasure bay
};

// Sets a y-up matrix centred on the canvas, so objects draw around (0, 0).
void centreUp(cairo_t* cr, int w, int h) {
    // The translation has to come before the flip. Swapped, it would be mirrored as well and put
    // the origin at -h/2, above the image.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1, -1);
}

// Outline width is 3.5% of the size, held between 1.5 and 3 pixels: a size of 60 gives 2.1,
// anything under about 43 gives 1.5 and anything over about 86 gives 3.
double lineFor(double size) {
    return std::clamp(size * 0.035, 1.5, 3.0);
}

// ---------------------------------------------------------------- scene objects (y up, centred)
void drawRock(cairo_t* cr, double w, double h, gen::Rng& rng, const Theme&) {
    std::vector<Pt> pts;
    // Nine corners 40 degrees apart, each pulled in to between 82% and 100% of the ellipse's
    // radius, which makes the outline uneven without leaving the box.
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * kPi / 9;
        const double r = rng.uniform(0.82, 1.0);
        pts.push_back({std::cos(a) * w * 0.48 * r, std::max(-h * 0.46, std::sin(a) * h * 0.46 * r)});
    }
    const Rgb c = rng.uniform() < 0.5 ? hex(0x9A88C0) : hex(0x8CA0B8);
    smoothShape(cr, pts);
    paintRound(cr, c, -w * 0.15, h * 0.2, std::max(w, h) * 0.7, lineFor(h));
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, rng.uniform(-0.25, 0.25) * w, rng.uniform(-0.2, 0.2) * h, w * 0.06, h * 0.05);
        fillFlat(cr, c.darker(0.25), 0.5);
    }
    // A cap of moss.
    smoothShape(cr, {{-w * 0.3, h * 0.3}, {0, h * 0.44}, {w * 0.3, h * 0.32}, {0, h * 0.36}});
    fillFlat(cr, hex(0x6FCF6A), 0.9);
}

void drawShell(cairo_t* cr, double w, double h, gen::Rng& rng, const Theme&) {
    const Rgb c = rng.uniform() < 0.5 ? hex(0xFFB8C8) : hex(0xFFD0A0);
    std::vector<Pt> fan{{-w * 0.12, -h * 0.45}};
    // The rim runs from the left (angle pi) over the top to the right (angle 0), between the two
    // hinge points at the bottom. Odd points are pulled in to 92% to scallop the edge. The middle
    // one, i = 4, lands at -0.2h + 0.65h = 0.45h, so the fan stays inside its box.
    for (int i = 0; i <= 8; ++i) {
        const double a = kPi * (1.0 - i / 8.0);
        const double r = i % 2 ? 0.92 : 1.0;
        fan.push_back({std::cos(a) * w * 0.48 * r, -h * 0.2 + std::sin(a) * h * 0.65 * r});
    }
    fan.push_back({w * 0.12, -h * 0.45});
    smoothShape(cr, fan);
    paintRound(cr, c, 0, h * 0.2, std::max(w, h) * 0.7, lineFor(h));
    // Six ribs fan out from the hinge. Starting at 1 and stopping before 7 leaves out the two that
    // would lie flat along the ends of the rim, and the shorter radii (0.4w, 0.55h) end them
    // before the scalloped edge.
    for (int i = 1; i < 7; ++i) {
        const double a = kPi * (1.0 - i / 7.0);
        cairo_move_to(cr, 0, -h * 0.4);
        cairo_line_to(cr, std::cos(a) * w * 0.4, -h * 0.2 + std::sin(a) * h * 0.55);
        strokeLine(cr, c.darker(0.3), lineFor(h) * 0.7, 0.7);
    }
}

void drawStar(cairo_t* cr, double w, double h, gen::Rng& rng, const Theme&) {
    const Rgb c = rng.uniform() < 0.5 ? hex(0xFF7A5A) : hex(0xFFB03A);
    // The smaller side sets the radius, so the star keeps its proportions in a box that was
    // squeezed near the picture's edge.
    const double r = std::min(w, h) * 0.48;
    for (int i = 0; i < 5; ++i) {
        const double a = kPi / 2 + i * 2 * kPi / 5 + rng.uniform(-0.08, 0.08);
        tubePath(cr,
                 {{0, 0},
                  {std::cos(a) * r * 0.55, std::sin(a) * r * 0.55},
                  {std::cos(a) * r * 0.9, std::sin(a) * r * 0.9}},
                 {r * 0.62, r * 0.4, r * 0.16});
        paintBody(cr, c, lineFor(r * 2));
    }
    // The plain disc goes over the middle, where the five arms overlap, and gives the face a clean
    // ground. It has to follow the arms and precede the eyes and smile.
    ellipsePath(cr, 0, 0, r * 0.34, r * 0.34);
    fillFlat(cr, c);
    // The dots use the arm angles without the random turn of up to 0.08 radians. At half the
    // radius that is an offset of at most 0.04r, less than a dot's own radius of 0.06r, so they
    // still sit on the arm's axis.
    for (int i = 0; i < 5; ++i) {
        const double a = kPi / 2 + i * 2 * kPi / 5;
        ellipsePath(cr, std::cos(a) * r * 0.5, std::sin(a) * r * 0.5, r * 0.06, r * 0.06);
        fillFlat(cr, hex(0xFFF0D0), 0.9);
    }
    ellipsePath(cr, -r * 0.12, r * 0.06, r * 0.07, r * 0.08);
    fillFlat(cr, hex(0x2A2040));
    ellipsePath(cr, r * 0.12, r * 0.06, r * 0.07, r * 0.08);
    fillFlat(cr, hex(0x2A2040));
    drawSmile(cr, 0, -r * 0.1, r * 0.22, r * 0.08, hex(0x7A2A10));
}

void drawCoral(cairo_t* cr, double w, double h, gen::Rng& rng, const Theme&) {
    const Rgb colours[3] = {hex(0xFF7F9F), hex(0xFF9F4A), hex(0xC07FE8)};
    // The bounds name the first and last index, so they must follow the array's length.
    const Rgb c = colours[rng.range(0, 2)];
    const double base = -h * 0.45;
    const int branches = 3 + rng.range(0, 1);
    for (int i = 0; i < branches; ++i) {
        // t spreads the branches evenly from -0.5 to 0.5; three branches get -0.5, 0 and 0.5. The
        // base uses 0.15w of it and the tip 0.8w, so the stems start close together and fan out
        // upwards.
        const double t = branches == 1 ? 0 : (i / (branches - 1.0) - 0.5);
        const Pt tip{t * w * 0.8, h * rng.uniform(0.25, 0.45)};
        tubePath(cr, {{t * w * 0.15, base}, {t * w * 0.35, base + h * 0.4}, tip},
                 {w * 0.16, w * 0.13, w * 0.1});
        paintBody(cr, c, lineFor(h));
        ellipsePath(cr, tip.x, tip.y, w * 0.06, w * 0.06);
        fillFlat(cr, c.lighter(0.5));
    }
}

void drawWeed(cairo_t* cr, double w, double h, gen::Rng& rng, const Theme&) {
    const Rgb c = rng.uniform() < 0.5 ? hex(0x4FC86A) : hex(0x7AD65A);
    // Three blades stand at -0.25w, 0 and 0.25w. The sway pushes the second point one way and the
    // third the other, which bends each into an S. The comparison i == 1 counts as 1 for the
    // middle blade, raising its tip from 0.38h to 0.43h.
    for (int i = 0; i < 3; ++i) {
        const double x = (i - 1) * w * 0.25;
        const double sway = rng.uniform(-0.15, 0.15) * w;
        tubePath(cr,
                 {{x, -h * 0.47},
                  {x + sway + w * 0.1, -h * 0.1},
                  {x - sway, h * 0.15},
                  {x + sway * 0.5, h * (0.38 + 0.05 * (i == 1))}},
                 {w * 0.2, w * 0.22, w * 0.18, w * 0.08});
        paintBody(cr, i == 1 ? c : c.darker(0.12), lineFor(w));
    }
}

void drawUrchin(cairo_t* cr, double w, double h, gen::Rng&, const Theme&) {
    const double r = std::min(w, h) * 0.3;
    for (int i = 0; i < 18; ++i) {
        const double a = i * 2 * kPi / 18;
        // Spikes stand every 20 degrees. Those pointing steeply down, from 220 to 320 degrees, are
        // left out, so six of the 18 are dropped and the underside stays bare where it rests on
        // the ground.
        if (std::sin(a) < -0.5) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, std::cos(a - 0.12) * r, std::sin(a - 0.12) * r - h * 0.1);
        cairo_line_to(cr, std::cos(a) * w * 0.48, std::sin(a) * h * 0.55 - h * 0.1);
        cairo_line_to(cr, std::cos(a + 0.12) * r, std::sin(a + 0.12) * r - h * 0.1);
        cairo_close_path(cr);
        fillFlat(cr, hex(0x6A40A0));
    }
    ellipsePath(cr, 0, -h * 0.1, r, r * 0.9);
    paintRound(cr, hex(0x9A6AD8), -r * 0.3, r * 0.2, r * 1.4, lineFor(h));
}

void drawConch(cairo_t* cr, double w, double h, gen::Rng& rng, const Theme&) {
    const Rgb c = rng.uniform() < 0.5 ? hex(0xFFC8A0) : hex(0xF8E0C0);
    smoothShape(cr, {{-w * 0.45, -h * 0.3},
                     {-w * 0.2, h * 0.3},
                     {w * 0.1, h * 0.45},
                     {w * 0.45, h * 0.1},
                     {w * 0.3, -h * 0.4},
                     {0, -h * 0.45}});
    paintRound(cr, c, -w * 0.1, h * 0.2, std::max(w, h) * 0.7, lineFor(h));
    for (int i = 0; i < 3; ++i) {
        const double r = (0.32 - i * 0.09) * std::min(w, h);
        // The path is cleared first because cairo_arc would otherwise join the arc to a current
        // point with a straight line. The radii shrink from 0.32 to 0.23 to 0.14 of the smaller
        // side, and the arc stops 0.9 radians short of a full turn, so the rings stay open on the
        // right.
        cairo_new_path(cr);
        cairo_arc(cr, w * 0.05, 0, r, 0.3, 2 * kPi - 0.6);
        strokeLine(cr, c.darker(0.35), lineFor(h) * 0.8, 0.8);
    }
}

void drawMiniCrab(cairo_t* cr, double w, double h, gen::Rng&, const Theme&) {
    const Rgb c = hex(0xF2603A);
    // s is -1 and then 1 and multiplies each x, so one set of numbers gives both sides. Legs and
    // arms start inside the ellipse of the body, which is painted afterwards and covers their
    // inner ends.
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 3; ++i) {
            smoothLine(cr, {{s * w * 0.2, -h * 0.1 - i * h * 0.05},
                            {s * w * 0.4, -h * 0.2 - i * h * 0.04},
                            {s * w * (0.42 + i * 0.02), -h * 0.45}});
            strokeLine(cr, c.darker(0.2), std::max(2.0, w * 0.05));
        }
        tubePath(cr, {{s * w * 0.2, 0}, {s * w * 0.36, h * 0.15}, {s * w * 0.38, h * 0.25}},
                 {w * 0.08, w * 0.07, w * 0.06});
        paintBody(cr, c, lineFor(h));
        ellipsePath(cr, s * w * 0.38, h * 0.32, w * 0.11, h * 0.12);
        paintBody(cr, c, lineFor(h));
    }
    ellipsePath(cr, 0, -h * 0.08, w * 0.3, h * 0.24);
    paintRound(cr, c, -w * 0.1, h * 0.05, w * 0.4, lineFor(h));
    drawEye(cr, -w * 0.09, h * 0.2, std::max(3.0, w * 0.07));
    drawEye(cr, w * 0.09, h * 0.2, std::max(3.0, w * 0.07));
}

void drawSwimmer(cairo_t* cr, double w, double h, gen::Rng& rng, const Theme&) {
    const Rgb colours[6] = {hex(0xFFD93B), hex(0x4FA8FF), hex(0xFF8FB0),
                            hex(0x5FD38A), hex(0xFF9A3C), hex(0xB890FF)};
    const Rgb c = colours[rng.range(0, 5)];
    const double dir = rng.uniform() < 0.5 ? 1 : -1;
    cairo_save(cr);
    // The fish is designed facing right, with its tail at negative x. A scale of -1 mirrors it to
    // face left, and the closing restore takes the mirror off again.
    cairo_scale(cr, dir, 1);
    smoothShape(cr, {{-w * 0.28, 0}, {-w * 0.45, h * 0.3}, {-w * 0.4, 0}, {-w * 0.45, -h * 0.3}});
    paintBody(cr, c.darker(0.1), lineFor(h));
    smoothShape(cr, {{-w * 0.05, h * 0.25}, {w * 0.05, h * 0.46}, {w * 0.18, h * 0.28}});
    paintBody(cr, c.darker(0.1), lineFor(h));
    smoothShape(cr, {{-w * 0.32, 0},
                     {-w * 0.05, h * 0.32},
                     {w * 0.3, h * 0.24},
                     {w * 0.47, 0},
                     {w * 0.3, -h * 0.24},
                     {-w * 0.05, -h * 0.32}});
    paintRound(cr, c, w * 0.1, h * 0.15, w * 0.5, lineFor(h));
    if (rng.uniform() < 0.5) {
        cairo_save(cr);
        // The band is a full-height rectangle, so the body's outline is built again as a clip to
        // cut it off at the edge. These six points must stay the same as the body's above. The
        // inner restore lifts the clip before the eye and smile are drawn.
        smoothShape(cr, {{-w * 0.32, 0},
                         {-w * 0.05, h * 0.32},
                         {w * 0.3, h * 0.24},
                         {w * 0.47, 0},
                         {w * 0.3, -h * 0.24},
                         {-w * 0.05, -h * 0.32}});
        cairo_clip(cr);
        cairo_rectangle(cr, -w * 0.02, -h * 0.5, w * 0.08, h);
        fillFlat(cr, {1, 1, 1}, 0.85);
        cairo_restore(cr);
    }
    drawEye(cr, w * 0.25, h * 0.06, std::max(3.0, h * 0.14), 0.4, 0.1);
    drawSmile(cr, w * 0.4, -h * 0.08, w * 0.07, h * 0.04, c.darker(0.6));
    cairo_restore(cr);
}

void drawJelly(cairo_t* cr, double w, double h, gen::Rng&, const Theme&) {
    const Rgb c = hex(0xF7A0E0);
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres the four tentacles, at -0.3w, -0.1w, 0.1w and 0.3w.
        const double x = (i - 1.5) * w * 0.2;
        tubePath(cr, {{x, 0}, {x + w * 0.06, -h * 0.2}, {x - w * 0.05, -h * 0.45}},
                 {w * 0.07, w * 0.06, w * 0.04});
        paintBody(cr, hex(0xC890F0), lineFor(h) * 0.8);
    }
    smoothShape(cr, {{-w * 0.45, -h * 0.02},
                     {-w * 0.35, h * 0.32},
                     {0, h * 0.46},
                     {w * 0.35, h * 0.32},
                     {w * 0.45, -h * 0.02},
                     {0, h * 0.04}});
    paintRound(cr, c, -w * 0.1, h * 0.3, w * 0.6, lineFor(h));
    drawEye(cr, -w * 0.13, h * 0.18, std::max(3.0, w * 0.08));
    drawEye(cr, w * 0.13, h * 0.18, std::max(3.0, w * 0.08));
}

void drawTurtle(cairo_t* cr, double w, double h, gen::Rng& rng, const Theme&) {
    const Rgb skin = hex(0x9FDB7E), shell = hex(0x5FB15A);
    const double dir = rng.uniform() < 0.5 ? 1 : -1;
    cairo_save(cr);
    cairo_scale(cr, dir, 1);
    // The flippers and then the head are painted before the shell, so the shell overlaps their
    // roots. The head spans 0.2w to 0.48w and the shell reaches 0.3w, which hides the neck end.
    for (const double fx : {-0.22, 0.18}) {
        smoothShape(cr, {{w * fx, -h * 0.05}, {w * (fx + 0.12), -h * 0.42}, {w * (fx - 0.06), -h * 0.3}});
        paintBody(cr, skin, lineFor(h));
    }
    ellipsePath(cr, w * 0.34, h * 0.02, w * 0.14, h * 0.18);
    paintRound(cr, skin, w * 0.3, h * 0.1, w * 0.2, lineFor(h));
    smoothShape(cr, {{-w * 0.4, -h * 0.08},
                     {-w * 0.25, h * 0.32},
                     {w * 0.05, h * 0.42},
                     {w * 0.26, h * 0.25},
                     {w * 0.3, -h * 0.1},
                     {0, -h * 0.18}});
    paintRound(cr, shell, -w * 0.05, h * 0.3, w * 0.45, lineFor(h));
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, (i - 1) * w * 0.17 - w * 0.03, h * 0.14, w * 0.07, h * 0.09);
        fillFlat(cr, shell.lighter(0.3), 0.8);
    }
    drawEye(cr, w * 0.38, h * 0.07, std::max(2.5, h * 0.08), 0.4, 0.1);
    cairo_restore(cr);
}

void drawSeahorse(cairo_t* cr, double w, double h, gen::Rng& rng, const Theme&) {
    const Rgb colours[3] = {hex(0xFFB347), hex(0xFF8FC8), hex(0x7FD6E8)};
    const Rgb c = colours[rng.range(0, 2)];
    const double dir = rng.uniform() < 0.5 ? 1 : -1;
    cairo_save(cr);
    cairo_scale(cr, dir, 1);
    // The tube narrows down the body, runs out to the left, reaches its lowest point at -0.46h and
    // turns up again to -0.36h, which forms the curled tail. Line widths come from w here because
    // the figure is much narrower than it is tall.
    tubePath(
        cr,
        {{0, h * 0.1}, {-w * 0.05, -h * 0.2}, {-w * 0.2, -h * 0.38}, {0, -h * 0.46}, {w * 0.05, -h * 0.36}},
        {w * 0.36, w * 0.26, w * 0.16, w * 0.1, w * 0.08});
    paintBody(cr, c, lineFor(w));
    smoothShape(cr, {{-w * 0.12, h * 0.3},
                     {w * 0.2, h * 0.2},
                     {w * 0.22, -h * 0.05},
                     {-w * 0.1, -h * 0.1},
                     {-w * 0.2, h * 0.1}});
    paintBody(cr, c, lineFor(w));
    // The snout starts at the middle of the head, and the head ellipse painted next covers its
    // first 0.24w.
    tubePath(cr, {{0, h * 0.32}, {w * 0.3, h * 0.3}, {w * 0.45, h * 0.32}}, {w * 0.2, w * 0.12, w * 0.11});
    paintBody(cr, c, lineFor(w));
    ellipsePath(cr, 0, h * 0.34, w * 0.24, h * 0.13);
    paintRound(cr, c, -w * 0.05, h * 0.4, w * 0.3, lineFor(w));
    drawEye(cr, w * 0.02, h * 0.36, std::max(2.5, w * 0.1), 0.4, 0.1);
    cairo_restore(cr);
}

using ObjectFn = void (*)(cairo_t*, double, double, gen::Rng&, const Theme&);
// A drawing function with the shape it looks right in. The shared signature lets drawObject call
// any of them through the pointer, which is why some take an Rng or a Theme they don't use.
struct ObjectKind {
    ObjectFn draw;
    double aspect;  // width / height
};
// drawObject indexes this table with a number from the piece's seeded generator. Reordering
// entries gives existing levels other pieces, and adding or removing one needs new bounds there.
const ObjectKind kGround[] = {{drawRock, 1.4}, {drawShell, 1.15}, {drawStar, 1.0},  {drawCoral, 0.85},
                              {drawWeed, 0.6}, {drawUrchin, 1.1}, {drawConch, 1.2}, {drawMiniCrab, 1.4}};
// The first entry must stay a long flat swimmer, because drawObject falls back to index 0 when
// there is little room above or below the target. drawSwimmer is listed twice, which gives it two
// of the five places.
const ObjectKind kSwimming[] = {
    {drawSwimmer, 1.5}, {drawSwimmer, 1.6}, {drawTurtle, 1.4}, {drawJelly, 0.9}, {drawSeahorse, 0.6}};

// ---------------------------------------------------------------- scene pictures (y down: kit)
void drawScene(gen::Canvas& c, int level, const Theme& t) {
    cairo_t* cr = c.cr();
    // The seed text depends on the level alone, so each level gets its own layout, and a change to
    // the theme's colours moves nothing. The steps below share this one generator: an added or
    // removed draw shifts the values of everything after it.
    gen::Rng rng("puzzle2_scene_" + std::to_string(level));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kSceneH);
    cairo_pattern_add_color_stop_rgb(g, 0, t.top.r, t.top.g, t.top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, t.deep.r, t.deep.g, t.deep.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Sun rays from the surface.
    for (int i = 0; i < 5; ++i) {
        // A ray is 16 pixels wide at the surface and widens downwards, leaning to the right. With
        // x = 100 and spread = 30 its foot runs from 110 to 170. At 8% white, crossing rays
        // brighten each other softly.
        const double x = rng.uniform(20, kSceneW - 20), spread = rng.uniform(20, 50);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 8, 0);
        cairo_line_to(cr, x + 8, 0);
        cairo_line_to(cr, x + spread + 40, kSceneH);
        cairo_line_to(cr, x + 40 - spread, kSceneH);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_fill(cr);
    }
    // Far hills and plants, pale so they never look like pieces.
    for (int i = 0; i < 4; ++i) {
        // The foot of a hill lies 10 pixels below the sand line, so the floor painted later hides
        // its flat edge. A curve rises to three quarters of the way to its control points: hh =
        // 100 gives a top about 72 pixels above the sand, not 100.
        const double x = rng.uniform(-40, kSceneW), hw = rng.uniform(80, 160), hh = rng.uniform(50, 110);
        cairo_new_path(cr);
        cairo_move_to(cr, x - hw, kSceneH - kSandTop + 10);
        cairo_curve_to(cr, x - hw * 0.5, kSceneH - kSandTop - hh, x + hw * 0.5, kSceneH - kSandTop - hh,
                       x + hw, kSceneH - kSandTop + 10);
        cairo_close_path(cr);
        gen::setColor(cr, gen::withAlpha(gen::Rgb{t.far.r, t.far.g, t.far.b, 1}, 0.45));
        cairo_fill(cr);
    }
    for (int i = 0; i < 7; ++i) {
        const double x = rng.uniform(0, kSceneW), hgt = rng.uniform(60, 150);
        cairo_new_path(cr);
        // Stems start 5 pixels below the sand line, so their round ends disappear under the floor.
        cairo_move_to(cr, x, kSceneH - kSandTop + 5);
        cairo_curve_to(cr, x - 15, kSceneH - kSandTop - hgt * 0.4, x + 15, kSceneH - kSandTop - hgt * 0.7, x,
                       kSceneH - kSandTop - hgt);
        cairo_set_line_width(cr, rng.uniform(5, 9));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Taking red and blue down to 80% and leaving green as it is turns the hills' colour
        // greener, which keeps the plants apart from the hills behind them.
        gen::setColor(cr, gen::withAlpha(gen::Rgb{t.far.r * 0.8, t.far.g, t.far.b * 0.8, 1}, 0.5));
        cairo_stroke(cr);
    }
    // The sand floor with a soft wave on top and a few pebbles.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kSceneH);
    cairo_line_to(cr, 0, kSceneH - kSandTop);
    for (int i = 0; i <= 8; ++i) {
        const double x0 = i * kSceneW / 8.0, x1 = (i + 1) * kSceneW / 8.0;
        // Each span of 64 pixels begins and ends exactly on the sand line, with one control point
        // 8 pixels above it and one 6 below. That gives the wave, and the spans meet without a
        // step.
        cairo_curve_to(cr, x0 + 20, kSceneH - kSandTop - 8, x1 - 20, kSceneH - kSandTop + 6, x1,
                       kSceneH - kSandTop);
    }
    cairo_line_to(cr, kSceneW, kSceneH);
    cairo_close_path(cr);
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, kSceneH - kSandTop, 0, kSceneH);
    cairo_pattern_add_color_stop_rgb(sand, 0, t.sand.r, t.sand.g, t.sand.b);
    cairo_pattern_add_color_stop_rgb(sand, 1, t.sand.r * 0.88, t.sand.g * 0.82, t.sand.b * 0.7);
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    cairo_pattern_destroy(sand);
    for (int i = 0; i < 40; ++i) {
        // Pebble centres lie 3 to 38 pixels above the bottom edge. The 8 pixels kept free under
        // the sand line leave room for a pebble's radius and for the dips of the wave.
        gen::ellipsePath(cr, rng.uniform(0, kSceneW), kSceneH - rng.uniform(3, kSandTop - 8),
                         rng.uniform(1.5, 3.5), rng.uniform(1, 2.5));
        cairo_set_source_rgba(cr, 0.6, 0.45, 0.25, 0.35);
        cairo_fill(cr);
    }
    // Little rising bubbles.
    for (int i = 0; i < 12; ++i) {
        const double r = rng.uniform(2, 6);
        // Centres go no lower than 304, well above the sand line at 338, so no bubble is drawn on
        // the floor.
        gen::ellipsePath(cr, rng.uniform(0, kSceneW), rng.uniform(10, kSceneH - 80), r, r);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// The overlay: a lip of sand along the bottom and plants in the two lower corners, over the pieces.
void drawFront(gen::Canvas& c, int level, const Theme& t) {
    cairo_t* cr = c.cr();
    // A seed separate from the scene's, so drawing more or fewer things in one picture leaves the
    // other as it was.
    gen::Rng rng("puzzle2_front_" + std::to_string(level));
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 3; ++i) {
            const double x = side == 0 ? 4 + i * 7 : kSceneW - 4 - i * 7, hgt = rng.uniform(70, 120);
            cairo_new_path(cr);
            cairo_move_to(cr, x, kSceneH);
            cairo_curve_to(cr, x + (side ? -14 : 14), kSceneH - hgt * 0.4, x + (side ? 10 : -10),
                           kSceneH - hgt * 0.7, x, kSceneH - hgt);
            cairo_set_line_width(cr, 7);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            gen::setColor(cr, gen::hex(i == 1 ? 0x3FAF5A : 0x5FCF6A));
            cairo_stroke(cr);
        }
    }
    // The lip is filled after the plants so that it covers their roots.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kSceneH);
    cairo_line_to(cr, 0, kSceneH - 12);
    for (int i = 0; i < 16; ++i) {
        const double x1 = (i + 1) * kSceneW / 16.0;
        // i % 3 varies where the spans meet, so the lip is 10, 11 or 12 pixels high there and
        // doesn't look like a repeated stamp.
        cairo_curve_to(cr, x1 - 20, kSceneH - 6, x1 - 12, kSceneH - 15, x1, kSceneH - 10 - (i % 3));
    }
    cairo_line_to(cr, kSceneW, kSceneH);
    cairo_close_path(cr);
    // A darker tone than the floor's upper colour, which sets the lip apart from the sand behind
    // it.
    gen::setColor(cr, gen::Rgb{t.sand.r * 0.92, t.sand.g * 0.86, t.sand.b * 0.75, 1});
    cairo_fill(cr);
}

// The shadow has exactly the piece's size, so the two line up when placed on the same centre.
gen::Canvas shadowOf(const gen::Canvas& piece) {
    gen::Canvas s(piece.width(), piece.height());
    cairo_t* cr = s.cr();
    // A dark, slightly see-through silhouette: the piece's own alpha as a mask.
    cairo_set_source_rgba(cr, 0.04, 0.12, 0.26, 0.55);
    // The mask multiplies the alphas, so soft edges stay soft: where the piece is half covered,
    // the shadow gets 0.55 * 0.5 = 0.275.
    cairo_mask_surface(cr, piece.surface(), 0, 0);
    return s;
}

// Rounds to the nearest even number, at least 2: 83.2 becomes 84 and 82.9 becomes 82. With an even
// size the image's centre falls between two pixels, so w / 2 is whole. The result can exceed v by
// up to 1, which the callers' limits have to allow for.
int even(double v) {
    return std::max(2, 2 * static_cast<int>(std::lround(v / 2)));
}

// Picks and draws an object for target k. The distance to the nearest other target sets the size,
// the height above the floor decides between the two tables, and the picture's borders limit the
// image last. The same level, index and targets lead to the same choices.
gen::Canvas drawObject(const std::vector<LevelPoint>& targets, size_t k, int level, const Theme& theme) {
    const LevelPoint p = targets[k];
    // A level with a single target keeps this huge distance, and the clamp below then gives the
    // largest size.
    double nearest = 1e9;
    for (size_t j = 0; j < targets.size(); ++j) {
        if (j == k) continue;
        nearest = std::min<double>(nearest, std::hypot(targets[j].x - p.x, targets[j].y - p.y));
    }
    gen::Rng rng("puzzle2_piece_" + std::to_string(level) + "_" + std::to_string(k));
    // Pieces may overlap their neighbour's space slightly: 60 pixels to the nearest target gives
    // 63. Distances under about 38 end at 40, however close the targets are, and those over about
    // 95 end at 100.
    const double size = std::clamp(nearest * 1.05, 40.0, 100.0);
    // Things near the floor lie on it; the rest swim.
    const ObjectKind& ground = kGround[rng.range(0, 7)];
    const double gh = size / std::sqrt(ground.aspect);
    // The ground object is chosen before this test because its height is needed to find where its
    // lower edge would be. With p.y = 90 and a height of 80 the edge is at 50, under the limit of
    // 52, so it lies on the floor. The second random pick happens just for swimmers.
    const bool onFloor = p.y - gh / 2 < kSandTop + 6;
    const ObjectKind* kind = onFloor ? &ground : &kSwimming[rng.range(0, 4)];
    // Close under the surface there is only room for something long and flat: a fish.
    const double room = 2.0 * std::min<double>(p.y, kSceneH - p.y) - 2;
    // Example: p.y = 350 leaves 34 pixels to the surface, so room is 66. At size 100 a seahorse
    // would be 129 tall, so the fish of aspect 1.5 replaces it; that is still about 82 tall, and
    // the limit on h below brings it to 66.
    if (!onFloor && room < size / std::sqrt(kind->aspect)) kind = &kSwimming[0];
    // Multiplying and dividing by the same root keeps the area at size * size whatever the aspect:
    // size 100 with aspect 1.4 gives about 118 by 85. Objects of different shapes therefore look
    // equally big.
    double w = size * std::sqrt(kind->aspect), h = size / std::sqrt(kind->aspect);
    // Inside the picture: the image extends symmetrically round the target.
    w = std::min(w, 2.0 * std::min<double>(p.x, kSceneW - p.x) - 2);
    // The image reaches equally far both ways from the target, so the nearer border counts twice.
    // A target 30 pixels from an edge allows 58, from 1 to 59. The 2 pixels taken off also absorb
    // the rounding up in even().
    h = std::min(h, 2.0 * std::min<double>(p.y, kSceneH - p.y) - 2);
    gen::Canvas c(even(w), even(h));
    cairo_t* cr = c.cr();
    centreUp(cr, c.width(), c.height());
    // A little margin so outlines stay inside the image.
    const double m = 3;
    // The box handed over is 6 pixels smaller than the canvas, 3 on each side, since half of an
    // outline's width falls outside the shape it follows.
    kind->draw(cr, c.width() - 2 * m, c.height() - 2 * m, rng, theme);
    return c;
}

gen::Canvas woodColumn() {
    const int w = 128, h = 512;
    gen::Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgb boards[3] = {hex(0xC98A4A), hex(0xB87A3E), hex(0xD49A58)};
    // Each board is a third of the width, about 42.7 pixels. The fill clears the path, so the
    // grain lines that follow start fresh, and the pattern is released once it has been used.
    for (int i = 0; i < 3; ++i) {
        const double x = i * w / 3.0;
        cairo_rectangle(cr, x, 0, w / 3.0, h);
        cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w / 3.0, 0);
        const Rgb b = boards[i];
        cairo_pattern_add_color_stop_rgb(g, 0, b.darker(0.15).r, b.darker(0.15).g, b.darker(0.15).b);
        cairo_pattern_add_color_stop_rgb(g, 0.4, b.lighter(0.12).r, b.lighter(0.12).g, b.lighter(0.12).b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.darker(0.2).r, b.darker(0.2).g, b.darker(0.2).b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        gen::Rng rng("wood_" + std::to_string(i));
        for (int k = 0; k < 6; ++k) {
            // Grain starts at least 6 pixels inside the board. Its curve strays less than 4 pixels
            // sideways, so it doesn't cross into the next board.
            const double gx = x + rng.uniform(6, w / 3.0 - 6);
            cairo_move_to(cr, gx, 0);
            cairo_curve_to(cr, gx + 4, h * 0.3, gx - 4, h * 0.6, gx + 2, h);
            cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.18);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        // The knot takes its height from the same generator as the grain, so changing the number
        // of grain lines also moves the knot.
        gen::ellipsePath(cr, x + w / 6.0, rng.uniform(80, h - 80), 5, 8);
        cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.4);
        cairo_fill(cr);
        // The seam is drawn last for each board, over the shading. The half-pixel shift keeps most
        // of the line on this board's side of the joint.
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, h);
        cairo_set_source_rgba(cr, 0.25, 0.12, 0.04, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return c;
}

gen::Canvas dividerBar() {
    const int w = 16, h = 512;
    gen::Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.32, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.95, 0.75, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.25, 0.08);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Rope wraps every so often.
    for (int y = 20; y < h; y += 64) {
        cairo_rectangle(cr, 0, y, w, 10);
        cairo_set_source_rgba(cr, 0.35, 0.18, 0.05, 0.7);
        cairo_fill(cr);
    }
    return c;
}

// Writes the pictures of each level in turn and then the two tray images that the levels share. A
// failed write makes the result false but doesn't stop the run, so the remaining pictures are
// still made.
bool generateScenePuzzles(const gen::Output& out) {
    const Puzzle2Levels levels = makePuzzle2Levels();
    bool ok = true;
    for (int l = 0; l < levels.levelCount(); ++l) {
        const size_t li = static_cast<size_t>(l);
        const Theme& theme = kThemes[li % 10];
        const std::string stem = "puzzle2/" + std::to_string(l) + "_";
        gen::Canvas scene(kSceneW, kSceneH);
        drawScene(scene, l, theme);
        // The write stands left of && on purpose: with ok first, one failure would skip the later
        // writes.
        ok = scene.writePng(out.res(stem + "bg.png")) && ok;
        if (levels.hasFrontLayer[li]) {
            gen::Canvas front(kSceneW, kSceneH);
            drawFront(front, l, theme);
            ok = front.writePng(out.res(stem + "bg_front.png")) && ok;
        }
        const std::vector<LevelPoint>& targets = levels.piecePositions[li];
        for (size_t k = 0; k < targets.size(); ++k) {
            // A placeholder, since a canvas needs a size. One of the two branches below replaces
            // it before it is written.
            gen::Canvas piece(1, 1);
            bool live = false;
            // The anim lists run in parallel: entry i of each describes the same live piece, and
            // animPieces holds the index of the target it belongs to. The first entry matching k
            // is used.
            for (size_t i = 0; i < levels.animNames[li].size(); ++i) {
                if (levels.animPieces[li][i] != static_cast<int>(k)) continue;
                piece = renderLivePiece({levels.animNames[li][i], levels.animScales[li][i],
                                         levels.animOffsets[li][i], levels.animFlipped[li][i]});
                live = true;
                break;
            }
            if (!live) piece = drawObject(targets, k, l, theme);
            ok = piece.writePng(out.res(stem + std::to_string(k) + ".png")) && ok;
            // The shadow is made from the finished picture, so live and drawn pieces go the same
            // way. Level 3, piece 5 gives puzzle2/3_5.png and puzzle2/3_5s.png.
            ok = shadowOf(piece).writePng(out.res(stem + std::to_string(k) + "s.png")) && ok;
        }
    }
    ok = woodColumn().writePng(out.res("puzzle2/bg_wood.png")) && ok;
    ok = dividerBar().writePng(out.res("puzzle2/bg_bar.png")) && ok;
    return ok;
}

// Constructing this object hands the generator to the registry under its name. The function has no
// other caller here and is hidden in the unnamed namespace, so without this line it would not be
// run.
const gen::Registrar kScenePuzzles("scene_puzzle", &generateScenePuzzles);

}  // namespace

}  // namespace wl::assetgen
