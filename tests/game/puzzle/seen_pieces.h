#pragma once
// What a player sees of the creature puzzle's loose pieces, worked out apart from the game: each
// piece's picture decoded again from the pack and laid on a raster of the screen, one cell a point,
// where the piece's node puts it. From it: where a piece shows its own picture, how far a point is
// from each picture, and the widest square of a piece that no other piece's picture covers.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "game/puzzle/puzzle_game_scene.h"

namespace wl::test {

class SeenPieces {
  public:
    SeenPieces(const PuzzleGameScene& scene, const std::filesystem::path& pack, Size visible)
        : w_(static_cast<int>(std::lround(visible.width))),
          h_(static_cast<int>(std::lround(visible.height))) {
        for (int i = 0; i < scene.pieces(); ++i) {
            Ref<Sprite> node = scene.gameLayer()->childWithTagAs<Sprite>(PuzzleGameScene::kLooseTag + i);
            if (node == nullptr || node->frame() == nullptr) continue;
            std::ifstream in(pack / node->frame()->name(), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
            Piece p;
            p.index = i;
            p.node = node;
            p.box = node->boundingBox();
            p.opaque.assign(cells(), 0);
            const Image image = Image::decode(bytes);
            longest_ = std::max(longest_,
                                static_cast<float>(std::max(image.width(), image.height())) * node->scale());
            forCells(p.box, [&](int x, int y) {
                const Vec2 local = node->toNode({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                const int px = static_cast<int>(std::floor(local.x));
                const int py = image.height() - 1 - static_cast<int>(std::floor(local.y));
                if (px >= 0 && py >= 0 && px < image.width() && py < image.height() &&
                    (image.pixel(px, py) & 0xFF) >= 128)
                    p.opaque[at(x, y)] = 1;
            });
            pieces_.push_back(std::move(p));
        }
    }

    size_t count() const { return pieces_.size(); }
    int index(size_t k) const { return pieces_[k].index; }
    const Rect& box(size_t k) const { return pieces_[k].box; }
    // Points from the cell at p to piece k's picture (0 on it).
    float distance(size_t k, Vec2 p) const { return distances(k)[at(cellX(p.x), cellY(p.y))]; }
    // The longest side of a piece as drawn, points: the game's mask errs by up to 1/64 of it.
    float longestSide() const { return longest_; }

    // A point deep in piece k's picture, `margin` from its edge and from every other picture, and
    // outside `avoid`. Points inside another piece's box come first (there the box alone cannot tell).
    std::optional<Vec2> shownPoint(size_t k, float margin, const std::vector<Rect>& avoid) const {
        std::optional<Vec2> found, overlapping;
        const Piece& p = pieces_[k];
        forCells(p.box, [&](int x, int y) {
            if (overlapping) return;
            const Vec2 c{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (!deepInside(p, x, y, margin) || inAny(c, avoid)) return;
            for (size_t j = 0; j < pieces_.size(); ++j)
                if (j != k && anyWithin(pieces_[j], x, y, margin)) return;
            if (!found) found = c;
            for (size_t j = 0; j < pieces_.size(); ++j)
                if (j != k && pieces_[j].box.contains(c)) overlapping = c;
        });
        return overlapping ? overlapping : found;
    }
    bool overlapsAnother(size_t k, Vec2 c) const {
        for (size_t j = 0; j < pieces_.size(); ++j)
            if (j != k && pieces_[j].box.contains(c)) return true;
        return false;
    }

    // The first point (scanning up from the bottom row) that no picture covers and that satisfies
    // `want`, outside `avoid`.
    template <class Want>
    std::optional<Vec2> clearPoint(const std::vector<Rect>& avoid, Want want) const {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Vec2 c{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                if (!inAny(c, avoid) && want(c)) return c;
            }
        return std::nullopt;
    }

    // Points: the side of the widest square of piece k's picture that no other piece's picture
    // covers; with alone, the widest its own picture holds.
    float freeSquare(size_t k, bool alone = false) const {
        const Piece& p = pieces_[k];
        const int x0 = std::max(0, static_cast<int>(std::floor(p.box.minX())));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(p.box.maxX())));
        std::vector<int> above(static_cast<size_t>(w_) + 1, 0), here(above.size(), 0);
        int best = 0;
        const int y0 = std::max(0, static_cast<int>(std::floor(p.box.minY())));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(p.box.maxY())));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                bool free = p.opaque[at(x, y)] != 0;
                for (size_t j = 0; free && !alone && j < pieces_.size(); ++j)
                    if (j != k && pieces_[j].opaque[at(x, y)]) free = false;
                const size_t i = static_cast<size_t>(x) + 1;
                here[i] = free ? 1 + std::min({above[i], here[i - 1], above[i - 1]}) : 0;
                best = std::max(best, here[i]);
            }
            std::swap(above, here);
            std::fill(here.begin(), here.end(), 0);
        }
        return static_cast<float>(best);
    }

  private:
    struct Piece {
        int index = 0;
        Ref<Sprite> node;
        Rect box;
        std::vector<uint8_t> opaque;
        mutable std::vector<float> distance;  // made when first asked for
    };

    const std::vector<float>& distances(size_t k) const {
        const Piece& p = pieces_[k];
        if (p.distance.empty()) p.distance = distanceTo(p.opaque);
        return p.distance;
    }

    size_t cells() const { return static_cast<size_t>(w_) * static_cast<size_t>(h_); }
    size_t at(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x);
    }
    int cellX(float x) const { return std::clamp(static_cast<int>(std::floor(x)), 0, w_ - 1); }
    int cellY(float y) const { return std::clamp(static_cast<int>(std::floor(y)), 0, h_ - 1); }
    template <class Fn>
    void forCells(const Rect& box, Fn fn) const {
        const int x0 = std::max(0, static_cast<int>(std::floor(box.minX())));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(box.maxX())));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.minY())));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(box.maxY())));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                fn(x, y);
    }
    static bool inAny(Vec2 c, const std::vector<Rect>& boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) { return b.contains(c); });
    }
    bool anyWithin(const Piece& p, int x, int y, float margin) const {
        const int m = static_cast<int>(std::ceil(margin));
        for (int cy = std::max(0, y - m); cy <= std::min(h_ - 1, y + m); ++cy)
            for (int cx = std::max(0, x - m); cx <= std::min(w_ - 1, x + m); ++cx)
                if (p.opaque[at(cx, cy)]) return true;
        return false;
    }
    bool deepInside(const Piece& p, int x, int y, float margin) const {
        const int m = static_cast<int>(std::ceil(margin));
        for (int dy = -m; dy <= m; ++dy)
            for (int dx = -m; dx <= m; ++dx) {
                const int cx = x + dx, cy = y + dy;
                if (cx < 0 || cy < 0 || cx >= w_ || cy >= h_ || !p.opaque[at(cx, cy)]) return false;
            }
        return true;
    }
    // Chamfer distances (3-4), points, from every cell to the nearest set cell: within a few percent
    // of the straight line, which the tests' margins cover.
    std::vector<float> distanceTo(const std::vector<uint8_t>& set) const {
        constexpr int kFar = std::numeric_limits<int>::max() / 4;
        std::vector<int> d(cells(), kFar);
        for (size_t i = 0; i < cells(); ++i)
            if (set[i]) d[i] = 0;
        auto relax = [&](int x, int y, int nx, int ny, int cost) {
            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) return;
            d[at(x, y)] = std::min(d[at(x, y)], d[at(nx, ny)] + cost);
        };
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                relax(x, y, x - 1, y, 3);
                relax(x, y, x, y - 1, 3);
                relax(x, y, x - 1, y - 1, 4);
                relax(x, y, x + 1, y - 1, 4);
            }
        for (int y = h_ - 1; y >= 0; --y)
            for (int x = w_ - 1; x >= 0; --x) {
                relax(x, y, x + 1, y, 3);
                relax(x, y, x, y + 1, 3);
                relax(x, y, x + 1, y + 1, 4);
                relax(x, y, x - 1, y + 1, 4);
            }
        std::vector<float> out(cells());
        for (size_t i = 0; i < cells(); ++i)
            out[i] = d[i] >= kFar ? std::numeric_limits<float>::infinity() : static_cast<float>(d[i]) / 3.0f;
        return out;
    }

    int w_, h_;
    float longest_ = 0.0f;
    std::vector<Piece> pieces_;
};

}  // namespace wl::test
