// The Android launcher icon: the player's orange fish over the sea, as the desktop's icon shows it.
// It goes beside the pack, under android/res/, as an Android app's resources lay it out: for API 26
// and later an adaptive icon's two layers (the launcher crops them to its own shape and moves them),
// and for older launchers the whole icon at each density's size.

#include <string>

#include "kit/canvas.h"
#include "kit/draw.h"
#include "kit/scenery.h"
#include "registry.h"

namespace wl::gen {
namespace {

// Android's density folders and their scale from the 160 dpi baseline.
const struct {
    const char* folder;
    double scale;
} kDensities[] = {{"mipmap-mdpi", 1.0},
                  {"mipmap-hdpi", 1.5},
                  {"mipmap-xhdpi", 2.0},
                  {"mipmap-xxhdpi", 3.0},
                  {"mipmap-xxxhdpi", 4.0}};
constexpr double kLegacyDp = 48.0;     // a launcher icon's size
constexpr double kAdaptiveDp = 108.0;  // an adaptive layer's size; the launcher shows the middle 72
constexpr double kDesign = 108.0;      // the drawing's own units

void drawSea(cairo_t* cr) {
    drawWater(cr, 0, 0, kDesign, kDesign, palette::kSeaTop, palette::kSeaDeep, 7);
}

// Everything that matters lies within the middle 66 units, the part no launcher's mask cuts away.
void drawFishAndBubbles(cairo_t* cr) {
    const FishLook hero{hex(0xff8a3c), hex(0xffd84a), hex(0xffffff), true};
    drawFriendlyFish(cr, 58, 58, 50, hero, 0.3, 0.6);
    drawBubble(cr, 34, 46, 5);
    drawBubble(cr, 40, 36, 3.2);
}

bool writeLayer(const Output& out, const std::string& folder, const char* name, double scale,
                void (*draw)(cairo_t*)) {
    const int size = static_cast<int>(kAdaptiveDp * scale);
    Canvas c(size, size);
    cairo_scale(c.cr(), size / kDesign, size / kDesign);
    draw(c.cr());
    return c.writePng((out.root() / "android" / "res" / folder / name).string());
}

bool generateAndroidIcons(const Output& out) {
    bool ok = true;
    for (const auto& d : kDensities) {
        ok = writeLayer(out, d.folder, "ic_launcher_background.png", d.scale, &drawSea) && ok;
        ok = writeLayer(out, d.folder, "ic_launcher_foreground.png", d.scale, &drawFishAndBubbles) && ok;
        // The legacy icon: both layers in a rounded square with a margin, as launchers before API 26
        // show icons, its middle as the adaptive icon's.
        const int size = static_cast<int>(kLegacyDp * d.scale);
        Canvas c(size, size);
        cairo_t* cr = c.cr();
        cairo_scale(cr, size / 72.0, size / 72.0);
        cairo_translate(cr, -18.0, -18.0);
        roundedRectPath(cr, 21, 21, 66, 66, 14);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        drawSea(cr);
        drawFishAndBubbles(cr);
        cairo_restore(cr);
        setColor(cr, palette::kOutline);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        ok = c.writePng((out.root() / "android" / "res" / d.folder / "ic_launcher.png").string()) && ok;
    }
    return ok;
}

const Registrar kAndroidIcons("android_icons", &generateAndroidIcons);

}  // namespace
}  // namespace wl::gen
