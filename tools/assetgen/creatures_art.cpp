// Art and motions of the 21 catalogue creatures. Each is drawn in its puzzle picture's pixels
// (y up); places of the puzzle pieces fall on the drawn creature so no piece is empty.

#include <cmath>

#include "creatures.h"

namespace wl::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLine = 4.5;  // outline width, picture pixels

using rig::blink;
using rig::swing;
using rig::swingMove;
using rig::swingScale;

// Closed outline through the points, filled and lined. smoothShape leaves its path in cr and
// paintBody works on it, so nothing may start a new path in between.
void shape(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double line = kLine) {
    smoothShape(cr, pts);
    paintBody(cr, c, line);
}

// A limb given by its centre line, with one width for each point, so the two lists must have the
// same length. A crab leg uses widths 26, 22 and 12 to taper from hip to tip.
void tube(cairo_t* cr, const std::vector<Pt>& pts, const std::vector<double>& widths, Rgb c,
          double line = kLine) {
    tubePath(cr, pts, widths);
    paintBody(cr, c, line);
}

void spots(cairo_t* cr, const std::vector<Pt>& at, double r, Rgb c, double alpha = 0.6) {
    for (const Pt& p : at) {
        ellipsePath(cr, p.x, p.y, r, r * 0.85);
        fillFlat(cr, c, alpha);
    }
}

// Idle every creature shares: a gentle bob of the body and a blink.
Motion& idleBase(SkeletonWriter& w, const std::string& name, const std::vector<std::string>& eyes,
                 double bob = 8, double length = 2.0) {
    // Builders that use this call it before making any other motion, which puts the idle loop at
    // index 0 of the catalogue's track list. They go on adding keys to the returned motion, and
    // are done with it before asking the writer for the next one.
    Motion& m = w.motion(name, length);
    m.move("body", swingMove(length, 0, bob));
    blink(m, eyes, length * 0.7);
    return m;
}

// Tap reactions shared by most creatures.
Motion& jump(SkeletonWriter& w, double height, const std::string& name = "jump") {
    // With height 70 the body dips to -7, peaks at 70 after 0.45 s, lands at 0.8 s and sinks to
    // -5.6 before it settles. The scale keys widen and flatten it in the dips and stretch it on
    // the way up. The last keys equal the first, so the idle loop can take over without a jerk.
    Motion& m = w.motion(name, 1.0);
    m.move("body", {{0, 0, 0},
                    {0.15, 0, -height * 0.1},
                    {0.45, 0, height},
                    {0.8, 0, 0},
                    {0.9, 0, -height * 0.08},
                    {1.0, 0, 0}});
    m.scale("body",
            {{0, 1, 1}, {0.15, 1.1, 0.88}, {0.35, 0.94, 1.08}, {0.8, 1, 1}, {0.9, 1.08, 0.92}, {1.0, 1, 1}});
    return m;
}

Motion& spin(SkeletonWriter& w, const std::string& name = "spin", double turns = 1) {
    // A small turn of 15 degrees the other way winds up the spin. It ends at 360 * turns instead
    // of going back to 0, which looks the same only for whole `turns`; a half turn would leave the
    // creature upside down.
    Motion& m = w.motion(name, 1.2);
    m.turn("body", {{0, 0}, {0.2, -15}, {1.0, 360 * turns}, {1.2, 360 * turns}});
    m.scale("body", {{0, 1, 1}, {0.6, 1.12, 1.12}, {1.2, 1, 1}});
    return m;
}

Motion& wiggle(SkeletonWriter& w, const std::string& name = "wiggle") {
    Motion& m = w.motion(name, 1.0);
    m.turn("body", swing(1.0, 10, 4));
    m.scale("body", {{0, 1, 1}, {0.5, 1.08, 1.08}, {1.0, 1, 1}});
    return m;
}

Motion& puff(SkeletonWriter& w, double amount, const std::string& name = "puff") {
    // With amount 0.22 the body grows to 1.22, holds that from 0.25 to 0.8 s, then undershoots to
    // 0.95 before returning to 1, like air let out.
    Motion& m = w.motion(name, 1.2);
    m.scale("body", {{0, 1, 1},
                     {0.25, 1 + amount, 1 + amount},
                     {0.8, 1 + amount, 1 + amount},
                     {1.0, 0.95, 0.95},
                     {1.2, 1, 1}});
    return m;
}

// ---------------------------------------------------------------- crab
void buildCrab(SkeletonWriter& w) {
    const Rgb red = hex(0xF2603A), legC = hex(0xE84E2E);
    // The rigs share this base: `root` sits on the design's origin and stays still, `body` hangs
    // from it and carries the other bones, so moving or turning `body` takes the whole creature
    // along. Points are picture pixels and mark where a part turns; a parent is named before its
    // children.
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {242, 175});
    w.bone("legs_l", "body", {160, 150});
    w.bone("legs_r", "body", {324, 150});
    w.bone("claw_l", "body", {150, 215});
    w.bone("claw_r", "body", {334, 215});
    w.bone("eyes", "body", {242, 255});
    // Both sides come from one pass with s as the mirror sign about x = 242. Layer and bone share
    // a name, so the left legs hang on legs_l and the right ones on legs_r.
    for (int side = 0; side < 2; ++side) {
        const double s = side == 0 ? -1 : 1;
        w.layer(side == 0 ? "legs_l" : "legs_r", side == 0 ? "legs_l" : "legs_r", [=](cairo_t* cr) {
            for (int i = 0; i < 3; ++i) {
                // Three legs fan downward. On the right the first runs from (337, 165) over a knee
                // at (387, 180) to (392, 95), the third from (361, 121) to (436, 55); each root
                // lies under the body, which is added later.
                const double bx = 242 + s * (95 + i * 12), by = 165 - i * 22;
                const double tx = 242 + s * (150 + i * 22), ty = 95 - i * 20;
                tube(cr, {{bx, by}, {242 + s * (145 + i * 18), by + 15 - i * 5}, {tx, ty}}, {26, 22, 12},
                     legC, 3.5);
            }
        });
        w.layer(side == 0 ? "claw_l" : "claw_r", side == 0 ? "claw_l" : "claw_r", [=](cairo_t* cr) {
            // The arm stops at cy - 40, inside the claw whose lower edge is at cy - 48, so the
            // joint is covered when the claw is painted over it.
            const double cx = 242 + s * 145, cy = 305;
            tube(cr, {{242 + s * 95, 200}, {242 + s * 140, 220}, {cx, cy - 40}}, {34, 30, 26}, red);
            // Pincer: a round claw with a notch opening upward.
            smoothShape(cr, {{cx - 52, cy + 8},
                             {cx - 40, cy - 32},
                             {cx, cy - 48},
                             {cx + 40, cy - 32},
                             {cx + 52, cy + 5},
                             {cx + 40, cy + 55},
                             {cx + 12, cy + 22},
                             {cx - 4, cy + 52},
                             {cx - 40, cy + 48}});
            paintRound(cr, red, cx - 15, cy + 10, 70, kLine);
            ellipsePath(cr, cx - 18, cy + 5, 12, 8);
            fillFlat(cr, {1, 1, 1}, 0.45);
        });
    }
    w.layer("body", "body", [=](cairo_t* cr) {
        smoothShape(cr, {{92, 175},
                         {120, 240},
                         {190, 268},
                         {242, 272},
                         {294, 268},
                         {364, 240},
                         {392, 175},
                         {360, 105},
                         {242, 78},
                         {124, 105}});
        paintRound(cr, red, 200, 230, 200);
        spots(cr, {{150, 200}, {330, 205}, {175, 150}, {310, 150}}, 10, red.lighter(0.5), 0.7);
        drawSmile(cr, 242, 175, 70, 24, hex(0x7A1E10));
        drawCheek(cr, 175, 180, 22);
        drawCheek(cr, 309, 180, 22);
    });
    w.layer("stalks", "eyes", [=](cairo_t* cr) {
        // The stalks hang on the same `eyes` bone as the two eye layers below and end at y 315,
        // just under the eye centres at 325, so a turn of that bone sways stalks and eyes as one.
        tube(cr, {{212, 250}, {205, 290}, {204, 315}}, {18, 16, 14}, red, 3.5);
        tube(cr, {{272, 250}, {279, 290}, {280, 315}}, {18, 16, 14}, red, 3.5);
    });
    rig::eye(w, "eye_l", "eyes", 203, 325, 30, 0.1, 0.1);
    rig::eye(w, "eye_r", "eyes", 281, 325, 30, 0.3, 0.1);

    // Opposite amplitudes on left and right mirror the sway, and whole numbers of swings inside
    // the 2 s bring the parts back to their start values when the loop repeats.
    Motion& idle = idleBase(w, "idle", {"eye_l", "eye_r"}, 5);
    idle.turn("claw_l", swing(2.0, 6));
    idle.turn("claw_r", swing(2.0, -6));
    idle.turn("legs_l", swing(2.0, 4, 2));
    idle.turn("legs_r", swing(2.0, -4, 2));
    idle.turn("eyes", swing(2.0, 3));

    Motion& snap = w.motion("snap", 1.2);
    // Both claws reach 25 degrees twice, at 0.2 and 0.55 s, with mirrored angles; the body's hop
    // peaks at 0.3 s, between them.
    snap.turn("claw_l", {{0, 0}, {0.2, -25}, {0.35, 10}, {0.55, -25}, {0.7, 10}, {1.2, 0}});
    snap.turn("claw_r", {{0, 0}, {0.2, 25}, {0.35, -10}, {0.55, 25}, {0.7, -10}, {1.2, 0}});
    snap.move("body", {{0, 0, 0}, {0.3, 0, 12}, {0.6, 0, 0}, {1.2, 0, 0}});
    Motion& dance = w.motion("dance", 1.6);
    dance.move("body", swingMove(1.6, 40, 0, 2));
    dance.turn("body", swing(1.6, 6, 2));
    dance.turn("legs_l", swing(1.6, 12, 4));
    // Half a cycle of phase makes the right legs reach +12 degrees when the left ones reach -12.
    // That mirrors them as an opposite sign would.
    dance.turn("legs_r", swing(1.6, 12, 4, kPi));
    dance.turn("claw_l", swing(1.6, -20, 2));
    dance.turn("claw_r", swing(1.6, 20, 2));
    jump(w, 70);
}

// ---------------------------------------------------------------- starfish
void buildStarfish(SkeletonWriter& w) {
    const Rgb coral = hex(0xFF8C5A);
    const Pt c{256, 245};
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", c);
    const char* arms[5] = {"arm_top", "arm_r", "arm_br", "arm_bl", "arm_l"};
    for (int i = 0; i < 5; ++i) {
        // Arms are set clockwise from the top in steps of 72 degrees: 90, 18, -54, -126 and -198,
        // in the order of the names above. Each bone sits 60 pixels out, so an arm turns at its
        // root and not about the centre.
        const double a = kPi / 2 - i * 2 * kPi / 5;
        w.bone(arms[i], "body", {c.x + std::cos(a) * 60, c.y + std::sin(a) * 60});
    }
    for (int i = 0; i < 5; ++i) {
        // Must be the same angle as in the bone loop, or an arm would turn about a point beside
        // itself.
        const double a = kPi / 2 - i * 2 * kPi / 5;
        w.layer(arms[i], arms[i], [=](cairo_t* cr) {
            const double ca = std::cos(a), sa = std::sin(a);
            // Even and odd arms lean to opposite sides by 0.06 of the 130 pixel midpoint distance,
            // about 8 pixels, so the star does not look stiff.
            const double bend = (i % 2 == 0 ? 1 : -1) * 0.06;
            const Pt p0{c.x + ca * 40, c.y + sa * 40};
            const Pt p1{c.x + (ca - sa * bend) * 130, c.y + (sa + ca * bend) * 130};
            const Pt p2{c.x + ca * 215, c.y + sa * 215};
            tube(cr, {p0, p1, p2}, {150, 105, 42}, coral);
            for (int k = 1; k <= 3; ++k) {
                // Dots at 110, 150 and 190 pixels from the centre, shrinking from radius 9.5 to
                // 6.5 as the arm narrows.
                const double d = 70 + k * 40;
                ellipsePath(cr, c.x + ca * d, c.y + sa * d, 11 - k * 1.5, 11 - k * 1.5);
                fillFlat(cr, hex(0xFFE0B0), 0.85);
            }
        });
    }
    w.layer("body", "body", [=](cairo_t* cr) {
        ellipsePath(cr, c.x, c.y, 100, 96);
        // A line width of 0 leaves the disc without an outline, so no ring separates it from the
        // arms.
        paintRound(cr, coral, c.x - 30, c.y + 40, 130, 0);
        drawSmile(cr, c.x, c.y - 22, 62, 26, hex(0x8A2A10));
        drawCheek(cr, c.x - 62, c.y - 10, 20);
        drawCheek(cr, c.x + 62, c.y - 10, 20);
    });
    rig::eye(w, "eye_l", "body", c.x - 38, c.y + 32, 30, 0.1, 0.15);
    rig::eye(w, "eye_r", "body", c.x + 38, c.y + 32, 30, 0.3, 0.15);

    Motion& idle = idleBase(w, "idle", {"eye_l", "eye_r"}, 6, 2.4);
    // The phase steps by 1.2 radians per arm, so the sway travels around the star instead of
    // moving all five at once.
    for (int i = 0; i < 5; ++i)
        idle.turn(arms[i], swing(2.4, 5, 1, i * 1.2));
    idle.turn("body", swing(2.4, 3));
    spin(w, "spin");
    Motion& wave = w.motion("wave", 1.4);
    wave.turn("arm_r", {{0, 0}, {0.2, 25}, {0.45, -5}, {0.7, 25}, {0.95, -5}, {1.4, 0}});
    wave.turn("arm_l", {{0, 0}, {0.2, -25}, {0.45, 5}, {0.7, -25}, {0.95, 5}, {1.4, 0}});
    wave.scale("body", {{0, 1, 1}, {0.7, 1.06, 1.06}, {1.4, 1, 1}});
    jump(w, 80);
}

// ---------------------------------------------------------------- fish (a clownfish)
void buildFish(SkeletonWriter& w) {
    const Rgb orange = hex(0xFF8A1F), fin = hex(0xFF9F3F);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {260, 165});
    // The tail's bone lies at x 112, just inside the body's left end at 100, and the tail is drawn
    // up to 130, so the two overlap around the joint.
    w.bone("tail", "body", {112, 168});
    w.bone("fin_top", "body", {240, 255});
    w.bone("fin_bottom", "body", {210, 75});
    w.bone("fin_side", "body", {280, 140});
    w.layer("tail", "tail", [=](cairo_t* cr) {
        shape(cr, {{130, 168}, {70, 240}, {22, 262}, {45, 168}, {22, 72}, {70, 95}}, fin);
    });
    w.layer("fin_top", "fin_top", [=](cairo_t* cr) {
        shape(cr, {{150, 240}, {205, 290}, {235, 305}, {290, 290}, {330, 250}, {240, 262}}, fin);
    });
    w.layer("fin_bottom", "fin_bottom", [=](cairo_t* cr) {
        shape(cr, {{160, 90}, {175, 40}, {198, 18}, {240, 40}, {255, 80}}, fin);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // This outline is traced three times: to fill, to clip the bands and to draw the line.
        // cairo_clip uses up the current path, so it has to be laid down again for the next step.
        const std::vector<Pt> outline{{100, 168}, {150, 245}, {260, 278}, {370, 250}, {430, 185},
                                      {435, 140}, {380, 80},  {260, 50},  {150, 80}};
        smoothShape(cr, outline);
        paintRound(cr, orange, 300, 220, 260, 0);
        // White bands clipped to the body, as a clownfish wears them.
        smoothShape(cr, outline);
        cairo_save(cr);
        cairo_clip(cr);
        // Each band runs from y 20 to 300, past the body's 50 to 278, and the clip trims it to the
        // body's edge. The middle point at bx + 28 makes it bulge toward the head.
        for (double bx : {175.0, 330.0}) {
            smoothShape(cr, {{bx - 20, 300},
                             {bx + 18, 300},
                             {bx + 28, 165},
                             {bx + 18, 20},
                             {bx - 20, 20},
                             {bx - 10, 165}});
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            strokeLine(cr, hex(0x3A2A40), 5);
        }
        cairo_restore(cr);
        // Drawn after the clip is lifted: inside it half the line's width would be cut off, and
        // the bands would cover a line drawn before them.
        smoothShape(cr, outline);
        strokeLine(cr, orange.darker(0.45), kLine);
        drawSmile(cr, 405, 140, 40, 14, hex(0x7A2E00));
        drawCheek(cr, 380, 160, 18);
    });
    w.layer("fin_side", "fin_side", [=](cairo_t* cr) {
        shape(cr, {{300, 150}, {255, 125}, {240, 100}, {275, 105}, {305, 130}}, fin.lighter(0.2), 3.5);
    });
    rig::eye(w, "eye", "body", 365, 200, 34, 0.35, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye"}, 7);
    // The parts beat at different rates: the tail and the upper and lower fins twice in 2 s, the
    // side fin four times, the body once. The upper and lower fins get opposite signs at the same
    // phase, so they turn opposite ways.
    idle.turn("tail", swing(2.0, 12, 2));
    idle.turn("fin_top", swing(2.0, 4, 2, 1));
    idle.turn("fin_bottom", swing(2.0, -5, 2, 1));
    idle.turn("fin_side", swing(2.0, 15, 4));
    idle.turn("body", swing(2.0, 2));
    Motion& swim = w.motion("swim", 1.2);
    // A lunge of 60 to the right, where the head is, a drift back past the start to -20 and a
    // return to 0, while the tail beats four times, once each 0.3 s.
    swim.move("body", {{0, 0, 0}, {0.4, 60, 10}, {0.8, -20, 0}, {1.2, 0, 0}});
    swim.turn("tail", swing(1.2, 25, 4));
    spin(w);
    jump(w, 60);
}

// ---------------------------------------------------------------- whale
void buildWhale(SkeletonWriter& w) {
    const Rgb blue = hex(0x4A86DA), belly = hex(0xBFE3F7);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {320, 170});
    w.bone("tail", "body", {570, 150});
    w.bone("flipper", "body", {290, 95});
    w.bone("spout", "body", {170, 300});
    w.layer("tail", "tail", [=](cairo_t* cr) {
        shape(cr,
              {{540, 160},
               {600, 150},
               {632, 200},
               {668, 244},
               {652, 190},
               {645, 150},
               {668, 76},
               {628, 100},
               {600, 135},
               {545, 125}},
              blue);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // The whale faces left: low x is the head. The same outline is traced for the fill, the
        // belly clip and the final line.
        const std::vector<Pt> outline{{36, 170},  {70, 255},  {190, 298}, {340, 275}, {470, 215}, {585, 160},
                                      {590, 130}, {470, 110}, {330, 48},  {170, 34},  {65, 80}};
        smoothShape(cr, outline);
        paintRound(cr, blue, 200, 240, 420, kLine);
        smoothShape(cr, outline);
        cairo_save(cr);
        cairo_clip(cr);
        smoothShape(cr, {{20, 130}, {150, 125}, {320, 110}, {480, 118}, {480, 20}, {20, 20}});
        fillFlat(cr, belly);
        for (int i = 0; i < 5; ++i) {
            // Throat grooves 16 pixels apart from y 110 down to 46. Each is shorter than the one
            // above: the first spans x 80 to 420, the fifth 120 to 340.
            const double y = 110 - i * 16;
            smoothLine(cr, {{80 + i * 10.0, y + 10}, {250, y - 2}, {420 - i * 20.0, y + 12}});
            strokeLine(cr, belly.darker(0.2), 4);
        }
        cairo_restore(cr);
        smoothShape(cr, outline);
        strokeLine(cr, blue.darker(0.45), kLine);
        drawSmile(cr, 115, 140, 110, 26, hex(0x1E3A6A));
        drawCheek(cr, 185, 150, 24);
        spots(cr, {{300, 240}, {360, 225}, {330, 260}, {400, 205}}, 8, blue.lighter(0.5), 0.7);
    });
    w.layer("flipper", "flipper", [=](cairo_t* cr) {
        shape(cr, {{300, 110}, {255, 70}, {235, 30}, {285, 48}, {330, 95}}, blue.darker(0.1));
    });
    // Negative lookX turns the gaze left, the way the head points; creatures facing right pass a
    // positive value.
    rig::eye(w, "eye", "body", 150, 195, 25, -0.3, 0.1);
    w.layer(
        "spout", "spout",
        [=](cairo_t* cr) {
            for (int i = 0; i < 7; ++i) {
                // Seven drops fan out on an arc of radius 70 around the blowhole, from about -60
                // to +60 degrees off the vertical; odd ones sit 12 pixels higher to break the even
                // curve.
                const double a = kPi / 2 + (i - 3) * 0.35;
                const double x = 170 + std::cos(a) * 70, y = 300 + std::sin(a) * 70 + (i % 2) * 12;
                ellipsePath(cr, x, y, 16, 20);
                cairo_set_source_rgba(cr, 0.75, 0.92, 1.0, 0.85);
                cairo_fill_preserve(cr);
                strokeLine(cr, hex(0x4AA0E0), 3);
            }
            // The jet starts at (170, 300), the place of the spout bone, so scaling that bone lets
            // the water grow out of the blowhole.
            tube(cr, {{170, 300}, {170, 345}}, {20, 30}, hex(0xA8DDFF), 3);
        },
        false);

    Motion& idle = idleBase(w, "idle", {"eye"}, 6, 2.6);
    idle.turn("tail", swing(2.6, 10));
    idle.turn("flipper", swing(2.6, 12, 1, 1));
    idle.turn("body", swing(2.6, 1.5));
    Motion& spout = w.motion("spout", 1.6);
    // The spout layer was added with false and is switched by these keys: on at 0.2 s, off at 1.4
    // s. Its scale is already 0.4 when it appears and grows to 1.1 by 0.6 s; the scale before 0.2
    // s is not seen.
    spout.show("spout", {{0, ""}, {0.2, "spout"}, {1.4, ""}});
    spout.scale("spout", {{0, 0.3, 0.3}, {0.2, 0.4, 0.4}, {0.6, 1.1, 1.2}, {1.4, 1.2, 1.3}});
    // The body flattens to 0.94 at the moment the water appears, as if pressing it out, then
    // stretches and settles.
    spout.scale("body", {{0, 1, 1}, {0.2, 1.04, 0.94}, {0.5, 0.98, 1.04}, {1.0, 1, 1}});
    Motion& splash = w.motion("splash", 1.4);
    // The body turns a little against the tail, -5 degrees when the tail is at 30, so the stroke
    // seems to have weight.
    splash.turn("tail", {{0, 0}, {0.3, 30}, {0.6, -25}, {0.9, 20}, {1.4, 0}});
    splash.turn("body", {{0, 0}, {0.3, -5}, {0.7, 4}, {1.4, 0}});
    wiggle(w);
}

// ---------------------------------------------------------------- dolphin
void buildDolphin(SkeletonWriter& w) {
    const Rgb blue = hex(0x6FB2EC), belly = hex(0xDDF1FF);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {420, 200});
    w.bone("tail", "body", {700, 175});
    w.bone("flipper", "body", {280, 130});
    w.bone("fin", "body", {340, 290});
    w.layer("fin", "fin", [=](cairo_t* cr) {
        shape(cr, {{280, 280}, {320, 340}, {372, 392}, {385, 330}, {420, 280}}, blue.darker(0.08));
    });
    w.layer("tail", "tail", [=](cairo_t* cr) {
        // A tapering stalk reaches back under the body, then the fluke is laid over its end; both
        // hang on the one tail bone.
        tube(cr, {{640, 190}, {700, 172}, {750, 160}}, {70, 50, 34}, blue);
        shape(cr, {{745, 165}, {790, 230}, {840, 262}, {815, 180}, {845, 72}, {790, 100}}, blue.darker(0.05));
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // The points at x 40 and 70 form the beak, and the belly shape below starts at x 30, left
        // of it, so the pale colour reaches the tip.
        const std::vector<Pt> outline{{40, 175},  {70, 205},  {150, 240}, {260, 285}, {400, 300},
                                      {540, 270}, {660, 215}, {720, 180}, {700, 150}, {560, 130},
                                      {400, 108}, {260, 108}, {150, 140}, {70, 152}};
        smoothShape(cr, outline);
        paintRound(cr, blue, 330, 260, 420);
        smoothShape(cr, outline);
        cairo_save(cr);
        cairo_clip(cr);
        smoothShape(cr, {{30, 160}, {140, 170}, {300, 158}, {480, 150}, {640, 160}, {640, 60}, {30, 60}});
        fillFlat(cr, belly);
        cairo_restore(cr);
        smoothShape(cr, outline);
        strokeLine(cr, blue.darker(0.45), kLine);
        smoothLine(cr, {{48, 172}, {100, 168}, {160, 178}});
        strokeLine(cr, hex(0x1E4A7A), 5);
        drawCheek(cr, 175, 178, 22);
    });
    w.layer("flipper", "flipper", [=](cairo_t* cr) {
        shape(cr, {{250, 140}, {245, 90}, {265, 48}, {300, 40}, {305, 90}, {300, 135}}, blue.darker(0.1));
    });
    rig::eye(w, "eye", "body", 185, 215, 26, -0.3, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye"}, 8);
    idle.turn("tail", swing(2.0, 10));
    idle.turn("flipper", swing(2.0, 10, 1, 1));
    idle.turn("body", swing(2.0, 2));
    Motion& flip = w.motion("flip", 1.4);
    // The leap peaks at 110 after 0.35 s, and the full turn runs from 0.2 to 1.1 s, so most of it
    // happens in the air. The turn stops at 360, the same pose as 0.
    flip.move("body", {{0, 0, 0}, {0.35, 0, 110}, {0.9, 0, 40}, {1.4, 0, 0}});
    flip.turn("body", {{0, 0}, {0.2, 0}, {1.1, 360}, {1.4, 360}});
    flip.turn("tail", swing(1.4, 20, 3));
    Motion& happy = w.motion("happy", 1.2);
    happy.turn("body", swing(1.2, 8, 2));
    happy.turn("flipper", swing(1.2, 30, 4));
    happy.scale("body", {{0, 1, 1}, {0.6, 1.06, 1.06}, {1.2, 1, 1}});
    jump(w, 70);
}

// ---------------------------------------------------------------- ill (a moray eel)
void buildEel(SkeletonWriter& w) {
    const Rgb green = hex(0x7CC65A), spot = hex(0xF4E46A);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {330, 125});
    // The long body is split into three drawn pieces, with head and tail hanging from the middle
    // one, so the eel can bend at x 170 and x 520.
    w.bone("head", "body", {170, 125});
    w.bone("tail", "body", {520, 125});
    w.layer("tail", "tail", [=](cairo_t* cr) {
        // The tail starts at x 480 with width 78, and the body ends at x 520 with the same width:
        // 40 pixels of overlap hide the joint when the tail turns.
        tube(cr, {{480, 122}, {560, 128}, {630, 160}, {700, 200}, {740, 210}}, {78, 70, 56, 34, 14}, green);
        smoothLine(cr, {{500, 160}, {580, 166}, {650, 196}, {720, 222}});
        strokeLine(cr, hex(0xFFB347), 9, 0.9);
        spots(cr, {{545, 125}, {620, 150}, {680, 190}}, 8, spot, 0.9);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        tube(cr, {{150, 130}, {240, 112}, {340, 108}, {430, 120}, {520, 126}}, {110, 96, 88, 84, 78}, green);
        smoothLine(cr, {{200, 172}, {300, 156}, {400, 164}, {510, 168}});
        strokeLine(cr, hex(0xFFB347), 10, 0.9);
        spots(cr, {{250, 120}, {320, 95}, {385, 125}, {450, 100}, {280, 135}}, 9, spot, 0.9);
    });
    w.layer("head", "head", [=](cairo_t* cr) {
        const std::vector<Pt> headShape{{30, 135}, {45, 185}, {95, 212}, {165, 205}, {215, 160},
                                        {215, 95}, {160, 55}, {95, 48},  {45, 75}};
        smoothShape(cr, headShape);
        paintRound(cr, green, 100, 170, 150);
        // Open smiling mouth.
        smoothShape(cr, {{38, 120}, {80, 118}, {130, 108}, {110, 80}, {70, 78}, {42, 96}});
        paintBody(cr, hex(0xD0425A), 4);
        smoothShape(cr, {{70, 92}, {95, 88}, {110, 92}, {95, 82}, {75, 84}});
        fillFlat(cr, hex(0xFF8FA0));
        drawCheek(cr, 150, 120, 20);
    });
    rig::eye(w, "eye", "head", 112, 165, 26, -0.4, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye"}, 5, 2.4);
    // Phase 1.5 puts the tail out of step with head and body, so the bend seems to run along the
    // eel.
    idle.turn("tail", swing(2.4, 8, 1, 1.5));
    idle.turn("head", swing(2.4, 4));
    idle.turn("body", swing(2.4, 1.5));
    Motion& snap = w.motion("snap", 1.0);
    snap.move("head", {{0, 0, 0}, {0.2, -35, 0}, {0.4, 10, 0}, {0.55, -25, 0}, {1.0, 0, 0}});
    snap.scale("head", {{0, 1, 1}, {0.2, 1.12, 1.12}, {0.5, 1, 1}, {0.6, 1.1, 1.1}, {1.0, 1, 1}});
    Motion& wave = w.motion("wave", 1.6);
    wave.turn("tail", swing(1.6, 22, 2));
    wave.turn("head", swing(1.6, 10, 2, kPi));
    wave.move("body", swingMove(1.6, 0, 20, 2));
    wiggle(w);
}

// ---------------------------------------------------------------- jellyfish
void buildJellyfish(SkeletonWriter& w) {
    const Rgb pink = hex(0xF78FD2), tent = hex(0xC67EE8);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {110, 175});
    // Root positions of the tentacles; the bones and the drawings below both read them, so a
    // tentacle turns about its own top. The drawings start at y 160, above the bell's rim at 140
    // to 152, and the bell added later covers them.
    const double xs[5] = {40, 78, 116, 150, 176};
    for (int i = 0; i < 5; ++i)
        w.bone("tentacle" + std::to_string(i), "body", {xs[i], 150});
    for (int i = 0; i < 5; ++i) {
        // Even tentacles curve to the right first, odd ones to the left. The one at x 40 passes
        // through 40, 54, 26 and 48.4 on its way back to 40.
        const double x = xs[i], bend = (i % 2 == 0 ? 14 : -14);
        w.layer("tentacle" + std::to_string(i), "tentacle" + std::to_string(i), [=](cairo_t* cr) {
            tube(cr, {{x, 160}, {x + bend, 120}, {x - bend, 80}, {x + bend * 0.6, 40}, {x, 14}},
                 {20, 18, 16, 13, 8}, i % 2 ? tent : tent.lighter(0.2), 3);
        });
    }
    w.layer("body", "body", [=](cairo_t* cr) {
        // The dome runs from left to right, so the rim has to be added from right to left, from x
        // 195 to 21, for the outline to close without crossing. Its seven points alternate between
        // y 152 and 140.
        std::vector<Pt> bell{{18, 160}, {30, 225}, {70, 262}, {110, 272}, {150, 262}, {190, 225}, {202, 160}};
        // Frilled rim: little scallops along the bottom.
        for (int i = 0; i <= 6; ++i) {
            const double x = 195 - i * 29;
            bell.push_back({x, i % 2 ? 140.0 : 152.0});
        }
        smoothShape(cr, bell);
        cairo_pattern_t* g = cairo_pattern_create_radial(90, 235, 5, 110, 200, 130);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.92, 0.98, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.6, pink.r, pink.g, pink.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, pink.darker(0.2).r, pink.darker(0.2).g, pink.darker(0.2).b,
                                          1);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        // cairo_set_source holds its own reference, so this one can be given up as soon as the
        // fill is done.
        cairo_pattern_destroy(g);
        strokeLine(cr, pink.darker(0.45), 4);
        spots(cr, {{60, 235}, {150, 240}, {110, 255}}, 9, {1, 1, 1}, 0.6);
        drawSmile(cr, 112, 182, 40, 14, hex(0x7A2060));
        drawCheek(cr, 60, 180, 15);
        drawCheek(cr, 164, 180, 15);
    });
    rig::eye(w, "eye_l", "body", 82, 205, 18, 0.1, 0.1);
    rig::eye(w, "eye_r", "body", 142, 205, 18, 0.2, 0.1);

    Motion& idle = w.motion("idle", 2.0);
    idle.move("body", swingMove(2.0, 0, 10));
    // Opposite signs flatten the bell while it widens. The quarter-cycle phase puts the strongest
    // squeeze where the bob passes through its middle.
    idle.scale("body", swingScale(2.0, 0.04, -0.05, 1, kPi / 2));
    for (int i = 0; i < 5; ++i)
        idle.turn("tentacle" + std::to_string(i), swing(2.0, 8, 1, i * 0.9));
    blink(idle, {"eye_l", "eye_r"}, 1.4);
    Motion& pulse = w.motion("pulse", 1.2);
    pulse.scale("body", {{0, 1, 1}, {0.2, 1.15, 0.85}, {0.5, 0.92, 1.12}, {0.8, 1.05, 0.95}, {1.2, 1, 1}});
    pulse.move("body", {{0, 0, 0}, {0.5, 0, 50}, {1.2, 0, 0}});
    for (int i = 0; i < 5; ++i)
        pulse.turn("tentacle" + std::to_string(i), swing(1.2, 18, 2, i));
    spin(w);
    wiggle(w);
}

// ---------------------------------------------------------------- narwhal
void buildNarwhal(SkeletonWriter& w) {
    const Rgb blue = hex(0x8FB8E8), belly = hex(0xE6F2FF);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {210, 150});
    w.bone("tail", "body", {80, 165});
    w.bone("flipper", "body", {225, 90});
    w.layer("tail", "tail", [=](cairo_t* cr) {
        shape(cr, {{100, 170}, {60, 172}, {28, 222}, {8, 200}, {30, 168}, {8, 132}, {30, 112}, {62, 158}},
              blue.darker(0.05));
    });
    w.layer("tusk", "body", [=](cairo_t* cr) {
        // The tusk is a straight-edged triangle with its point at (404, 306), made with plain
        // cairo lines because smoothShape would round the tip. It hangs on the body bone and is
        // added before the body, which covers its root.
        cairo_new_path(cr);
        cairo_move_to(cr, 318, 196);
        cairo_line_to(cr, 404, 306);
        cairo_line_to(cr, 332, 184);
        cairo_close_path(cr);
        paintBody(cr, hex(0xFFF3D0), 3);
        for (int i = 1; i < 6; ++i) {
            // Five ridges climb the tusk. The factor (1 - t) shortens them toward the point:
            // halfway up, one runs from (360, 247) to (369, 242).
            const double t = i / 6.0;
            cairo_move_to(cr, 322 + 82 * t - 6 * (1 - t), 192 + 110 * t);
            cairo_line_to(cr, 326 + 82 * t + 4 * (1 - t), 186 + 112 * t);
            strokeLine(cr, hex(0xC9A870), 2.5);
        }
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        const std::vector<Pt> outline{{70, 165},  {130, 205}, {230, 228}, {310, 210}, {350, 165},
                                      {345, 120}, {300, 88},  {220, 72},  {130, 100}};
        smoothShape(cr, outline);
        paintRound(cr, blue, 230, 200, 230);
        smoothShape(cr, outline);
        cairo_save(cr);
        cairo_clip(cr);
        smoothShape(cr, {{100, 120}, {220, 108}, {340, 128}, {360, 60}, {100, 60}});
        fillFlat(cr, belly);
        cairo_restore(cr);
        smoothShape(cr, outline);
        strokeLine(cr, blue.darker(0.45), kLine);
        spots(cr, {{150, 180}, {190, 200}, {120, 150}, {175, 160}, {220, 190}}, 7, blue.darker(0.3), 0.5);
        drawSmile(cr, 318, 128, 44, 14, hex(0x1E3A6A));
        drawCheek(cr, 290, 140, 17);
    });
    w.layer("flipper", "flipper", [=](cairo_t* cr) {
        shape(cr, {{200, 100}, {205, 55}, {230, 28}, {258, 40}, {250, 92}}, blue.darker(0.1));
    });
    rig::eye(w, "eye", "body", 280, 170, 22, 0.4, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye"}, 7);
    idle.turn("tail", swing(2.0, 12));
    idle.turn("flipper", swing(2.0, 12, 1, 1));
    idle.turn("body", swing(2.0, 2));
    spin(w);
    Motion& poke = w.motion("poke", 1.0);
    // Draws back 20, then thrusts 50 forward and 20 up at 0.45 s while the body tilts 8 degrees,
    // so the tusk leads the motion.
    poke.move("body", {{0, 0, 0}, {0.2, -20, 0}, {0.45, 50, 20}, {1.0, 0, 0}});
    poke.turn("body", {{0, 0}, {0.45, 8}, {1.0, 0}});
    jump(w, 60);
}

// ---------------------------------------------------------------- octopus
void buildOctopus(SkeletonWriter& w) {
    const Rgb purple = hex(0xA77BE0), sucker = hex(0xF2D8FF);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {175, 150});
    // Four points along an arm's centre line from root to tip; `a` also serves as the bone's
    // place, so the arm turns where it leaves the body.
    struct Arm {
        Pt a, b, c, d;
    };
    const Arm arms[6] = {
        {{125, 140}, {80, 120}, {48, 140}, {38, 170}},    {{140, 130}, {120, 90}, {100, 62}, {70, 60}},
        {{165, 125}, {165, 85}, {190, 58}, {215, 70}},    {{190, 128}, {215, 100}, {250, 92}, {262, 120}},
        {{210, 138}, {250, 140}, {275, 165}, {268, 192}}, {{150, 125}, {140, 80}, {150, 40}, {130, 28}}};
    for (int i = 0; i < 6; ++i)
        w.bone("arm" + std::to_string(i), "body", arms[i].a);
    for (int i = 0; i < 6; ++i) {
        // A copy of the one arm, so that the lambda captures these four points and not the whole
        // table, and stays valid after the loop step ends.
        const Arm a = arms[i];
        w.layer("arm" + std::to_string(i), "arm" + std::to_string(i), [=](cairo_t* cr) {
            tube(cr, {a.a, a.b, a.c, a.d}, {44, 34, 24, 12}, i == 5 ? purple.darker(0.08) : purple, 4);
            const std::vector<Pt> line = sampleLine({a.a, a.b, a.c, a.d}, 4);
            // Suckers go on every second sample, leaving out the first three and the last, so root
            // and tip stay bare. Writing k + 1 < size() instead of subtracting from the unsigned
            // size is also right for an empty list.
            for (size_t k = 3; k + 1 < line.size(); k += 2) {
                ellipsePath(cr, line[k].x, line[k].y, 4.5, 4.5);
                fillFlat(cr, sucker, 0.9);
            }
        });
    }
    w.layer("body", "body", [=](cairo_t* cr) {
        smoothShape(cr, {{100, 160},
                         {105, 230},
                         {140, 282},
                         {180, 292},
                         {225, 278},
                         {258, 228},
                         {252, 160},
                         {215, 122},
                         {140, 122}});
        paintRound(cr, purple, 150, 250, 190);
        spots(cr, {{130, 250}, {215, 255}, {175, 272}}, 9, purple.lighter(0.45), 0.8);
        drawSmile(cr, 178, 160, 46, 16, hex(0x4A1E70));
        drawCheek(cr, 128, 168, 17);
        drawCheek(cr, 228, 168, 17);
    });
    rig::eye(w, "eye_l", "body", 150, 200, 24, 0.1, 0.1);
    rig::eye(w, "eye_r", "body", 205, 200, 24, 0.3, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye_l", "eye_r"}, 8);
    for (int i = 0; i < 6; ++i)
        idle.turn("arm" + std::to_string(i), swing(2.0, 7, 1, i * 1.1));
    Motion& wave = w.motion("wave", 1.6);
    for (int i = 0; i < 6; ++i)
        wave.turn("arm" + std::to_string(i), swing(1.6, 20, 3, i * 0.8));
    wave.move("body", swingMove(1.6, 0, 15, 2));
    Motion& ink = w.motion("squeeze", 1.2);
    // The body squashes at 0.3 s and shoots up stretched at 0.6 s, when the move reaches 40; a
    // small second squash at 0.9 s lets it settle.
    ink.scale("body", {{0, 1, 1}, {0.3, 1.12, 0.85}, {0.6, 0.9, 1.15}, {0.9, 1.04, 0.97}, {1.2, 1, 1}});
    ink.move("body", {{0, 0, 0}, {0.6, 0, 40}, {1.2, 0, 0}});
    spin(w);
}

// ---------------------------------------------------------------- orca
void buildOrca(SkeletonWriter& w) {
    const Rgb black = hex(0x2B3350), white = hex(0xF4F8FF);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {300, 260});
    w.bone("tail", "body", {470, 125});
    w.bone("fin", "body", {235, 360});
    w.bone("flipper", "body", {250, 200});
    w.layer("fin", "fin", [=](cairo_t* cr) {
        shape(cr, {{185, 345}, {210, 420}, {232, 505}, {262, 430}, {290, 350}}, black);
    });
    w.layer("tail", "tail", [=](cairo_t* cr) {
        // The stalk begins at (440, 150), close to the end of the body's centre line at (450,
        // 150), and is added first, so the body lies over the joint.
        tube(cr, {{440, 150}, {490, 105}, {515, 80}}, {80, 56, 40}, black);
        shape(cr, {{505, 90}, {560, 110}, {612, 125}, {575, 60}, {550, 14}, {520, 50}}, black);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // The body is a thick tube along a centre line instead of an outline, 180 at its widest.
        // The path is laid twice with the same widths, once to paint and once for the clip; the
        // two width lists must stay equal or the white would not match the body.
        const std::vector<Pt> centre{{88, 292}, {160, 300}, {260, 280}, {360, 230}, {450, 150}};
        tubePath(cr, centre, {150, 180, 170, 140, 90});
        paintRound(cr, black, 200, 350, 300);
        tubePath(cr, centre, {150, 180, 170, 140, 90});
        cairo_save(cr);
        cairo_clip(cr);
        // White chin and belly, and the white patch above the eye.
        smoothShape(
            cr,
            {{20, 260}, {120, 250}, {250, 220}, {360, 170}, {420, 100}, {380, 60}, {200, 100}, {20, 150}});
        fillFlat(cr, white);
        cairo_restore(cr);
        // The eye patch is painted after the clip is lifted; it lies inside the body and needs no
        // trimming. The eye at (150, 305) sits just below it.
        smoothShape(cr, {{130, 340}, {175, 352}, {215, 338}, {185, 325}});
        fillFlat(cr, white);
        smoothLine(cr, {{30, 272}, {80, 262}, {130, 270}});
        strokeLine(cr, hex(0x1A1E30), 5);
        drawCheek(cr, 125, 250, 20);
    });
    w.layer("flipper", "flipper", [=](cairo_t* cr) {
        shape(cr, {{230, 215}, {228, 160}, {252, 118}, {282, 130}, {275, 205}}, black);
    });
    rig::eye(w, "eye", "body", 150, 305, 22, -0.3, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye"}, 8);
    idle.turn("tail", swing(2.0, 10));
    idle.turn("flipper", swing(2.0, 12, 1, 1));
    idle.turn("body", swing(2.0, 2));
    Motion& splash = w.motion("splash", 1.4);
    splash.turn("tail", {{0, 0}, {0.3, 30}, {0.6, -25}, {0.9, 20}, {1.4, 0}});
    splash.move("body", {{0, 0, 0}, {0.4, 0, 40}, {1.4, 0, 0}});
    jump(w, 80);
    spin(w);
}

// ---------------------------------------------------------------- oyster with its pearl
void buildOyster(SkeletonWriter& w) {
    const Rgb shell = hex(0xE9A8D4), inner = hex(0xFFE6F2);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {350, 160});
    // The lid's bone sits at the hinge, so a scale in y folds the lid down toward the bowl. The
    // sparkle hangs on the pearl, so it follows when the pearl moves or grows.
    w.bone("lid", "body", {350, 270});
    w.bone("pearl", "body", {350, 265});
    w.bone("sparkle", "pearl", {365, 290});
    w.layer("lid", "lid", [=](cairo_t* cr) {
        // Open top shell: a scalloped fan standing behind the pearl.
        std::vector<Pt> fan{{150, 275}};
        for (int i = 0; i <= 8; ++i) {
            // Nine points sweep from 171 degrees down to 9, with radius 338 and 320 in turn for
            // the scallops; x is narrowed to 0.68. The fifth, at 90 degrees, is the top at y 588.
            const double a = kPi * (0.95 - i * 0.9 / 8);
            const double r = i % 2 ? 320 : 338;
            fan.push_back({350 + std::cos(a) * r * 0.68, 250 + std::sin(a) * r});
        }
        fan.push_back({550, 275});
        smoothShape(cr, fan);
        paintRound(cr, shell, 320, 520, 380);
        for (int i = 0; i < 7; ++i) {
            // Seven ribs from 162 to 18 degrees, starting at the hinge. Their reach of 300 uses
            // the same 0.68 narrowing as the rim and stops short of its 320.
            const double a = kPi * (0.9 - i * 0.8 / 6);
            cairo_move_to(cr, 350, 270);
            cairo_line_to(cr, 350 + std::cos(a) * 300 * 0.68, 250 + std::sin(a) * 300);
            strokeLine(cr, shell.darker(0.2), 5, 0.7);
        }
        ellipsePath(cr, 350, 300, 170, 40);
        fillFlat(cr, inner, 0.9);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // The first two points are the top edge, left to right, so the arc must then run from the
        // right end, angle 0, under the shell to the left, angle -180. The lowest point, at -90
        // degrees, is at about y 66.
        std::vector<Pt> bowl{{110, 250}, {600, 250}};
        for (int i = 0; i <= 8; ++i) {
            const double a = -i * kPi / 8;
            const double r = i % 2 ? 1.0 : 0.94;
            bowl.push_back({350 + std::cos(a) * 250 * r, 235 + std::sin(a) * 180 * r});
        }
        smoothShape(cr, bowl);
        paintRound(cr, shell, 300, 220, 300);
        for (int i = 1; i < 8; ++i) {
            const double a = -i * kPi / 8;
            smoothLine(cr, {{350 + std::cos(a) * 60, 230 + std::sin(a) * 40},
                            {350 + std::cos(a) * 230, 235 + std::sin(a) * 165}});
            strokeLine(cr, shell.darker(0.2), 5, 0.6);
        }
        ellipsePath(cr, 350, 245, 245, 18);
        fillFlat(cr, inner);
        drawSmile(cr, 350, 138, 70, 22, hex(0x7A2050));
        drawCheek(cr, 255, 160, 24);
        drawCheek(cr, 445, 160, 24);
    });
    w.layer("pearl", "pearl", [=](cairo_t* cr) {
        ellipsePath(cr, 350, 292, 62, 60);
        paintRound(cr, hex(0xF6F4FF), 325, 318, 85, 4);
        drawShine(cr, 350, 292, 62);
    });
    rig::eye(w, "eye_l", "body", 290, 180, 30, 0.1, 0.1);
    rig::eye(w, "eye_r", "body", 410, 180, 30, 0.3, 0.1);
    w.layer(
        "sparkle", "sparkle",
        [=](cairo_t* cr) {
            for (const Pt p : {Pt{290, 340}, Pt{420, 330}, Pt{440, 230}}) {
                cairo_new_path(cr);
                cairo_move_to(cr, p.x, p.y + 22);
                cairo_line_to(cr, p.x + 6, p.y + 6);
                cairo_line_to(cr, p.x + 22, p.y);
                cairo_line_to(cr, p.x + 6, p.y - 6);
                cairo_line_to(cr, p.x, p.y - 22);
                cairo_line_to(cr, p.x - 6, p.y - 6);
                cairo_line_to(cr, p.x - 22, p.y);
                cairo_line_to(cr, p.x - 6, p.y + 6);
                cairo_close_path(cr);
                fillFlat(cr, hex(0xFFF6A0));
            }
        },
        false);

    Motion& idle = idleBase(w, "idle", {"eye_l", "eye_r"}, 3);
    // Zero in x and 0.03 in y lets the lid breathe without changing its width; the pearl bobs out
    // of step with it.
    idle.scale("lid", swingScale(2.0, 0, 0.03));
    idle.move("pearl", swingMove(2.0, 0, 4, 1, 1));
    Motion& clap = w.motion("clap", 1.2);
    // The lid shuts to 0.35 of its height twice and overshoots to 1.05 as it opens, and the
    // pearl's highest keys, at 0.45 and 0.95 s, fall on those openings.
    clap.scale("lid",
               {{0, 1, 1}, {0.25, 1, 0.35}, {0.45, 1, 1.05}, {0.7, 1, 0.35}, {0.95, 1, 1.05}, {1.2, 1, 1}});
    clap.move("pearl", {{0, 0, 0}, {0.45, 0, 30}, {0.95, 0, 30}, {1.2, 0, 0}});
    Motion& shine = w.motion("shine", 1.4);
    shine.show("sparkle", {{0, ""}, {0.1, "sparkle"}, {1.2, ""}});
    shine.scale("sparkle", {{0, 0.6, 0.6}, {0.4, 1.1, 1.1}, {0.8, 0.8, 0.8}, {1.2, 1.1, 1.1}});
    shine.scale("pearl", {{0, 1, 1}, {0.5, 1.15, 1.15}, {1.4, 1, 1}});
    jump(w, 40);
}

// ---------------------------------------------------------------- puffer fish
void buildPuffer(SkeletonWriter& w) {
    const Rgb yellow = hex(0xFFD34D), fin = hex(0xFFB13B);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {325, 235});
    w.bone("tail", "body", {520, 230});
    w.bone("fin", "body", {380, 200});
    w.layer("tail", "tail", [=](cairo_t* cr) {
        shape(cr, {{500, 240}, {580, 320}, {640, 330}, {615, 235}, {640, 140}, {580, 150}}, fin);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // Spikes first, so the body's outline covers their roots.
        for (int i = 0; i < 22; ++i) {
            // 22 spikes, one each 16.4 degrees. A base is 0.18 radians wide at radius 195, under
            // the body's edge of 205 by 200, and the tip at 228 stands out by 23 to 28 pixels.
            // Gaps remain because the step is 0.29 radians.
            const double a = i * 2 * kPi / 22 + 0.1;
            const double r0 = 195, r1 = 228;
            cairo_new_path(cr);
            cairo_move_to(cr, 325 + std::cos(a - 0.09) * r0, 235 + std::sin(a - 0.09) * r0);
            cairo_line_to(cr, 325 + std::cos(a) * r1, 235 + std::sin(a) * r1);
            cairo_line_to(cr, 325 + std::cos(a + 0.09) * r0, 235 + std::sin(a + 0.09) * r0);
            cairo_close_path(cr);
            paintBody(cr, hex(0xF7E7B0), 3);
        }
        ellipsePath(cr, 325, 235, 205, 200);
        paintRound(cr, yellow, 260, 320, 280);
        cairo_save(cr);
        // The ellipse is the same as the painted body, traced again for the clip; a change of size
        // has to be made in both places.
        ellipsePath(cr, 325, 235, 205, 200);
        cairo_clip(cr);
        smoothShape(cr, {{100, 180}, {300, 150}, {560, 170}, {560, 0}, {100, 0}});
        fillFlat(cr, hex(0xFFF4D0), 0.9);
        cairo_restore(cr);
        spots(cr, {{420, 330}, {460, 280}, {380, 380}, {470, 360}, {330, 360}}, 12, hex(0xC98A20), 0.6);
        // Pouty round mouth.
        ellipsePath(cr, 148, 215, 22, 18);
        paintBody(cr, hex(0xFF7A8A), 4);
        drawCheek(cr, 205, 230, 26);
        drawCheek(cr, 320, 240, 26);
    });
    w.layer("fin", "fin", [=](cairo_t* cr) {
        shape(cr, {{400, 215}, {455, 245}, {480, 215}, {455, 180}, {400, 190}}, fin, 4);
    });
    rig::eye(w, "eye_l", "body", 200, 300, 42, -0.3, 0.1);
    rig::eye(w, "eye_r", "body", 300, 310, 40, -0.2, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye_l", "eye_r"}, 6);
    idle.turn("tail", swing(2.0, 10, 2));
    idle.turn("fin", swing(2.0, 18, 4));
    // This joins the bob that idleBase put on the same bone: a 2% breath, a quarter cycle apart
    // from the bob.
    idle.scale("body", swingScale(2.0, 0.02, 0.02, 1, kPi / 2));
    // The first reaction after idle, so the catalogue's tap index 1 points at it: the body swells
    // to 1.22.
    puff(w, 0.22);
    spin(w);
    jump(w, 50);
}

// ---------------------------------------------------------------- sea turtle
void buildTurtle(SkeletonWriter& w) {
    const Rgb shell = hex(0x5FB15A), skin = hex(0x9FDB7E), plate = hex(0x8BC96A);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {340, 250});
    w.bone("head", "body", {170, 215});
    w.bone("flipper_front", "body", {230, 150});
    w.bone("flipper_back", "body", {500, 320});
    w.bone("flipper_far", "body", {240, 350});
    // The far flipper is added first and in a darker skin tone, so it lies behind the shell and
    // reads as being on the other side.
    w.layer("flipper_far", "flipper_far", [=](cairo_t* cr) {
        shape(cr, {{220, 340}, {190, 400}, {160, 440}, {215, 430}, {270, 370}}, skin.darker(0.12));
    });
    w.layer("flipper_back", "flipper_back", [=](cairo_t* cr) {
        shape(cr, {{470, 320}, {540, 370}, {600, 430}, {628, 470}, {580, 460}, {510, 390}, {460, 350}}, skin);
        spots(cr, {{540, 395}, {580, 430}}, 8, skin.darker(0.25), 0.5);
    });
    w.layer("tail", "body", [=](cairo_t* cr) {
        shape(cr, {{520, 220}, {575, 215}, {600, 200}, {560, 195}, {520, 195}}, skin, 4);
    });
    // Head and eye are added before the shell, which is what lets Hide work: the shell covers the
    // head when it slides under it.
    w.layer("head", "head", [=](cairo_t* cr) {
        tube(cr, {{200, 215}, {150, 205}}, {80, 70}, skin);
        ellipsePath(cr, 110, 190, 68, 58);
        paintRound(cr, skin, 90, 220, 90);
        drawSmile(cr, 80, 170, 50, 14, hex(0x2E5A20));
        drawCheek(cr, 120, 175, 15);
    });
    rig::eye(w, "eye", "head", 92, 207, 21, -0.4, 0.1);
    w.layer("flipper_front", "flipper_front", [=](cairo_t* cr) {
        shape(cr, {{200, 170}, {260, 120}, {350, 90}, {430, 95}, {380, 130}, {280, 170}}, skin);
        spots(cr, {{300, 128}, {350, 112}}, 8, skin.darker(0.25), 0.5);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // Belly plate under the dome, then the domed shell with its plates.
        smoothShape(cr, {{150, 205}, {340, 150}, {530, 200}, {520, 235}, {340, 215}, {160, 240}});
        paintBody(cr, hex(0xF3E39A), 4);
        const std::vector<Pt> dome{{145, 235}, {175, 330}, {260, 388}, {360, 400}, {460, 372},
                                   {530, 300}, {545, 225}, {480, 200}, {340, 185}, {200, 200}};
        smoothShape(cr, dome);
        paintRound(cr, shell, 300, 350, 300);
        cairo_save(cr);
        smoothShape(cr, dome);
        cairo_clip(cr);
        // Plate centres in rows; those near the rim reach over it, and the dome's clip cuts them
        // off.
        const Pt plates[] = {{340, 300}, {240, 290}, {440, 290}, {290, 360},
                             {395, 360}, {210, 230}, {340, 225}, {470, 230}};
        for (const Pt p : plates) {
            // Six corners, 52 out in x and 40 in y, make a flattened hexagon whose corners
            // smoothShape rounds.
            std::vector<Pt> hexagon;
            for (int k = 0; k < 6; ++k)
                hexagon.push_back({p.x + std::cos(k * kPi / 3) * 52, p.y + std::sin(k * kPi / 3) * 40});
            smoothShape(cr, hexagon);
            paintBody(cr, plate, 4);
        }
        cairo_restore(cr);
        smoothShape(cr, dome);
        strokeLine(cr, shell.darker(0.45), 5);
    });

    // The track names of this creature begin with capitals, unlike the others, and reach the
    // catalogue unchanged, so whatever plays them must use the same spelling.
    Motion& idle = idleBase(w, "Idle", {"eye"}, 8, 2.4);
    idle.turn("flipper_front", swing(2.4, 12));
    // The back flipper swings with the opposite sign and phase 0.8, the far one with phase 0.4, so
    // the three paddle in turn and not in unison.
    idle.turn("flipper_back", swing(2.4, -10, 1, 0.8));
    idle.turn("flipper_far", swing(2.4, 10, 1, 0.4));
    idle.turn("head", swing(2.4, 4, 1, 1.2));
    Motion& swim = w.motion("Swim", 1.6);
    swim.turn("flipper_front", swing(1.6, 28, 2));
    swim.turn("flipper_back", swing(1.6, -25, 2, 0.8));
    swim.turn("flipper_far", swing(1.6, 25, 2, 0.4));
    swim.move("body", swingMove(1.6, -20, 10, 1));
    Motion& hide = w.motion("Hide", 1.6);
    // The head moves 55 to the right, toward the shell, and shrinks to 0.8, stays there until 1.1
    // s while the body rocks by 4 degrees, and comes out again.
    hide.move("head", {{0, 0, 0}, {0.3, 55, 0}, {1.1, 55, 0}, {1.6, 0, 0}});
    hide.scale("head", {{0, 1, 1}, {0.3, 0.8, 0.8}, {1.1, 0.8, 0.8}, {1.6, 1, 1}});
    hide.turn("body", {{0, 0}, {0.3, -4}, {0.6, 4}, {0.9, -4}, {1.2, 0}});
    Motion& happy = w.motion("Happy", 1.2);
    happy.move("body", {{0, 0, 0}, {0.3, 0, 50}, {0.7, 0, 0}, {0.9, 0, 15}, {1.2, 0, 0}});
    happy.turn("flipper_front", swing(1.2, 30, 3));
    happy.turn("flipper_back", swing(1.2, -30, 3));
}

// ---------------------------------------------------------------- seahorse
void buildSeahorse(SkeletonWriter& w) {
    const Rgb orange = hex(0xFFB347), fin = hex(0x7FD6E8);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {125, 220});
    w.bone("head", "body", {120, 340});
    w.bone("tail", "body", {115, 130});
    w.bone("fin", "body", {80, 230});
    w.layer("fin", "fin", [=](cairo_t* cr) {
        shape(cr, {{90, 260}, {45, 250}, {25, 220}, {40, 190}, {92, 200}}, fin, 3.5);
        for (int i = 0; i < 3; ++i) {
            // Three fin rays spread outward: they are 20 pixels apart at the body and 28 at the
            // outer edge.
            cairo_move_to(cr, 88, 225 + (i - 1) * 20);
            cairo_line_to(cr, 40, 222 + (i - 1) * 28);
            strokeLine(cr, fin.darker(0.3), 2.5);
        }
    });
    w.layer("tail", "tail", [=](cairo_t* cr) {
        // Eight points with falling widths, 50 down to 10, curl the tail: after the low point at
        // (78, 16) it turns right and back up to (92, 44).
        tube(cr, {{118, 160}, {112, 110}, {96, 75}, {72, 48}, {58, 30}, {78, 16}, {100, 26}, {92, 44}},
             {50, 40, 32, 24, 18, 14, 12, 10}, orange);
        for (int i = 0; i < 4; ++i) {
            smoothLine(cr, {{96 - i * 8.0, 140 - i * 28.0}, {130 - i * 12.0, 138 - i * 26.0}});
            strokeLine(cr, orange.darker(0.25), 3, 0.7);
        }
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        shape(cr,
              {{110, 330},
               {150, 300},
               {175, 240},
               {172, 180},
               {150, 140},
               {115, 135},
               {92, 170},
               {88, 230},
               {95, 290}},
              orange);
        cairo_save(cr);
        // The same nine points as the painted body, repeated for the clip; a change to one list
        // must be made in the other as well.
        smoothShape(cr, {{110, 330},
                         {150, 300},
                         {175, 240},
                         {172, 180},
                         {150, 140},
                         {115, 135},
                         {92, 170},
                         {88, 230},
                         {95, 290}});
        cairo_clip(cr);
        // The pale front lies on the right, the side the snout points to, and the clip trims what
        // reaches past the body.
        smoothShape(cr, {{150, 310}, {185, 250}, {180, 160}, {140, 150}, {150, 230}, {135, 300}});
        fillFlat(cr, hex(0xFFE2A8));
        for (int i = 0; i < 6; ++i) {
            smoothLine(cr, {{130 + i * 2.0, 300 - i * 28.0}, {185, 296 - i * 28.0}});
            strokeLine(cr, orange.darker(0.2), 3, 0.6);
        }
        cairo_restore(cr);
    });
    w.layer("head", "head", [=](cairo_t* cr) {
        // Crown spikes, snout, then the round head.
        shape(cr, {{90, 395}, {95, 425}, {108, 410}, {118, 428}, {128, 405}, {140, 418}, {138, 390}},
              orange.darker(0.1), 3.5);
        // The snout is drawn before the round head, which covers its wide root at x 130.
        tube(cr, {{130, 365}, {175, 362}, {206, 366}}, {40, 26, 24}, orange);
        ellipsePath(cr, 118, 370, 45, 42);
        paintRound(cr, orange, 105, 390, 60);
        drawCheek(cr, 140, 352, 12);
    });
    rig::eye(w, "eye", "head", 122, 380, 19, 0.4, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye"}, 10);
    idle.turn("fin", swing(2.0, 15, 4));
    idle.turn("tail", swing(2.0, 6));
    idle.turn("head", swing(2.0, 4, 1, 1));
    Motion& bounce = w.motion("bounce", 1.2);
    // Two hops, 50 and then 30, so the bounce dies away; the tail swings twice and the fin six
    // times meanwhile.
    bounce.move("body", {{0, 0, 0}, {0.3, 0, 50}, {0.6, 0, 0}, {0.85, 0, 30}, {1.2, 0, 0}});
    bounce.turn("tail", swing(1.2, 15, 2));
    bounce.turn("fin", swing(1.2, 25, 6));
    Motion& nod = w.motion("nod", 1.0);
    nod.turn("head", {{0, 0}, {0.2, -15}, {0.4, 5}, {0.6, -15}, {0.8, 5}, {1.0, 0}});
    spin(w);
}

// ---------------------------------------------------------------- seal
void buildSeal(SkeletonWriter& w) {
    const Rgb grey = hex(0xA9B8CC), belly = hex(0xE6ECF5);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {300, 200});
    w.bone("head", "body", {170, 380});
    w.bone("tail", "body", {500, 210});
    w.bone("flipper", "body", {220, 130});
    w.layer("tail", "tail", [=](cairo_t* cr) {
        tube(cr, {{440, 160}, {500, 210}, {535, 255}}, {100, 70, 48}, grey);
        shape(cr, {{525, 250}, {540, 320}, {575, 345}, {570, 290}, {605, 255}, {560, 240}},
              grey.darker(0.08));
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // The centre line starts at the neck, (170, 380), which is also the head bone's place, so
        // the head turns on the end of the body. It then runs down and to the right into the tail.
        const std::vector<Pt> centre{{170, 380}, {190, 270}, {250, 165}, {360, 130}, {450, 160}};
        tubePath(cr, centre, {130, 170, 190, 160, 100});
        paintRound(cr, grey, 230, 300, 330);
        tubePath(cr, centre, {130, 170, 190, 160, 100});
        cairo_save(cr);
        cairo_clip(cr);
        smoothShape(
            cr,
            {{230, 400}, {250, 290}, {300, 200}, {400, 160}, {460, 120}, {380, 40}, {200, 80}, {140, 250}});
        fillFlat(cr, belly, 0.9);
        cairo_restore(cr);
        spots(cr, {{160, 280}, {200, 220}, {300, 120}, {380, 110}, {150, 330}}, 8, grey.darker(0.25), 0.5);
    });
    w.layer("flipper", "flipper", [=](cairo_t* cr) {
        shape(cr, {{235, 150}, {190, 100}, {170, 50}, {215, 45}, {265, 110}}, grey.darker(0.1));
    });
    w.layer("head", "head", [=](cairo_t* cr) {
        ellipsePath(cr, 150, 440, 95, 88);
        paintRound(cr, grey, 130, 480, 120);
        // Muzzle pointing up and left, with a dark nose and whiskers.
        ellipsePath(cr, 95, 482, 40, 34);
        paintRound(cr, belly, 85, 492, 50, 3.5);
        ellipsePath(cr, 74, 508, 16, 12);
        fillFlat(cr, hex(0x2A2E3A));
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 105, 484 - i * 8);
            cairo_line_to(cr, 150, 492 - i * 16);
            strokeLine(cr, hex(0x5A6270), 2.5);
        }
        drawSmile(cr, 100, 462, 34, 10, hex(0x3A4050));
        drawCheek(cr, 170, 440, 18);
    });
    rig::eye(w, "eye_l", "head", 132, 445, 22, -0.3, 0.3);
    rig::eye(w, "eye_r", "head", 190, 460, 21, -0.2, 0.3);

    Motion& idle = idleBase(w, "idle", {"eye_l", "eye_r"}, 5);
    idle.turn("head", swing(2.0, 5));
    idle.turn("tail", swing(2.0, 8, 1, 1));
    idle.turn("flipper", swing(2.0, 8, 2));
    Motion& clap = w.motion("clap", 1.2);
    // Three claps reach 30 degrees at 0.15, 0.45 and 0.75 s; between them the flipper goes just
    // past rest to -5, which sets the strokes apart.
    clap.turn("flipper", {{0, 0}, {0.15, 30}, {0.3, -5}, {0.45, 30}, {0.6, -5}, {0.75, 30}, {1.2, 0}});
    clap.turn("head", {{0, 0}, {0.3, 8}, {0.9, -4}, {1.2, 0}});
    Motion& roll = w.motion("roll", 1.4);
    // A wind-up of 10 degrees backward, then one full turn by 1.1 s. The pose at 360 equals rest,
    // so nothing has to be unwound.
    roll.turn("body", {{0, 0}, {0.3, -10}, {1.1, 360}, {1.4, 360}});
    jump(w, 60);
}

// ---------------------------------------------------------------- sea lion with its ball
void buildSealion(SkeletonWriter& w) {
    const Rgb brown = hex(0xC08552), belly = hex(0xEBC89A);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {420, 300});
    w.bone("head", "body", {610, 600});
    // The ball hangs on the head, so nods carry it; its own keys in the motions below come on top
    // of that.
    w.bone("ball", "head", {710, 760});
    w.bone("flipper", "body", {640, 330});
    w.bone("tail", "body", {150, 140});
    w.layer("tail", "tail", [=](cairo_t* cr) {
        shape(cr, {{190, 170}, {120, 150}, {40, 165}, {60, 120}, {40, 70}, {130, 105}, {200, 120}},
              brown.darker(0.08));
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        const std::vector<Pt> centre{{170, 140}, {300, 170}, {460, 240}, {570, 360}, {610, 520}, {615, 600}};
        tubePath(cr, centre, {90, 200, 250, 230, 160, 130});
        paintRound(cr, brown, 480, 450, 420);
        tubePath(cr, centre, {90, 200, 250, 230, 160, 130});
        cairo_save(cr);
        cairo_clip(cr);
        smoothShape(
            cr,
            {{680, 560}, {700, 400}, {620, 250}, {480, 150}, {330, 100}, {330, 60}, {760, 60}, {760, 560}});
        fillFlat(cr, belly, 0.95);
        cairo_restore(cr);
    });
    // This flipper hangs on the body bone, so it has no movement of its own. It is added after the
    // trunk and before the near flipper, and its darker brown sets it back.
    w.layer("flipper_back", "body", [=](cairo_t* cr) {
        shape(cr, {{560, 250}, {610, 200}, {640, 150}, {690, 170}, {640, 250}, {600, 290}},
              brown.darker(0.15));
    });
    w.layer("flipper", "flipper", [=](cairo_t* cr) {
        shape(cr, {{610, 360}, {680, 300}, {760, 240}, {790, 210}, {740, 200}, {660, 240}, {590, 300}},
              brown.darker(0.05));
    });
    w.layer("head", "head", [=](cairo_t* cr) {
        ellipsePath(cr, 620, 660, 100, 90);
        paintRound(cr, brown, 600, 700, 130);
        ellipsePath(cr, 700, 690, 52, 40);
        paintRound(cr, belly, 700, 700, 60, 4);
        ellipsePath(cr, 735, 708, 18, 14);
        fillFlat(cr, hex(0x2A2420));
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 690, 688 - i * 9);
            cairo_line_to(cr, 640, 694 - i * 18);
            strokeLine(cr, hex(0x6A4A30), 3);
        }
        drawSmile(cr, 705, 668, 40, 12, hex(0x4A2A10));
        drawCheek(cr, 600, 640, 20);
    });
    rig::eye(w, "eye", "head", 640, 695, 26, 0.4, 0.2);
    w.layer("ball", "ball", [=](cairo_t* cr) {
        ellipsePath(cr, 720, 775, 45, 45);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        const Rgb stripes[3] = {hex(0xFF4D4D), hex(0x3FA9FF), hex(0xFFD23F)};
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            ellipsePath(cr, 720, 775, 45, 45);
            cairo_clip(cr);
            // Each wedge is a pie slice of 60 degrees, and the three start 120 degrees apart,
            // which leaves white slices between them. The arc's radius of 50 overshoots the ball's
            // 45, so the clip decides the rim.
            cairo_new_path(cr);
            const double a = i * 2 * kPi / 3;
            cairo_move_to(cr, 720, 775);
            cairo_arc(cr, 720, 775, 50, a, a + kPi / 3);
            cairo_close_path(cr);
            fillFlat(cr, stripes[i]);
            cairo_restore(cr);
        }
        ellipsePath(cr, 720, 775, 45, 45);
        strokeLine(cr, hex(0x303040), 4);
        drawShine(cr, 720, 775, 45);
    });

    Motion& idle = idleBase(w, "idle", {"eye"}, 4);
    idle.turn("head", swing(2.0, 3));
    // The ball rolls 6 degrees against the head's 3, so it seems to balance.
    idle.turn("ball", swing(2.0, -6));
    idle.turn("flipper", swing(2.0, 8, 1, 1));
    idle.turn("tail", swing(2.0, 6));
    Motion& ball = w.motion("ball", 1.4);
    // The ball rises 90 and is back at 0.9 s, exactly when its full turn ends; the head's 4 degree
    // key at the same time reads as the catch.
    ball.move("ball", {{0, 0, 0}, {0.45, 0, 90}, {0.9, 0, 0}, {1.4, 0, 0}});
    ball.turn("ball", {{0, 0}, {0.9, -360}, {1.4, -360}});
    ball.turn("head", {{0, 0}, {0.2, -6}, {0.9, 4}, {1.4, 0}});
    Motion& clap = w.motion("clap", 1.2);
    clap.turn("flipper", {{0, 0}, {0.15, 25}, {0.3, -5}, {0.45, 25}, {0.6, -5}, {0.75, 25}, {1.2, 0}});
    clap.move("body", {{0, 0, 0}, {0.3, 0, 15}, {0.6, 0, 0}, {1.2, 0, 0}});
    wiggle(w);
}

// ---------------------------------------------------------------- shark (a friendly one)
void buildShark(SkeletonWriter& w) {
    const Rgb grey = hex(0x7FA3C6), belly = hex(0xF0F6FF);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {330, 200});
    w.bone("tail", "body", {560, 205});
    w.bone("fin", "body", {330, 290});
    w.bone("flipper", "body", {210, 120});
    w.layer("fin", "fin", [=](cairo_t* cr) {
        shape(cr, {{280, 290}, {315, 330}, {345, 368}, {365, 320}, {395, 280}}, grey.darker(0.05));
    });
    w.layer("tail", "tail", [=](cairo_t* cr) {
        shape(cr,
              {{540, 215}, {600, 260}, {650, 340}, {640, 240}, {615, 195}, {650, 95}, {595, 140}, {540, 180}},
              grey);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        const std::vector<Pt> outline{{90, 235},  {120, 300}, {200, 325}, {330, 315}, {460, 270}, {570, 215},
                                      {570, 190}, {470, 140}, {380, 90},  {260, 80},  {160, 110}, {105, 170}};
        smoothShape(cr, outline);
        paintRound(cr, grey, 250, 290, 350);
        smoothShape(cr, outline);
        cairo_save(cr);
        cairo_clip(cr);
        smoothShape(cr, {{80, 200}, {200, 180}, {350, 175}, {500, 180}, {520, 60}, {80, 60}});
        fillFlat(cr, belly);
        cairo_restore(cr);
        smoothShape(cr, outline);
        strokeLine(cr, grey.darker(0.45), kLine);
        // Big smile with three little round teeth.
        smoothLine(cr, {{110, 195}, {160, 170}, {215, 175}});
        strokeLine(cr, hex(0x2A3A5A), 6);
        for (int i = 0; i < 3; ++i) {
            // Teeth stand 22 pixels apart at x 140, 162 and 184. The middle one is 4 pixels lower
            // than the others, because the smile dips there.
            const double x = 140 + i * 22, y = 180 - (i == 1 ? 6 : 2);
            cairo_new_path(cr);
            cairo_move_to(cr, x - 8, y + 2);
            // y counts upward, so y - 12 is the tip and the teeth hang down from the smile.
            cairo_line_to(cr, x, y - 12);
            cairo_line_to(cr, x + 8, y + 2);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill_preserve(cr);
            strokeLine(cr, hex(0x2A3A5A), 2);
        }
        for (int i = 0; i < 3; ++i) {
            smoothLine(cr, {{255 + i * 16.0, 250}, {250 + i * 16.0, 215}, {256 + i * 16.0, 185}});
            strokeLine(cr, grey.darker(0.3), 3.5, 0.8);
        }
        drawCheek(cr, 215, 200, 20);
    });
    w.layer("flipper", "flipper", [=](cairo_t* cr) {
        shape(cr, {{190, 140}, {170, 90}, {160, 40}, {205, 55}, {250, 120}}, grey.darker(0.08));
    });
    w.layer("fins_back", "body", [=](cairo_t* cr) {
        shape(cr, {{420, 130}, {440, 80}, {465, 48}, {480, 100}, {470, 140}}, grey.darker(0.12), 4);
    });
    rig::eye(w, "eye", "body", 175, 255, 27, -0.3, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye"}, 6);
    idle.turn("tail", swing(2.0, 10, 2));
    idle.turn("flipper", swing(2.0, 10, 1, 1));
    idle.turn("body", swing(2.0, 2));
    Motion& chomp = w.motion("chomp", 1.0);
    // A pull back to the right by 20, a bite 40 to the left at 0.4 s, where the body is also
    // longest and flattest, and a small rebound of 10.
    chomp.move("body", {{0, 0, 0}, {0.2, 20, 0}, {0.4, -40, 0}, {0.6, 10, 0}, {1.0, 0, 0}});
    chomp.scale("body", {{0, 1, 1}, {0.4, 1.08, 0.95}, {1.0, 1, 1}});
    chomp.turn("tail", swing(1.0, 25, 3));
    spin(w);
    jump(w, 60);
}

// ---------------------------------------------------------------- stingray
void buildStingray(SkeletonWriter& w) {
    const Rgb teal = hex(0x5BBFD0), belly = hex(0xD8F4F8);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {260, 140});
    w.bone("tail", "body", {330, 85});
    w.bone("wing_l", "body", {170, 150});
    w.bone("wing_r", "body", {360, 175});
    w.layer("tail", "tail", [=](cairo_t* cr) {
        // The tail curls down rather than out: the main menu stands the ray near the right edge.
        tube(cr, {{310, 95}, {380, 70}, {435, 50}, {466, 34}, {480, 18}}, {36, 22, 14, 9, 5},
             teal.darker(0.1), 3.5);
    });
    w.layer("wing_l", "wing_l", [=](cairo_t* cr) {
        // The wing's inner edge at x 215 lies under the body, whose left side is at 170; the bone
        // at (170, 150) is on that side, so wing and body overlap around the pivot.
        shape(cr,
              {{215, 228},
               {150, 200},
               {100, 162},
               {72, 122},
               {92, 92},
               {108, 50},
               {125, 14},
               {175, 55},
               {215, 100}},
              teal);
        for (int i = 0; i < 3; ++i) {
            smoothLine(cr, {{185.0 - i * 10, 190.0 - i * 40},
                            {130.0 - i * 10, 160.0 - i * 45},
                            {95.0 - i * 3, 125.0 - i * 35}});
            strokeLine(cr, teal.darker(0.25), 3, 0.45);
        }
    });
    w.layer("wing_r", "wing_r", [=](cairo_t* cr) {
        shape(cr, {{300, 238}, {375, 232}, {432, 212}, {472, 188}, {440, 160}, {395, 125}, {340, 100}}, teal);
        for (int i = 0; i < 2; ++i) {
            smoothLine(cr,
                       {{345.0, 215.0 - i * 40}, {405.0, 200.0 - i * 35}, {450.0 - i * 20, 186.0 - i * 15}});
            strokeLine(cr, teal.darker(0.25), 3, 0.45);
        }
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        const std::vector<Pt> outline{{170, 190}, {220, 250}, {285, 268}, {345, 250}, {380, 190},
                                      {365, 120}, {300, 80},  {225, 85},  {180, 130}};
        smoothShape(cr, outline);
        paintRound(cr, teal, 270, 240, 200);
        smoothShape(cr, outline);
        cairo_save(cr);
        cairo_clip(cr);
        smoothShape(cr, {{170, 150}, {260, 170}, {380, 150}, {380, 60}, {170, 60}});
        fillFlat(cr, belly, 0.9);
        cairo_restore(cr);
        smoothShape(cr, outline);
        strokeLine(cr, teal.darker(0.45), kLine);
        spots(cr, {{230, 230}, {330, 232}, {280, 250}}, 7, teal.darker(0.3), 0.45);
        drawSmile(cr, 278, 150, 60, 20, hex(0x1E4A5A));
        drawCheek(cr, 225, 165, 18);
        drawCheek(cr, 333, 168, 18);
    });
    rig::eye(w, "eye_l", "body", 245, 205, 25, 0.1, 0.1);
    rig::eye(w, "eye_r", "body", 312, 208, 25, 0.3, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye_l", "eye_r"}, 8);
    // Opposite signs make both wings rise and sink together; with the same sign both would turn
    // the same way round, one up and one down.
    idle.turn("wing_l", swing(2.0, -8));
    idle.turn("wing_r", swing(2.0, 8));
    idle.turn("tail", swing(2.0, 6, 1, 1));
    Motion& flap = w.motion("flap", 1.2);
    flap.turn("wing_l", swing(1.2, -22, 3));
    flap.turn("wing_r", swing(1.2, 22, 3));
    flap.move("body", {{0, 0, 0}, {0.6, 0, 50}, {1.2, 0, 0}});
    spin(w);
    wiggle(w);
}

// ---------------------------------------------------------------- swordfish
void buildSwordfish(SkeletonWriter& w) {
    const Rgb blue = hex(0x3F86D8), belly = hex(0xDDEBFF), sail = hex(0x2F6FC0);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {300, 270});
    w.bone("tail", "body", {205, 175});
    w.bone("sail", "body", {280, 320});
    w.bone("fin", "body", {360, 270});
    w.layer("sail", "sail", [=](cairo_t* cr) {
        shape(
            cr,
            {{240, 290}, {170, 360}, {140, 410}, {200, 440}, {290, 475}, {345, 470}, {350, 400}, {340, 345}},
            sail);
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, 260 + i * 18, 305 + i * 10);
            cairo_line_to(cr, 170 + i * 40, 410 + i * 12);
            strokeLine(cr, sail.lighter(0.3), 3, 0.7);
        }
    });
    w.layer("tail", "tail", [=](cairo_t* cr) {
        shape(cr,
              {{230, 190}, {175, 175}, {105, 205}, {130, 150}, {165, 90}, {200, 45}, {215, 110}, {245, 165}},
              blue.darker(0.05));
    });
    w.layer("sword", "body", [=](cairo_t* cr) {
        // Straight lines keep the sword sharp. Its root, at (400, 398) and (418, 378), lies under
        // the front of the body, which is added after it, and hanging on the body bone keeps it in
        // line with the trunk.
        cairo_new_path(cr);
        cairo_move_to(cr, 400, 398);
        cairo_line_to(cr, 578, 552);
        cairo_line_to(cr, 418, 378);
        cairo_close_path(cr);
        paintBody(cr, hex(0xB8C8E0), 3.5);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // The trunk climbs to the upper right and narrows to 40 at both ends. Both tubePath calls
        // must use the same widths, as the second is the clip for the belly.
        const std::vector<Pt> centre{{215, 175}, {270, 240}, {335, 310}, {395, 372}, {425, 400}};
        tubePath(cr, centre, {40, 130, 150, 110, 40});
        paintRound(cr, blue, 290, 320, 260);
        tubePath(cr, centre, {40, 130, 150, 110, 40});
        cairo_save(cr);
        cairo_clip(cr);
        smoothShape(cr, {{250, 190}, {330, 260}, {400, 340}, {460, 360}, {450, 180}});
        fillFlat(cr, belly);
        cairo_restore(cr);
        smoothLine(cr, {{395, 360}, {412, 350}, {425, 362}});
        strokeLine(cr, hex(0x1A3060), 4);
        drawCheek(cr, 400, 340, 14);
    });
    w.layer("fin", "fin", [=](cairo_t* cr) {
        shape(cr, {{345, 275}, {390, 240}, {425, 200}, {415, 250}, {380, 290}}, blue.darker(0.1), 4);
    });
    rig::eye(w, "eye", "body", 372, 352, 21, 0.4, 0.3);

    Motion& idle = idleBase(w, "idle", {"eye"}, 8);
    idle.turn("tail", swing(2.0, 10, 2));
    idle.turn("sail", swing(2.0, 4));
    idle.turn("fin", swing(2.0, 12, 2));
    Motion& dash = w.motion("dash", 1.2);
    // Equal steps in x and y send the dash along the slant of the body: back by 20, then forward
    // by 70 in the direction of the sword.
    dash.move("body", {{0, 0, 0}, {0.2, -20, -20}, {0.5, 70, 70}, {1.2, 0, 0}});
    dash.turn("tail", swing(1.2, 25, 4));
    spin(w);
    wiggle(w);
}

// ---------------------------------------------------------------- walrus
void buildWalrus(SkeletonWriter& w) {
    const Rgb brown = hex(0xC99270), muzzle = hex(0xF2D1B5);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {330, 220});
    w.bone("head", "body", {170, 380});
    w.bone("flipper_l", "body", {150, 200});
    w.bone("flipper_r", "body", {250, 190});
    w.bone("tail", "body", {500, 110});
    w.layer("tail", "tail", [=](cairo_t* cr) {
        shape(cr, {{470, 130}, {530, 100}, {585, 105}, {570, 60}, {590, 20}, {520, 40}, {460, 80}},
              brown.darker(0.1));
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        const std::vector<Pt> centre{{180, 360}, {240, 260}, {340, 190}, {450, 140}, {510, 100}};
        tubePath(cr, centre, {200, 250, 240, 170, 90});
        paintRound(cr, brown, 260, 300, 360);
        spots(cr, {{330, 260}, {400, 210}, {280, 300}, {440, 170}}, 9, brown.darker(0.2), 0.4);
    });
    w.layer("flipper_l", "flipper_l", [=](cairo_t* cr) {
        shape(cr, {{175, 230}, {120, 170}, {70, 120}, {55, 95}, {110, 90}, {160, 140}, {205, 200}},
              brown.darker(0.08));
    });
    w.layer("flipper_r", "flipper_r", [=](cairo_t* cr) {
        shape(cr, {{240, 210}, {235, 150}, {230, 95}, {275, 90}, {285, 150}, {280, 210}}, brown.darker(0.08));
    });
    w.layer("head", "head", [=](cairo_t* cr) {
        ellipsePath(cr, 165, 420, 110, 100);
        paintRound(cr, brown, 140, 470, 140);
        // Tusks hang from the muzzle.
        for (const double x : {135.0, 195.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 12, 330);
            // The tip lies 4 pixels outward from the tusk's middle, at x 131 on the left and 199
            // on the right; the test against 160 tells which tusk is being drawn.
            cairo_curve_to(cr, x - 12, 290, x - 5, 250, x + (x < 160 ? -4 : 4), 225);
            cairo_curve_to(cr, x + 6, 250, x + 12, 290, x + 12, 330);
            cairo_close_path(cr);
            paintBody(cr, hex(0xFFF6E0), 3.5);
        }
        // The muzzle pads come after the tusks and reach down to y 311, so they cover the tusks'
        // flat tops at 330.
        ellipsePath(cr, 138, 345, 42, 34);
        paintRound(cr, muzzle, 130, 360, 50, 4);
        ellipsePath(cr, 193, 345, 42, 34);
        paintRound(cr, muzzle, 185, 360, 50, 4);
        ellipsePath(cr, 165, 378, 20, 13);
        fillFlat(cr, hex(0x4A2E20));
        spots(cr, {{125, 345}, {145, 330}, {185, 345}, {205, 332}, {115, 330}, {215, 348}}, 3.5,
              hex(0x6A4A30), 0.9);
    });
    rig::eye(w, "eye_l", "head", 122, 440, 21, 0.1, 0.1);
    rig::eye(w, "eye_r", "head", 205, 445, 21, 0.2, 0.1);

    Motion& idle = idleBase(w, "idle", {"eye_l", "eye_r"}, 4);
    idle.turn("head", swing(2.0, 4));
    idle.turn("flipper_l", swing(2.0, 6, 1, 1));
    idle.turn("flipper_r", swing(2.0, -6, 1, 1));
    idle.turn("tail", swing(2.0, 8));
    Motion& clap = w.motion("clap", 1.2);
    // Both flippers beat three times at the same moments with opposite signs, like clapping hands,
    // while the head nods to one side and then the other.
    clap.turn("flipper_l", {{0, 0}, {0.15, -25}, {0.3, 5}, {0.45, -25}, {0.6, 5}, {0.75, -25}, {1.2, 0}});
    clap.turn("flipper_r", {{0, 0}, {0.15, 25}, {0.3, -5}, {0.45, 25}, {0.6, -5}, {0.75, 25}, {1.2, 0}});
    clap.turn("head", {{0, 0}, {0.4, 6}, {0.8, -6}, {1.2, 0}});
    jump(w, 50);
    wiggle(w);
}

// ---------------------------------------------------------------- submarine
void buildSubmarine(SkeletonWriter& w) {
    const Rgb yellow = hex(0xFFC93C), red = hex(0xF05A4A), glass = hex(0x7FD0F5);
    w.bone("root", "", w.desc().origin);
    w.bone("body", "root", {340, 200});
    w.bone("propeller", "body", {60, 200});
    w.bone("periscope", "body", {345, 380});
    w.bone("bubbles", "body", {40, 360});
    w.layer("periscope", "periscope", [=](cairo_t* cr) {
        tube(cr, {{350, 360}, {350, 470}, {375, 492}, {410, 492}}, {26, 26, 26, 26}, hex(0x9AA8B8), 4);
        ellipsePath(cr, 418, 492, 14, 22);
        paintRound(cr, glass, 414, 500, 26, 3.5);
    });
    w.layer("propeller", "propeller", [=](cairo_t* cr) {
        tube(cr, {{90, 200}, {55, 200}}, {30, 22}, hex(0x9AA8B8), 4);
        // Two blades mirrored about the shaft at y 200; the hub ellipse is painted over their
        // inner ends.
        shape(cr, {{52, 205}, {30, 260}, {42, 285}, {62, 250}, {60, 205}}, red, 4);
        shape(cr, {{52, 195}, {30, 140}, {42, 115}, {62, 150}, {60, 195}}, red, 4);
        ellipsePath(cr, 52, 200, 14, 14);
        paintRound(cr, hex(0xC0C8D8), 48, 205, 18, 3);
    });
    w.layer("body", "body", [=](cairo_t* cr) {
        // Tower first so the hull's top edge covers its foot.
        smoothShape(cr, {{265, 295}, {275, 365}, {330, 385}, {400, 375}, {415, 300}});
        paintRound(cr, red, 320, 360, 150);
        const std::vector<Pt> hull{{70, 200},  {110, 285}, {250, 318}, {430, 318}, {570, 290},
                                   {620, 215}, {585, 130}, {440, 88},  {250, 88},  {110, 120}};
        smoothShape(cr, hull);
        paintRound(cr, yellow, 300, 280, 400);
        smoothLine(cr, {{90, 150}, {300, 118}, {600, 150}});
        strokeLine(cr, red, 12, 0.9);
        for (int i = 0; i < 9; ++i) {
            // Nine rivets 55 pixels apart from x 130 to 570; the first and last sit 10 pixels
            // lower, following the curve of the hull's ends.
            ellipsePath(cr, 130 + i * 55, 252 + (i == 0 || i == 8 ? -10 : 0), 5, 5);
            fillFlat(cr, yellow.darker(0.35));
        }
        for (const double x : {210.0, 460.0}) {
            ellipsePath(cr, x, 205, 44, 44);
            paintRound(cr, hex(0xC0C8D8), x - 10, 215, 50, 4);
            ellipsePath(cr, x, 205, 32, 32);
            paintRound(cr, glass, x - 8, 215, 40, 3);
            drawShine(cr, x, 205, 32);
        }
        // The middle porthole has a little fish looking out.
        ellipsePath(cr, 335, 205, 52, 52);
        paintRound(cr, hex(0xC0C8D8), 325, 215, 60, 4);
        ellipsePath(cr, 335, 205, 40, 40);
        paintRound(cr, glass, 325, 215, 48, 3);
        cairo_save(cr);
        // The little fish is painted inside a clip of the glass, radius 40, so it cannot spill
        // onto the frame. The shine is added after the clip is lifted, and so lies over the fish.
        ellipsePath(cr, 335, 205, 40, 40);
        cairo_clip(cr);
        shape(cr, {{300, 200}, {320, 225}, {350, 230}, {372, 210}, {355, 185}, {320, 182}}, hex(0xFF8A3D), 3);
        shape(cr, {{305, 203}, {285, 222}, {288, 182}}, hex(0xFF8A3D), 3);
        ellipsePath(cr, 352, 210, 8, 8);
        fillFlat(cr, {1, 1, 1});
        ellipsePath(cr, 354, 210, 4.5, 4.5);
        fillFlat(cr, {0.1, 0.1, 0.2});
        cairo_restore(cr);
        drawShine(cr, 335, 205, 40);
        // The nose wears a friendly face.
        drawSmile(cr, 565, 190, 40, 14, hex(0x7A4A00));
        drawCheek(cr, 585, 215, 16);
    });
    rig::eye(w, "eye", "body", 560, 240, 20, 0.4, 0.1);
    w.layer(
        "bubbles", "bubbles",
        [=](cairo_t* cr) {
            // The layer is added with false, and dive is the one motion that shows it.
            for (const Pt p : {Pt{30, 300}, Pt{55, 350}, Pt{20, 390}, Pt{60, 420}}) {
                ellipsePath(cr, p.x, p.y, 14, 14);
                cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.7);
                cairo_fill_preserve(cr);
                strokeLine(cr, hex(0x4AA0E0), 3);
            }
        },
        false);

    Motion& idle = idleBase(w, "idle", {"eye"}, 8);
    // The propeller seems to spin by scaling its height from 1 to -1 and back, passing through 0
    // where the blades are seen edge-on. One turn takes 0.5 s, so four fit into the loop and it
    // ends as it began.
    idle.scale("propeller", {{0, 1, 1},
                             {0.25, 1, -1},
                             {0.5, 1, 1},
                             {0.75, 1, -1},
                             {1.0, 1, 1},
                             {1.25, 1, -1},
                             {1.5, 1, 1},
                             {1.75, 1, -1},
                             {2.0, 1, 1}});
    idle.turn("periscope", swing(2.0, 3));
    idle.turn("body", swing(2.0, 2));
    Motion& dive = w.motion("dive", 1.6);
    dive.turn("body", {{0, 0}, {0.3, 12}, {0.8, -12}, {1.2, 4}, {1.6, 0}});
    dive.move("body", {{0, 0, 0}, {0.5, 40, -40}, {1.2, -10, 10}, {1.6, 0, 0}});
    dive.show("bubbles", {{0, ""}, {0.2, "bubbles"}, {1.4, ""}});
    // The rise of 80 starts before the bubbles appear and ends as they vanish; their bone hangs on
    // the body, so the dive's own path is added to it.
    dive.move("bubbles", {{0, 0, 0}, {1.4, 0, 80}});
    Motion& look = w.motion("look", 1.4);
    // The periscope slides up 40, looks 15 degrees to one side and the other while it stays up,
    // and is straight again at 1.1 s before it slides down.
    look.move("periscope", {{0, 0, 0}, {0.3, 0, 40}, {1.1, 0, 40}, {1.4, 0, 0}});
    look.turn("periscope", {{0, 0}, {0.5, 15}, {0.8, -15}, {1.1, 0}});
    jump(w, 50);
}

}  // namespace

const std::vector<CreatureDesign>& creatureDesigns() {
    // Built once on the first call; later calls get the same list, so references into it stay
    // valid for the whole run.
    static const std::vector<CreatureDesign> designs = [] {
        std::vector<CreatureDesign> v;
        v.reserve(21);  // add() hands out pointers into the list
        // Fills in the usual values and returns a pointer to the new entry, so that a few
        // creatures can be adjusted afterwards. The pointer holds as long as the vector does not
        // have to grow: with a 22nd entry the reserve must be raised as well.
        auto add = [&](std::string name, std::string display, int w, int h,
                       std::function<void(SkeletonWriter&)> build) {
            CreatureDesign s;
            s.name = std::move(name);
            s.display = std::move(display);
            s.pictureW = w;
            s.pictureH = h;
            // The origin is normally the middle of the bottom edge, so a creature stands on it.
            s.origin = {w / 2.0, 0.0};
            // Big pictures show below full size even on large screens.
            s.atlasScale = std::max(w, h) > 600 ? 0.75 : 1.0;
            s.build = std::move(build);
            v.push_back(s);
            return &v.back();
        };
        // The order and the names must equal the game's creature list, as generateCreatures
        // compares them entry by entry and stops at the first difference. The name is also the
        // stem of the skeleton file; the two numbers are the picture's width and height, which the
        // build function's coordinates are laid out in.
        add("crab", "Crab", 484, 400, buildCrab);
        add("dolphin", "Dolphin", 860, 431, buildDolphin);
        add("fish", "Clown-Fish", 499, 319, buildFish);
        add("ill", "Moray-Eel", 755, 253, buildEel);
        add("jellyfish", "Jellyfish", 210, 281, buildJellyfish);
        add("narwhal", "Narwhal", 413, 317, buildNarwhal);
        add("octopus", "Octopus", 302, 308, buildOctopus);
        add("orca", "Orca", 629, 519, buildOrca);
        add("oyster_pearl", "Pearl-Oyster", 703, 665, buildOyster);
        add("puffer_fish", "Puffer-Fish", 686, 465, buildPuffer);
        CreatureDesign* turtle = add("sea_turtle", "Sea-Turtle", 683, 501, buildTurtle);
        // The finished puzzle shows the turtle at 1.778 times the picture's scale, and the main menu
        // places it by fixed amounts: its box is 282 units tall, 5 below the origin, centred 51 to the right.
        turtle->artPerUnit = 1.778;
        // Units are turned into picture pixels by the factor 1.778: the origin is 90.7 pixels left
        // of the picture's middle, at about 250.8, and 8.9 above its bottom edge. The height
        // agrees, as 501 / 1.778 is about 282.
        turtle->origin = {683 / 2.0 - 51 * 1.778, 5 * 1.778};
        add("seahorse", "Seahorse", 234, 434, buildSeahorse);
        add("seal", "Seal", 613, 592, buildSeal);
        add("sealion", "Sea-Lion", 850, 824, buildSealion);
        add("shark", "Shark", 666, 376, buildShark);
        // One unit is one pixel for this creature, so the numbers below go in directly: x is
        // 262.5, 6 right of the middle, and the negative y puts the origin 31 pixels under the
        // picture.
        CreatureDesign* star = add("starfish", "Starfish", 513, 485, buildStarfish);
        // The main menu places the starfish by fixed amounts in its own units: its box is 485 tall,
        // starts 31 above the origin and is centred 6 to the left of it.
        star->origin = {513 / 2.0 + 6, -31};
        // The origin set below, x 325 of 551, lies right of the picture's middle; the tail's last
        // point at x 480 is then 155 units to its right, within the 170 allowed.
        CreatureDesign* ray = add("stingray", "Stingray", 551, 276, buildStingray);
        // Likewise the stingray, 276 tall from 11 below the origin. The menu puts its origin 36 units
        // left of 0.89 of the screen width, so the drawing reaches at most 170 units right of the
        // origin (0.11 of the width plus those 36, with room for the idle swing) and stays on screen.
        ray->origin = {325, 11};
        add("swordfish", "Swordfish", 591, 568, buildSwordfish);
        add("walrus", "Walrus", 607, 544, buildWalrus);
        add("whale", "Whale", 688, 332, buildWhale);
        add("submarine", "Submarine", 687, 535, buildSubmarine);
        return v;
    }();
    return designs;
}

}  // namespace wl::assetgen
