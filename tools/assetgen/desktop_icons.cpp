// The desktop game's icon: the player's orange fish in a rounded square of sea, with a few bubbles.
// It goes beside the pack, under icons/hicolor/<size>/apps/, as the desktop's icon theme lays it out:
// one PNG per size the desktop asks for and one SVG that scales to any other.

#include <cairo-svg.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>

#include "kit/canvas.h"
#include "kit/draw.h"
#include "kit/scenery.h"
#include "registry.h"

namespace wl::gen {
namespace {

// The one name the desktop entry, the metadata and the icons share.
const char* const kAppId = "org.wavelorn.Wavelorn";
const int kSizes[] = {48, 64, 128, 256, 512};  // pixels
constexpr double kDesign = 256.0;              // the drawing's own units; every size scales it

void drawIcon(cairo_t* cr, double size) {
    cairo_scale(cr, size / kDesign, size / kDesign);
    // A rounded square with a margin, as desktop icons are, so it does not look cropped beside others.
    roundedRectPath(cr, 12, 12, 232, 232, 52);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    drawWater(cr, 12, 12, 232, 232, palette::kSeaTop, palette::kSeaDeep, 7);
    cairo_restore(cr);
    setColor(cr, palette::kOutline);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    const FishLook hero{hex(0xff8a3c), hex(0xffd84a), hex(0xffffff), true};
    drawFriendlyFish(cr, 136, 140, 170, hero, 0.3, 0.6);
    drawBubble(cr, 50, 90, 16);
    drawBubble(cr, 72, 56, 10);
    drawBubble(cr, 44, 44, 7);
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo names an SVG's groups after a surface counter shared by the whole process, so the number
// depends on what the other generators drew first. Renumbered in order of first use, the file
// depends on the drawing alone.
std::string stableSurfaceIds(const std::string& svg) {
    static const std::string kStem = "surface";
    std::map<std::string, int> renamed;
    std::string result;
    size_t at = 0;
    while (true) {
        const size_t found = svg.find(kStem, at);
        if (found == std::string::npos) break;
        size_t end = found + kStem.size();
        while (end < svg.size() && std::isdigit(static_cast<unsigned char>(svg[end])))
            ++end;
        result.append(svg, at, found - at);
        if (end == found + kStem.size()) {
            result += kStem;
        } else {
            const auto name =
                renamed.emplace(svg.substr(found, end - found), static_cast<int>(renamed.size()));
            result += kStem + std::to_string(name.first->second);
        }
        at = end;
    }
    result.append(svg, at, std::string::npos);
    return result;
}

bool generateDesktopIcons(const Output& out) {
    const std::filesystem::path root = out.root() / "icons" / "hicolor";
    bool ok = true;
    for (int size : kSizes) {
        Canvas c(size, size);
        drawIcon(c.cr(), size);
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        ok = c.writePng((root / dir / "apps" / (std::string(kAppId) + ".png")).string()) && ok;
    }
    const std::filesystem::path svg = root / "scalable" / "apps" / (std::string(kAppId) + ".svg");
    std::error_code ec;
    std::filesystem::create_directories(svg.parent_path(), ec);
    std::string text;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(&appendTo, &text, kDesign, kDesign);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, kDesign);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && ok;
    cairo_surface_destroy(surface);
    std::ofstream file(svg, std::ios::binary | std::ios::trunc);
    file << stableSurfaceIds(text);
    file.close();
    return ok && !file.fail();
}

const Registrar kDesktopIcons("desktop_icons", &generateDesktopIcons);

}  // namespace
}  // namespace wl::gen
