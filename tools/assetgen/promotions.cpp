// The parents' area: its panel, the icons of the maker's other apps (in both "more" sheets), the
// catch-all "more games" button and the blinking "new" badge laid over an icon.
// Icon frame names follow the parents' area's list: more_<app>.png, and more_<app>_on.png for the
// selected look.

#include <cmath>
#include <functional>
#include <string>

#include "kit/canvas.h"
#include "kit/draw.h"
#include "kit/scenery.h"
#include "kit/sheet.h"
#include "registry.h"

namespace wl::gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Side of the square canvas for every app icon and also for the badge, which must match so it can
// lie exactly over an icon. Corner radii and insets below are plain pixel values that do not scale
// with it.
constexpr int kIcon = 192;  // icons are shown a fifth of the screen height tall

using Picture = std::function<void(cairo_t*, double cx, double cy, double s)>;

// An app icon: a rounded square of colour with a picture; the selected look adds a glowing rim.
Canvas appIcon(Rgb color, const Picture& picture, bool selected) {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    if (selected) {
        // The rim goes down first and later layers cover its middle. It spans 2 to 190 while the
        // body spans 10 to 182 across, leaving about 8 pixels of glow on the left and right.
        roundedRectPath(cr, 2, 2, kIcon - 4, kIcon - 4, 46);
        cairo_set_source_rgba(cr, 1, 0.95, 0.5, 0.9);
        cairo_fill(cr);
    }
    // Shadow of the body's size but 4 pixels lower, so it shows as a thin strip under the icon.
    roundedRectPath(cr, 10, 12, kIcon - 20, kIcon - 20, 40);
    cairo_set_source_rgba(cr, 0.05, 0.1, 0.25, 0.3);
    cairo_fill(cr);
    roundedRectPath(cr, 10, 8, kIcon - 20, kIcon - 20, 40);
    BodyStyle style = bodyStyle(color, 5);
    style.outline = palette::kWhite;
    fillSoftBody(cr, style);
    cairo_save(cr);
    // The clip is the body's shape inset by 4 pixels on each side, its radius reduced from 40 to
    // 36 to match. It lets pictures draw past the edge without covering the white outline; the
    // restore below lifts it.
    roundedRectPath(cr, 14, 12, kIcon - 28, kIcon - 28, 36);
    cairo_clip(cr);
    // The body runs from 8 to 180 down, so its middle is at 94, not 96. The unit s comes to about
    // 69 pixels and the clip ends 82 from the middle, so offsets up to roughly 1.18 s stay
    // visible.
    picture(cr, kIcon / 2.0, kIcon / 2.0 - 2, kIcon * 0.36);
    cairo_restore(cr);
    return c;
}

// As in the other painters, offsets are fractions of s from the middle, and y grows downwards, so
// a minus on cy means up.
void reefPainter(cairo_t* cr, double cx, double cy, double s) {
    drawCoral(cr, cx - s * 0.3, cy + s * 1.1, s * 1.3, palette::kCoral, 5);
    // A paintbrush with a blob of paint.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.9, cy - s * 0.9);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.2);
    setColor(cr, hex(0xc07a3a));
    cairo_set_line_width(cr, s * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Drawn after the handle so the blob covers its lower round end.
    ellipsePath(cr, cx + s * 0.05, cy + s * 0.3, s * 0.16, s * 0.22, 0.6);
    fillSoftBody(cr, bodyStyle(palette::kPurple, 3));
}

void shellSorter(cairo_t* cr, double cx, double cy, double s) {
    drawShell(cr, cx - s * 0.45, cy + s * 0.35, s * 0.42, palette::kPink);
    drawShell(cr, cx + s * 0.45, cy + s * 0.35, s * 0.42, palette::kYellow);
    drawShell(cr, cx, cy - s * 0.35, s * 0.42, palette::kWhite);
}

void tinyBoats(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s, cy + s * 0.3);
    cairo_line_to(cr, cx + s, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.7, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.7, cy + s * 0.75);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(palette::kRed, 4));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.25);
    cairo_line_to(cr, cx, cy - s * 0.9);
    cairo_line_to(cr, cx + s * 0.7, cy + s * 0.1);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(palette::kWhite, 4));
    // Each wave is 0.7 s long and begins where the last one ended: -1 to -0.3, -0.3 to 0.4, 0.4 to
    // 1.1.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s + i * s * 0.7, cy + s * 0.95);
        cairo_curve_to(cr, cx - s * 0.8 + i * s * 0.7, cy + s * 0.85, cx - s * 0.5 + i * s * 0.7,
                       cy + s * 0.85, cx - s * 0.3 + i * s * 0.7, cy + s * 0.95);
        setColor(cr, palette::kWhite);
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke(cr);
    }
}

void allGames(cairo_t* cr, double cx, double cy, double s) {
    const Rgb tiles[4] = {palette::kYellow, palette::kPink, palette::kGreen, palette::kOrange};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 2 gives left and bottom.
        // Tiles span 0.08 to 0.88 s on either side of the middle, leaving a gap of 0.16 s.
        roundedRectPath(cr, cx + (i % 2 ? 0.08 : -0.88) * s, cy + (i / 2 ? 0.08 : -0.88) * s, s * 0.8,
                        s * 0.8, s * 0.2);
        fillSoftBody(cr, bodyStyle(tiles[i], 4));
    }
    ellipsePath(cr, cx, cy, s * 0.36, s * 0.36);
    fillSoftBody(cr, bodyStyle(palette::kWhite, 4));
    // A plus sign: arms of 0.18 s and round ends of 0.05 s reach 0.23 s, well inside the disc's
    // 0.36 s.
    setColor(cr, palette::kOutline);
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - s * 0.18, cy);
    cairo_line_to(cr, cx + s * 0.18, cy);
    cairo_move_to(cr, cx, cy - s * 0.18);
    cairo_line_to(cr, cx, cy + s * 0.18);
    cairo_stroke(cr);
}

void tideSongs(cairo_t* cr, double cx, double cy, double s) {
    // A music note over a wave.
    ellipsePath(cr, cx - s * 0.3, cy + s * 0.3, s * 0.28, s * 0.2, -0.3);
    fillSoftBody(cr, bodyStyle(palette::kWhite, 4));
    cairo_new_path(cr);
    // The stem starts inside the note head's right edge. Stem and flag are one open path, so the
    // round join shapes their corner.
    cairo_move_to(cr, cx - s * 0.05, cy + s * 0.25);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.55);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 1.1, cy + s * 0.85);
    // Twenty steps of 0.11 s cover the full 2.2 s width. The phase grows by 0.9 radians a step, 18
    // in all, which makes nearly three crests.
    for (int i = 0; i <= 20; ++i)
        cairo_line_to(cr, cx - s * 1.1 + i * s * 0.11, cy + s * 0.85 + std::sin(i * 0.9) * s * 0.1);
    cairo_line_to(cr, cx + s * 1.1, cy + s * 1.2);
    cairo_line_to(cr, cx - s * 1.1, cy + s * 1.2);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(palette::kTeal, 3));
}

void crabCounting(cairo_t* cr, double cx, double cy, double s) {
    drawFriendlyCrab(cr, cx, cy + s * 0.35, s * 1.5, palette::kRed, 0.0, 0.8);
    // Using i - 1 centres the three dots, at -0.55, 0 and 0.55 s.
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, cx + (i - 1) * s * 0.55, cy - s * 0.75, s * 0.17, s * 0.17);
        fillSoftBody(cr, bodyStyle(palette::kYellow, 3));
    }
}

void deepLights(cairo_t* cr, double cx, double cy, double s) {
    // Far larger than the icon on purpose: it reaches 2 s, about 138 pixels, each way and relies
    // on appIcon's clip to trim it. At 0.6 alpha the icon's own colour still shows through.
    cairo_rectangle(cr, cx - 2 * s, cy - 2 * s, 4 * s, 4 * s);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.3, 0.6);
    cairo_fill(cr);
    drawFriendlyFish(cr, cx + s * 0.15, cy + s * 0.2, s * 1.7,
                     {hex(0x5a5ad8), hex(0x9ae8ff), hex(0x9ae8ff), true}, 0.2, 0.4);
    // The lantern on its stalk.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.2, cy - s * 0.2);
    cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.8, cx - s * 0.7, cy - s * 0.9, cx - s * 0.8, cy - s * 0.6);
    setColor(cr, palette::kOutline);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    // The glow fades to clear at 0.4 s, the same radius as the ellipse filled with it, so no hard
    // rim appears.
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(cx - s * 0.8, cy - s * 0.55, 0, cx - s * 0.8, cy - s * 0.55, s * 0.4);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.6, 1);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.98, 0.6, 0);
    cairo_set_source(cr, glow);
    ellipsePath(cr, cx - s * 0.8, cy - s * 0.55, s * 0.4, s * 0.4);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source, so this releases only the one made
    // here.
    cairo_pattern_destroy(glow);
}

struct App {
    const char* key;  // frame name stem after "more_"
    Rgb color;
    Picture picture;
};

// The parents' area panel, stretched over the whole screen.
Canvas panel() {
    Canvas c(800, 450);
    cairo_t* cr = c.cr();
    drawWater(cr, 0, 0, 800, 450, hex(0xbff3ff), hex(0x7fd3f0), 1201, 0.8);
    roundedRectPath(cr, 30, 40, 740, 380, 40);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    // Preserving the path lets the same rounded rectangle take the white border below.
    cairo_fill_preserve(cr);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Sand and weeds come last so they lie in front of the panel's lower edge.
    drawSandFloor(cr, 0, 800, 415, 450, 1202);
    drawWeedCluster(cr, 24, 455, 120, 3, 1203);
    drawWeedCluster(cr, 776, 455, 110, 3, 1204);
    return c;
}

// The "new" badge: a ribbon over the icon's top right corner, clear elsewhere so the icon shows.
Canvas newBadge() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Moving before turning makes the ribbon rotate about its own middle at (140, 48). Its centre
    // line then runs from about (85, -7) to (195, 103), so the canvas edges cut both ends.
    cairo_translate(cr, kIcon - 52, 48);
    cairo_rotate(cr, kPi / 4);
    roundedRectPath(cr, -78, -22, 156, 44, 12);
    BodyStyle style = bodyStyle(palette::kRed, 4);
    style.outline = palette::kWhite;
    fillSoftBody(cr, style);
    drawLabel(cr, "NEW", 0, 0, 30, palette::kWhite, darker(palette::kRed, 0.4), 3);
    cairo_restore(cr);
    return c;
}

bool generatePromotions(const Output& out) {
    const App first[] = {{"reef", palette::kCoral, reefPainter},
                         {"shells", palette::kTeal, shellSorter},
                         {"boats", palette::kBlue, tinyBoats}};
    const App second[] = {{"all", palette::kPurple, allGames},
                          {"tides", hex(0x3fa8e0), tideSongs},
                          {"crabs", palette::kYellow, crabCounting},
                          {"lights", hex(0x3a3aa0), deepLights}};
    SheetBuilder game, maker;
    game.add("bg_more.png", panel());
    // Each app gives two frames: "reef" becomes more_reef.png and more_reef_on.png. The
    // std::string is needed because two character pointers cannot be joined with +.
    for (const App& a : first)
        for (int on = 0; on < 2; ++on)
            game.add(std::string("more_") + a.key + (on ? "_on" : "") + ".png",
                     appIcon(a.color, a.picture, on));
    for (const App& a : second)
        for (int on = 0; on < 2; ++on)
            maker.add(std::string("more_") + a.key + (on ? "_on" : "") + ".png",
                      appIcon(a.color, a.picture, on));
    bool ok = game.write(out.res("game/more.png"), out.res("game/more.plist"));
    // The write stands before "&& ok" here and below, so one failure does not skip later files but
    // still makes the result false.
    ok = maker.write(out.res("marbelo/more.png"), out.res("marbelo/more.plist")) && ok;
    // The same picture and colour as the "all" icon, written as a separate image outside the
    // sheets.
    ok = appIcon(palette::kPurple, allGames, false).writePng(out.res("btn_more.png")) && ok;
    return newBadge().writePng(out.res("more_new.png")) && ok;
}

const Registrar kPromotions("promotions", &generatePromotions);

}  // namespace
}  // namespace wl::gen
