// The scene puzzle's pictures: every level's scene, overlay, pieces and shadows, and the tray art.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assets/support/pack.h"
#include "game/puzzle2/levels.h"

namespace wl::packtest {
namespace {

// Alpha, and the brightest colour channel, of every pixel.
struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha, bright;
};

Mask loadMask(const std::string& relative) {
    Mask m;
    SDL_Surface* raw = IMG_Load(packPath(relative).c_str());
    if (!raw) return m;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return m;
    m.w = s->w;
    m.h = s->h;
    for (int y = 0; y < m.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < m.w; ++x) {
            const uint32_t p = row[x];
            m.alpha.push_back(static_cast<uint8_t>(p >> 24));
            m.bright.push_back(static_cast<uint8_t>(std::max({(p >> 16) & 255u, (p >> 8) & 255u, p & 255u})));
        }
    }
    SDL_FreeSurface(s);
    return m;
}

TEST(ScenePuzzlePack, EveryLevelHasItsSceneOverlayPiecesAndShadows) {
    const Puzzle2Levels levels = makePuzzle2Levels();
    ASSERT_EQ(levels.levelCount(), kPuzzle2LevelCount);
    for (int l = 0; l < levels.levelCount(); ++l) {
        SCOPED_TRACE("level " + std::to_string(l));
        const std::string stem = "res/puzzle2/" + std::to_string(l) + "_";
        const ImageInfo scene = decodeImage(stem + "bg.png");
        ASSERT_TRUE(scene.ok);
        if (levels.hasFrontLayer[static_cast<size_t>(l)]) {
            const ImageInfo front = decodeImage(stem + "bg_front.png");
            ASSERT_TRUE(front.ok);
            // Drawn with the scene's own scale and position, so it must match it.
            EXPECT_EQ(front.width, scene.width);
            EXPECT_EQ(front.height, scene.height);
        }
        const auto& targets = levels.piecePositions[static_cast<size_t>(l)];
        for (size_t k = 0; k < targets.size(); ++k) {
            SCOPED_TRACE("piece " + std::to_string(k));
            const Mask piece = loadMask(stem + std::to_string(k) + ".png");
            const Mask shadow = loadMask(stem + std::to_string(k) + "s.png");
            ASSERT_GT(piece.w, 0);
            ASSERT_EQ(shadow.w, piece.w);
            ASSERT_EQ(shadow.h, piece.h);
            // Centred on its target, the piece stays inside the picture.
            EXPECT_GE(targets[k].x - piece.w / 2.0, 0);
            EXPECT_LE(targets[k].x + piece.w / 2.0, scene.width);
            EXPECT_GE(targets[k].y - piece.h / 2.0, 0);
            EXPECT_LE(targets[k].y + piece.h / 2.0, scene.height);
            // The drawn object sits round the image's centre, which is what the drop test measures.
            int x0 = piece.w, y0 = piece.h, x1 = -1, y1 = -1;
            long mismatched = 0, lit = 0, opaque = 0;
            for (int y = 0; y < piece.h; ++y) {
                for (int x = 0; x < piece.w; ++x) {
                    const size_t at = static_cast<size_t>(y) * piece.w + x;
                    const bool solid = piece.alpha[at] > 0;
                    if ((shadow.alpha[at] > 0) != solid) ++mismatched;
                    // Nearly clear edge pixels carry no real colour.
                    if (shadow.alpha[at] > 32 && shadow.bright[at] > 90) ++lit;
                    if (!solid) continue;
                    ++opaque;
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
            ASSERT_GT(opaque, 0);
            EXPECT_NEAR((x0 + x1 + 1) / 2.0, piece.w / 2.0, 0.15 * piece.w + 1);
            EXPECT_NEAR((y0 + y1 + 1) / 2.0, piece.h / 2.0, 0.15 * piece.h + 1);
            // The shadow is the piece's silhouette, and dark.
            EXPECT_EQ(mismatched, 0);
            EXPECT_EQ(lit, 0);
        }
    }
}

TEST(ScenePuzzlePack, TrayArtDecodes) {
    for (const char* file : {"res/puzzle2/bg_wood.png", "res/puzzle2/bg_bar.png"}) {
        const ImageInfo i = decodeImage(file);
        EXPECT_TRUE(i.ok) << file;
        // Both are stretched to the screen's height: tall strips.
        EXPECT_GT(i.height, i.width) << file;
    }
}

}  // namespace
}  // namespace wl::packtest
