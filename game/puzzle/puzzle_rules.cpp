#include "game/puzzle/puzzle_rules.h"

#include <cmath>
#include <utility>

#include "game/creatures/creature_names.h"

namespace wl {

namespace {
constexpr float kSnapShare = 0.05f;    // of the screen height
constexpr float kMarginShare = 0.25f;  // of the piece width, between a piece and the screen edge
constexpr float kSeaTurtleScale = 1.778f;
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

Vec2 pieceDestination(uint32_t rx, uint32_t ry, float left, float right, Size pieceSize, float screenHeight,
                      bool toRight) {
    float x = drawWithin(rx, left - 0.5f * pieceSize.width) + kMarginShare * pieceSize.width;
    if (toRight) x += right;
    const float y = drawWithin(ry, screenHeight - pieceSize.height) + 0.5f * pieceSize.height;
    return {x, y};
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
