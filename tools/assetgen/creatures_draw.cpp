/*
 * Builds and paints cairo paths for cartoon creatures. Shapes come in two steps: a path function
 * starts a new path from a few points, then a paint function colours it and leaves the path empty.
 * The small face helpers do both steps in one call. All of it shares the cairo context, where
 * source, line width, caps and joins stay as the last call set them, so later drawing can't count
 * on cairo's defaults. Highlights, lids and smiles depend on y pointing up.
 */
#include "creatures_draw.h"

#include <algorithm>
#include <cmath>

namespace wl::assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setRgb(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// Catmull-Rom segments as cubic Beziers; tension 1/6 keeps the curve soft but close to the points.
void curveThrough(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
    const size_t n = p.size();
    if (n < 2) return;
    // Neighbours past the ends wrap on a closed curve and repeat the end point on an open one. C++
    // keeps the sign of a remainder, so n is added before the second modulo: with 5 points, index
    // -1 stays -1 at first and then becomes 4.
    auto at = [&](long i) -> Pt {
        if (closed)
            return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                         static_cast<long>(n))];
        return p[static_cast<size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
    };
    cairo_move_to(cr, p[0].x, p[0].y);
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The tangent at p1 is (p2 - p0) / 2, and a cubic Bezier handle is a third of the tangent,
        // hence the division by 6. Neighbouring segments share that tangent, so the joins show no
        // corner.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0, p2.x - (p3.x - p1.x) / 6.0,
                       p2.y - (p3.y - p1.y) / 6.0, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

}  // namespace

Rgb Rgb::lighter(double amount) const {
    return mix(*this, {1, 1, 1}, amount);
}
Rgb Rgb::darker(double amount) const {
    return mix(*this, {0, 0, 0}, amount);
}

Rgb hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

void smoothShape(cairo_t* cr, const std::vector<Pt>& points) {
    cairo_new_path(cr);
    curveThrough(cr, points, true);
}

void smoothLine(cairo_t* cr, const std::vector<Pt>& points) {
    cairo_new_path(cr);
    curveThrough(cr, points, false);
}

// Draws a unit circle under a scaled matrix. The matrix is restored before anyone strokes, because
// cairo would otherwise stretch the pen with it; the path itself survives the restore. Neither
// radius may be zero, since that makes the matrix singular.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// Evaluates the same open curve as smoothLine. The result holds (n - 1) * perSegment + 1 points,
// so 3 points at 16 samples give 33, and index i * perSegment falls on given point i; tubePath
// uses that to look up widths. Empty input gives empty output.
std::vector<Pt> sampleLine(const std::vector<Pt>& p, int perSegment) {
    std::vector<Pt> out;
    const long n = static_cast<long>(p.size());
    if (n == 0) return out;
    auto at = [&](long i) { return p[static_cast<size_t>(std::clamp<long>(i, 0, n - 1))]; };
    out.push_back(p[0]);
    for (long i = 0; i + 1 < n; ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Starts at 1 because t = 0 is the point that the previous segment, or the first push, has
        // already added.
        for (int s = 1; s <= perSegment; ++s) {
            const double t = static_cast<double>(s) / perSegment, t2 = t * t, t3 = t2 * t;
            out.push_back(
                {0.5 * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                        (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3),
                 0.5 * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                        (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3)});
        }
    }
    return out;
}

void tubePath(cairo_t* cr, const std::vector<Pt>& centre, const std::vector<double>& widths) {
    cairo_new_path(cr);
    constexpr int kPer = 16;
    const std::vector<Pt> line = sampleLine(centre, kPer);
    const size_t m = line.size();
    if (m < 2 || widths.empty()) return;
    auto widthAt = [&](size_t i) {
        // Turns a sample index into a fractional centre index. Widths 10, 34, 8 at sample 24 give
        // f = 1.5, halfway from 34 to 8, so 21. Both indices stop at the last width, so a shorter
        // list keeps that width to the end.
        const double f = static_cast<double>(i) / kPer;
        const size_t a = std::min(static_cast<size_t>(f), widths.size() - 1);
        const size_t b = std::min(a + 1, widths.size() - 1);
        const double t = f - static_cast<double>(a);
        return widths[a] + (widths[b] - widths[a]) * t;
    };
    std::vector<Pt> left(m), right(m);
    for (size_t i = 0; i < m; ++i) {
        const Pt a = line[i > 0 ? i - 1 : 0], b = line[i + 1 < m ? i + 1 : m - 1];
        double dx = b.x - a.x, dy = b.y - a.y;
        // The floor avoids a division by zero where neighbouring samples coincide; dx and dy then
        // stay 0 and both edges fall on the centre line.
        const double len = std::max(1e-9, std::hypot(dx, dy));
        dx /= len;
        dy /= len;
        const double w = widthAt(i) / 2;
        left[i] = {line[i].x - dy * w, line[i].y + dx * w};
        right[i] = {line[i].x + dy * w, line[i].y - dx * w};
    }
    cairo_move_to(cr, left[0].x, left[0].y);
    for (size_t i = 1; i < m; ++i)
        cairo_line_to(cr, left[i].x, left[i].y);
    // Rounded tip: half circle from the left edge to the right edge around the end point.
    {
        const Pt e = line[m - 1], l = left[m - 1];
        const double r = std::max(0.5, widthAt(m - 1) / 2);
        const double a0 = std::atan2(l.y - e.y, l.x - e.x);
        // On a tube heading along +x the left edge is at 90 degrees; a falling angle passes 0, the
        // way ahead, and ends at -90, the right edge. A rising one would cut back through the
        // tube.
        cairo_arc_negative(cr, e.x, e.y, r, a0, a0 - kPi);
    }
    for (size_t i = m; i-- > 0;)
        cairo_line_to(cr, right[i].x, right[i].y);
    {
        const Pt e = line[0], r0 = right[0];
        const double r = std::max(0.5, widthAt(0) / 2);
        const double a0 = std::atan2(r0.y - e.y, r0.x - e.x);
        cairo_arc_negative(cr, e.x, e.y, r, a0, a0 - kPi);
    }
    cairo_close_path(cr);
}

void paintBody(cairo_t* cr, Rgb base, double width) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // y is up in art space, so y1 is the top edge: light from above.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y0);
    setRgb(g, 0.0, base.lighter(0.35));
    setRgb(g, 0.55, base);
    setRgb(g, 1.0, base.darker(0.18));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (width > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, width);
        Rgb o = base.darker(0.45);
        cairo_set_source_rgb(cr, o.r, o.g, o.b);
        cairo_stroke_preserve(cr);
    }
    // Fill and stroke both preserved the path, so it is dropped here; otherwise the next shape
    // could be added to it.
    cairo_new_path(cr);
}

void paintRound(cairo_t* cr, Rgb base, double lx, double ly, double radius, double width) {
    cairo_pattern_t* g = cairo_pattern_create_radial(lx, ly, radius * 0.05, lx, ly, radius);
    setRgb(g, 0.0, base.lighter(0.5));
    setRgb(g, 0.45, base);
    setRgb(g, 1.0, base.darker(0.22));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (width > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, width);
        Rgb o = base.darker(0.45);
        cairo_set_source_rgb(cr, o.r, o.g, o.b);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void fillFlat(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, Rgb c, double width, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_stroke(cr);
}

void drawEye(cairo_t* cr, double x, double y, double r, double lookX, double lookY) {
    ellipsePath(cr, x, y, r, r * 1.08);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y + r * 0.4, r * 0.1, x, y, r * 1.1);
    setRgb(g, 0.0, {1, 1, 1});
    setRgb(g, 1.0, {0.85, 0.9, 0.95});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, std::max(1.5, r * 0.12));
    cairo_set_source_rgb(cr, 0.12, 0.16, 0.25);
    cairo_stroke(cr);
    // A look of 1 along one axis moves the pupil by 0.35 r; with its radius of 0.58 r it reaches
    // 0.93 r and stays within the white.
    const double px = x + lookX * r * 0.35, py = y + lookY * r * 0.35, pr = r * 0.58;
    ellipsePath(cr, px, py, pr, pr * 1.05);
    fillFlat(cr, {0.08, 0.1, 0.18});
    ellipsePath(cr, px - pr * 0.35, py + pr * 0.4, pr * 0.34, pr * 0.34);
    fillFlat(cr, {1, 1, 1});
    ellipsePath(cr, px + pr * 0.35, py - pr * 0.35, pr * 0.14, pr * 0.14);
    fillFlat(cr, {1, 1, 1}, 0.85);
}

void drawEyeShut(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - r, y);
    // Both handles lie 0.6 r below the ends, and such a Bezier reaches three quarters of that, so
    // the lid sags by 0.45 r.
    cairo_curve_to(cr, x - r * 0.5, y - r * 0.6, x + r * 0.5, y - r * 0.6, x + r, y);
    strokeLine(cr, {0.12, 0.16, 0.25}, std::max(2.0, r * 0.22));
}

void drawSmile(cairo_t* cr, double x, double y, double width, double depth, Rgb colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - width / 2, y);
    cairo_curve_to(cr, x - width / 4, y - depth, x + width / 4, y - depth, x + width / 2, y);
    strokeLine(cr, colour, std::max(2.0, width * 0.09));
}

void drawCheek(cairo_t* cr, double x, double y, double r) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1.0, 0.45, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1.0, 0.45, 0.55, 0.0);
    cairo_set_source(cr, g);
    ellipsePath(cr, x, y, r, r * 0.7);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawShine(cairo_t* cr, double x, double y, double r) {
    ellipsePath(cr, x - r * 0.35, y + r * 0.35, r * 0.3, r * 0.22);
    fillFlat(cr, {1, 1, 1}, 0.8);
}

}  // namespace wl::assetgen
