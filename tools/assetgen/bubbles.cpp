// Bubbles: the small ambient bubble, the three styles of creature bubble (a body and a shimmering
// overlay that the game turns slowly) and each style's seven-frame burst.

#include <cmath>
#include <string>

#include "kit/canvas.h"
#include "kit/draw.h"
#include "kit/rng.h"
#include "kit/sheet.h"
#include "registry.h"

namespace wl::gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBubbleSize = 256;  // shown a quarter of the screen height tall
constexpr int kBurstSize = 300;   // the burst spreads past the bubble's rim
constexpr double kBubbleRadius = 124;

const Rgb kStyleTint[3] = {hex(0x6fe3ff), hex(0xff9be8), hex(0xb8f56a)};

Canvas bubbleBody(int style) {
    Canvas c(kBubbleSize, kBubbleSize);
    drawBubble(c.cr(), kBubbleSize / 2.0, kBubbleSize / 2.0, kBubbleRadius, kStyleTint[style]);
    return c;
}

// Iridescent streaks round the rim, deliberately lopsided so that turning them shows.
Canvas bubbleShimmer(int style) {
    Canvas c(kBubbleSize, kBubbleSize);
    cairo_t* cr = c.cr();
    const double cx = kBubbleSize / 2.0, cy = kBubbleSize / 2.0;
    const Rgb colours[4] = {hex(0xfff27a), kStyleTint[style], hex(0xa6b8ff), hex(0xffb0d0)};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double start = i * 1.7 + style * 0.6;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, kBubbleRadius * (0.86 - i * 0.03), start, start + 0.7 + 0.15 * i);
        setColor(cr, withAlpha(colours[i], 0.55));
        cairo_set_line_width(cr, 7 - i);
        cairo_stroke(cr);
    }
    // A twinkle on the rim.
    starPath(cr, cx + kBubbleRadius * 0.62, cy - kBubbleRadius * 0.58, 16, 4, 4, 0.0, 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    ellipsePath(cr, cx - kBubbleRadius * 0.5, cy + kBubbleRadius * 0.62, 5, 5);
    cairo_fill(cr);
    return c;
}

// Frame i of 7: the bubble wobbles, its skin thins and splits, then droplets fly off and fade.
Canvas burstFrame(int style, int i) {
    Canvas c(kBurstSize, kBurstSize);
    cairo_t* cr = c.cr();
    const double cx = kBurstSize / 2.0, cy = kBurstSize / 2.0;
    const Rgb tint = kStyleTint[style];
    if (i == 0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.06, 0.95);
        drawBubble(cr, 0, 0, kBubbleRadius, tint);
        cairo_restore(cr);
        return c;
    }
    const double t = i / 6.0;
    const double r = kBubbleRadius * (1.0 + 0.12 * t);
    const double fade = 1.0 - t * 0.6;
    // Skin pieces: arcs that shrink as they part.
    const int pieces = 8;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int p = 0; p < pieces && i < 5; ++p) {
        const double mid = p * 2 * kPi / pieces + style * 0.3;
        const double half = (kPi / pieces) * (1.0 - t * 1.1);
        if (half <= 0.02) continue;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, mid - half, mid + half);
        setColor(cr, withAlpha(lighter(tint, 0.4), 0.85 * fade));
        cairo_set_line_width(cr, 8 * (1 - t * 0.6));
        cairo_stroke(cr);
    }
    // Droplets.
    Rng rng(static_cast<uint64_t>(style * 31 + 7));
    for (int d = 0; d < 16; ++d) {
        const double a = rng.uniform(0, 2 * kPi);
        const double speed = rng.uniform(0.75, 1.0);
        const double dr = kBubbleRadius * (0.75 + 0.4 * t * speed);
        const double size = (4 + 6 * rng.uniform()) * (1.2 - t * 0.6);
        if (dr + size > kBurstSize / 2.0 - 1) continue;
        ellipsePath(cr, cx + std::cos(a) * dr, cy + std::sin(a) * dr, size, size);
        setColor(cr, withAlpha(i % 2 ? palette::kWhite : lighter(tint, 0.3), 0.9 * fade));
        cairo_fill(cr);
    }
    // A flash in the middle of the first frames.
    if (i <= 2) {
        starPath(cr, cx, cy, 40 - i * 8, 10, 4, i * 0.4, 0.3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
    }
    return c;
}

Canvas ambientBubble() {
    // Shown up to a tenth of the screen height tall.
    Canvas c(96, 96);
    drawBubble(c.cr(), 48, 48, 45, hex(0xd8f6ff));
    return c;
}

bool generateBubbles(const Output& out) {
    bool ok = true;
    SheetBuilder sheet;
    sheet.add("bubble.png", ambientBubble());
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 7; ++i)
            sheet.add("bubble_" + std::to_string(k) + "_" + std::to_string(i) + ".png", burstFrame(k, i));
        ok = bubbleBody(k).writePng(out.res("bubble/bubble_" + std::to_string(k) + "0.png")) && ok;
        ok = bubbleShimmer(k).writePng(out.res("bubble/bubble_" + std::to_string(k) + "1.png")) && ok;
    }
    return sheet.write(out.res("bubble/bubble.png"), out.res("bubble/bubble.plist")) && ok;
}

const Registrar kBubbles("bubbles", &generateBubbles);

}  // namespace
}  // namespace wl::gen
