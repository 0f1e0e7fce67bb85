/*
 * Collects named canvases, lays them out on one page and writes the page with its property list.
 * add works out the stored box of a canvas, pack gives each box a place, and write copies the
 * pixels there and passes the same frames to plistText. pack returns frames in the order of the
 * entries, not in packing order, and write relies on that to pair each frame with its canvas by
 * index. Box ends are exclusive throughout, and page and trim coordinates have y down, while the
 * offsets in the list have y up.
 */
#include "kit/sheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

namespace wl::gen {
namespace {

constexpr int kPad = 2;

// Shelf packing at a fixed page width; returns the used height, or -1 when a frame is too wide.
int shelfPack(const std::vector<int>& order, const std::vector<std::pair<int, int>>& sizes, int pageWidth,
              std::vector<PackedFrame>* out) {
    int x = 0, y = 0, shelf = 0;
    for (int i : order) {
        const int w = sizes[i].first + 2 * kPad, h = sizes[i].second + 2 * kPad;
        // Widths here include the padding on both sides, so stored frames end up 4 pixels apart
        // and 2 from the page edge.
        if (w > pageWidth) return -1;
        if (x + w > pageWidth) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        // Without out this is only a measurement. With it, the vector must already hold one
        // element per size, because places are written by entry index.
        if (out) {
            (*out)[i].x = x + kPad;
            (*out)[i].y = y + kPad;
            (*out)[i].width = sizes[i].first;
            (*out)[i].height = sizes[i].second;
        }
        x += w;
        shelf = std::max(shelf, h);
    }
    // The last shelf is still open, so its height is added here.
    return y + shelf;
}

}  // namespace

void SheetBuilder::add(std::string name, Canvas canvas, Trim trim) {
    const int w = canvas.width(), h = canvas.height();
    int x0 = 0, y0 = 0, x1 = w, y1 = h;  // visible box, end exclusive
    if (trim == Trim::Transparent) {
        // Starts inside out: the first visible pixel sets both corners, and a canvas with none
        // leaves x1 no larger than x0.
        x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (canvas.alpha(x, y) > 0) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                }
        if (x1 <= x0) {
            // Nothing visible: keep a sliver in the middle.
            x0 = w / 2 - 1 + (w % 2 == 0 ? 0 : 1), x1 = x0 + (w % 2 == 0 ? 2 : 1);
            y0 = h / 2 - 1 + (h % 2 == 0 ? 0 : 1), y1 = y0 + (h % 2 == 0 ? 2 : 1);
            // An even side keeps 2 pixels and an odd one 1, so parity already fits. The clamp
            // matters only for a side of zero.
            x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(w, x1), y1 = std::min(h, y1);
        }
        // Keep the parity of the canvas so the centre offset is whole.
        if ((x1 - x0) % 2 != w % 2) {
            // Grows by one transparent pixel. On a canvas 10 wide, columns 3 to 5 become 3 to 6.
            // If x1 is already at the edge, the differing parity means the box is narrower than
            // the canvas, so x0 is above 0 and can move left.
            if (x1 < w)
                ++x1;
            else
                --x0;
        }
        if ((y1 - y0) % 2 != h % 2) {
            if (y1 < h)
                ++y1;
            else
                --y0;
        }
    }
    entries_.push_back({std::move(name), std::move(canvas), x0, y0, x1 - x0, y1 - y0});
}

std::vector<PackedFrame> SheetBuilder::pack(int* pageWidth, int* pageHeight) const {
    std::vector<std::pair<int, int>> sizes;
    for (const Entry& e : entries_)
        sizes.emplace_back(e.trimW, e.trimH);
    std::vector<int> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps frames of similar height on a shelf, which wastes less space. The name
    // tie-break makes the layout independent of the order of add calls.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        return entries_[a].name < entries_[b].name;
    });

    int widest = 1;
    for (auto& s : sizes) {
        widest = std::max(widest, s.first + 2 * kPad);
    }
    // Smallest power-of-two width that holds the widest frame and gives a page no taller than wide.
    int width = 16;
    while (width < widest)
        width *= 2;
    // Two frames of 100 by 100 take 104 each with padding: at 128 they need two shelves, 208 high,
    // so the width becomes 256. At 8192 the search ends and a page taller than wide is accepted.
    while (true) {
        const int h = shelfPack(order, sizes, width, nullptr);
        if (h >= 0 && h <= width) break;
        if (width >= 8192) break;
        width *= 2;
    }
    std::vector<PackedFrame> frames(entries_.size());
    // Same order and width as the measurement, so the places match the height found there.
    const int height = shelfPack(order, sizes, width, &frames);
    for (size_t i = 0; i < frames.size(); ++i) {
        const Entry& e = entries_[i];
        frames[i].name = e.name;
        frames[i].sourceWidth = e.canvas.width();
        frames[i].sourceHeight = e.canvas.height();
        frames[i].trimX = e.trimX;
        frames[i].trimY = e.trimY;
    }
    *pageWidth = width;
    *pageHeight = std::max(1, height);
    return frames;
}

std::string SheetBuilder::plistText(const std::vector<PackedFrame>& frames, int pageWidth, int pageHeight,
                                    const std::string& textureFileName) {
    std::vector<const PackedFrame*> sorted;
    for (const PackedFrame& f : frames)
        sorted.push_back(&f);
    // Sorting by name keeps the text the same whatever order the frames come in.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });

    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const PackedFrame* f : sorted) {
        // Trimmed centre minus source centre, y up; whole pixels because trimming keeps parity.
        const int offsetX = (2 * f->trimX + f->width - f->sourceWidth) / 2;
        // For a source 10 high with trimY 2 and height 4 this gives 1: the stored part is centred
        // one pixel above the middle.
        const int offsetY = (f->sourceHeight - 2 * f->trimY - f->height) / 2;
        o << "    <key>" << f->name << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{{" << f->x << "," << f->y << "},{" << f->width << ","
          << f->height << "}}</string>\n"
          << "      <key>offset</key><string>{" << offsetX << "," << offsetY << "}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceColorRect</key><string>{{" << f->trimX << "," << f->trimY << "},{" << f->width
          << "," << f->height << "}}</string>\n"
          << "      <key>sourceSize</key><string>{" << f->sourceWidth << "," << f->sourceHeight
          << "}</string>\n"
          << "    </dict>\n";
    }
    o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>size</key><string>{" << pageWidth << "," << pageHeight << "}</string>\n"
      << "    <key>textureFileName</key><string>" << textureFileName << "</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    return o.str();
}

bool SheetBuilder::write(const std::string& pngPath, const std::string& plistPath) const {
    std::set<std::string> names;
    // Checked before anything is written, so a repeated name leaves both output files untouched.
    for (const Entry& e : entries_)
        if (!names.insert(e.name).second) return false;

    int w = 0, h = 0;
    const std::vector<PackedFrame> frames = pack(&w, &h);
    Canvas page(w, h);
    // Copies colour and alpha as they are instead of blending with the page.
    cairo_set_operator(page.cr(), CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < frames.size(); ++i) {
        // Moves the canvas so that its trim corner lands on the frame's place: with trimX 12 and x
        // 50 its origin is at 38. The rectangle then keeps out the pixels outside the trimmed box.
        cairo_set_source_surface(page.cr(), entries_[i].canvas.surface(), frames[i].x - entries_[i].trimX,
                                 frames[i].y - entries_[i].trimY);
        cairo_rectangle(page.cr(), frames[i].x, frames[i].y, frames[i].width, frames[i].height);
        cairo_fill(page.cr());
    }
    if (!page.writePng(pngPath)) return false;

    std::ofstream out(plistPath, std::ios::binary | std::ios::trunc);
    out << plistText(frames, w, h, std::filesystem::path(pngPath).filename().string());
    return static_cast<bool>(out);
}

}  // namespace wl::gen
