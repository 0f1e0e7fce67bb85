#pragma once
// Small vector-drawing kit for the creature art: smooth closed shapes through a few points,
// soft gradients with a darker outline, big friendly eyes. Everything draws in art space:
// pixels, x right, y up (the caller's cairo matrix flips y).

#include <cairo.h>

#include <initializer_list>
#include <vector>

namespace wl::assetgen {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    // 0..1 mixes toward white / black.
    Rgb lighter(double amount) const;
    Rgb darker(double amount) const;
};

// From 0xRRGGBB.
Rgb hex(unsigned value);

// Closed Catmull-Rom curve through the points, as a new cairo path.
void smoothShape(cairo_t* cr, const std::vector<Pt>& points);
// Open curve through the points (for lines such as mouths and tentacle strokes).
void smoothLine(cairo_t* cr, const std::vector<Pt>& points);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A soft tube along a smooth centre line; `widths` gives the full width at each centre point and
// is interpolated between them. Both ends are rounded.
void tubePath(cairo_t* cr, const std::vector<Pt>& centre, const std::vector<double>& widths);
// Points of the smooth centre line, `perSegment` samples between two given points.
std::vector<Pt> sampleLine(const std::vector<Pt>& points, int perSegment);

// Fills the current path with a top-lit gradient of `base` and strokes it with a darker outline.
// `width` is the outline width in pixels; 0 draws no outline.
void paintBody(cairo_t* cr, Rgb base, double width = 4.0);
// Same, but with a radial light spot at (lx, ly).
void paintRound(cairo_t* cr, Rgb base, double lx, double ly, double radius, double width = 4.0);
void fillFlat(cairo_t* cr, Rgb colour, double alpha = 1.0);
void strokeLine(cairo_t* cr, Rgb colour, double width, double alpha = 1.0);

// A big cartoon eye of radius r looking toward (lookX, lookY) in -1..1.
void drawEye(cairo_t* cr, double x, double y, double r, double lookX = 0.2, double lookY = 0.1);
// The same eye closed: a soft lid line, for blinking.
void drawEyeShut(cairo_t* cr, double x, double y, double r);
void drawSmile(cairo_t* cr, double x, double y, double width, double depth, Rgb colour);
void drawCheek(cairo_t* cr, double x, double y, double r);
// A shiny sphere (pearls, bubbles, portholes).
void drawShine(cairo_t* cr, double x, double y, double r);

}  // namespace wl::assetgen
