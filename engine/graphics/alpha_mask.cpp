/*
 * Reduces a picture's alpha channel to a grid of yes/no cells and answers hit and distance
 * questions from it. fromImage() reads the surface once and copies what it needs, so the image may
 * go afterwards. opaqueAt() and distanceTo() turn pixel points into cell indices and read the grid
 * through cell(), whose range check guards the array.
 */
#include "engine/graphics/alpha_mask.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/image.h"

namespace wl {

AlphaMask AlphaMask::fromImage(const Image& image, const AlphaMaskDesc& desc) {
    AlphaMask mask;
    SDL_Surface* surface = image.surface();
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0 || desc.longestCells <= 0) return mask;
    const int w = surface->w, h = surface->h;
    const int longest = std::max(w, h);
    // Rounded up so that the longer side fits in longestCells: 300 x 200 with 64 gives (300 + 63)
    // / 64 = 5 pixels a cell, hence 60 x 40 cells.
    mask.cell_ = std::max(1, (longest + desc.longestCells - 1) / desc.longestCells);
    mask.cellsWide_ = (w + mask.cell_ - 1) / mask.cell_;
    mask.cellsHigh_ = (h + mask.cell_ - 1) / mask.cell_;
    mask.size_ = {static_cast<float>(w), static_cast<float>(h)};
    mask.cells_.assign(static_cast<size_t>(mask.cellsWide_) * static_cast<size_t>(mask.cellsHigh_), 0);
    // Image pixels are RGBA bytes, rows from the top.
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * surface->pitch;
        // Surface rows run down, mask rows up: with 200 rows and cells of 5, y = 0 lands in row 39
        // and y = 199 in row 0.
        const int cy = (h - 1 - y) / mask.cell_;
        uint8_t* cells = mask.cells_.data() + static_cast<size_t>(cy) * static_cast<size_t>(mask.cellsWide_);
        for (int x = 0; x < w; ++x)
            if (row[4 * x + 3] >= desc.threshold) cells[x / mask.cell_] = 1;
    }
    return mask;
}

bool AlphaMask::cell(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= cellsWide_ || cy >= cellsHigh_) return false;
    return cells_[static_cast<size_t>(cy) * static_cast<size_t>(cellsWide_) + static_cast<size_t>(cx)] != 0;
}

bool AlphaMask::opaqueAt(Vec2 p) const {
    if (empty() || p.x < 0 || p.y < 0 || p.x >= size_.width || p.y >= size_.height) return false;
    return cell(static_cast<int>(p.x) / cell_, static_cast<int>(p.y) / cell_);
}

float AlphaMask::distanceTo(Vec2 p, float within) const {
    const float far = within + 1.0f;
    // Written as a negation so that a NaN reach is turned away too.
    if (empty() || !(within >= 0.0f)) return far;
    const float c = static_cast<float>(cell_);
    // Only the cells whose square can come within reach.
    const int x0 = std::max(0, static_cast<int>(std::floor((p.x - within) / c)));
    const int y0 = std::max(0, static_cast<int>(std::floor((p.y - within) / c)));
    // Floor, not truncation: a reach that ends at -1 gives cell -1 and an empty loop, where a
    // plain cast would give cell 0.
    const int x1 = std::min(cellsWide_ - 1, static_cast<int>(std::floor((p.x + within) / c)));
    const int y1 = std::min(cellsHigh_ - 1, static_cast<int>(std::floor((p.y + within) / c)));
    float best = far;
    for (int cy = y0; cy <= y1; ++cy) {
        for (int cx = x0; cx <= x1; ++cx) {
            if (!cell(cx, cy)) continue;
            // Nearest point of the cell's square, clipped to the picture.
            const float left = static_cast<float>(cx) * c, bottom = static_cast<float>(cy) * c;
            const float right = std::min(left + c, size_.width), top = std::min(bottom + c, size_.height);
            // The first term is positive left of the cell, the last right of it; between the edges
            // 0 wins.
            const float dx = std::max({left - p.x, 0.0f, p.x - right});
            const float dy = std::max({bottom - p.y, 0.0f, p.y - top});
            best = std::min(best, std::sqrt(dx * dx + dy * dy));
        }
    }
    return best;
}

}  // namespace wl
