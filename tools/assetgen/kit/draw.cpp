/*
 * Builds pictures in layers on a caller's cairo context. Path helpers leave a current path, the
 * two body fillers paint and then clear it, and the feature routines combine both and add details
 * on top. Colour helpers derive a body's gradient and outline from one base colour. Cairo's save
 * and restore do not cover the current path, so a path built inside such a pair survives it, and
 * details must start their own path after a fill. The body fillers leave the source, and when
 * outlining the line width and join, changed unless their caller restores them.
 */
#include "kit/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/rng.h"

namespace wl::gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

double clamp01(double v) {
    return std::min(1.0, std::max(0.0, v));
}

void addStop(cairo_pattern_t* p, double at, Rgb c) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

}  // namespace

Rgb hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Interpolates each channel, alpha included, with t clamped so the result never leaves the range
// between a and b.
Rgb mix(Rgb a, Rgb b, double t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// White is given c's own alpha, so only the colour shifts and the transparency stays. A channel of
// 0.4 lightened by 0.35 becomes 0.4 + 0.6 * 0.35 = 0.61.
Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Rgb withAlpha(Rgb c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}
void setColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

BodyStyle bodyStyle(Rgb base, double outlineWidth) {
    BodyStyle s;
    s.top = lighter(base, 0.35);
    s.bottom = darker(base, 0.12);
    // Pulling the darkened base 40% towards the shared outline colour keeps outlines of
    // differently coloured bodies related.
    s.outline = mix(darker(base, 0.55), palette::kOutline, 0.4);
    s.outlineWidth = outlineWidth;
    return s;
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // The unit circle below is stretched to the radii. The floor of 0.01 keeps the matrix
    // invertible; a zero scale would put the context into an error state.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restored before any stroke, so the pen stays round instead of being stretched with the
    // ellipse.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side so that corners cannot overlap: a 100 x 40 box
    // asked for radius 30 gets 20. The four arcs then run clockwise from the top right, and cairo
    // joins them with the straight sides.
    radius = std::min(radius, std::min(w, h) / 2);
    cairo_new_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angle,
              double roundness) {
    cairo_new_path(cr);
    // Outer and inner corners alternate, so five points give ten corners 36 degrees apart. Fewer
    // than two points are treated as two.
    const int n = std::max(2, points) * 2;
    std::vector<double> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        // Subtracting a quarter turn puts the first outer corner straight up when angle is 0.
        const double a = angle - kPi / 2 + i * kPi / (n / 2);
        const double r = (i % 2 == 0) ? outer : inner;
        xs[i] = cx + r * std::cos(a);
        ys[i] = cy + r * std::sin(a);
    }
    if (roundness <= 0) {
        for (int i = 0; i < n; ++i)
            (i == 0 ? cairo_move_to : cairo_line_to)(cr, xs[i], ys[i]);
    } else {
        // Curves through the midpoints, pulled towards the corners: soft, friendly points.
        auto mid = [&](int i, double& mx, double& my) {
            const int j = (i + 1) % n;
            mx = (xs[i] + xs[j]) / 2;
            my = (ys[i] + ys[j]) / 2;
        };
        double mx, my;
        // Starts on the midpoint between the last corner and the first, so the final curve ends
        // exactly where the path began.
        mid(n - 1, mx, my);
        cairo_move_to(cr, mx, my);
        for (int i = 0; i < n; ++i) {
            double nx, ny;
            mid(i, nx, ny);
            const double k = 1.0 - roundness;
            // Both control points lie on the lines towards the corner. Near roundness 0 they
            // almost reach it and the tip stays sharp; at 1 they stop halfway, which gives the
            // softest tip.
            const double c1x = mx + (xs[i] - mx) * (0.5 + 0.5 * k), c1y = my + (ys[i] - my) * (0.5 + 0.5 * k);
            const double c2x = nx + (xs[i] - nx) * (0.5 + 0.5 * k), c2y = ny + (ys[i] - ny) * (0.5 + 0.5 * k);
            cairo_curve_to(cr, c1x, c1y, c2x, c2y, nx, ny);
            mx = nx;
            my = ny;
        }
    }
    cairo_close_path(cr);
}

void fillSoftBody(cairo_t* cr, const BodyStyle& style) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // Kept because the sheen's fill consumes the current path, which the outline still needs.
    cairo_path_t* path = cairo_copy_path(cr);

    // Only y varies along this gradient, so x can be 0 wherever the body stands. The extents make
    // it span the body's full height.
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(grad, 0, style.top);
    addStop(grad, 1, style.bottom);
    cairo_set_source(cr, grad);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(grad);

    if (style.sheen) {
        cairo_save(cr);
        // Confines the highlight to the body. The restore below is what lifts this clip again, so
        // the outline's outer half is not cut off.
        cairo_clip_preserve(cr);
        const double w = x1 - x0, h = y1 - y0;
        // Centred left of the middle and near the top. For a body 100 wide and 60 high at the
        // origin, that is (38, 13.2) with radius 45.
        cairo_pattern_t* sheen = cairo_pattern_create_radial(x0 + w * 0.38, y0 + h * 0.22, 0, x0 + w * 0.38,
                                                             y0 + h * 0.22, w * 0.45);
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
        cairo_set_source(cr, sheen);
        cairo_fill(cr);
        cairo_pattern_destroy(sheen);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
    }

    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

// Needs a current path, like fillSoftBody, but ignores style.sheen. Beyond the radius the gradient
// holds the bottom colour, so a small radius gives a tight light spot. The path survives the fill
// and needs no copy before the stroke.
void fillRadialBody(cairo_t* cr, const BodyStyle& style, double hx, double hy, double radius) {
    cairo_pattern_t* grad = cairo_pattern_create_radial(hx, hy, 0, hx, hy, std::max(radius, 1.0));
    addStop(grad, 0, style.top);
    addStop(grad, 1, style.bottom);
    cairo_set_source(cr, grad);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(grad);
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void drawEye(cairo_t* cr, double cx, double cy, double r, double lookX, double lookY, double lid) {
    cairo_save(cr);
    const double lw = std::max(1.5, r * 0.14);
    if (lid >= 0.95) {
        // Closed: a happy upward arc.
        cairo_new_path(cr);
        // With y down, angles between pi and 2 pi lie above the centre, so this arc humps upwards.
        cairo_arc(cr, cx, cy + r * 0.25, r * 0.8, kPi * 1.12, kPi * 1.88);
        setColor(cr, palette::kOutline);
        cairo_set_line_width(cr, lw * 1.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    ellipsePath(cr, cx, cy, r, r * 1.08);
    setColor(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kOutline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);

    const double pr = r * 0.58;
    // The pupil moves by up to 0.336 r along an axis. With its own radius of 0.58 r it reaches
    // 0.916 r, so a full sideways look stays inside the white.
    const double px = cx + lookX * (r - pr) * 0.8, py = cy + lookY * (r - pr) * 0.8;
    ellipsePath(cr, px, py, pr, pr * 1.05);
    cairo_pattern_t* iris = cairo_pattern_create_radial(px, py - pr * 0.3, 0, px, py, pr);
    cairo_pattern_add_color_stop_rgb(iris, 0, 0.30, 0.22, 0.45);
    cairo_pattern_add_color_stop_rgb(iris, 1, 0.08, 0.06, 0.16);
    cairo_set_source(cr, iris);
    cairo_fill(cr);
    cairo_pattern_destroy(iris);

    ellipsePath(cr, px - pr * 0.35, py - pr * 0.38, pr * 0.36, pr * 0.36);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    ellipsePath(cr, px + pr * 0.35, py + pr * 0.3, pr * 0.16, pr * 0.16);
    cairo_fill(cr);

    if (lid > 0) {
        // An upper lid coming down, for sleepy or blinking frames.
        cairo_new_path(cr);
        // The clip's lower edge is the lid's edge: lid 0.5 puts it at cy, halfway down the eye.
        // Filling the eye's own ellipse through it gives the lid a curved top and a straight
        // bottom.
        cairo_rectangle(cr, cx - r * 1.2, cy - r * 1.3, r * 2.4, r * 2.6 * lid);
        cairo_clip(cr);
        ellipsePath(cr, cx, cy, r, r * 1.08);
        setColor(cr, hex(0x9aa8d8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawSmile(cairo_t* cr, double cx, double cy, double w, double depth, double thickness, Rgb color) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, cy);
    // Both control points sit at the full depth, so the curve's middle reaches three quarters of
    // it: depth 20 lowers the middle by 15.
    cairo_curve_to(cr, cx - w / 4, cy + depth, cx + w / 4, cy + depth, cx + w / 2, cy);
    setColor(cr, color);
    cairo_set_line_width(cr, thickness);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawCheek(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.45, 0.6, 0.65);
    // Same colour as the centre with zero alpha, so the cheek fades out without changing hue.
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.45, 0.6, 0.0);
    cairo_set_source(cr, p);
    ellipsePath(cr, cx, cy, r, r * 0.7);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void drawFin(cairo_t* cr, double bx, double by, double tx, double ty, double width, const BodyStyle& style) {
    const double dx = tx - bx, dy = ty - by;
    // The floor avoids dividing by zero when base and tip coincide. Otherwise (nx, ny) is the unit
    // normal: a fin along (30, 40) has length 50 and normal (-0.8, 0.6).
    const double len = std::max(1e-6, std::hypot(dx, dy));
    const double nx = -dy / len, ny = dx / len;
    const double mx = bx + dx * 0.45, my = by + dy * 0.45;
    cairo_new_path(cr);
    cairo_move_to(cr, bx + nx * width * 0.25, by + ny * width * 0.25);
    // Runs out to the tip along one side; the next curve mirrors it back to the base, with the
    // bulge placed 45% of the way along.
    cairo_curve_to(cr, mx + nx * width * 0.7, my + ny * width * 0.7, tx + nx * width * 0.35,
                   ty + ny * width * 0.35, tx, ty);
    cairo_curve_to(cr, tx - nx * width * 0.35, ty - ny * width * 0.35, mx - nx * width * 0.7,
                   my - ny * width * 0.7, bx - nx * width * 0.25, by - ny * width * 0.25);
    cairo_close_path(cr);
    fillSoftBody(cr, style);

    // Ribs.
    cairo_save(cr);
    setColor(cr, withAlpha(style.outline, 0.45));
    cairo_set_line_width(cr, std::max(1.0, style.outlineWidth * 0.5));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -1; i <= 1; ++i) {
        // The ribs share a start 12% along the fin and fan out to 80%, the outer two shifted by
        // 0.28 of the width either way. fillSoftBody has cleared the path, so only ribs are
        // stroked here.
        cairo_move_to(cr, bx + dx * 0.12, by + dy * 0.12);
        cairo_line_to(cr, bx + dx * 0.8 + nx * width * 0.28 * i, by + dy * 0.8 + ny * width * 0.28 * i);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawBubble(cairo_t* cr, double cx, double cy, double r, Rgb tint, double opacity) {
    cairo_save(cr);
    // The inner circle is shifted up and left, so the tint gathers unevenly towards the rim. Every
    // alpha is scaled by opacity, which fades the bubble as a whole.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 0.10 * opacity);
    cairo_pattern_add_color_stop_rgba(body, 0.7, tint.r, tint.g, tint.b, 0.18 * opacity);
    cairo_pattern_add_color_stop_rgba(body, 1, tint.r, tint.g, tint.b, 0.55 * opacity);
    ellipsePath(cr, cx, cy, r, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // The inset keeps the rim stroke within radius r: for r = 100 the line is 5 wide around radius
    // 97 and ends at 99.5.
    ellipsePath(cr, cx, cy, r - std::max(1.0, r * 0.03), r - std::max(1.0, r * 0.03));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75 * opacity);
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_stroke(cr);

    // Catch lights: a curved streak top-left and a dot below it.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.72, kPi * 1.08, kPi * 1.42);
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * opacity);
    cairo_stroke(cr);
    ellipsePath(cr, cx - r * 0.62, cy + r * 0.02, r * 0.07, r * 0.07);
    cairo_fill(cr);
    ellipsePath(cr, cx + r * 0.45, cy + r * 0.5, r * 0.1, r * 0.06, -0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5 * opacity);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawRock(cairo_t* cr, double x, double y, double w, double h, Rgb base, uint32_t seed) {
    // The outline takes its random values before the speckles do, so changing the number of
    // speckles leaves a seed's silhouette as it was.
    Rng rng(seed);
    const int n = 9;
    const double cx = x + w / 2, cy = y + h * 0.6;
    std::vector<double> px(n), py(n);
    for (int i = 0; i < n; ++i) {
        const double a = kPi + i * kPi / (n - 1);  // upper half, left to right
        // Scales each point's distance from the centre to make lumps. Values above 1 can push a
        // point slightly past the box.
        const double k = rng.uniform(0.8, 1.05);
        px[i] = cx + std::cos(a) * w / 2 * k;
        py[i] = cy + std::sin(a) * h * 0.6 * k;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, px[0], py[0]);
    for (int i = 1; i < n; ++i) {
        // Both control points share the midpoint, raised by 4% of the height, so each span bends
        // slightly upwards between its two points.
        const double mx = (px[i - 1] + px[i]) / 2, my = (py[i - 1] + py[i]) / 2 - h * 0.04;
        cairo_curve_to(cr, mx, my, mx, my, px[i], py[i]);
    }
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    BodyStyle style = bodyStyle(base, std::max(2.0, std::min(w, h) * 0.03));
    style.sheen = false;
    fillSoftBody(cr, style);

    // A few speckles and a highlight.
    cairo_save(cr);
    for (int i = 0; i < 6; ++i) {
        const double sx = x + w * rng.uniform(0.2, 0.8), sy = y + h * rng.uniform(0.4, 0.85);
        ellipsePath(cr, sx, sy, w * rng.uniform(0.02, 0.05), h * rng.uniform(0.02, 0.04));
        setColor(cr, withAlpha(darker(base, 0.25), 0.5));
        cairo_fill(cr);
    }
    ellipsePath(cr, x + w * 0.35, y + h * 0.25, w * 0.16, h * 0.07, -0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawSeaweed(cairo_t* cr, double bx, double by, double height, double width, double sway, Rgb color) {
    cairo_save(cr);
    const int steps = 24;
    std::vector<double> lx(steps + 1), ly(steps + 1), rx(steps + 1), ry(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // The sideways shift grows from zero at the root, swings one way and ends on the other
        // side. With sway 30 it is +10 a third of the way up and -30 at the tip.
        const double cxp = bx + sway * std::sin(t * kPi * 1.5) * t;
        // Tapers to 15% of the width at the tip, with three ripples on the way. A strand 20 wide
        // has half-width 10 at the root and 1.5 at the tip.
        const double half = width / 2 * (1.0 - 0.85 * t) * (1.0 + 0.25 * std::sin(t * kPi * 6));
        lx[i] = cxp - half;
        rx[i] = cxp + half;
        ly[i] = ry[i] = by - height * t;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, lx[0], ly[0]);
    for (int i = 1; i <= steps; ++i)
        cairo_line_to(cr, lx[i], ly[i]);
    // Goes back down the right edge in reverse, so the outline closes at the root without crossing
    // itself.
    for (int i = steps; i >= 0; --i)
        cairo_line_to(cr, rx[i], ry[i]);
    cairo_close_path(cr);
    BodyStyle style = bodyStyle(color, std::max(1.5, width * 0.12));
    style.sheen = false;
    fillSoftBody(cr, style);
    cairo_restore(cr);
}

void drawShell(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy + r * 0.5);
    cairo_curve_to(cr, cx - r * 1.1, cy - r * 0.9, cx + r * 1.1, cy - r * 0.9, cx + r, cy + r * 0.5);
    cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.8, cx - r * 0.4, cy + r * 0.8, cx - r, cy + r * 0.5);
    cairo_close_path(cr);
    fillSoftBody(cr, bodyStyle(color, std::max(1.5, r * 0.1)));
    setColor(cr, withAlpha(darker(color, 0.4), 0.7));
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx, cy + r * 0.6);
        // Five ribs fan out from near the lower edge. The shorter outer ones follow the dome: the
        // middle rib ends at 0.45 r above the centre, just below the top edge at 0.55 r.
        cairo_line_to(cr, cx + i * r * 0.38, cy - r * 0.45 + std::abs(i) * r * 0.2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {
// Shared by measuring and drawing so that labelWidth matches what drawLabel lays out. Callers save
// and restore around it, because it changes the context's font.
void selectLabelFace(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}
}  // namespace

double labelWidth(cairo_t* cr, const std::string& text, double size) {
    cairo_save(cr);
    selectLabelFace(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // The advance includes the space around the glyphs but no outline, so callers fitting an
    // outlined label must add the outline on both sides.
    return ext.x_advance;
}

void drawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
               double outlineWidth) {
    cairo_save(cr);
    selectLabelFace(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_new_path(cr);
    // Centres the inked height, not the baseline. With y_bearing -20 and height 24 the ink's
    // middle is 8 above the baseline, so the baseline goes to cy + 8. Labels with different
    // letters can therefore sit on different baselines.
    cairo_move_to(cr, cx - ext.x_advance / 2, cy - (ext.y_bearing + ext.height / 2));
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        // The stroke straddles the glyph edge and the later fill covers its inner half. A width of
        // 3 is stroked at 6, leaving 3 visible outside the letters; filling first would thin them.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace wl::gen
