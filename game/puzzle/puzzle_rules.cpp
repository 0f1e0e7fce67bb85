#include "game/puzzle/puzzle_rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/creatures/creature_names.h"

namespace wl {

namespace {
constexpr float kSnapShare = 0.05f;    // of the screen height
constexpr float kMarginShare = 0.25f;  // of the piece width, between a piece's centre and the picture
constexpr float kSeaTurtleScale = 1.778f;

// The scatter.
constexpr int kFingerSamples = 12;  // samples along the side of a piece's uncovered square
constexpr float kButtonFault = 100.0f;
constexpr uint32_t kDerivedTries = 32;  // places tried from one piece's two numbers
constexpr int kGridSteps = 12;          // then grids of 13 x 13 places

// A further number from a drawn one, the same on every run: a 32-bit integer hash of the pair.
uint32_t derive(uint32_t drawn, uint32_t round) {
    uint32_t x = drawn ^ (round * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// v kept where a piece of this extent centred on it lies wholly inside 0..screen; the middle when
// the piece is bigger than the screen.
float centreWithin(float v, float extent, float screen) {
    if (extent >= screen) return 0.5f * screen;
    return std::fmin(std::fmax(v, 0.5f * extent), screen - 0.5f * extent);
}
}  // namespace

int puzzleFromStored(int stored) {
    return stored >= 0 && stored < kCreatureCount ? stored : 0;
}

int nextPuzzle(int stored) {
    return (puzzleFromStored(stored) + 1) % kCreatureCount;
}

float drawWithin(uint32_t random, float range) {
    // A range of a billion points or more is no screen; clamping keeps the conversion defined.
    if (!(range >= 1.0f)) return 0.0f;
    const double whole = std::floor(std::fmin(static_cast<double>(range), 4.0e9));
    return static_cast<float>(random % static_cast<uint32_t>(whole));
}

std::vector<int> shuffledOrder(int n, const std::vector<uint32_t>& draws) {
    std::vector<int> order;
    if (n <= 0) return order;
    order.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order.push_back(i);
    for (int i = 0; i < n && i < static_cast<int>(draws.size()); ++i)
        std::swap(order[static_cast<size_t>(i)],
                  order[draws[static_cast<size_t>(i)] % static_cast<uint32_t>(n)]);
    return order;
}

bool fliesRight(int shuffled, int n) {
    return shuffled >= n / 2;
}

float overlapArea(const Rect& a, const Rect& b) {
    const float w = std::fmin(a.maxX(), b.maxX()) - std::fmax(a.minX(), b.minX());
    const float h = std::fmin(a.maxY(), b.maxY()) - std::fmax(a.minY(), b.minY());
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

float PieceScatter::step() const {
    return field_.finger / static_cast<float>(kFingerSamples);
}

bool PieceScatter::opaqueAt(const Landed& p, Vec2 point) const {
    if (!p.box.contains(point)) return false;
    const AlphaMask* mask = p.piece.mask;
    if (mask == nullptr || mask->empty() || !(p.piece.scale > 0.0f)) return true;
    return mask->opaqueAt((point - p.box.origin) / p.piece.scale);
}

int PieceScatter::freeSquare(const Landed& p, const Landed* extra, size_t skip) const {
    const int limit = std::max(p.want, 1);
    std::vector<const Landed*> others;
    for (size_t j = 0; j < pieces_.size(); ++j)
        if (j != skip && pieces_[j].box.intersects(p.box)) others.push_back(&pieces_[j]);
    if (extra != nullptr && extra->box.intersects(p.box)) others.push_back(extra);
    // Samples a finger's third apart over the box; a square of them free of every other picture.
    const float c = step();
    const int nx = std::max(1, static_cast<int>(p.box.size.width / c));
    const int ny = std::max(1, static_cast<int>(p.box.size.height / c));
    const float dx = p.box.size.width / static_cast<float>(nx),
                dy = p.box.size.height / static_cast<float>(ny);
    std::vector<int> above(static_cast<size_t>(nx) + 1, 0), here(static_cast<size_t>(nx) + 1, 0);
    int best = 0;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const Vec2 at{p.box.minX() + (static_cast<float>(i) + 0.5f) * dx,
                          p.box.minY() + (static_cast<float>(j) + 0.5f) * dy};
            bool free = opaqueAt(p, at);
            for (size_t k = 0; free && k < others.size(); ++k)
                if (opaqueAt(*others[k], at)) free = false;
            const size_t x = static_cast<size_t>(i) + 1;
            here[x] = free ? 1 + std::min({above[x], here[x - 1], above[x - 1]}) : 0;
            best = std::max(best, here[x]);
            if (best >= limit) return limit;
        }
        std::swap(above, here);
    }
    return best;
}

float PieceScatter::fault(const Landed& candidate) const {
    // 0 for a good place, more the worse it is, so that the least bad one wins when none is good.
    // Covering the button is worse than any hidden piece.
    const Rect& box = candidate.box;
    const float area = box.size.width * box.size.height;
    float f = 0.0f;
    if (area > 0.0f && overlapArea(box, field_.keepClear) > 0.0f)
        f += kButtonFault + overlapArea(box, field_.keepClear) / area;
    if (field_.finger <= 0.0f) return f;
    f += static_cast<float>(candidate.want - freeSquare(candidate, nullptr, pieces_.size()));
    // What the pieces already lying there would lose.
    for (size_t j = 0; j < pieces_.size(); ++j) {
        const Landed& other = pieces_[j];
        if (other.have == 0 || !other.box.intersects(box)) continue;
        f += static_cast<float>(std::max(0, other.have - freeSquare(other, &candidate, j)));
    }
    return f;
}

Vec2 PieceScatter::place(uint32_t rx, uint32_t ry, const ScatterPiece& piece, bool toRight) {
    const float pw = piece.size.width, ph = piece.size.height;
    const float w = field_.screen.width, h = field_.screen.height;
    // The centre's strip: the whole piece on screen, and its centre a quarter piece from the picture.
    // A strip too narrow for that leaves the piece at the screen's edge, over the picture as little
    // as it can be.
    const float lo = toRight ? field_.pictureRight + kMarginShare * pw : 0.5f * pw;
    const float hi = toRight ? w - 0.5f * pw : field_.pictureLeft - kMarginShare * pw;
    const float spanX = hi - lo, spanY = h - ph;
    auto boxAt = [&](Vec2 c) { return Rect(c.x - 0.5f * pw, c.y - 0.5f * ph, pw, ph); };
    auto onScreen = [&](float x, float y) { return Vec2(centreWithin(x, pw, w), centreWithin(y, ph, h)); };
    auto drawn = [&](uint32_t ux, uint32_t uy) {
        return onScreen(lo + drawWithin(ux, spanX), 0.5f * ph + drawWithin(uy, spanY));
    };

    Landed candidate;
    candidate.piece = piece;
    if (field_.finger > 0.0f) {
        // A piece thinner than a finger keeps the widest square it has.
        candidate.box = boxAt({0.5f * w, 0.5f * h});
        candidate.want = kFingerSamples;
        PieceScatter alone(field_);
        candidate.want = alone.freeSquare(candidate, nullptr, 0);
    }
    Vec2 best = drawn(rx, ry);
    candidate.box = boxAt(best);
    float bestFault = fault(candidate);
    auto consider = [&](Vec2 c) {
        candidate.box = boxAt(c);
        const float f = fault(candidate);
        if (f < bestFault) {
            best = c;
            bestFault = f;
        }
    };
    for (uint32_t round = 1; round < kDerivedTries && bestFault > 0.0f; ++round)
        consider(drawn(derive(rx, round), derive(ry, round)));
    // Then a grid over the strip, from the screen edge inwards, so a piece stays as far off the
    // picture as the others leave room for.
    const float outer = toRight ? std::fmax(hi, lo) : lo;
    const float inner = spanX > 0.0f ? (toRight ? lo : hi) : outer;
    const float gridY = std::fmax(spanY, 0.0f);
    for (int gx = 0; gx <= kGridSteps && bestFault > 0.0f; ++gx)
        for (int gy = 0; gy <= kGridSteps && bestFault > 0.0f; ++gy)
            consider(onScreen(outer + (inner - outer) * static_cast<float>(gx) / kGridSteps,
                              0.5f * ph + gridY * static_cast<float>(gy) / kGridSteps));

    candidate.box = boxAt(best);
    if (field_.finger > 0.0f) {
        candidate.have = freeSquare(candidate, nullptr, pieces_.size());
        for (size_t j = 0; j < pieces_.size(); ++j)
            if (pieces_[j].have > 0 && pieces_[j].box.intersects(candidate.box))
                pieces_[j].have = freeSquare(pieces_[j], &candidate, j);
    }
    pieces_.push_back(candidate);
    boxes_.push_back(candidate.box);
    return best;
}

bool snapsInPlace(Vec2 piece, Vec2 place, float screenHeight) {
    const float dx = piece.x - place.x, dy = piece.y - place.y;
    return std::sqrt(dx * dx + dy * dy) < kSnapShare * screenHeight;
}

std::string boardName(const std::string& displayName) {
    std::string out;
    out.reserve(displayName.size());
    for (char c : displayName) {
        if (c == ' ') continue;
        out.push_back(c == '-' ? ' ' : c);
    }
    return out;
}

int tapReaction(int tap, int count, uint32_t random) {
    if (tap < 0 || tap >= count) return -1;
    return tap + static_cast<int>(random % static_cast<uint32_t>(count - tap));
}

float creatureScale(const std::string& name, float pictureScale) {
    return name == "sea_turtle" ? kSeaTurtleScale * pictureScale : pictureScale;
}

}  // namespace wl
