// Menus: the splash, the menu backgrounds and their front layer, the title, the round buttons with
// their icons, the four activity cards and the ten scene-puzzle cards.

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

constexpr double kPi = 3.14159265358979323846;
// The menu backgrounds are drawn for a 1280 x 720 screen; the game stretches them to any other.
constexpr int kBgW = 1280, kBgH = 720;
// card() builds its frame and inner box from these, and levelBadge() places its disc from kCardW.
constexpr int kCardW = 560, kCardH = 480;

// Paints back to front: water, rocks, sand, plants, bubbles. One Rng feeds the rocks' shifts and
// then the bubble trails, so one more draw in the rock loop moves every trail. The helpers take
// seeds offset from `seed`, so pieces of a kind differ while the whole picture hangs on one
// number.
void reef(cairo_t* cr, double w, double h, uint32_t seed, bool rich) {
    drawWater(cr, 0, 0, w, h, palette::kSeaTop, palette::kSeaDeep, seed);
    Rng rng(seed);
    // Far reef silhouettes; the calm background of the choosers keeps them low and faint.
    for (int i = 0; i < 6; ++i) {
        // i / 5.0 spreads six rocks from the left edge to the right one, so the outer two are
        // partly cut off. The shift of up to 40 is in pixels and does not scale with w.
        const double x = w * (i / 5.0) + rng.uniform(-40, 40);
        if (rich)
            drawRock(cr, x - w * 0.12, h * 0.62, w * 0.24, h * 0.22,
                     mix(palette::kRock, palette::kSeaDeep, 0.5), seed + i);
        else
            drawRock(cr, x - w * 0.11, h * 0.72, w * 0.22, h * 0.12,
                     mix(palette::kRock, palette::kSeaDeep, 0.65), seed + i);
    }
    // Sand comes after the rocks so that it covers their feet: both rows reach down to 0.84 h,
    // while the sand starts at 0.8 h.
    drawSandFloor(cr, 0, w, h * 0.8, h, seed + 9);
    if (rich) {
        drawCoral(cr, w * 0.06, h * 0.86, h * 0.3, palette::kCoral, seed + 1);
        drawCoral(cr, w * 0.94, h * 0.88, h * 0.26, palette::kPurple, seed + 2);
        drawWeedCluster(cr, w * 0.22, h * 0.9, h * 0.3, 4, seed + 3);
        drawWeedCluster(cr, w * 0.72, h * 0.9, h * 0.25, 3, seed + 4);
        drawShell(cr, w * 0.45, h * 0.92, h * 0.03, palette::kPink);
        drawShell(cr, w * 0.6, h * 0.95, h * 0.025, palette::kYellow);
    }
    for (int i = 0; i < 5; ++i)
        drawBubbleTrail(cr, w * rng.uniform(0.05, 0.95), h * rng.uniform(0.5, 0.8), h * 0.35, h * 0.02,
                        seed + 20 + i);
}

// The main menu's background is a busy reef; the choosers' and games' background stays calm, since
// cards, bubbles and puzzles lie over its middle.
Canvas menuBackground(uint32_t seed, bool rich) {
    Canvas c(kBgW, kBgH);
    cairo_t* cr = c.cr();
    if (!rich) {
        for (int i = 0; i < 7; ++i) {
            const double x = kBgW * i / 6.0;
            drawRock(cr, x - 140, kBgH * 0.7, 280, kBgH * 0.14, mix(palette::kRock, palette::kSeaDeep, 0.6),
                     seed + 40 + i);
        }
    }
    reef(cr, kBgW, kBgH, seed, rich);
    // reef() leaves its plants and shells out of the calm look, so this adds smaller ones: weed
    // close to the sides, where it stays clear of the middle, and two shells low on the sand.
    if (!rich) {
        drawWeedCluster(cr, kBgW * 0.08, kBgH * 0.93, kBgH * 0.22, 3, seed + 5);
        drawWeedCluster(cr, kBgW * 0.92, kBgH * 0.93, kBgH * 0.2, 3, seed + 6);
        drawShell(cr, kBgW * 0.3, kBgH * 0.93, kBgH * 0.025, palette::kPink);
        drawShell(cr, kBgW * 0.7, kBgH * 0.95, kBgH * 0.022, palette::kYellow);
    }
    return c;
}

// Drawn over the screen's content: weed and coral along the lower corners, clear elsewhere.
Canvas menuFront() {
    Canvas c(kBgW, kBgH);
    cairo_t* cr = c.cr();
    // Plants are rooted 5 or 10 pixels below the canvas and the rocks reach 20 below it (720 - 50
    // + 70 = 740), so the edge cuts them off and no foot shows.
    drawWeedCluster(cr, 60, kBgH + 10, 220, 5, 71, hex(0x38b060));
    drawCoral(cr, 170, kBgH + 5, 150, hex(0xff6f91), 72);
    drawWeedCluster(cr, kBgW - 70, kBgH + 10, 240, 5, 73, hex(0x52c870));
    drawCoral(cr, kBgW - 200, kBgH + 5, 130, hex(0xffa24a), 74);
    drawRock(cr, 320, kBgH - 50, 200, 70, palette::kRock, 75);
    drawRock(cr, kBgW - 480, kBgH - 40, 170, 60, palette::kRockDark, 76);
    return c;
}

Canvas splash() {
    Canvas c(kBgW, kBgH);
    cairo_t* cr = c.cr();
    // The seed is the splash's own; generateMenus() uses others for the menu backgrounds, so the
    // three reefs are not laid out alike.
    reef(cr, kBgW, kBgH, 5, true);
    drawLabel(cr, "Wavelorn", kBgW / 2.0, kBgH * 0.32, 150, palette::kYellow, palette::kOutline, 9);
    drawLabel(cr, "Wavelorn", kBgW / 2.0, kBgH * 0.32, 150, palette::kYellow, palette::kWhite, 0);
    drawFriendlyFish(cr, kBgW * 0.3, kBgH * 0.6, 230, {}, 0.3, 0.0);
    FishLook blue{palette::kBlue, hex(0x8fd8ff), palette::kWhite, true};
    drawFriendlyFish(cr, kBgW * 0.7, kBgH * 0.56, 170, blue, -0.4, 0.5);
    drawFriendlyCrab(cr, kBgW * 0.52, kBgH * 0.86, 160, palette::kRed, 0.2, 0.6);
    return c;
}

// The logo: the game's name in fat rounded letters on a wave, with a fish leaping over it.
Canvas title() {
    Canvas c(720, 320);
    cairo_t* cr = c.cr();
    // A soft wave under the letters.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 250);
    // The 41 points lie 16 pixels apart, and the sine runs to 4 pi, which gives two full waves.
    // The upper edge swings between y = 221 and y = 249; the curve below closes the shape with a
    // sagging underside.
    for (int i = 0; i <= 40; ++i)
        cairo_line_to(cr, 40 + 640 * i / 40.0, 235 + 14 * std::sin(i / 40.0 * 4 * kPi));
    cairo_line_to(cr, 680, 290);
    cairo_curve_to(cr, 500, 305, 220, 305, 40, 290);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(palette::kTeal, 5));
    // One colour for each letter of `name`, indexed without a check: a longer name needs a longer
    // array. The loop also takes the name byte by byte, so it must stay plain ASCII.
    const Rgb letters[8] = {palette::kYellow, palette::kOrange, palette::kPink, palette::kGreen,
                            palette::kYellow, palette::kOrange, palette::kPink, palette::kGreen};
    const std::string name = "Wavelorn";
    // Half the name's width left of 360, the middle of the 720-pixel canvas; from there x is the
    // left edge of the next letter.
    double x = 360 - labelWidth(cr, name, 130) / 2;
    for (size_t i = 0; i < name.size(); ++i) {
        const std::string ch(1, name[i]);
        const double w = labelWidth(cr, ch, 130);
        // Letters ride up to 10 pixels above or below y = 170. Letter 0 sits on the line, letter 2
        // about 9.7 lower (sin 1.8 = 0.97) and letter 5 about 9.8 higher.
        const double bob = 10 * std::sin(i * 0.9);
        // Labels are placed by their centre, hence x + w / 2 while x itself keeps the left edge.
        drawLabel(cr, ch, x + w / 2, 170 + bob, 130, letters[i], palette::kOutline, 7);
        x += w;
    }
    drawFriendlyFish(cr, 600, 70, 120, {palette::kRed, palette::kYellow, palette::kWhite, true}, 0.5);
    drawBubble(cr, 520, 40, 14);
    drawBubble(cr, 548, 18, 9);
    return c;
}

// A round glossy button with an icon drawn by `icon` in a box of `size` around the centre.
template <typename Icon>
Canvas roundButton(int size, Rgb color, Icon icon) {
    // Layers go from back to front: shadow, body with a white rim, thin dark ring, icon. All
    // measures are fractions of `size`, so one icon function serves every button size. The shadow
    // reaches lowest, to 0.5 + 0.025 + 0.46 = 0.985 of the size, so the canvas does not cut it.
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size * 0.46, cx = size / 2.0, cy = size / 2.0;
    ellipsePath(cr, cx, cy + size * 0.025, r, r);
    cairo_set_source_rgba(cr, 0.05, 0.1, 0.25, 0.35);
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, r, r);
    BodyStyle style = bodyStyle(color, size * 0.035);
    style.outline = palette::kWhite;
    fillSoftBody(cr, style);
    // A hairline just outside the body, so the white rim still stands out on a light background.
    // Its outer edge is at 0.478 of the size, short of the canvas edge at 0.5.
    ellipsePath(cr, cx, cy, r + size * 0.012, r + size * 0.012);
    setColor(cr, darker(color, 0.5));
    cairo_set_line_width(cr, size * 0.012);
    cairo_stroke(cr);
    // The last argument is a half-size, not a width: 45.6 pixels on a 160 button. A square of that
    // half-size has its corners at 0.62 * 1.414 = 0.88 r, so an icon that keeps to its box stays
    // on the disc.
    icon(cr, cx, cy, r * 0.62);
    return c;
}

// Icons are white with a dark outline, drawn in a box of half-size s around (cx, cy).
void strokeFillIcon(cairo_t* cr, double s) {
    setColor(cr, palette::kOutline);
    cairo_set_line_width(cr, s * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

void playIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.55, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.85, cy);
    cairo_line_to(cr, cx - s * 0.55, cy + s * 0.8);
    cairo_close_path(cr);
    strokeFillIcon(cr, s);
}

// One closed outline, starting at the roof's tip and going round by the right. The door is a notch
// in the bottom edge, 0.36 s wide and 0.5 s high, so the button's colour shows through it and the
// dark outline follows it.
void homeIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.9);
    cairo_line_to(cr, cx + s * 0.9, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.62, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.62, cy + s * 0.8);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.8);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.8);
    cairo_line_to(cr, cx - s * 0.62, cy + s * 0.8);
    cairo_line_to(cr, cx - s * 0.62, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.9, cy - s * 0.05);
    cairo_close_path(cr);
    strokeFillIcon(cr, s);
}

void menuIcon(cairo_t* cr, double cx, double cy, double s) {
    // Four rounded tiles: "back to the choice of games".
    cairo_new_path(cr);
    // i % 2 picks the column and i / 2 the row; i = 2 is the lower left tile. Tiles of 0.7 s at
    // -0.78 s and 0.08 s lie evenly about the centre with a gap of 0.16 s.
    for (int i = 0; i < 4; ++i) {
        const double x = cx + (i % 2 ? 0.08 : -0.78) * s, y = cy + (i / 2 ? 0.08 : -0.78) * s;
        roundedRectPath(cr, x, y, s * 0.7, s * 0.7, s * 0.18);
        // The smaller scale thins the outline to 0.064 s a side, so two neighbours take 0.128 s
        // and the gap of 0.16 s stays open.
        strokeFillIcon(cr, s * 0.8);
    }
}

// A block arrow: the shaft is 0.25 s to either side of cy and the head 0.75 s. The points mirror
// each other about cy, so change them in pairs.
void nextIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.8, cy - s * 0.25);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.25);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.75);
    cairo_line_to(cr, cx + s * 0.9, cy);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.75);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.25);
    cairo_line_to(cr, cx - s * 0.8, cy + s * 0.25);
    cairo_close_path(cr);
    strokeFillIcon(cr, s);
}

// Round-capped lines drawn twice: a dark outline `outer` wide, then `color` `inner` wide over it.
// `path` adds the lines to cairo's path (it is called once per pass).
void strokeOutlined(cairo_t* cr, Rgb color, double outer, double inner, const std::function<void()>& path) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        setColor(cr, pass == 0 ? palette::kOutline : color);
        cairo_set_line_width(cr, pass == 0 ? outer : inner);
        // cairo_stroke() empties the path, so `path` has to build it again for the second pass;
        // clearing it first also drops whatever earlier drawing left behind.
        cairo_new_path(cr);
        path();
        cairo_stroke(cr);
    }
}

void quitIcon(cairo_t* cr, double cx, double cy, double s) {
    // The power sign: a broken ring and a bar.
    strokeOutlined(cr, palette::kWhite, s * 0.42, s * 0.24, [&] {
        // With y pointing down, -pi/2 is the top, so the arc leaves 0.65 radians open on either
        // side of it for the bar. Half that opening is 0.7 s * sin(0.65) = 0.42 s, just enough for
        // the dark halves of bar and ring end (0.21 s each); a smaller angle makes them run
        // together.
        cairo_arc(cr, cx, cy + s * 0.08, s * 0.7, -kPi / 2 + 0.65, 3 * kPi / 2 - 0.65);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy - s * 0.85);
        cairo_line_to(cr, cx, cy - s * 0.05);
    });
}

void parentIcon(cairo_t* cr, double cx, double cy, double s) {
    // A grown-up holding a child's hand.
    for (int who = 0; who < 2; ++who) {
        // k shrinks all of the second figure's measures but not its foot line, so both stand on
        // the same ground: the bodies are 0.95 s and 0.65 s tall and only the tops differ.
        const double k = who == 0 ? 1.0 : 0.68;
        const double x = cx + (who == 0 ? -0.38 : 0.5) * s, foot = cy + 0.85 * s;
        const double headR = 0.24 * s * k, bodyH = 0.95 * s * k;
        // The head floats 0.2 of its radius above the body, 0.048 s for the taller figure; the
        // outlines, 0.056 s wide outside each shape, close that gap.
        ellipsePath(cr, x, foot - bodyH - headR * 1.2, headR, headR);
        strokeFillIcon(cr, s * 0.7);
        roundedRectPath(cr, x - 0.26 * s * k, foot - bodyH, 0.52 * s * k, bodyH, 0.2 * s * k);
        strokeFillIcon(cr, s * 0.7);
    }
}

void noteIcon(cairo_t* cr, double cx, double cy, double s) {
    // Two quavers joined by a beam.
    cairo_new_path(cr);
    ellipsePath(cr, cx - s * 0.5, cy + s * 0.55, s * 0.28, s * 0.21, -0.4);
    strokeFillIcon(cr, s);
    ellipsePath(cr, cx + s * 0.48, cy + s * 0.38, s * 0.28, s * 0.21, -0.4);
    strokeFillIcon(cr, s);
    // Both stems and the beam are one shape, so no outline cuts across their joints. The stems end
    // inside the two note heads and are painted after them, which ties the parts together.
    cairo_move_to(cr, cx - s * 0.3, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.6);
    cairo_line_to(cr, cx + s * 0.7, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.7, cy + s * 0.33);
    cairo_line_to(cr, cx + s * 0.56, cy + s * 0.33);
    cairo_line_to(cr, cx + s * 0.56, cy - s * 0.5);
    cairo_line_to(cr, cx - s * 0.16, cy - s * 0.36);
    cairo_line_to(cr, cx - s * 0.16, cy + s * 0.5);
    cairo_close_path(cr);
    strokeFillIcon(cr, s);
}

// A loudspeaker; `waves` adds the sound coming out of it.
void speakerIcon(cairo_t* cr, double cx, double cy, double s, bool waves) {
    // Box and cone are a single outline, mirrored about cy; its right edge at 0.05 s leaves the
    // rest of the box to the waves.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.85, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.75);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.85, cy + s * 0.3);
    cairo_close_path(cr);
    strokeFillIcon(cr, s);
    if (!waves) return;
    strokeOutlined(cr, palette::kWhite, s * 0.3, s * 0.15, [&] {
        for (double r : {0.45, 0.8}) {
            // cairo_arc() draws a line from the current point to its own start. Without a new
            // sub-path a stroke would join the end of the small arc to the start of the large one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.1, cy, s * r, -0.8, 0.8);
        }
    });
}

// A globe: a white disc crossed by its equator, two parallels and a meridian's ellipse, the sign of
// "language" that needs no word in any language.
void globeIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, s * 0.9, s * 0.9);
    strokeFillIcon(cr, s);
    setColor(cr, palette::kOutline);
    cairo_set_line_width(cr, s * 0.1);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, s * 0.38, s * 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - s * 0.9);
    cairo_line_to(cr, cx, cy + s * 0.9);
    for (double y : {-0.45, 0.0, 0.45}) {
        const double half = std::sqrt(0.81 - y * y) * s;
        cairo_move_to(cr, cx - half, cy + y * s);
        cairo_line_to(cr, cx + half, cy + y * s);
    }
    cairo_stroke(cr);
}

// The off look of a switch: the icon greyed behind a red bar from corner to corner, so "off" reads
// without words and at a glance, even to a parent who does not know the game.
void offBar(cairo_t* cr, double cx, double cy, double s) {
    // The bar's ends lie 0.95 * 1.414 = 1.34 s from the centre. With s = 0.62 r from roundButton()
    // that is 0.83 r, and the round cap adds 0.13 r, so the bar spans nearly the whole disc
    // without leaving it.
    strokeOutlined(cr, palette::kRed, s * 0.42, s * 0.26, [&] {
        cairo_move_to(cr, cx - s * 0.95, cy - s * 0.95);
        cairo_line_to(cr, cx + s * 0.95, cy + s * 0.95);
    });
}

// A switch in its two looks: bright with the icon when on, grey with the icon under a red bar when off.
template <typename Icon>
void putSwitch(const std::function<void(const Canvas&, const std::string&)>& put, const std::string& stem,
               Rgb on, Icon icon) {
    // roundButton() calls its icon with four arguments; this wrapper adds a fifth, the on/off
    // state, so an icon given to putSwitch() must accept a trailing bool. Both looks are 160
    // pixels, so swapping them moves nothing on screen.
    put(roundButton(160, on, [&](cairo_t* cr, double cx, double cy, double s) { icon(cr, cx, cy, s, true); }),
        "menu/" + stem + "_on.png");
    put(roundButton(160, palette::kGrey,
                    [&](cairo_t* cr, double cx, double cy, double s) {
                        // The icon goes first, so that the bar lies across it.
                        icon(cr, cx, cy, s, false);
                        offBar(cr, cx, cy, s);
                    }),
        "menu/" + stem + "_off.png");
}

// A card: a rounded frame with a scene inside, drawn by `scene` in the inner box.
template <typename Scene>
Canvas card(Rgb frame, Scene scene) {
    // Paints the shadow, the frame, the clipped scene and then the white inner line. The shadow is
    // the frame's own shape moved 4 right and 8 down; it ends at 548 by 472, inside the 560 x 480
    // canvas.
    Canvas c(kCardW, kCardH);
    cairo_t* cr = c.cr();
    roundedRectPath(cr, 12, 16, kCardW - 24, kCardH - 24, 44);
    cairo_set_source_rgba(cr, 0.05, 0.1, 0.25, 0.35);
    cairo_fill(cr);
    roundedRectPath(cr, 8, 8, kCardW - 24, kCardH - 24, 44);
    BodyStyle style = bodyStyle(frame, 6);
    style.sheen = false;
    fillSoftBody(cr, style);
    // The frame spans 8 to 544 across and 8 to 464 down, so an inner box of 492 x 412 starting at
    // 30 leaves a border of 22 on all four sides. Changing one of these numbers alone makes the
    // border uneven.
    const double ix = 30, iy = 30, iw = kCardW - 68, ih = kCardH - 68;
    // The clip lets a scene draw past its box, as several do, without spoiling the frame. cairo
    // can only narrow a clip, so the restore is what lifts it; it also undoes the line widths,
    // caps and dashes the scene has set.
    cairo_save(cr);
    roundedRectPath(cr, ix, iy, iw, ih, 30);
    cairo_clip(cr);
    scene(cr, ix, iy, iw, ih);
    cairo_restore(cr);
    // The clip used up the first path, so it is built again. Stroked after the restore, the line
    // shows at its full width of 6 and hides the clipped edge; under the clip its outer half would
    // be lost.
    roundedRectPath(cr, ix, iy, iw, ih, 30);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    return c;
}

// Takes the arguments card() passes to a scene: the inner box's top left corner and its size.
// Things sit at fractions of that box, with y growing downwards: the fish is at 30 + 0.45 * 492 =
// 251 across and 30 + 0.42 * 412 = 203 down.
void explorerScene(cairo_t* cr, double x, double y, double w, double h) {
    drawWater(cr, x, y, w, h, palette::kSeaTop, palette::kSeaDeep, 31);
    drawSandFloor(cr, x, w, y + h * 0.8, y + h, 32);
    drawWeedCluster(cr, x + w * 0.12, y + h * 0.95, h * 0.4, 3, 33);
    drawCoral(cr, x + w * 0.88, y + h * 0.93, h * 0.32, palette::kCoral, 34);
    drawFriendlyFish(cr, x + w * 0.45, y + h * 0.42, w * 0.45, {}, 0.4, 0.4);
    drawFriendlyCrab(cr, x + w * 0.7, y + h * 0.84, w * 0.22, palette::kRed, 0.3, 0.5);
    drawBubbleTrail(cr, x + w * 0.2, y + h * 0.5, h * 0.45, h * 0.04, 35);
}

void creaturePuzzleScene(cairo_t* cr, double x, double y, double w, double h) {
    drawWater(cr, x, y, w, h, hex(0xffe7a8), hex(0xffc070), 41, 0.6);
    drawFriendlyCrab(cr, x + w * 0.5, y + h * 0.52, w * 0.7, palette::kRed, 0.0, 0.7);
    // Jigsaw seams over the crab, and one piece lifted out.
    setColor(cr, withAlpha(palette::kWhite, 0.85));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Upright seams at one and two thirds of the width. cairo joins the half circle to the lines
    // before and after it, so each seam is one stroke with a knob bulging to the right, up to px +
    // 30.
    for (int i = 1; i < 3; ++i) {
        cairo_new_path(cr);
        const double px = x + w * i / 3.0;
        cairo_move_to(cr, px, y);
        cairo_line_to(cr, px, y + h * 0.45);
        cairo_arc(cr, px + 14, y + h * 0.5, 16, -kPi / 2, kPi / 2);
        cairo_line_to(cr, px, y + h);
        cairo_stroke(cr);
    }
    // Together with the two upright seams this makes a grid of three by two pieces.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h * 0.5);
    cairo_line_to(cr, x + w, y + h * 0.5);
    cairo_stroke(cr);
    // Painted over the seams, so the piece looks lifted off the picture; the eye drawn next is at
    // its centre (0.7 + 0.12 across, 0.06 + 0.14 down).
    roundedRectPath(cr, x + w * 0.7, y + h * 0.06, w * 0.24, h * 0.28, 14);
    BodyStyle piece = bodyStyle(palette::kRed, 4);
    fillSoftBody(cr, piece);
    drawEye(cr, x + w * 0.82, y + h * 0.2, w * 0.045);
}

void bubbleGameScene(cairo_t* cr, double x, double y, double w, double h) {
    drawWater(cr, x, y, w, h, palette::kSeaTop, hex(0x3a7fd0), 51);
    // Parallel arrays: entry i of each, with tints and looks below, describes one bubble. Centres
    // are fractions of the width and height, but radii are fractions of the width alone.
    const double bx[3] = {0.28, 0.68, 0.45}, by[3] = {0.62, 0.35, 0.2}, br[3] = {0.2, 0.17, 0.12};
    const Rgb tints[3] = {hex(0x6fe3ff), hex(0xff9be8), hex(0xb8f56a)};
    FishLook looks[3] = {{},
                         {palette::kPurple, palette::kPink, palette::kWhite, true},
                         {palette::kGreen, palette::kYellow, palette::kWhite, false}};
    for (int i = 0; i < 3; ++i) {
        const double cx = x + w * bx[i], cy = y + h * by[i], r = w * br[i];
        // The fish goes in before the bubble, so the tinted skin lies over it. At 1.4 r it is
        // shorter than the bubble's diameter of 2 r and fits inside.
        drawFriendlyFish(cr, cx, cy, r * 1.4, looks[i], 0.2);
        drawBubble(cr, cx, cy, r, tints[i]);
    }
    // A bubble bursting.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        // Eight rays 45 degrees apart, each from 0.06 w to 0.11 w out from the centre (30 to 54
        // pixels). Both axes use w, which keeps the burst circular although the box is not square.
        const double a = i * kPi / 4, cx = x + w * 0.8, cy = y + h * 0.75;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a) * w * 0.06, cy + std::sin(a) * w * 0.06);
        cairo_line_to(cr, cx + std::cos(a) * w * 0.11, cy + std::sin(a) * w * 0.11);
        setColor(cr, palette::kWhite);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

void scenePuzzleScene(cairo_t* cr, double x, double y, double w, double h) {
    drawWater(cr, x, y, w, h, palette::kSeaTop, palette::kSeaDeep, 61);
    drawSandFloor(cr, x, w, y + h * 0.72, y + h, 62);
    drawWeedCluster(cr, x + w * 0.2, y + h * 0.9, h * 0.5, 4, 63);
    drawRock(cr, x + w * 0.55, y + h * 0.52, w * 0.35, h * 0.3, palette::kRock, 64);
    // The outline of a missing piece, and the piece (a fish) hovering above it.
    ellipsePath(cr, x + w * 0.42, y + h * 0.4, w * 0.13, h * 0.09);
    cairo_set_source_rgba(cr, 0.05, 0.1, 0.3, 0.45);
    cairo_fill(cr);
    drawFriendlyFish(cr, x + w * 0.62, y + h * 0.22, w * 0.3,
                     {palette::kYellow, palette::kOrange, palette::kWhite, true}, 0.3, 0.3);
    cairo_new_path(cr);
    // A dashed trail from below the fish into the dark gap: it ends at 0.34 h, and the gap's
    // ellipse begins at 0.31 h.
    cairo_move_to(cr, x + w * 0.55, y + h * 0.3);
    cairo_curve_to(cr, x + w * 0.5, y + h * 0.36, x + w * 0.47, y + h * 0.36, x + w * 0.45, y + h * 0.34);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 5);
    const double dash[2] = {10, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays in cairo's state until it is changed, and an empty one makes lines
    // solid again.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Ten themes for the scene-puzzle cards, one per level.
void levelScene(int level, cairo_t* cr, double x, double y, double w, double h) {
    // Only the specks of level 7 draw from this; the other levels use fixed positions and seeds.
    Rng rng(static_cast<uint64_t>(100 + level));
    const Rgb tops[10] = {hex(0x5fe0d0), hex(0x4fd3f0), hex(0x7fd8ff), hex(0x3f8fd0), hex(0x4fb8e0),
                          hex(0x50d8a8), hex(0x6fc8f8), hex(0x2a4fa0), hex(0x7fe8e0), hex(0xa8e0ff)};
    const Rgb bottoms[10] = {hex(0x1f8f9e), hex(0x1f5fae), hex(0x3a8fd0), hex(0x1a3f80), hex(0x1f5f8e),
                             hex(0x1a7f6e), hex(0x2f6fb8), hex(0x101f50), hex(0x2fa0b0), hex(0x4f88c8)};
    drawWater(cr, x, y, w, h, tops[level], bottoms[level], 200 + level);
    // Two levels leave the usual sand colour: a pale, icy floor for 9 and a duller one for the
    // cave in 3.
    const Rgb sand = level == 9 ? hex(0xe8f4ff) : level == 3 ? hex(0xc8b090) : palette::kSand;
    drawSandFloor(cr, x, w, y + h * 0.78, y + h, 210 + level, sand);
    switch (level) {
        case 0:  // a weed garden
            for (int i = 0; i < 5; ++i)
                drawWeedCluster(cr, x + w * (0.1 + i * 0.2), y + h * 0.95, h * 0.55, 3, 220 + i);
            drawFriendlyFish(cr, x + w * 0.5, y + h * 0.35, w * 0.32, {}, 0.3);
            break;
        case 1:  // the coral reef
            drawCoral(cr, x + w * 0.22, y + h * 0.92, h * 0.5, palette::kCoral, 230);
            drawCoral(cr, x + w * 0.75, y + h * 0.92, h * 0.45, palette::kPurple, 231);
            drawFriendlyFish(cr, x + w * 0.5, y + h * 0.3, w * 0.3,
                             {palette::kBlue, palette::kYellow, palette::kWhite, true}, -0.3);
            break;
        case 2:  // shells on the sand
            // Odd shells are pink and sit 0.05 h lower than the even yellow ones, which breaks up
            // the row.
            for (int i = 0; i < 4; ++i)
                drawShell(cr, x + w * (0.18 + i * 0.22), y + h * (0.86 + (i % 2) * 0.05), h * 0.07,
                          i % 2 ? palette::kPink : palette::kYellow);
            drawFriendlyFish(cr, x + w * 0.55, y + h * 0.35, w * 0.3,
                             {palette::kPink, palette::kPurple, palette::kWhite, true}, 0.2);
            break;
        case 3:  // a rocky cave
            // The two rocks run past the left and right sides, where card()'s clip cuts them.
            // Between them, from 0.4 w to 0.55 w, is the opening; the fish is painted last and
            // overlaps both.
            drawRock(cr, x - w * 0.1, y + h * 0.25, w * 0.5, h * 0.6, palette::kRockDark, 240);
            drawRock(cr, x + w * 0.55, y + h * 0.3, w * 0.55, h * 0.55, palette::kRock, 241);
            drawFriendlyFish(cr, x + w * 0.48, y + h * 0.45, w * 0.26,
                             {palette::kYellow, palette::kOrange, palette::kWhite, false}, 0.4);
            break;
        case 4: {  // a sunken boat
            cairo_new_path(cr);
            cairo_move_to(cr, x + w * 0.15, y + h * 0.6);
            cairo_line_to(cr, x + w * 0.85, y + h * 0.55);
            cairo_line_to(cr, x + w * 0.75, y + h * 0.85);
            cairo_line_to(cr, x + w * 0.25, y + h * 0.88);
            cairo_close_path(cr);
            fillSoftBody(cr, bodyStyle(hex(0xb07040), 5));
            // The mast's foot at 0.57 h meets the sloping deck, whose edge is at 0.575 h in the
            // middle; moving the hull means moving the foot too.
            cairo_new_path(cr);
            cairo_move_to(cr, x + w * 0.5, y + h * 0.57);
            cairo_line_to(cr, x + w * 0.52, y + h * 0.15);
            setColor(cr, hex(0x7a4a2a));
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            drawWeedCluster(cr, x + w * 0.3, y + h * 0.9, h * 0.3, 2, 250);
            drawFriendlyFish(cr, x + w * 0.3, y + h * 0.3, w * 0.22, {}, 0.2);
            break;
        }
        case 5:  // a kelp forest
            for (int i = 0; i < 6; ++i)
                drawSeaweed(cr, x + w * (0.08 + i * 0.17), y + h * 0.95, h * 0.85, w * 0.06,
                            w * 0.05 * (i % 2 ? 1 : -1), hex(0x8fb83a));
            drawFriendlyFish(cr, x + w * 0.5, y + h * 0.4, w * 0.26,
                             {palette::kRed, palette::kYellow, palette::kWhite, true}, 0.3);
            break;
        case 6: {  // a treasure chest
            roundedRectPath(cr, x + w * 0.3, y + h * 0.55, w * 0.4, h * 0.3, 12);
            fillSoftBody(cr, bodyStyle(hex(0xc07a3a), 5));
            // The lid is a little wider than the chest and overlaps it by 0.04 h, so no water
            // shows between them.
            roundedRectPath(cr, x + w * 0.28, y + h * 0.45, w * 0.44, h * 0.14, 20);
            fillSoftBody(cr, bodyStyle(hex(0xd88a4a), 5));
            // Coins are centred on the lid's top edge and painted after it. They stand 0.06 w
            // apart, about 30 pixels against a width of 24, and spread evenly about the chest's
            // middle at 0.5 w.
            for (int i = 0; i < 5; ++i) {
                ellipsePath(cr, x + w * (0.38 + i * 0.06), y + h * 0.45, 12, 12);
                fillSoftBody(cr, bodyStyle(palette::kYellow, 3));
            }
            drawFriendlyFish(cr, x + w * 0.75, y + h * 0.25, w * 0.24,
                             {palette::kTeal, palette::kYellow, palette::kWhite, true}, 0.3);
            break;
        }
        case 7:  // the deep sea with glowing friends
            for (int i = 0; i < 12; ++i) {
                // Specks keep to the upper 0.7 of the box, clear of the sand that starts at 0.78
                // h.
                ellipsePath(cr, x + w * rng.uniform(), y + h * rng.uniform(0, 0.7), 3, 3);
                cairo_set_source_rgba(cr, 0.8, 1, 0.9, 0.8);
                cairo_fill(cr);
            }
            drawFriendlyFish(cr, x + w * 0.45, y + h * 0.45, w * 0.34,
                             {hex(0x5a5ad8), hex(0x9ae8ff), hex(0x9ae8ff), true}, 0.2, 0.3);
            ellipsePath(cr, x + w * 0.2, y + h * 0.28, 18, 18);
            cairo_set_source_rgba(cr, 1, 0.95, 0.5, 0.9);
            cairo_fill(cr);
            break;
        case 8:  // a sunny lagoon with a starfish
            starPath(cr, x + w * 0.7, y + h * 0.8, h * 0.14, h * 0.06, 5, 0.2, 0.4);
            fillSoftBody(cr, bodyStyle(palette::kOrange, 4));
            drawWeedCluster(cr, x + w * 0.15, y + h * 0.95, h * 0.35, 3, 280);
            drawFriendlyFish(cr, x + w * 0.45, y + h * 0.35, w * 0.3,
                             {palette::kGreen, palette::kYellow, palette::kWhite, true}, -0.2);
            break;
        case 9:  // icy water with floes above
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // Floes start 0.35 w apart and are 0.28 w wide, which leaves gaps of 0.07 w. The
                // third ends at 1.03 w and is cut by card()'s clip, so the ice seems to go on.
                const double fx = x + w * (0.05 + i * 0.35);
                cairo_move_to(cr, fx, y);
                cairo_line_to(cr, fx + w * 0.28, y);
                cairo_line_to(cr, fx + w * 0.22, y + h * 0.12);
                cairo_line_to(cr, fx + w * 0.06, y + h * 0.1);
                cairo_close_path(cr);
                fillSoftBody(cr, bodyStyle(hex(0xf4fbff), 4));
            }
            drawFriendlyFish(cr, x + w * 0.5, y + h * 0.5, w * 0.3,
                             {palette::kBlue, hex(0xb8e8ff), palette::kWhite, true}, 0.3);
            break;
    }
    drawBubbleTrail(cr, x + w * 0.88, y + h * 0.7, h * 0.5, h * 0.035, 290 + level);
}

// A numbered badge in the corner of a level card.
void levelBadge(cairo_t* cr, int level) {
    // The disc covers 436 to 524 across and 26 to 114 down, so it crosses the white inner line at
    // the top right. That works only on a finished card, after the scene's clip is gone. The
    // number shown is level + 1, so level 0 reads "1".
    ellipsePath(cr, kCardW - 80, 70, 44, 44);
    BodyStyle style = bodyStyle(palette::kYellow, 5);
    style.outline = palette::kWhite;
    fillSoftBody(cr, style);
    drawLabel(cr, std::to_string(level + 1), kCardW - 80, 70, 48, palette::kOrange, palette::kOutline, 4);
}

// The main menu put together as the game lays it out on a 1280 x 720 screen (for review only).
Canvas mainMenuReview() {
    const double W = 1280, H = 720;
    Canvas c(1280, 720);
    Canvas bg = menuBackground(12, true), front = menuFront(), logo = title();
    Canvas play = roundButton(280, palette::kGreen, playIcon),
           parent = roundButton(160, palette::kPurple, parentIcon);
    // Both are 1 while the background is 1280 x 720; they matter once kBgW or kBgH changes.
    const double sx = W / bg.width(), sy = H / bg.height();
    // Places an image by its centre, with yUp counted from the bottom edge; cairo counts from the
    // top, hence H - yUp. Translating before scaling keeps the position in screen pixels, and the
    // source is set after both so that it follows them.
    auto put = [&](const Canvas& img, double scaleX, double scaleY, double x, double yUp) {
        cairo_save(c.cr());
        cairo_translate(c.cr(), x - img.width() * scaleX / 2, H - yUp - img.height() * scaleY / 2);
        cairo_scale(c.cr(), scaleX, scaleY);
        cairo_set_source_surface(c.cr(), img.surface(), 0, 0);
        cairo_paint(c.cr());
        cairo_restore(c.cr());
    };
    put(bg, sx, sy, W / 2, H / 2);
    // The logo keeps its proportions and takes the tighter limit: min(0.5 * 1280 / 720, 0.78 * 720
    // / 320) = min(0.89, 1.76) = 0.89, or 640 x 284 pixels.
    const double ts = std::min(0.5 * W / logo.width(), 0.78 * H / logo.height());
    // Normally the second value wins: 684 - 142 = 542, which puts the logo's top at 0.95 H. The
    // first, 468, only stops a very tall logo from sinking too low.
    put(logo, ts, ts, W / 2, std::max(0.65 * H, 0.95 * H - 0.5 * logo.height() * ts));
    put(play, sy, sy, 0.75 * W, 0.5 * play.height() * sy);
    // The parent button is 0.12 of the height, 86.4 pixels here. The factors 0.6 and 0.55 leave
    // 0.1 and 0.05 of its size free at the left and top edges.
    const double ps = 0.12 * H / parent.height();
    put(parent, ps, ps, 0.6 * parent.width() * ps, H - 0.55 * parent.height() * ps);
    // Painted last, so the plants overlap the play button's lower part; the centre is 36 pixels
    // below the middle, which pushes the layer's foot off the screen.
    put(front, sx, sy, W / 2, H / 2 - 0.05 * H);
    return c;
}

bool generateMenus(const Output& out) {
    bool ok = true;
    ok = mainMenuReview().writePng((out.root() / "review" / "main_menu_assembled.png").string()) && ok;
    auto put = [&](const Canvas& c, const std::string& path) { ok = c.writePng(out.res(path)) && ok; };
    put(splash(), "splash.png");
    put(menuBackground(11, false), "menu/bg_menu.png");
    put(menuBackground(12, true), "menu/bg_menu2.png");
    put(menuFront(), "menu/bg_menu_front.png");
    put(title(), "menu/title.png");

    // The play button stands on the bottom edge, scaled with the background: a big round button.
    put(roundButton(280, palette::kGreen, playIcon), "menu/btn_play.png");
    // The browser version's home-screen icons (192 and 512 pixels, the sizes browsers ask for) are the
    // play button; they sit beside the pack, not in it.
    for (int size : {192, 512}) {
        const std::string icon = "web/icon_" + std::to_string(size) + ".png";
        ok = roundButton(size, palette::kGreen, playIcon).writePng((out.root() / icon).string()) && ok;
    }
    // The maskable form fills its square with the page's sea blue: a launcher cuts it to its own
    // shape, anything down to the middle circle of 0.8 of the side, so the button sits inside that.
    {
        const int size = 512;
        Canvas maskable(size, size);
        cairo_rectangle(maskable.cr(), 0, 0, size, size);
        setColor(maskable.cr(), hex(0x0b3d5c));
        cairo_fill(maskable.cr());
        const int inner = static_cast<int>(size * 0.8);
        maskable.paint(roundButton(inner, palette::kGreen, playIcon), (size - inner) / 2.0,
                       (size - inner) / 2.0);
        ok = maskable.writePng((out.root() / "web" / "icon_maskable_512.png").string()) && ok;
    }
    put(roundButton(160, palette::kPurple, parentIcon), "menu/btn_parent.png");
    put(roundButton(160, palette::kBlue, homeIcon), "menu/btn_home.png");
    // Menu and next grow to 0.4 of the screen height in the end dialogs.
    put(roundButton(256, palette::kOrange, menuIcon), "menu/btn_menu.png");
    put(roundButton(256, palette::kGreen, nextIcon), "menu/btn_next.png");
    put(roundButton(160, palette::kRed, quitIcon), "menu/btn_quit.png");
    // The parents' two sound switches.
    putSwitch(put, "btn_music", palette::kGreen,
              [](cairo_t* cr, double cx, double cy, double s, bool) { noteIcon(cr, cx, cy, s); });
    putSwitch(put, "btn_sound", palette::kTeal, speakerIcon);
    // Beside them, the globe that steps through the languages.
    put(roundButton(160, palette::kBlue, globeIcon), "menu/btn_language.png");

    put(card(palette::kBlue, explorerScene), "menu/select_0.png");
    put(card(palette::kOrange, creaturePuzzleScene), "menu/select_1.png");
    put(card(palette::kPurple, bubbleGameScene), "menu/select_2.png");
    put(card(palette::kGreen, scenePuzzleScene), "menu/select_3.png");
    const Rgb frames[10] = {palette::kTeal,   palette::kCoral, palette::kYellow, palette::kRockDark,
                            palette::kOrange, palette::kGreen, palette::kPink,   palette::kPurple,
                            palette::kBlue,   hex(0x9ab8e8)};
    for (int level = 0; level < 10; ++level) {
        Canvas c = card(frames[level], [level](cairo_t* cr, double x, double y, double w, double h) {
            levelScene(level, cr, x, y, w, h);
        });
        levelBadge(c.cr(), level);
        put(c, "menu/puzzle_" + std::to_string(level) + ".png");
    }
    return ok;
}

// Constructing this object at program start is what enters the generator; "menus" is the name it
// gets, for use with --only.
const Registrar kMenus("menus", &generateMenus);

}  // namespace
}  // namespace wl::gen
