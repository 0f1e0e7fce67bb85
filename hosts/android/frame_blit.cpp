/*
 * Cuts the letterbox to whole pixels inside the target, then paints row by row: black outside the
 * box, bars around one source row's pixels within it. Nothing is kept between calls.
 */
#include "hosts/android/frame_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace wl {

void blitLetterboxed(const PixelRows& source, const PixelRows& target, const Letterbox& box) {
    if (target.bytes == nullptr || target.width <= 0 || target.height <= 0) return;
    // Both edges are rounded, not the width: x 10.4 and width 99.8 give 10 to 110. Clamping right
    // to at least left keeps boxWidth from going negative.
    const int left = std::clamp(static_cast<int>(std::lround(box.x)), 0, target.width);
    const int top = std::clamp(static_cast<int>(std::lround(box.y)), 0, target.height);
    const int right = std::clamp(static_cast<int>(std::lround(box.x + box.width)), left, target.width);
    const int bottom = std::clamp(static_cast<int>(std::lround(box.y + box.height)), top, target.height);
    const bool hasSource = source.bytes != nullptr && source.width > 0 && source.height > 0;
    const int boxWidth = right - left, boxHeight = bottom - top;

    // Which source column each target column of the box reads, worked out once per frame.
    std::vector<int> columns(static_cast<size_t>(boxWidth));
    // Four source columns over eight target ones read 0,0,1,1,2,2,3,3. Without a source the
    // entries are -1, but every row is then black and none is read.
    for (int x = 0; x < boxWidth; ++x)
        columns[static_cast<size_t>(x)] =
            std::min(source.width - 1, x * source.width / std::max(1, boxWidth));
    // At equal widths the column map is the identity, so rows can be copied whole even when the
    // height is scaled.
    const bool sameWidth = boxWidth == source.width;

    for (int y = 0; y < target.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(target.bytes + static_cast<size_t>(y) * target.stride);
        if (!hasSource || y < top || y >= bottom) {
            std::fill(row, row + target.width, 0xFF000000u);  // opaque black, in either byte order
            continue;
        }
        std::fill(row, row + left, 0xFF000000u);
        std::fill(row + right, row + target.width, 0xFF000000u);
        const int sy = std::min(source.height - 1, (y - top) * source.height / std::max(1, boxHeight));
        const auto* from =
            reinterpret_cast<const uint32_t*>(source.bytes + static_cast<size_t>(sy) * source.stride);
        if (sameWidth) {
            std::memcpy(row + left, from, static_cast<size_t>(boxWidth) * sizeof(uint32_t));
        } else {
            for (int x = 0; x < boxWidth; ++x)
                row[left + x] = from[columns[static_cast<size_t>(x)]];
        }
    }
}

}  // namespace wl
