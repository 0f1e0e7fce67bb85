/*
 * Paints underwater scenery straight onto a cairo context with sizes given as fractions of the
 * caller's width, height or length, so a piece scales as a whole. Shapes are painted back to
 * front, mostly by building a path and handing it to fillSoftBody or a stroke. The seeded pieces
 * make their own Rng on each call, and the order of its draws is part of the picture: a draw added
 * in the middle moves what comes later. The fish and crab take pose values instead, so a caller
 * can animate them frame by frame.
 */
#include "kit/scenery.h"

#include <cmath>
#include <vector>

#include "kit/rng.h"

namespace wl::gen {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

void drawWater(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom, uint32_t seed,
               double rays) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip holds until the final restore and cuts off rays that slant past the box.
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context keeps its own reference to the pattern, so ours can be dropped at once.
    cairo_pattern_destroy(g);
    Rng rng(seed);
    // Five rays per 1024 pixels at strength 1, rounded: a 2048 wide box gets 10. Zero strength
    // gives 0.5, which truncates to no rays.
    const int count = static_cast<int>(std::max(0.0, 5 * rays * w / 1024.0 + 0.5));
    for (int i = 0; i < count; ++i) {
        // Rays lean to the right on the way down, so some start left of the box to light its lower
        // left part as well.
        const double rx = x + rng.uniform(-0.1, 1.0) * w;
        const double rw = w * rng.uniform(0.04, 0.09);
        const double slant = h * 0.35;
        cairo_new_path(cr);
        cairo_move_to(cr, rx, y);
        cairo_line_to(cr, rx + rw, y);
        cairo_line_to(cr, rx + rw * 2.2 + slant, y + h);
        cairo_line_to(cr, rx + slant, y + h);
        cairo_close_path(cr);
        cairo_pattern_t* ray = cairo_pattern_create_linear(0, y, 0, y + h);
        cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, 0.16 * rays);
        cairo_pattern_add_color_stop_rgba(ray, 1, 1, 1, 1, 0.0);
        cairo_set_source(cr, ray);
        cairo_fill(cr);
        cairo_pattern_destroy(ray);
    }
    cairo_restore(cr);
}

void drawSandFloor(cairo_t* cr, double x, double w, double surfaceY, double bottomY, uint32_t seed,
                   Rgb sand) {
    cairo_save(cr);
    Rng rng(seed);
    const double amp = (bottomY - surfaceY) * 0.12;
    const double phase = rng.uniform(0, 2 * kPi);
    // One full wave plus a weaker one with three periods across the width. Both end where they
    // began, so the left and right edges have the same height. With surfaceY 600 and bottomY 700,
    // amp is 12 and the line stays within 1.4 times that, 16.8 pixels, of 600.
    auto surface = [&](double px) {
        return surfaceY + amp * std::sin(phase + (px - x) / w * 2 * kPi) +
               amp * 0.4 * std::sin(phase * 2 + (px - x) / w * 6 * kPi);
    };
    cairo_new_path(cr);
    cairo_move_to(cr, x, bottomY);
    for (int i = 0; i <= 64; ++i)
        cairo_line_to(cr, x + w * i / 64.0, surface(x + w * i / 64.0));
    cairo_line_to(cr, x + w, bottomY);
    cairo_close_path(cr);
    BodyStyle style;
    style.top = lighter(sand, 0.2);
    style.bottom = darker(sand, 0.12);
    style.outline = darker(sand, 0.35);
    style.outlineWidth = 3;
    style.sheen = false;
    fillSoftBody(cr, style);
    // Ripples and pebbles.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A floor 1024 wide gets 17 ripples and, at half that number, 8 pebbles.
    const int ripples = static_cast<int>(w / 60);
    for (int i = 0; i < ripples; ++i) {
        const double px = x + rng.uniform() * w;
        const double top = surface(px);
        // Placed by the depth of sand at this very px, so a mark stays below the wavy surface even
        // in a trough.
        const double py = top + rng.uniform(0.15, 0.9) * (bottomY - top);
        cairo_new_path(cr);
        cairo_move_to(cr, px - 18, py);
        cairo_curve_to(cr, px - 6, py - 6, px + 6, py - 6, px + 18, py);
        setColor(cr, withAlpha(darker(sand, 0.2), 0.5));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (int i = 0; i < ripples / 2; ++i) {
        const double px = x + rng.uniform() * w;
        const double top = surface(px);
        const double py = top + rng.uniform(0.2, 0.9) * (bottomY - top);
        const Rgb colours[3] = {hex(0xffffff), hex(0xffc8a0), hex(0xc8b4e8)};
        ellipsePath(cr, px, py, rng.uniform(3, 7), rng.uniform(2, 5));
        setColor(cr, withAlpha(colours[i % 3], 0.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Grows the coral level by level into a flat list, then strokes the whole list once per pass. With
// segments pointing straight up the longest chain is 0.32 + 0.26 + 0.229 + 0.198, about 1.01 times
// height, so the result stays close to the height asked for.
void drawCoral(cairo_t* cr, double bx, double by, double height, Rgb color, uint32_t seed) {
    Rng rng(seed);
    struct Branch {
        double x0, y0, x1, y1, w;
    };
    std::vector<Branch> branches;
    // A short trunk that forks three times into rounded fingers, leaning a little each way.
    std::vector<Branch> open{{bx, by, bx + rng.uniform(-0.05, 0.05) * height, by - height * 0.32, height * 0.15}};
    for (int level = 0; level < 4; ++level) {
        std::vector<Branch> next;
        for (const Branch& b : open) {
            branches.push_back(b);
            // The last level is only collected for drawing and grows no children.
            if (level == 3) continue;
            // The first fork is two-way and uses no draw. Later ones are two-way 45 percent of the
            // time, and one or three branches share the rest evenly at 27.5 percent each.
            const int children = (level == 0 || rng.uniform() < 0.45) ? 2 : (rng.uniform() < 0.5 ? 1 : 3);
            for (int c = 0; c < children; ++c) {
                const double spread = children == 1 ? rng.uniform(-0.2, 0.2)
                                                    : (c / double(children - 1) - 0.5) * rng.uniform(1.0, 1.5);
                // Minus a quarter turn is straight up, since y grows downwards. Two children lean
                // 0.5 to 0.75 radians to either side; with three, the middle one stays upright.
                const double a = -kPi / 2 + spread;
                const double len = height * rng.uniform(0.18, 0.26) * (1.0 - level * 0.12);
                // A child starts where its parent ends and is a fifth thinner: for height 100 the
                // widths run 15, 12, 9.6 and 7.68.
                next.push_back({b.x1, b.y1, b.x1 + std::cos(a) * len, b.y1 + std::sin(a) * len, b.w * 0.8});
            }
        }
        open = next;
    }
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb outline = darker(color, 0.45);
    // All outlines go down before any fill, so the fills cover the outlines at the forks and the
    // branches join into one shape. Stroking outline and fill branch by branch would leave dark
    // lines across the joints.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Branch& b : branches) {
            cairo_new_path(cr);
            cairo_move_to(cr, b.x0, b.y0);
            cairo_line_to(cr, b.x1, b.y1);
            if (pass == 0) {
                setColor(cr, outline);
                cairo_set_line_width(cr, b.w + std::max(3.0, height * 0.025));
            } else if (pass == 1) {
                setColor(cr, color);
                cairo_set_line_width(cr, b.w);
            } else {
                // A lighter stripe down each branch for roundness.
                setColor(cr, withAlpha(lighter(color, 0.35), 0.8));
                cairo_set_line_width(cr, b.w * 0.35);
                cairo_new_path(cr);
                // Shifted left by 18 percent of the width; at 35 percent wide, the stripe on an
                // upright branch stays inside its left half.
                cairo_move_to(cr, b.x0 - b.w * 0.18, b.y0);
                cairo_line_to(cr, b.x1 - b.w * 0.18, b.y1);
            }
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void drawWeedCluster(cairo_t* cr, double bx, double by, double height, int strands, uint32_t seed,
                     Rgb color) {
    Rng rng(seed);
    for (int i = 0; i < strands; ++i) {
        // Strands stand 9 percent of the height apart, and the jitter of up to 4 pixels breaks the
        // even spacing.
        const double x = bx + (i - strands / 2.0) * height * 0.09 + rng.uniform(-4, 4);
        const double h = height * rng.uniform(0.6, 1.0);
        const Rgb c = mix(color, i % 2 ? hex(0x2fa86a) : hex(0x8fe06a), rng.uniform(0.0, 0.5));
        // The bend scales with this strand's own height, so short strands do not lean more than
        // tall ones.
        drawSeaweed(cr, x, by, h, height * 0.1, rng.uniform(-0.18, 0.18) * h, c);
    }
}

// Radii start at 40 percent of size and grow by 15 percent a step up to size: for size 10 they run
// 4, 4.6, 5.29 and reach 10 at the eighth bubble. size must be above zero, because the climb that
// ends the loop is made only from r and size.
void drawBubbleTrail(cairo_t* cr, double bx, double by, double height, double size, uint32_t seed) {
    Rng rng(seed);
    double y = by;
    double r = size * 0.4;
    while (y > by - height) {
        drawBubble(cr, bx + rng.uniform(-size, size) * 0.6, y, r, palette::kWhite, 0.9);
        // The next radius is at most 1.15 r, so a step of 2.6 r leaves a gap between neighbours
        // even when the random part is zero.
        y -= r * 2.6 + rng.uniform(0, size);
        r = std::min(size, r * 1.15);
    }
}

void drawFriendlyFish(cairo_t* cr, double cx, double cy, double length, const FishLook& look,
                      double tailSwing, double mouthOpen, bool eyeClosed) {
    cairo_save(cr);
    const double L = length;
    const double bodyRx = L * 0.36, bodyRy = L * 0.27;
    // The body sits left of cx to make room for the tail. The fish then reaches from about 0.44 L
    // left of cx to 0.47 L right of it.
    const double bodyCx = cx - L * 0.08;
    const double lw = std::max(2.0, L * 0.022);
    BodyStyle finStyle = bodyStyle(look.fin, lw);

    // Tail (right side, since the fish faces left).
    const double tx = bodyCx + bodyRx * 0.85;
    // Only the outer tail points take the swing while the root stays put, which bends the tail
    // instead of moving it. A length of 200 at full swing shifts the tips by 30 pixels.
    const double swing = tailSwing * L * 0.15;
    cairo_new_path(cr);
    cairo_move_to(cr, tx, cy);
    cairo_curve_to(cr, tx + L * 0.12, cy - L * 0.05, tx + L * 0.2, cy - L * 0.22 + swing, tx + L * 0.24,
                   cy - L * 0.2 + swing);
    cairo_curve_to(cr, tx + L * 0.19, cy - L * 0.05 + swing, tx + L * 0.19, cy + L * 0.05 + swing,
                   tx + L * 0.24, cy + L * 0.2 + swing);
    cairo_curve_to(cr, tx + L * 0.2, cy + L * 0.22 + swing, tx + L * 0.12, cy + L * 0.05, tx, cy);
    cairo_close_path(cr);
    fillSoftBody(cr, finStyle);

    // Top fin.
    cairo_new_path(cr);
    cairo_move_to(cr, bodyCx - bodyRx * 0.35, cy - bodyRy * 0.9);
    cairo_curve_to(cr, bodyCx - bodyRx * 0.1, cy - bodyRy * 1.6, bodyCx + bodyRx * 0.5, cy - bodyRy * 1.5,
                   bodyCx + bodyRx * 0.6, cy - bodyRy * 0.75);
    cairo_close_path(cr);
    fillSoftBody(cr, finStyle);

    // Body.
    ellipsePath(cr, bodyCx, cy, bodyRx, bodyRy);
    fillSoftBody(cr, bodyStyle(look.body, lw));
    if (look.stripes) {
        cairo_save(cr);
        // Inset by half the line width, so the stripes stop short of the body's edge.
        ellipsePath(cr, bodyCx, cy, bodyRx - lw / 2, bodyRy - lw / 2);
        cairo_clip(cr);
        for (int i = 0; i < 2; ++i) {
            const double sx = bodyCx + bodyRx * (0.05 + i * 0.38);
            cairo_new_path(cr);
            cairo_move_to(cr, sx - L * 0.02, cy - bodyRy);
            cairo_curve_to(cr, sx + L * 0.04, cy - bodyRy * 0.3, sx + L * 0.04, cy + bodyRy * 0.3,
                           sx - L * 0.02, cy + bodyRy);
            setColor(cr, withAlpha(look.stripe, 0.85));
            cairo_set_line_width(cr, L * 0.05);
            cairo_stroke(cr);
        }
        // Drops the stripe clip before the side fin and face are drawn.
        cairo_restore(cr);
    }
    // Side fin.
    drawFin(cr, bodyCx + bodyRx * 0.05, cy + bodyRy * 0.25, bodyCx + bodyRx * 0.45,
            cy + bodyRy * 0.55 + swing * 0.3, L * 0.12, finStyle);

    // Face: big eye, cheek and smile near the left end.
    const double ex = bodyCx - bodyRx * 0.5, ey = cy - bodyRy * 0.22;
    drawEye(cr, ex, ey, L * 0.085, -0.5, 0.1, eyeClosed ? 1.0 : 0.0);
    drawCheek(cr, ex + L * 0.02, cy + bodyRy * 0.32, L * 0.05);
    const double mx = bodyCx - bodyRx * 0.86, my = cy + bodyRy * 0.25;
    // An almost closed mouth becomes a smile line instead of a thin ellipse. Fully open at length
    // 200, the ellipse has radii 9.6 and 11.
    if (mouthOpen > 0.05) {
        ellipsePath(cr, mx + L * 0.01, my, L * 0.03 * (0.6 + mouthOpen), L * 0.045 * mouthOpen + L * 0.01);
        setColor(cr, hex(0x8a2a4a));
        // Keeps the path so the stroke below can outline the same ellipse.
        cairo_fill_preserve(cr);
        setColor(cr, palette::kOutline);
        cairo_set_line_width(cr, lw * 0.8);
        cairo_stroke(cr);
    } else {
        drawSmile(cr, mx + L * 0.04, my, L * 0.07, L * 0.03, lw * 0.9);
    }
    cairo_restore(cr);
}

void drawFriendlyCrab(cairo_t* cr, double cx, double cy, double width, Rgb color, double legPhase,
                      double clawsUp) {
    cairo_save(cr);
    const double W = width;
    const double lw = std::max(2.0, W * 0.018);
    const BodyStyle style = bodyStyle(color, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Legs, three a side.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            // legPhase counts whole cycles, so 0 and 1 give the same pose and frames between them
            // loop. Legs on a side are about a third of a cycle apart, and the two sides move in
            // opposition.
            const double lift = std::sin(legPhase * 2 * kPi + i * 2.1 + (side > 0 ? kPi : 0)) * W * 0.03;
            const double x0 = cx + side * W * (0.18 + i * 0.05), y0 = cy + W * 0.05;
            const double x1 = cx + side * W * (0.36 + i * 0.04), y1 = cy + W * (0.1 + i * 0.04) - lift;
            const double x2 = cx + side * W * (0.4 + i * 0.045), y2 = cy + W * (0.26 + i * 0.02) - lift;
            // A wide dark stroke, then a narrower one on top, leaves a border of lw on each side
            // of the leg.
            for (int pass = 0; pass < 2; ++pass) {
                cairo_new_path(cr);
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                cairo_line_to(cr, x2, y2);
                setColor(cr, pass == 0 ? style.outline : style.bottom);
                cairo_set_line_width(cr, pass == 0 ? W * 0.05 + 2 * lw : W * 0.05);
                cairo_stroke(cr);
            }
        }
    // Claws on arms.
    for (int side = -1; side <= 1; side += 2) {
        // Claws rise from 12 percent of the width above the centre to 24 percent at clawsUp 1, and
        // the arm's outer end follows.
        const double ax = cx + side * W * 0.36, ay = cy - W * (0.12 + 0.12 * clawsUp);
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + side * W * 0.2, cy - W * 0.02);
            cairo_line_to(cr, ax, ay + W * 0.06);
            setColor(cr, pass == 0 ? style.outline : style.bottom);
            cairo_set_line_width(cr, pass == 0 ? W * 0.06 + 2 * lw : W * 0.06);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, ax, ay);
        cairo_rotate(cr, side * -0.3);
        // A pincer: a round claw with a notch.
        cairo_arc(cr, 0, 0, W * 0.1, kPi * 0.65, kPi * 2.35);
        cairo_line_to(cr, 0, -W * 0.01);
        cairo_close_path(cr);
        // Cairo does not save the path with the graphics state, so the tilted claw survives the
        // restore and is filled in untilted coordinates.
        cairo_restore(cr);
        fillSoftBody(cr, style);
    }
    // Body.
    ellipsePath(cr, cx, cy, W * 0.27, W * 0.17);
    // Painted after the arms to cover their inner ends.
    fillSoftBody(cr, style);
    // Eyes on stalks.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * W * 0.08, cy - W * 0.12);
        cairo_line_to(cr, cx + side * W * 0.1, cy - W * 0.2);
        setColor(cr, style.outline);
        cairo_set_line_width(cr, W * 0.025);
        cairo_stroke(cr);
        drawEye(cr, cx + side * W * 0.1, cy - W * 0.23, W * 0.065, 0, 0.2);
    }
    drawSmile(cr, cx, cy + W * 0.03, W * 0.14, W * 0.05, lw * 1.2);
    drawCheek(cr, cx - W * 0.15, cy + W * 0.02, W * 0.04);
    drawCheek(cr, cx + W * 0.15, cy + W * 0.02, W * 0.04);
    cairo_restore(cr);
}

}  // namespace wl::gen
