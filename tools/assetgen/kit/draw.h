#pragma once
// Drawing routines that give the pack its one look: bright colours, soft vertical gradients with a
// darker outline, big friendly eyes, translucent bubbles. All coordinates are cairo's: pixels, y down.
// Angles are radians, clockwise on screen (cairo's sense).

#include <cairo.h>

#include <cstdint>
#include <string>

namespace wl::gen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
Rgb hex(uint32_t rgb, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white by t (0..1)
Rgb darker(Rgb c, double t);   // towards black by t (0..1)
Rgb withAlpha(Rgb c, double alpha);
void setColor(cairo_t* cr, Rgb c);

// The palette every picture draws from.
namespace palette {
inline const Rgb kSeaTop = hex(0x4fd3f0);
inline const Rgb kSeaDeep = hex(0x1f5fae);
inline const Rgb kSand = hex(0xf6dc9a);
inline const Rgb kSandShadow = hex(0xe0b866);
inline const Rgb kRock = hex(0x8d7bb0);
inline const Rgb kRockDark = hex(0x5a4a82);
inline const Rgb kWeed = hex(0x46c46a);
inline const Rgb kCoral = hex(0xff7f8f);
inline const Rgb kOutline = hex(0x2b2250);
inline const Rgb kWhite = hex(0xffffff);
inline const Rgb kYellow = hex(0xffd84a);
inline const Rgb kOrange = hex(0xff9a3c);
inline const Rgb kRed = hex(0xf2545b);
inline const Rgb kPink = hex(0xff8fc8);
inline const Rgb kPurple = hex(0xa070e0);
inline const Rgb kBlue = hex(0x4a90e2);
inline const Rgb kTeal = hex(0x2ec4b6);
inline const Rgb kGreen = hex(0x7bd65a);
inline const Rgb kGrey = hex(0x8fa3b8);
}  // namespace palette

// How a soft body is filled: a vertical gradient from `top` to `bottom`, a darker outline, and a
// white sheen near the top.
struct BodyStyle {
    Rgb top;
    Rgb bottom;
    Rgb outline = palette::kOutline;
    double outlineWidth = 4.0;  // pixels
    bool sheen = true;
};

// Body style from one colour: lighter on top, darker below, outline a deep shade of the colour.
BodyStyle bodyStyle(Rgb base, double outlineWidth = 4.0);

// Paths (they replace the current path).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angle = 0.0,
              double roundness = 0.0);

// Fills the current path with the style's gradient over the path's extents, strokes the outline and
// clears the path. With sheen, a soft white highlight is laid inside the upper part of the path.
void fillSoftBody(cairo_t* cr, const BodyStyle& style);
// The same with a radial gradient: light at (hx, hy), the style's bottom colour at the rim.
void fillRadialBody(cairo_t* cr, const BodyStyle& style, double hx, double hy, double radius);

// A big friendly eye of radius r: white, dark pupil looking towards (lookX, lookY) in -1..1, two
// catch lights. `lid` 0 is open, 1 closed (a happy arc).
void drawEye(cairo_t* cr, double cx, double cy, double r, double lookX = 0.0, double lookY = 0.0,
             double lid = 0.0);
// A smile: an arc of width w whose middle dips by `depth` (negative for a frown).
void drawSmile(cairo_t* cr, double cx, double cy, double w, double depth, double thickness,
               Rgb color = palette::kOutline);
// A pink cheek.
void drawCheek(cairo_t* cr, double cx, double cy, double r);
// A fin: a soft leaf from the base point (bx, by) to the tip (tx, ty), `width` across at its widest,
// with a few ribs.
void drawFin(cairo_t* cr, double bx, double by, double tx, double ty, double width, const BodyStyle& style);
// A translucent bubble with a rim and catch light. `tint` colours the rim.
void drawBubble(cairo_t* cr, double cx, double cy, double r, Rgb tint = palette::kWhite,
                double opacity = 1.0);
// A lumpy rock inside the box (x, y, w, h), shaped by `seed`.
void drawRock(cairo_t* cr, double x, double y, double w, double h, Rgb base, uint32_t seed);
// A swaying strand of seaweed rising from (bx, by) by `height`, `sway` pixels sideways at the top.
void drawSeaweed(cairo_t* cr, double bx, double by, double height, double width, double sway, Rgb color);
// A small spiral shell.
void drawShell(cairo_t* cr, double cx, double cy, double r, Rgb color);

// Text in a rounded bold face (the game's font family when installed), centred on (cx, cy), filled
// with `fill` and outlined with `outline` of width `outlineWidth` pixels.
void drawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
               double outlineWidth);
// Width of `text` at `size` in that face, in pixels.
double labelWidth(cairo_t* cr, const std::string& text, double size);

}  // namespace wl::gen
