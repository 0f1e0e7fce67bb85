/*
 * Captures a renderer's frame to a PNG and measures how far two pictures differ.
 */
#include "engine/graphics/screenshot.h"

#include <cstdlib>

#include "engine/graphics/renderer.h"

namespace wl {

bool saveScreenshot(Renderer& renderer, const std::string& path) {
    Image shot = renderer.capture();
    return shot.valid() && shot.savePng(path);
}

int maxChannelDifference(const Image& a, const Image& b) {
    // 256 lies above any real byte difference, so no tolerance up to 255 can accept pictures that
    // cannot be compared.
    if (!a.valid() || !b.valid() || a.width() != b.width() || a.height() != b.height()) return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            // Takes the four packed bytes in turn: 0x10 against 0x18 gives 8.
            for (int shift = 0; shift < 32; shift += 8) {
                int d =
                    std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                if (d > worst) worst = d;
            }
        }
    }
    return worst;
}

}  // namespace wl
