// The ocean explorer's creatures, one sprite sheet each (res/game/*.plist). Every creature faces left
// where it has a front, as the game turns and places them, and is sized for the share of the screen
// the game gives it (the fish a fifth of the screen height, the whales half, the submarine three
// quarters). Parts that the game lays over their body (lobster claws, sides and feelers, the shark's
// heads and star, the cuttlefish's arms and treats) are drawn on the body's own canvas and trimmed.

#include <cmath>
#include <functional>
#include <string>

#include "kit/canvas.h"
#include "kit/draw.h"
#include "kit/rng.h"
#include "kit/scenery.h"
#include "kit/sheet.h"
#include "registry.h"

namespace wl::gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

using Painter = std::function<void(cairo_t*)>;

// Runs the painter at once on a fresh canvas and hands the finished picture back. Since the call
// is over before this returns, callers may pass lambdas that capture loop variables by reference.
Canvas paint(int w, int h, const Painter& p) {
    Canvas c(w, h);
    p(c.cr());
    return c;
}

// The big creatures (half the screen height or more) are drawn with more pixels than their layout
// units, so they stay sharp on tall screens; their parts share the same factor.
constexpr double kDetail = 1.4;

// The context is scaled before the painter runs, so painters keep working in layout units and
// never see the factor. Adding 0.5 rounds to the nearest pixel instead of cutting off: 680 x 340
// units become 952 x 476 pixels even if the product falls just short of a whole number.
Canvas paintDetailed(int w, int h, const Painter& p) {
    Canvas c(static_cast<int>(w * kDetail + 0.5), static_cast<int>(h * kDetail + 0.5));
    cairo_scale(c.cr(), kDetail, kDetail);
    p(c.cr());
    return c;
}

// One stem names both files of a sheet, so "whale" gives game/whale.png and game/whale.plist. The
// result of the write is passed up unchanged as the generator's own result.
bool writeSheet(const Output& out, const std::string& stem, SheetBuilder& sheet) {
    return sheet.write(out.res("game/" + stem + ".png"), out.res("game/" + stem + ".plist"));
}

// --- the player's fish and the crab -------------------------------------------------------------

constexpr int kFishW = 280, kFishH = 200;
// Shared by the swimming frames, the biting fish and the fish in the submarine, so a change of
// colour here reaches all of them and the player's fish stays the same fish everywhere.
const FishLook kHeroFish{hex(0xff8a3c), hex(0xffd84a), hex(0xffffff), true};

// Places the fish slightly off the canvas centre, at (146, 108) on 280 x 200. Every picture of the
// swimming or biting fish goes through here, so the body stays put when one frame replaces another
// and only the swing and mouth values differ.
void heroFish(cairo_t* cr, double swing, double mouth) {
    drawFriendlyFish(cr, kFishW / 2.0 + 6, kFishH / 2.0 + 8, 250, kHeroFish, swing, mouth);
}

bool generateFish(const Output& out) {
    SheetBuilder sheet;
    // Ordered as one full beat: from -0.8 through -0.25 to 0.8, then back through 0.25 towards
    // -0.8. Sorting the values would make a looped animation jump from one end to the other.
    const double swings[4] = {-0.8, -0.25, 0.8, 0.25};
    // Frame names count from 1 while the index counts from 0, so swings[0] belongs to fish_1.png.
    for (int i = 0; i < 4; ++i)
        sheet.add("fish_" + std::to_string(i + 1) + ".png",
                  paint(kFishW, kFishH, [&](cairo_t* cr) { heroFish(cr, swings[i], 0.0); }));
    return writeSheet(out, "fish_animate", sheet);
}

bool generateCrab(const Output& out) {
    SheetBuilder sheet;
    for (int i = 0; i < 4; ++i)
        sheet.add("crab_" + std::to_string(i + 1) + ".png", paint(200, 132, [&](cairo_t* cr) {
                      // The divisor must be 4.0: the frames then get 0, 0.25, 0.5 and 0.75, where
                      // whole-number division would give 0 for all four. The last value alternates
                      // between 0 and 0.5, so it repeats every two frames.
                      drawFriendlyCrab(cr, 100, 72, 186, hex(0xf25c4a), i / 4.0, (i % 2) * 0.5);
                  }));
    return writeSheet(out, "crab_animate", sheet);
}

// --- the whale ------------------------------------------------------------------------------------

void whale(cairo_t* cr, bool open) {
    // Both frames run through the same tail, body, belly, eye and flipper code; only the mouth and
    // the spray depend on the flag. What is drawn later covers what came before, so the order of
    // the blocks is part of the picture.
    const Rgb blue = hex(0x4a8fe0);
    // Tail flukes, raised at the right.
    cairo_new_path(cr);
    // The flukes start at x = 520 while the body drawn next reaches x = 560, so the body hides the
    // joint. Moving either end by more than that overlap would open a gap.
    cairo_move_to(cr, 520, 190);
    cairo_curve_to(cr, 570, 170, 590, 120, 590, 70);
    cairo_curve_to(cr, 610, 90, 640, 80, 650, 40);
    cairo_curve_to(cr, 660, 110, 620, 160, 600, 175);
    cairo_curve_to(cr, 640, 180, 660, 200, 670, 190);
    cairo_curve_to(cr, 640, 240, 580, 240, 520, 225);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(blue, 6));
    // Body: a big rounded head on the left tapering to the tail.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 190);
    cairo_curve_to(cr, 30, 80, 160, 40, 300, 50);
    cairo_curve_to(cr, 430, 60, 520, 130, 560, 200);
    cairo_curve_to(cr, 500, 270, 380, 320, 250, 320);
    cairo_curve_to(cr, 120, 320, 45, 280, 40, 190);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(blue, 6));
    // Pale belly with grooves.
    cairo_save(cr);
    // The belly is a second shape laid over the body, with its upper edge sagging between (50,
    // 230) and (520, 215). It has to follow the body's lower curve by hand, so a change to the
    // body outline needs the same change here.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 230);
    cairo_curve_to(cr, 150, 250, 350, 260, 520, 215);
    cairo_curve_to(cr, 440, 300, 300, 322, 220, 318);
    cairo_curve_to(cr, 120, 312, 60, 280, 50, 230);
    cairo_close_path(cr);
    BodyStyle belly = bodyStyle(hex(0xcfe8ff), 4);
    belly.sheen = false;
    fillSoftBody(cr, belly);
    setColor(cr, withAlpha(hex(0x8fb8e8), 0.8));
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 4; ++i) {
        // Each groove starts 20 further right, ends 30 further left and lies 6 lower than the one
        // before: the first runs from x = 110 to 400 at y = 262, the last from 170 to 310 at y =
        // 280. All four go into one path and are stroked once, so the see-through colour has an
        // even strength where lines meet.
        cairo_move_to(cr, 110 + i * 20, 262 + i * 6);
        cairo_curve_to(cr, 200 + i * 20, 276 + i * 6, 300, 280, 400 - i * 30, 262 + i * 6);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Mouth.
    if (open) {
        cairo_new_path(cr);
        // The fill keeps the path so that the outline can be stroked along the same edge. The
        // tongue comes after both and therefore lies on top of the dark mouth.
        cairo_move_to(cr, 36, 200);
        cairo_curve_to(cr, 80, 170, 170, 185, 210, 215);
        cairo_curve_to(cr, 160, 290, 70, 280, 36, 200);
        cairo_close_path(cr);
        setColor(cr, hex(0x7a2a4a));
        cairo_fill_preserve(cr);
        setColor(cr, palette::kOutline);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        ellipsePath(cr, 110, 245, 40, 16, 0.2);
        setColor(cr, hex(0xff7fa0));
        cairo_fill(cr);
    } else {
        drawSmile(cr, 120, 215, 150, 26, 6);
    }
    // Drawn after the mouth so that neither mouth shape can cover the eye or the cheek.
    drawEye(cr, 150, 150, 30, -0.4, 0.1);
    drawCheek(cr, 190, 205, 24);
    // Flipper.
    drawFin(cr, 270, 260, 330, 320, 50, bodyStyle(blue, 5));
    // Blow hole spray on the open frame.
    if (open)
        for (int i = 0; i < 5; ++i)
            drawBubble(cr, 250 + (i - 2) * 18, 30 - std::abs(i - 2) * 6, 10, palette::kWhite);
}

bool generateWhale(const Output& out) {
    SheetBuilder sheet;
    // Both frames use the same 680 x 340 layout, so the whale does not shift when its mouth opens.
    // A different size for one of them would move it.
    sheet.add("whale_1.png", paintDetailed(680, 340, [](cairo_t* cr) { whale(cr, false); }));
    sheet.add("whale_2.png", paintDetailed(680, 340, [](cairo_t* cr) { whale(cr, true); }));
    return writeSheet(out, "whale", sheet);
}

// --- the shark --------------------------------------------------------------------------------------

constexpr int kSharkW = 640, kSharkH = 320;
const Rgb kSharkGrey = hex(0x7f9fc0);

void sharkBody(cairo_t* cr) {
    // Tail and fins behind, body in front; the head is a separate part over the left end.
    cairo_new_path(cr);
    // The root of the tail, at x = 520, lies under the tapered end of the body, which reaches x =
    // 540 and is drawn later.
    cairo_move_to(cr, 520, 165);
    cairo_curve_to(cr, 560, 130, 590, 70, 620, 40);
    cairo_curve_to(cr, 615, 110, 600, 150, 590, 170);
    cairo_curve_to(cr, 605, 200, 620, 240, 625, 280);
    cairo_curve_to(cr, 580, 250, 550, 210, 520, 190);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(kSharkGrey, 6));
    cairo_new_path(cr);
    cairo_move_to(cr, 280, 90);
    cairo_curve_to(cr, 300, 40, 330, 20, 350, 15);
    cairo_curve_to(cr, 350, 50, 360, 80, 380, 95);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(kSharkGrey, 6));
    cairo_new_path(cr);
    // The left end of the body, from x = 150, lies under the head, which spans roughly x = 28 to
    // 265. The head must therefore be laid over the body, or this pointed end would show.
    cairo_move_to(cr, 150, 180);
    cairo_curve_to(cr, 200, 80, 420, 80, 540, 175);
    cairo_curve_to(cr, 420, 250, 250, 265, 150, 180);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(kSharkGrey, 6));
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 170, 200);
    cairo_curve_to(cr, 280, 215, 420, 210, 530, 180);
    cairo_curve_to(cr, 420, 250, 260, 262, 170, 200);
    cairo_close_path(cr);
    BodyStyle belly = bodyStyle(hex(0xeef6ff), 3);
    belly.sheen = false;
    fillSoftBody(cr, belly);
    cairo_restore(cr);
    drawFin(cr, 300, 215, 360, 290, 55, bodyStyle(kSharkGrey, 5));
}

// Head outline, gills and cheek are the same in both versions; the flag swaps only the eye and the
// mouth. The two heads can thus replace each other on the body without any change at the join.
void sharkHead(cairo_t* cr, bool dizzy) {
    cairo_new_path(cr);
    cairo_move_to(cr, 250, 110);
    cairo_curve_to(cr, 180, 85, 60, 110, 28, 170);
    cairo_curve_to(cr, 50, 230, 170, 255, 250, 240);
    cairo_curve_to(cr, 270, 200, 270, 150, 250, 110);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(kSharkGrey, 6));
    // Gills.
    setColor(cr, withAlpha(darker(kSharkGrey, 0.4), 0.8));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // Three gills at x = 215, 229 and 243, each bowed to the right. They are gathered in one
        // path for a single stroke, so the partly transparent colour stays even.
        cairo_move_to(cr, 215 + i * 14, 150);
        cairo_curve_to(cr, 222 + i * 14, 170, 222 + i * 14, 190, 215 + i * 14, 210);
    }
    cairo_stroke(cr);
    if (!dizzy) {
        drawEye(cr, 110, 150, 24, -0.4, 0);
        // A wide grin with round, friendly teeth.
        cairo_new_path(cr);
        // The grin is a thin crescent: the lower lip runs from the left corner to the right, and
        // the upper lip comes back on a flatter curve. The teeth below are placed along that upper
        // lip, so they have to be moved with it.
        cairo_move_to(cr, 45, 195);
        cairo_curve_to(cr, 90, 235, 160, 232, 195, 205);
        cairo_curve_to(cr, 150, 215, 90, 212, 45, 195);
        cairo_close_path(cr);
        setColor(cr, hex(0x8a2a4a));
        cairo_fill_preserve(cr);
        setColor(cr, palette::kOutline);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            const double x = 70 + i * 24;
            // The first tooth starts at y = 202 and the others at 206, because the lip climbs
            // towards the mouth's left corner at (45, 195). At 206 the first tooth would hang
            // below the lip with a gap.
            cairo_move_to(cr, x - 8, 204 + (i == 0 ? -2 : 2));
            cairo_line_to(cr, x, 216);
            cairo_line_to(cr, x + 8, 206);
            cairo_close_path(cr);
            setColor(cr, palette::kWhite);
            cairo_fill(cr);
        }
    } else {
        // Dizzy: spiral eyes and a small round "oh".
        cairo_new_path(cr);
        for (int i = 0; i <= 60; ++i) {
            const double a = i * 0.32, r = 2 + i * 0.36;
            const double x = 110 + std::cos(a) * r, y = 150 + std::sin(a) * r;
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        ellipsePath(cr, 110, 150, 24, 24);
        setColor(cr, palette::kWhite);
        cairo_fill(cr);
        cairo_new_path(cr);
        // The spiral makes about three turns (60 steps of 0.32 radians, 19.2 in all) while its
        // radius grows from 2 to 21.8. With half of the 4 wide line added it reaches 23.8, which
        // just stays inside the white disc of radius 24.
        for (int i = 0; i <= 60; ++i) {
            const double a = i * 0.32, r = 2 + i * 0.33;
            const double x = 110 + std::cos(a) * r, y = 150 + std::sin(a) * r;
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        setColor(cr, palette::kOutline);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        ellipsePath(cr, 95, 212, 16, 20);
        setColor(cr, hex(0x8a2a4a));
        cairo_fill_preserve(cr);
        setColor(cr, palette::kOutline);
        // No width is set for this outline, so it takes the 4 that was set for the spiral.
        // Changing the spiral's line changes the mouth's too.
        cairo_stroke(cr);
    }
    drawCheek(cr, 150, 195, 16);
}

// Uses the head's coordinates, not its own small canvas: the star at (120, 60) stands above the
// face, which begins near y = 95 there. Moving the head means moving the star with it.
void sharkStar(cairo_t* cr) {
    // A bright star bobbing over the head, with two little ones.
    starPath(cr, 120, 60, 44, 20, 5, 0.1, 0.35);
    fillSoftBody(cr, bodyStyle(palette::kYellow, 5));
    drawEye(cr, 108, 60, 7);
    drawEye(cr, 132, 60, 7);
    drawSmile(cr, 120, 72, 16, 5, 3);
    for (int i = 0; i < 2; ++i) {
        // The two small stars land at (60, 40) and (190, 60), one on each side of the big one and
        // at different heights.
        starPath(cr, 60 + i * 130, 40 + i * 20, 16, 7, 5, 0.3, 0.3);
        fillSoftBody(cr, bodyStyle(palette::kYellow, 3));
    }
}

bool generateShark(const Output& out) {
    SheetBuilder sheet;
    // The body is added without a trim argument, while the loose parts ask for Trim::Transparent.
    // All four are painted with the same layout and detail factor, which is what keeps them
    // aligned.
    sheet.add("shark_body.png", paintDetailed(kSharkW, kSharkH, sharkBody));
    sheet.add("shark_head1.png", paintDetailed(kSharkW, kSharkH, [](cairo_t* cr) { sharkHead(cr, false); }),
              Trim::Transparent);
    sheet.add("shark_head2.png", paintDetailed(kSharkW, kSharkH, [](cairo_t* cr) { sharkHead(cr, true); }),
              Trim::Transparent);
    sheet.add("shark_star.png", paintDetailed(kSharkW, kSharkH, sharkStar), Trim::Transparent);
    return writeSheet(out, "shark", sheet);
}

// --- the turtle -------------------------------------------------------------------------------------
// The shell's canvas is 500 x 280; the game slides the head, legs and tail out from points measured
// on it, so each part is drawn centred on its own small canvas.

const Rgb kTurtleSkin = hex(0x8fd46a);

void turtleShell(cairo_t* cr) {
    // Underside rim, then the dome with plates.
    roundedRectPath(cr, 6, 200, 488, 72, 36);
    fillSoftBody(cr, bodyStyle(hex(0xf0d080), 5));
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 236);
    cairo_curve_to(cr, 20, 70, 160, 10, 250, 10);
    cairo_curve_to(cr, 340, 10, 480, 70, 486, 236);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(hex(0x3fae6a), 6));
    const double plates[5][3] = {
        {250, 110, 52}, {150, 150, 44}, {350, 150, 44}, {200, 60, 34}, {300, 60, 34}};
    for (const auto& p : plates) {
        // A six-pointed star becomes a plain hexagon when its inner radius is the cosine of 30
        // degrees, about 0.87, of the outer one: the inner corners then fall on the straight
        // sides. For the middle plate that is 52 and about 45. A smaller factor would turn the
        // plates into real stars.
        starPath(cr, p[0], p[1], p[2], p[2] * 0.87, 6, 0.0, 0.5);
        BodyStyle plate = bodyStyle(hex(0x9ade6a), 4);
        plate.sheen = false;
        fillSoftBody(cr, plate);
    }
}

// The head sits at the left of a wide canvas with its neck running right, so that it clears the
// shell when slid out and hides under it when drawn back.
constexpr int kTurtleHeadW = 200, kTurtleHeadH = 96;
// The tail's thick end is at the left and its tip points right, away from the shell. The canvas is
// 160 wide though the tip stops near x = 124, so its centre, by which the part is placed, is not
// the centre of the tail itself.
constexpr int kTurtleTailW = 160, kTurtleTailH = 50;

void turtleTail(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 12);
    cairo_curve_to(cr, 60, 8, 104, 18, 124, 28);
    cairo_curve_to(cr, 100, 36, 60, 44, 14, 40);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(kTurtleSkin, 4));
}

void turtleHead(cairo_t* cr, bool happy) {
    // The neck goes in first and the head over it. The neck starts at x = 70, well inside the
    // head, which reaches x = 118, so its rounded left end and outline disappear.
    roundedRectPath(cr, 70, 30, 126, 40, 20);
    fillSoftBody(cr, bodyStyle(kTurtleSkin, 5));
    ellipsePath(cr, 64, 48, 54, 40);
    fillSoftBody(cr, bodyStyle(kTurtleSkin, 5));
    drawEye(cr, 42, 38, 16, -0.3, 0, happy ? 1.0 : 0.0);
    drawCheek(cr, 50, 62, 10);
    if (happy) {
        ellipsePath(cr, 22, 66, 12, 9);
        setColor(cr, hex(0x8a2a4a));
        cairo_fill(cr);
    } else {
        drawSmile(cr, 26, 64, 26, 8, 4);
    }
}

// The width and height must be those of the canvas it is drawn on, because everything is placed as
// a share of them. On 84 x 90 the leg is an ellipse of about 30 x 40 around the centre.
void turtleLeg(cairo_t* cr, double w, double h, double tilt) {
    ellipsePath(cr, w / 2, h / 2, w * 0.36, h * 0.44, tilt);
    fillSoftBody(cr, bodyStyle(kTurtleSkin, 4));
    for (int i = -1; i <= 1; ++i) {
        // The toenails sit at x of about 30, 42 and 54 and y of about 76. They do not turn with
        // the tilt, so a much stronger tilt would leave them off the end of the leg.
        ellipsePath(cr, w / 2 + i * w * 0.14, h * 0.84, 5, 5);
        setColor(cr, palette::kWhite);
        cairo_fill(cr);
    }
}

bool generateTurtle(const Output& out) {
    SheetBuilder sheet;
    sheet.add("turtle_body.png", paint(500, 280, turtleShell));
    sheet.add("turtle_head.png",
              paint(kTurtleHeadW, kTurtleHeadH, [](cairo_t* cr) { turtleHead(cr, false); }));
    sheet.add("turtle_head2.png",
              paint(kTurtleHeadW, kTurtleHeadH, [](cairo_t* cr) { turtleHead(cr, true); }));
    // The two legs are the same drawing with opposite tilts, so one leans towards the front and
    // the other towards the back.
    sheet.add("turtle_first_leg.png", paint(84, 90, [](cairo_t* cr) { turtleLeg(cr, 84, 90, -0.3); }));
    sheet.add("turtle_after_leg.png", paint(84, 90, [](cairo_t* cr) { turtleLeg(cr, 84, 90, 0.3); }));
    sheet.add("turtle_tail.png", paint(kTurtleTailW, kTurtleTailH, turtleTail));
    return writeSheet(out, "turtle", sheet);
}

// --- the seahorse -----------------------------------------------------------------------------------

void seahorse(cairo_t* cr, int frame) {
    // The parts are painted from back to front: tail, fin and ridge first, then the body over
    // their inner ends, then the crown and the head. The frame number changes only the fin and the
    // smile.
    const Rgb gold = hex(0xffc23a);
    const BodyStyle style = bodyStyle(gold, 5);
    // Curled tail.
    cairo_new_path(cr);
    // One closed outline goes down the outer side of the tail, winds in to the curl near (96, 316)
    // and returns along the inner side. Both upper ends, at y = 230, are covered by the body,
    // which reaches further down.
    cairo_move_to(cr, 120, 230);
    cairo_curve_to(cr, 150, 290, 130, 340, 95, 340);
    cairo_curve_to(cr, 60, 340, 60, 300, 85, 295);
    cairo_curve_to(cr, 105, 292, 108, 312, 96, 316);
    cairo_curve_to(cr, 112, 320, 120, 300, 110, 280);
    cairo_curve_to(cr, 95, 255, 85, 245, 85, 230);
    cairo_close_path(cr);
    fillSoftBody(cr, style);
    // Back fin, fluttering between the frames.
    const double f = frame == 0 ? 0 : 14;
    // Between the two frames the far point of the fin moves from (188, 150) to (181, 164), while
    // its root at (145, 170) stays fixed behind the body.
    drawFin(cr, 145, 170, 188 - f * 0.5, 150 + f, 60, bodyStyle(hex(0xff8fc8), 4));
    // A little ridge of bumps down the back.
    for (int i = 0; i < 5; ++i) {
        // The x values are 152, 156, 160, 156 and 142, following the curve of the back. The extra
        // 10 on the last bump brings it in where the body narrows to the tail. As the body is
        // painted afterwards, only the outer part of each bump shows.
        const double by = 110 + i * 26, bx = 160 - std::abs(i - 2) * 4 - (i == 4 ? 10 : 0);
        ellipsePath(cr, bx, by, 9, 7);
        fillSoftBody(cr, style);
    }
    // Body: a rounded back and a proud belly bulging forwards.
    cairo_new_path(cr);
    cairo_move_to(cr, 108, 86);
    cairo_curve_to(cr, 168, 96, 168, 196, 136, 238);
    cairo_curve_to(cr, 112, 264, 72, 246, 64, 204);
    cairo_curve_to(cr, 54, 156, 74, 104, 108, 86);
    cairo_close_path(cr);
    fillSoftBody(cr, style);
    // Belly rings.
    setColor(cr, withAlpha(darker(gold, 0.3), 0.7));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        const double y = 130 + i * 22;
        // The rings start at x = 72, 69, 66, 69 and 72, furthest out in the middle where the belly
        // bulges most, and all end at x = 106.
        cairo_move_to(cr, 66 + std::abs(i - 2) * 3, y);
        cairo_curve_to(cr, 78, y + 8, 96, y + 8, 106, y + 2);
    }
    cairo_stroke(cr);
    // Head with the long snout pointing left, and a little crown.
    cairo_new_path(cr);
    // The crown is painted before the head so that the skull covers its lower edge and the points
    // seem to grow out of it.
    cairo_move_to(cr, 130, 20);
    cairo_line_to(cr, 140, 4);
    cairo_line_to(cr, 150, 22);
    cairo_line_to(cr, 160, 10);
    cairo_line_to(cr, 162, 34);
    cairo_close_path(cr);
    fillSoftBody(cr, style);
    cairo_new_path(cr);
    // A single outline takes in both skull and snout: over the skull from right to left, straight
    // out to the rounded tip near x = 28, and back underneath to the cheek. One shape means no
    // seam where the snout begins.
    cairo_move_to(cr, 160, 60);
    cairo_curve_to(cr, 160, 10, 100, 10, 90, 50);
    cairo_line_to(cr, 40, 62);
    cairo_curve_to(cr, 24, 66, 24, 86, 40, 88);
    cairo_line_to(cr, 96, 96);
    cairo_curve_to(cr, 130, 112, 160, 100, 160, 60);
    cairo_close_path(cr);
    fillSoftBody(cr, style);
    drawEye(cr, 118, 55, 20, -0.4, 0.1, 0);
    drawCheek(cr, 122, 82, 10);
    drawSmile(cr, 48, 80, 18, frame == 0 ? 4 : 7, 3);
}

bool generateSeahorse(const Output& out) {
    SheetBuilder sheet;
    for (int i = 0; i < 2; ++i)
        sheet.add("seahorse_" + std::to_string(i + 1) + ".png",
                  paintDetailed(200, 350, [i](cairo_t* cr) { seahorse(cr, i); }));
    return writeSheet(out, "seahorse", sheet);
}

// --- the octopus ------------------------------------------------------------------------------------

void octopus(cairo_t* cr, int frame) {
    const Rgb purple = hex(0xc06ae0);
    const BodyStyle style = bodyStyle(purple, 5);
    // Eight arms; frames 1 and 2 wave them, frame 3 rests.
    for (int i = 0; i < 8; ++i) {
        // The arms hang from evenly spaced roots, x = 90 to 230, and spread to tips 37 apart.
        // Neighbouring arms swing opposite ways, and the first two frames reverse the sign. Arm 1,
        // for example, has its tip at x = 85 in frame 0, 49 in frame 1 and 67 at rest.
        const double base = 90 + i * 20;
        const double wave = frame == 2 ? 0 : (frame == 0 ? 1 : -1) * ((i % 2) ? 18 : -18);
        const double tipX = 30 + i * 37 + wave, tipY = frame == 2 ? 300 : 285 + ((i % 2) ? 8 : -8);
        cairo_new_path(cr);
        cairo_move_to(cr, base - 14, 180);
        // Each arm is a closed shape that runs down the left side, around the tip and up the right
        // side. Half of the sway is applied at mid-length, so the arm bends instead of shearing.
        cairo_curve_to(cr, base - 20 + wave * 0.5, 230, tipX - 24, tipY - 40, tipX - 6, tipY);
        cairo_curve_to(cr, tipX + 6, tipY + 4, tipX + 14, tipY - 10, tipX + 8, tipY - 20);
        cairo_curve_to(cr, tipX + 4, tipY - 50, base + 20 + wave * 0.5, 230, base + 14, 180);
        cairo_close_path(cr);
        fillSoftBody(cr, style);
    }
    // Head.
    ellipsePath(cr, 160, 120, 110, 100);
    fillSoftBody(cr, style);
    for (int i = 0; i < 5; ++i) {
        // The spots alternate between y = 60 and 80, which keeps them above the eyes.
        ellipsePath(cr, 100 + i * 32, 60 + (i % 2) * 20, 9, 7);
        setColor(cr, withAlpha(lighter(purple, 0.5), 0.7));
        cairo_fill(cr);
    }
    drawEye(cr, 118, 130, 30, -0.2, 0.2, 0);
    drawEye(cr, 200, 130, 30, -0.2, 0.2, 0);
    drawCheek(cr, 92, 172, 16);
    drawCheek(cr, 228, 172, 16);
    drawSmile(cr, 160, 176, 60, frame == 2 ? 12 : 22, 5);
}

bool generateOctopus(const Output& out) {
    SheetBuilder sheet;
    for (int i = 0; i < 3; ++i)
        sheet.add("octopus_" + std::to_string(i + 1) + ".png",
                  paintDetailed(320, 320, [i](cairo_t* cr) { octopus(cr, i); }));
    return writeSheet(out, "octopus", sheet);
}

// --- mussels ----------------------------------------------------------------------------------------

void mussel(cairo_t* cr, Rgb shell, bool open) {
    // The open shell is built from back to front: lid, soft inside, pearl and eyes, then the lower
    // shell over the bottom of the inside. The closed one skips all of that and gets its face
    // painted on the shell at the end.
    const double cx = 100, hinge = 150;
    if (open) {
        // Upper shell tipped back, the soft inside and a pearl.
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 70);
        cairo_curve_to(cr, 20, 0, 180, 0, 186, 70);
        cairo_curve_to(cr, 150, 88, 50, 88, 14, 70);
        cairo_close_path(cr);
        fillSoftBody(cr, bodyStyle(lighter(shell, 0.1), 5));
        ellipsePath(cr, cx, 98, 78, 30);
        fillSoftBody(cr, bodyStyle(hex(0xffc0d0), 4));
        ellipsePath(cr, cx, 92, 20, 20);
        // The centre of the shading is 6 up and 6 left of the pearl's own centre at (100, 92), so
        // the pearl looks round and not like a flat disc.
        fillRadialBody(cr, bodyStyle(hex(0xf8f8ff), 3), cx - 6, 86, 24);
        drawEye(cr, cx - 44, 96, 11, 0, -0.2);
        drawEye(cr, cx + 44, 96, 11, 0, -0.2);
    }
    // Lower shell with ridges.
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 110);
    cairo_curve_to(cr, 20, 165, 180, 165, 190, 110);
    // One outline serves both states; only the height of the upper edge's control points changes.
    // With 40 the edge arches up to about y = 57 and the shell looks whole, with 120 it sags to
    // about 117 and becomes the lower half.
    cairo_curve_to(cr, 150, open ? 120 : 40, 50, open ? 120 : 40, 10, 110);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(shell, 5));
    setColor(cr, withAlpha(darker(shell, 0.35), 0.6));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -2; i <= 2; ++i) {
        // The ridges fan out from x = 60 to 140 at the bottom to x = 32 to 168 at the top. On the
        // closed shell the tops follow its dome, at y = 94, 82, 70, 82 and 94; on the open one
        // they all stop at 122, just below the edge.
        cairo_move_to(cr, cx + i * 34, open ? 122 : 70 + std::abs(i) * 12);
        cairo_line_to(cr, cx + i * 20, hinge);
    }
    cairo_stroke(cr);
    if (!open) {
        drawEye(cr, cx - 30, 104, 13, 0, 0, 0.0);
        drawEye(cr, cx + 30, 104, 13, 0, 0, 0.0);
        drawSmile(cr, cx, 128, 26, 8, 4);
    }
}

bool generateMussel(const Output& out) {
    SheetBuilder sheet;
    // The first digit of a name is the colour and the second the state, so mussel_21.png is the
    // second colour closed and mussel_22.png the same one open.
    const Rgb kinds[2] = {hex(0x6a7fe0), hex(0xff8a6a)};
    for (int k = 0; k < 2; ++k)
        for (int f = 0; f < 2; ++f)
            sheet.add("mussel_" + std::to_string(k + 1) + std::to_string(f + 1) + ".png",
                      paint(200, 160, [&](cairo_t* cr) { mussel(cr, kinds[k], f == 1); }));
    return writeSheet(out, "mussel", sheet);
}

// --- starfish ---------------------------------------------------------------------------------------

void starfish(cairo_t* cr, int frame) {
    // The frames lean by 0, 0.12 and -0.12 radians. The angle goes into the star and its spots but
    // not into the face, which stays upright while the body rocks.
    const double twist = frame == 0 ? 0 : (frame == 1 ? 0.12 : -0.12);
    starPath(cr, 90, 96, 84, 38, 5, twist, 0.45);
    fillSoftBody(cr, bodyStyle(hex(0xff7a5a), 5));
    Rng rng(77);
    for (int i = 0; i < 12; ++i) {
        // Twelve spots stand 30 degrees apart, and their distance from the centre cycles through
        // 40, 50 and 60. Adding the twist keeps them fixed to the body as it turns.
        const double a = i * 2 * kPi / 12 + twist, r = 40 + (i % 3) * 10;
        ellipsePath(cr, 90 + std::cos(a) * r, 96 + std::sin(a) * r, 4, 4);
        setColor(cr, withAlpha(hex(0xffe0a0), 0.9));
        cairo_fill(cr);
    }
    // Only this eye gets a different last value in the second frame; the other keeps 0.0
    // throughout.
    drawEye(cr, 74, 88, 13, 0, 0, frame == 1 ? 1.0 : 0.0);
    drawEye(cr, 106, 88, 13, 0, 0, 0.0);
    if (frame == 2) {
        ellipsePath(cr, 90, 116, 12, 10);
        setColor(cr, hex(0x8a2a4a));
        cairo_fill(cr);
    } else {
        drawSmile(cr, 90, 112, 22, 8, 4);
    }
    drawCheek(cr, 64, 110, 8);
    drawCheek(cr, 116, 110, 8);
}

bool generateStarfish(const Output& out) {
    SheetBuilder sheet;
    for (int i = 0; i < 3; ++i)
        sheet.add("starfish_" + std::to_string(i + 1) + ".png",
                  paint(180, 180, [i](cairo_t* cr) { starfish(cr, i); }));
    return writeSheet(out, "starfish", sheet);
}

// --- the jellyfish ----------------------------------------------------------------------------------

void jellyfish(cairo_t* cr, bool squeezed) {
    const Rgb pink = hex(0xff9ad8);
    // Squeezing makes the bell narrower, 240 instead of 280 across, and moves it down. The top
    // value is not the visible top but feeds the control points of the dome, which peaks at about
    // y = 50 when relaxed and 72 when squeezed.
    const double bw = squeezed ? 120 : 140, top = squeezed ? 40 : 20, rim = squeezed ? 200 : 170;
    // Trailing ribbons.
    for (int i = 0; i < 5; ++i) {
        // The ribbons are spread by a share of the bell's half width, so they draw together as it
        // squeezes: the outermost ones go from x = 52 and 248 to 66 and 234.
        const double x = 150 + (i - 2) * bw * 0.35;
        cairo_new_path(cr);
        cairo_move_to(cr, x, rim - 10);
        for (int k = 1; k <= 6; ++k)
            cairo_line_to(cr, x + std::sin(k * 1.2 + i + (squeezed ? 1 : 0)) * 14,
                          rim - 10 + k * (squeezed ? 34 : 38));
        // Each ribbon is a chain of six short lines whose sideways sway follows a sine, shifted by
        // one radian per ribbon so that they do not move in step. They end at y = 388 or 394,
        // inside the 420 high canvas even with the round caps.
        setColor(cr, withAlpha(darker(pink, 0.2), 0.9));
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // The bell.
    cairo_new_path(cr);
    cairo_move_to(cr, 150 - bw, rim);
    // The dome goes from the left rim to the right one, so the scallops must run back from right
    // to left to close the shape.
    cairo_curve_to(cr, 150 - bw, top - 10, 150 + bw, top - 10, 150 + bw, rim);
    for (int i = 0; i < 6; ++i) {
        // Each scallop is a third of the half width, so six of them span the whole rim. In the
        // relaxed frame they run from x = 290 in steps of about 46.7 to x = 10, exactly where the
        // outline began.
        const double x0 = 150 + bw - i * bw / 3, x1 = x0 - bw / 3;
        cairo_curve_to(cr, x0 - 6, rim + 20, x1 + 6, rim + 20, x1, rim);
    }
    cairo_close_path(cr);
    BodyStyle bell = bodyStyle(pink, 5);
    // The bell is slightly see-through, so the tops of the ribbons, which begin 10 above the rim,
    // shimmer through it a little.
    bell.top = withAlpha(lighter(pink, 0.4), 0.95);
    bell.bottom = withAlpha(pink, 0.9);
    fillSoftBody(cr, bell);
    drawEye(cr, 150 - bw * 0.32, rim - 60, 20, 0, 0.2);
    drawEye(cr, 150 + bw * 0.32, rim - 60, 20, 0, 0.2);
    drawSmile(cr, 150, rim - 24, 36, squeezed ? 4 : 10, 4);
    drawCheek(cr, 150 - bw * 0.55, rim - 30, 14);
    drawCheek(cr, 150 + bw * 0.55, rim - 30, 14);
}

bool generateJellyfish(const Output& out) {
    SheetBuilder sheet;
    sheet.add("jellyfish_1.png", paintDetailed(300, 420, [](cairo_t* cr) { jellyfish(cr, false); }));
    sheet.add("jellyfish_2.png", paintDetailed(300, 420, [](cairo_t* cr) { jellyfish(cr, true); }));
    return writeSheet(out, "jellyfish", sheet);
}

// --- the eel ----------------------------------------------------------------------------------------
// Shown full screen at twice the design scale: 512 x 384 covers the screen.

void eelBackdrop(cairo_t* cr) {
    // Painted in layers: water, rock, the hole in the rock, then weeds in front. It uses the same
    // 512 x 384 canvas as the eel frames, whose body starts at (300, 300) inside this cave mouth.
    drawWater(cr, 0, 0, 512, 384, hex(0x3f6fb8), hex(0x1a2f60), 990, 0.6);
    drawRock(cr, -60, 30, 640, 380, palette::kRockDark, 991);
    ellipsePath(cr, 256, 230, 170, 120);
    // The shading is dark in the middle and lighter towards radius 170. The hole is only 120 high
    // from its centre, so its upper and lower edges stop about two thirds of the way along the
    // shading, while the left and right ends reach the lightest tone.
    cairo_pattern_t* cave = cairo_pattern_create_radial(256, 230, 10, 256, 230, 170);
    cairo_pattern_add_color_stop_rgb(cave, 0, 0.04, 0.04, 0.12);
    cairo_pattern_add_color_stop_rgb(cave, 1, 0.2, 0.15, 0.35);
    cairo_set_source(cr, cave);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after it was set as the source, so this
    // gives back only the one from creating it. Leaving it out would leak the pattern.
    cairo_pattern_destroy(cave);
    drawWeedCluster(cr, 60, 390, 140, 3, 992);
    drawWeedCluster(cr, 460, 390, 120, 3, 993);
}

void eel(cairo_t* cr, int frame) {
    const Rgb green = hex(0x5fd07a);
    // How far the eel has come out drives both place and size. The head moves from about (240,
    // 230) through (190, 198) to (146, 170). The last two frames share the full pose and differ
    // only in the sparks.
    const double out = frame == 0 ? 0.15 : frame == 1 ? 0.6 : 1.0;
    const double headX = 256 - 110 * out, headY = 240 - 70 * out;
    // The body coils out of the cave towards the viewer.
    cairo_new_path(cr);
    cairo_move_to(cr, 300, 300);
    cairo_curve_to(cr, 330, 240, headX + 120, headY + 60, headX + 30, headY + 10);
    setColor(cr, bodyStyle(green).outline);
    // The body is one line stroked three times, wide to narrow: outline, skin and belly stripe. At
    // full reach the widths are 78, 66 and 16, leaving 6 of outline on each side. The path must be
    // kept until the last stroke.
    cairo_set_line_width(cr, 78 * (0.6 + 0.4 * out));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, green);
    cairo_set_line_width(cr, 66 * (0.6 + 0.4 * out));
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xd8f88a));
    cairo_set_line_width(cr, 16 * out);
    cairo_stroke(cr);
    // The same factor that thins the body, 0.66, 0.84 and then 1, scales the head and every
    // feature's distance from its centre. The face therefore keeps its proportions as the eel
    // comes closer.
    const double k = 0.6 + 0.4 * out;
    ellipsePath(cr, headX, headY, 70 * k, 50 * k, -0.2);
    fillSoftBody(cr, bodyStyle(green, 5));
    drawEye(cr, headX - 20 * k, headY - 16 * k, 20 * k, -0.3, 0, 0);
    drawEye(cr, headX + 24 * k, headY - 18 * k, 18 * k, -0.3, 0, 0);
    drawCheek(cr, headX + 34 * k, headY + 14 * k, 10 * k);
    if (frame == 3) {
        // A friendly zap: little sparks all round.
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            // Eight sparks, 45 degrees apart, stand on an oval of 110 x 90 around the head. Sparks
            // appear only at full size, when the head measures 70 x 50, so the fixed distances
            // clear it.
            starPath(cr, headX + std::cos(a) * 110, headY + std::sin(a) * 90, 16, 6, 4, a, 0.2);
            fillSoftBody(cr, bodyStyle(palette::kYellow, 3));
        }
    }
    if (frame >= 2) {
        ellipsePath(cr, headX - 32 * k, headY + 22 * k, 16 * k, 12 * k);
        setColor(cr, hex(0x8a2a4a));
        cairo_fill(cr);
    } else {
        drawSmile(cr, headX - 30 * k, headY + 20 * k, 30 * k, 8 * k, 4);
    }
}

bool generateEel(const Output& out) {
    SheetBuilder sheet;
    sheet.add("bg_eel.png", paint(512, 384, eelBackdrop));
    // The frames are trimmed but drawn on the backdrop's full canvas, so the eel's coordinates are
    // those of the cave.
    for (int i = 0; i < 4; ++i)
        sheet.add("eel_" + std::to_string(i + 1) + ".png", paint(512, 384, [i](cairo_t* cr) { eel(cr, i); }),
                  Trim::Transparent);
    return writeSheet(out, "eel", sheet);
}

// --- the submarine ----------------------------------------------------------------------------------
// Its porthole is at the centre of the canvas, where the game puts the fish that climbs aboard; the
// glass is clear enough to see the fish behind it.

constexpr int kSubW = 560, kSubH = 420;

// The layers run from back to front: periscope, tower, propeller, hull, windows. The hull covers
// the foot of the tower and the left half of the propeller, and the porthole can only be cut once
// all of these are in place.
void submarine(cairo_t* cr) {
    const Rgb yellow = hex(0xffd23a);
    // Tower with periscope.
    cairo_new_path(cr);
    cairo_move_to(cr, 300, 40);
    cairo_line_to(cr, 300, 10);
    cairo_line_to(cr, 250, 10);
    cairo_set_line_width(cr, 14);
    setColor(cr, palette::kOutline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    roundedRectPath(cr, 230, 40, 150, 110, 30);
    fillSoftBody(cr, bodyStyle(palette::kOrange, 6));
    // Propeller at the back.
    ellipsePath(cr, 530, 220, 18, 60);
    fillSoftBody(cr, bodyStyle(palette::kGrey, 5));
    // Hull.
    ellipsePath(cr, 280, 230, 250, 130);
    fillSoftBody(cr, bodyStyle(yellow, 7));
    // Rivets and small windows.
    for (int i = 0; i < 2; ++i) {
        // The two side windows sit at x = 130 and 430. With a radius of 36 they stay clear of the
        // porthole's ring, which spans x = 206 to 354.
        ellipsePath(cr, 130 + i * 300, 230, 36, 36);
        fillSoftBody(cr, bodyStyle(palette::kGrey, 5));
        ellipsePath(cr, 130 + i * 300, 230, 24, 24);
        cairo_set_source_rgba(cr, 0.6, 0.9, 1.0, 1.0);
        cairo_fill(cr);
    }
    // The big porthole: a ring with see-through glass.
    ellipsePath(cr, kSubW / 2.0, kSubH / 2.0, 74, 74);
    fillSoftBody(cr, bodyStyle(palette::kGrey, 6));
    ellipsePath(cr, kSubW / 2.0, kSubH / 2.0, 58, 58);
    // Clearing removes the hull and ring inside the circle, leaving real transparency. Tinting
    // alone would only colour the opaque hull, and a fish drawn behind would stay hidden. The
    // normal operator must come back before the tint, or that fill would erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, 0.6, 0.9, 1.0, 0.3);
    cairo_fill(cr);
    cairo_new_path(cr);
    // With y growing downwards, these angles lie in the upper left quarter. The glint covers radii
    // 40 to 48, well inside the glass of radius 58.
    cairo_arc(cr, kSubW / 2.0, kSubH / 2.0, 44, kPi * 1.1, kPi * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // A friendly face on the bow.
    drawEye(cr, 70, 190, 18, -0.4, 0);
    drawSmile(cr, 70, 250, 40, 10, 5);
}

// The canvas of 120 is close to the porthole's clear opening, 116 across, so the fish fills the
// window when the two centres are put together.
void submarineFish(cairo_t* cr) {
    drawFriendlyFish(cr, 60, 62, 120, kHeroFish, 0.0, 0.5);
}

bool generateSubmarine(const Output& out) {
    SheetBuilder sheet;
    // Both pictures use the detailed scale, so the fish keeps its size relative to the porthole.
    // Switching only one of them would break the fit.
    sheet.add("submarine.png", paintDetailed(kSubW, kSubH, submarine));
    sheet.add("submarine_fish.png", paintDetailed(120, 120, submarineFish));
    return writeSheet(out, "submarine", sheet);
}

// --- the lobster ------------------------------------------------------------------------------------
// Seen from above with its head to the left. Claws, legs and feelers share the body's canvas and sit
// behind it; the feeler is drawn on the upper side, and the game flips a second copy for the lower.

constexpr int kLobW = 480, kLobH = 320;
const Rgb kLobsterRed = hex(0xf0503c);

void lobsterBody(cairo_t* cr) {
    // Tail fan, segments, then the head.
    cairo_new_path(cr);
    cairo_move_to(cr, 400, 160);
    cairo_line_to(cr, 460, 110);
    cairo_curve_to(cr, 478, 140, 478, 180, 460, 210);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(kLobsterRed, 5));
    // Counting down paints the segments from tail to head, so each one overlaps the next one
    // behind it. They shrink on the way back, from 40 x 52 at x = 300 to 31 x 37 at x = 384, and
    // the last still covers the root of the tail fan.
    for (int i = 3; i >= 0; --i) {
        ellipsePath(cr, 300 + i * 28, 160, 40 - i * 3, 52 - i * 5);
        fillSoftBody(cr, bodyStyle(kLobsterRed, 5));
    }
    ellipsePath(cr, 220, 160, 90, 64);
    fillSoftBody(cr, bodyStyle(kLobsterRed, 6));
    drawEye(cr, 158, 134, 18, -0.5, 0);
    drawEye(cr, 158, 186, 18, -0.5, 0);
    drawSmile(cr, 140, 160, 20, 6, 4);
}

// The sign mirrors the claw about the centre line at y = 160, so one drawing serves both sides:
// the claw's base height is 90 above or 230 below. The arm starts under the head, so the claw has
// to go behind the body.
void lobsterClaw(cairo_t* cr, bool upper, bool open) {
    const double side = upper ? -1 : 1;
    const double y = 160 + side * 70;
    // Arm from the head out to the front.
    cairo_new_path(cr);
    cairo_move_to(cr, 190, 160 + side * 40);
    cairo_curve_to(cr, 150, y + side * 10, 120, y + side * 20, 100, y + side * 10);
    setColor(cr, bodyStyle(kLobsterRed).outline);
    cairo_set_line_width(cr, 30);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Stroking 30 wide in the outline colour and then 20 wide in red along the same path leaves a
    // border of 5 on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, kLobsterRed);
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    // The pincer: two rounded jaws that part when open.
    const double gap = open ? 0.5 : 0.08;
    for (int j = -1; j <= 1; j += 2) {
        cairo_save(cr);
        cairo_translate(cr, 90, y + side * 10);
        cairo_rotate(cr, j * gap);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -20, j * 36, -70, j * 34, -86, j * 6);
        cairo_curve_to(cr, -60, j * 12, -30, j * 10, 0, 0);
        cairo_close_path(cr);
        // Cairo fixes the points of a path when they are added, so undoing the rotation here does
        // not move the jaw. It does mean that the fill below is done in the canvas's own
        // coordinates, the same for both jaws.
        cairo_restore(cr);
        fillSoftBody(cr, bodyStyle(kLobsterRed, 5));
    }
}

void lobsterSide(cairo_t* cr, bool upper) {
    const double side = upper ? -1 : 1;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double x = 200 + i * 40;
        // Each leg is drawn twice, 18 wide for the outline and 10 wide for the colour. The path is
        // rebuilt for each pass because a plain stroke uses it up.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, 160 + side * 30);
            cairo_line_to(cr, x + 14, 160 + side * 90);
            cairo_line_to(cr, x + 30, 160 + side * 118);
            setColor(cr, pass == 0 ? bodyStyle(kLobsterRed).outline : darker(kLobsterRed, 0.05));
            cairo_set_line_width(cr, pass == 0 ? 18 : 10);
            cairo_stroke(cr);
        }
    }
}

void lobsterFeeler(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 140);
    cairo_curve_to(cr, 100, 60, 40, 30, 8, 30);
    setColor(cr, bodyStyle(kLobsterRed).outline);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xff9a7a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

bool generateLobster(const Output& out) {
    SheetBuilder sheet;
    sheet.add("lobster_body.png", paint(kLobW, kLobH, lobsterBody));
    const Trim t = Trim::Transparent;
    // In these names left stands for the upper half of the canvas and right for the lower half;
    // the 1 and 2 stand for closed and open.
    sheet.add("lobster_claw_left1.png",
              paint(kLobW, kLobH, [](cairo_t* cr) { lobsterClaw(cr, true, false); }), t);
    sheet.add("lobster_claw_left2.png", paint(kLobW, kLobH, [](cairo_t* cr) { lobsterClaw(cr, true, true); }),
              t);
    sheet.add("lobster_claw_right1.png",
              paint(kLobW, kLobH, [](cairo_t* cr) { lobsterClaw(cr, false, false); }), t);
    sheet.add("lobster_claw_right2.png",
              paint(kLobW, kLobH, [](cairo_t* cr) { lobsterClaw(cr, false, true); }), t);
    sheet.add("lobster_left.png", paint(kLobW, kLobH, [](cairo_t* cr) { lobsterSide(cr, true); }), t);
    sheet.add("lobster_right.png", paint(kLobW, kLobH, [](cairo_t* cr) { lobsterSide(cr, false); }), t);
    sheet.add("lobster_beard.png", paint(kLobW, kLobH, lobsterFeeler), t);
    return writeSheet(out, "lobster", sheet);
}

// --- the cuttlefish, its arms and its treats ------------------------------------------------------
// Drawn at the design scale, so its pixels are world pixels: the canvas is centred on the cuttlefish's
// place, half a screen into column 4 and half a screen up. The fish's eight bites happen at fixed
// world points, so the treats are drawn there and the arms reach out to them.

constexpr int kCuttleW = 960, kCuttleH = 480;
constexpr double kCuttleCentreX = 512, kCuttleCentreY = 384;  // world pixels from column 4's corner

// World point (from column 4's lower-left corner, y up) to canvas pixels.
double cxOf(double x) {
    // With these sizes the conversion comes to x - 32, so world x from 32 to 992 fits on the
    // canvas.
    return x - kCuttleCentreX + kCuttleW / 2.0;
}
double cyOf(double y) {
    // Cairo's y grows downwards while the world's grows upwards, hence the subtraction; it comes
    // to 624 - y. The first bite, (85, 222), lands at (53, 402).
    return kCuttleH / 2.0 - (y - kCuttleCentreY);
}

// Where the fish bites: the path points, nudged to the biting mouth.
const double kBite[8][2] = {{85, 222},  {112, 295}, {160, 350}, {206, 380},
                            {580, 414}, {635, 320}, {660, 260}, {680, 205}};
// The bite points are used in two ways: treats and arms add this nudge, while the review picture
// places the fish from the raw points. For the first bite the treat's centre becomes (75, 392).
double biteX(int i) {
    return cxOf(kBite[i][0] + 22);
}
double biteY(int i) {
    return cyOf(kBite[i][1] + 10);
}

const Rgb kCuttlePink = hex(0xff9ab0);

void cuttleBody(cairo_t* cr) {
    // The body's anchor is canvas point (368, 324), and everything below is placed relative to it.
    // The frill and the mantle are centred to the right of it, the face and the short arms lie to
    // its left.
    const double x = cxOf(400), y = cyOf(300);
    // The rippling fin that runs all round a cuttlefish's mantle.
    cairo_new_path(cr);
    for (int i = 0; i <= 120; ++i) {
        const double a = i * 2 * kPi / 120;
        // Twelve ripples with ten points each, swinging the radius by 4.5 percent. A whole number
        // of ripples is needed for the end to meet the start without a step.
        const double r = 1.0 + 0.045 * std::sin(a * 12);
        const double px = x + 22 + std::cos(a) * 178 * r, py = y + std::sin(a) * 108 * r;
        i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    BodyStyle frill = bodyStyle(hex(0xffc8a0), 5);
    frill.sheen = false;
    fillSoftBody(cr, frill);
    ellipsePath(cr, x + 30, y, 150, 88);
    fillSoftBody(cr, bodyStyle(kCuttlePink, 6));
    // Soft zebra bands across the back, the cuttlefish's own pattern.
    cairo_save(cr);
    ellipsePath(cr, x + 30, y, 146, 84);
    // The bands start above the mantle, so without the clip they would run over its outline and
    // the frill. The clip oval is 4 smaller than the mantle on each side. A clip can only be
    // narrowed, so the restore after the loop is what lifts it for the spots, arms and face.
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        const double bx = x - 20 + i * 34;
        cairo_new_path(cr);
        cairo_move_to(cr, bx, y - 90);
        cairo_curve_to(cr, bx + 14, y - 60, bx - 10, y - 35, bx + 6, y - 12);
        setColor(cr, withAlpha(hex(0xe0607f), 0.45));
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {
        ellipsePath(cr, x + 30 + i * 30 - 30, y + 30 + (i % 2) * 14, 8, 6);
        setColor(cr, withAlpha(hex(0xffe8f0), 0.8));
        cairo_fill(cr);
    }
    // Short arms below the face.
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 100 + i * 12, y + 40);
        cairo_curve_to(cr, x - 140 + i * 10, y + 90, x - 120 + i * 20, y + 120, x - 100 + i * 22, y + 110);
        setColor(cr, bodyStyle(kCuttlePink).outline);
        cairo_set_line_width(cr, 20);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, kCuttlePink);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    }
    drawEye(cr, x - 80, y - 10, 30, -0.4, 0);
    drawCheek(cr, x - 60, y + 34, 16);
    drawSmile(cr, x - 112, y + 30, 30, 9, 5);
}

// An arm from the body out along the line of treats it offers.
void cuttleArm(cairo_t* cr, bool left) {
    // A smooth curve from the body through the four treats this arm holds, ending at the farthest.
    const int order[4] = {left ? 3 : 4, left ? 2 : 5, left ? 1 : 6, left ? 0 : 7};
    // Only the starting point on the body is set here; the loop fills in the other four. The lists
    // of treats run outwards from the body, 3, 2, 1, 0 on the left and 4, 5, 6, 7 on the right, so
    // the arm does not double back.
    double px[5] = {left ? cxOf(330) : cxOf(470)}, py[5] = {cyOf(330)};
    for (int k = 0; k < 4; ++k)
        px[k + 1] = biteX(order[k]) - 8, py[k + 1] = biteY(order[k]) + 18;
    cairo_new_path(cr);
    cairo_move_to(cr, px[0], py[0]);
    for (int k = 0; k < 4; ++k) {
        // These are the neighbours used to find the direction at each point. At the two ends there
        // is no neighbour, so the end point itself stands in: the first piece uses point 0 twice
        // and the last piece point 4 twice.
        const double x0 = px[k > 0 ? k - 1 : 0], y0 = py[k > 0 ? k - 1 : 0];
        const double x3 = px[k + 2 <= 4 ? k + 2 : 4], y3 = py[k + 2 <= 4 ? k + 2 : 4];
        // This turns a Catmull-Rom curve into Bezier pieces: each control point lies a sixth of
        // the way between the two neighbours, measured from its own end. The curve passes through
        // every point, and adjoining pieces share a direction there, so the arm has no kinks.
        cairo_curve_to(cr, px[k] + (px[k + 1] - x0) / 6, py[k] + (py[k + 1] - y0) / 6,
                       px[k + 1] - (x3 - px[k]) / 6, py[k + 1] - (y3 - py[k]) / 6, px[k + 1], py[k + 1]);
    }
    setColor(cr, bodyStyle(kCuttlePink).outline);
    cairo_set_line_width(cr, 30);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, kCuttlePink);
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    setColor(cr, withAlpha(hex(0xffe0ea), 0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// Eight treats: berries, a little shrimp, a star biscuit... each on its own canvas at its bite.
void cuttleTreat(cairo_t* cr, int i) {
    const double x = biteX(i), y = biteY(i);
    // Four kinds serve eight places, so treats 0 and 4 look alike, as do 1 and 5, and so on. Each
    // arm therefore holds one of every kind.
    switch (i % 4) {
        case 0:
            ellipsePath(cr, x, y, 22, 22);
            fillSoftBody(cr, bodyStyle(palette::kRed, 4));
            ellipsePath(cr, x + 4, y - 22, 8, 5, 0.4);
            fillSoftBody(cr, bodyStyle(palette::kGreen, 3));
            break;
        case 1:
            starPath(cr, x, y, 26, 12, 5, 0.2, 0.4);
            fillSoftBody(cr, bodyStyle(palette::kYellow, 4));
            break;
        case 2:
            cairo_new_path(cr);
            // The arc stops short of a full circle, leaving the open curl of a shrimp. It is
            // stroked 16 wide and then 10, for a border of 3.
            cairo_arc(cr, x, y, 22, 0.3, kPi * 1.7);
            cairo_set_line_width(cr, 16);
            setColor(cr, darker(palette::kOrange, 0.3));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
            setColor(cr, hex(0xffb07a));
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            break;
        case 3:
            ellipsePath(cr, x, y, 26, 16, -0.3);
            fillSoftBody(cr, bodyStyle(palette::kGreen, 4));
            break;
    }
}

bool generateCuttle(const Output& out) {
    SheetBuilder sheet;
    // The plain scale matters here: one canvas pixel must equal one world pixel, or the arms would
    // no longer end at the bite points. The treats use the same canvas but go into the game items
    // sheet.
    sheet.add("cuttle_body.png", paint(kCuttleW, kCuttleH, cuttleBody));
    sheet.add("cuttle_hand_left.png", paint(kCuttleW, kCuttleH, [](cairo_t* cr) { cuttleArm(cr, true); }),
              Trim::Transparent);
    sheet.add("cuttle_hand_right.png", paint(kCuttleW, kCuttleH, [](cairo_t* cr) { cuttleArm(cr, false); }),
              Trim::Transparent);
    return writeSheet(out, "cuttle", sheet);
}

bool generateGameItems(const Output& out) {
    SheetBuilder sheet;
    for (int i = 0; i < 8; ++i)
        sheet.add("cuttle_food_" + std::to_string(i + 1) + ".png",
                  paint(kCuttleW, kCuttleH, [i](cairo_t* cr) { cuttleTreat(cr, i); }), Trim::Transparent);
    // The biting fish: the player's fish with its mouth wide open, on the same canvas as its frames.
    sheet.add("cuttle_fish.png", paint(kFishW, kFishH, [](cairo_t* cr) { heroFish(cr, 0.25, 1.0); }));
    return writeSheet(out, "game_items", sheet);
}

// Review pictures (outside res/) of the composite creatures put together as the game does, so the
// contact sheet shows whether the parts fit their bodies.
bool generateReview(const Output& out) {
    const std::string dir = (out.root() / "review").string() + "/";
    bool ok = true;
    {
        Canvas c(kLobW, kLobH);
        // The list needs a single element type, which is why every lambda is wrapped in a Painter.
        // All these parts go down before the body, which then hides their inner ends.
        for (auto part : {Painter([](cairo_t* cr) { lobsterClaw(cr, true, false); }),
                          Painter([](cairo_t* cr) { lobsterClaw(cr, false, true); }),
                          Painter([](cairo_t* cr) { lobsterSide(cr, true); }),
                          Painter([](cairo_t* cr) { lobsterSide(cr, false); }), Painter(lobsterFeeler)})
            c.paint(paint(kLobW, kLobH, part), 0, 0);
        Canvas flipped = paint(kLobW, kLobH, lobsterFeeler);
        cairo_save(c.cr());
        // Together the shift and the flip map y to 320 - y. The mirror line is y = 160, the
        // lobster's centre line, so the feeler's root moves from (150, 140) to (150, 180).
        cairo_translate(c.cr(), 0, kLobH);
        cairo_scale(c.cr(), 1, -1);
        cairo_set_source_surface(c.cr(), flipped.surface(), 0, 0);
        cairo_paint(c.cr());
        cairo_restore(c.cr());
        c.paint(paint(kLobW, kLobH, lobsterBody), 0, 0);
        // The write stands before the test of the earlier result, so a failed picture does not
        // stop the later ones from being written, yet the failure is still reported at the end.
        ok = c.writePng(dir + "lobster_assembled.png") && ok;
    }
    {
        Canvas c(kSharkW, kSharkH);
        // The parts are laid at the same origin in the order body, head, star, at one pixel per
        // layout unit instead of the detailed scale.
        c.paint(paint(kSharkW, kSharkH, sharkBody), 0, 0);
        c.paint(paint(kSharkW, kSharkH, [](cairo_t* cr) { sharkHead(cr, true); }), 0, 0);
        c.paint(paint(kSharkW, kSharkH, sharkStar), 0, 0);
        ok = c.writePng(dir + "shark_assembled.png") && ok;
    }
    {
        Canvas c(kCuttleW, kCuttleH);
        // The arms go first, the treats on top of them, and the body last to cover where the arms
        // begin.
        c.paint(paint(kCuttleW, kCuttleH, [](cairo_t* cr) { cuttleArm(cr, true); }), 0, 0);
        c.paint(paint(kCuttleW, kCuttleH, [](cairo_t* cr) { cuttleArm(cr, false); }), 0, 0);
        for (int i = 0; i < 8; ++i)
            c.paint(paint(kCuttleW, kCuttleH, [i](cairo_t* cr) { cuttleTreat(cr, i); }), 0, 0);
        c.paint(paint(kCuttleW, kCuttleH, cuttleBody), 0, 0);
        // The fish at each bite, as the game moves it there (design scale: world pixels).
        for (int i = 0; i < 8; ++i) {
            // A fifth of a 768 high screen is 153.6, which scales the 200 high fish canvas by
            // 0.768.
            const double fishH = 768 / 5.0, k = fishH / kFishH;
            // The fish's centre is put 35 percent of its width left of the bite point and 15
            // percent of its height above it, as it faces right while biting. For the first bite
            // the centre comes to about (-22, 379).
            const double fx = cxOf(kBite[i][0]) - 0.35 * kFishW * k, fy = cyOf(kBite[i][1]) - 0.15 * fishH;
            cairo_save(c.cr());
            cairo_translate(c.cr(), fx, fy);
            cairo_scale(c.cr(), -k, k);  // mirrored: it faces right while it bites
            Canvas fish = paint(kFishW, kFishH, [](cairo_t* cr) { heroFish(cr, 0.0, 1.0); });
            // The source is shifted by half the canvas so that mirroring and scaling happen around
            // the fish's centre, not its corner.
            cairo_set_source_surface(c.cr(), fish.surface(), -kFishW / 2.0, -kFishH / 2.0);
            // The first and last fish are nearly solid and the six between them faint, so the
            // overlapping ones do not hide the treats.
            cairo_paint_with_alpha(c.cr(), i == 0 || i == 7 ? 0.8 : 0.25);
            cairo_restore(c.cr());
        }
        ok = c.writePng(dir + "cuttle_assembled.png") && ok;
    }
    {
        // The turtle with every part slid out to its out point (K from the shell's lower-left corner,
        // M from its centre and lower edge; y up).
        Canvas c(780, 400);
        // The shell's lower left corner is at (110, 330) on the picture and its centre at x = 360.
        // The helper below takes heights measured upwards from that lower edge and places each
        // part by the centre of its canvas: the head, at (116, 57), gets its top left corner at
        // (16, 225).
        const double left = 110, bottom = 330, cx = left + 250;
        auto at = [&](const Painter& p, int w, int h, double x, double y) {
            c.paint(paint(w, h, p), x - w / 2.0, bottom - y - h / 2.0);
        };
        at([](cairo_t* cr) { turtleHead(cr, false); }, kTurtleHeadW, kTurtleHeadH, left + 6, 57);
        at([](cairo_t* cr) { turtleLeg(cr, 84, 90, -0.3); }, 84, 90, left + 130, -34);
        at([](cairo_t* cr) { turtleLeg(cr, 84, 90, 0.3); }, 84, 90, cx + 206, -30);
        at(turtleTail, kTurtleTailW, kTurtleTailH, cx + 310, 47);
        // The shell comes last because the inner ends of the neck, legs and tail are meant to
        // vanish beneath it.
        c.paint(paint(500, 280, turtleShell), left, bottom - 280);
        ok = c.writePng(dir + "turtle_assembled.png") && ok;
    }
    {
        Canvas c(kSubW, kSubH);
        // The fish goes in first and the submarine over it, so it shows only through the cleared
        // porthole. Taking off half of 120 centres it there.
        c.paint(paint(120, 120, submarineFish), kSubW / 2.0 - 60, kSubH / 2.0 - 60);
        c.paint(paint(kSubW, kSubH, submarine), 0, 0);
        ok = c.writePng(dir + "submarine_assembled.png") && ok;
    }
    return ok;
}

// These objects are built during start-up, each handing over a name and the function for it. They
// stand after the colour constants on purpose of order: globals in one source file are initialised
// from top to bottom, so the colours are ready before the first name is registered. A new creature
// needs its own line here.
const Registrar kReviewReg("ocean_review", &generateReview);
const Registrar kFishReg("ocean_fish", &generateFish);
const Registrar kCrabReg("ocean_crab", &generateCrab);
const Registrar kWhaleReg("ocean_whale", &generateWhale);
const Registrar kSharkReg("ocean_shark", &generateShark);
const Registrar kTurtleReg("ocean_turtle", &generateTurtle);
const Registrar kSeahorseReg("ocean_seahorse", &generateSeahorse);
const Registrar kOctopusReg("ocean_octopus", &generateOctopus);
const Registrar kMusselReg("ocean_mussel", &generateMussel);
const Registrar kStarfishReg("ocean_starfish", &generateStarfish);
const Registrar kJellyfishReg("ocean_jellyfish", &generateJellyfish);
const Registrar kEelReg("ocean_eel", &generateEel);
const Registrar kSubmarineReg("ocean_submarine", &generateSubmarine);
const Registrar kLobsterReg("ocean_lobster", &generateLobster);
const Registrar kCuttleReg("ocean_cuttle", &generateCuttle);
const Registrar kGameItemsReg("ocean_game_items", &generateGameItems);

}  // namespace
}  // namespace wl::gen
