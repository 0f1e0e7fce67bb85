#include <gtest/gtest.h>

#include "engine/backends/sdl_renderer.h"
#include "engine/draw_list.h"
#include "engine/texture.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace wl {
namespace {

void quad(DrawList& list, const Texture* tex, BlendMode blend, Rect r, Color4B c) {
    const Vertex corners[4] = {
        {r.minX(), r.minY(), 0, 1, c.r, c.g, c.b, c.a},
        {r.maxX(), r.minY(), 1, 1, c.r, c.g, c.b, c.a},
        {r.maxX(), r.maxY(), 1, 0, c.r, c.g, c.b, c.a},
        {r.minX(), r.maxY(), 0, 0, c.r, c.g, c.b, c.a},
    };
    list.addQuad(tex, blend, corners);
}

uint8_t red(uint32_t px) {
    return static_cast<uint8_t>(px >> 24);
}
uint8_t green(uint32_t px) {
    return static_cast<uint8_t>(px >> 16);
}

TEST(Renderer, MapsGamePointsWithOriginBottomLeftOntoTargetPixels) {
    auto target = SdlRenderer::createOffscreen(200, 100);
    ASSERT_TRUE(target);
    DrawList list;
    quad(list, nullptr, BlendMode::Opaque, {0, 0, 10, 10}, {255, 0, 0, 255});  // bottom-left corner
    target->render(list, {100, 50}, {0, 0, 255, 255});
    Image shot = target->capture();
    ASSERT_EQ(shot.width(), 200);
    ASSERT_EQ(shot.height(), 100);
    EXPECT_EQ(shot.pixel(1, 98), 0xFF0000FFu);  // inside: points scaled by two, y flipped
    EXPECT_EQ(shot.pixel(18, 81), 0xFF0000FFu);
    EXPECT_EQ(shot.pixel(22, 98), 0x0000FFFFu);  // right of the quad
    EXPECT_EQ(shot.pixel(1, 1), 0x0000FFFFu);    // top-left stays clear
}

TEST(Renderer, OneDrawCallPerTextureOrBlendChange) {
    auto target = SdlRenderer::createOffscreen(64, 64);
    auto a = Texture::create(Image::filled(4, 4, 255, 255, 255, 255));
    auto b = Texture::create(Image::filled(4, 4, 255, 255, 255, 255));
    struct Step {
        const Texture* tex;
        BlendMode blend;
    };
    const struct {
        std::vector<Step> steps;
        uint32_t calls;
    } cases[] = {
        {{{a.get(), BlendMode::Alpha}, {a.get(), BlendMode::Alpha}, {a.get(), BlendMode::Alpha}}, 1},
        {{{a.get(), BlendMode::Alpha}, {b.get(), BlendMode::Alpha}, {a.get(), BlendMode::Alpha}}, 3},
        {{{a.get(), BlendMode::Alpha}, {a.get(), BlendMode::Additive}, {a.get(), BlendMode::Additive}}, 2},
        {{{nullptr, BlendMode::Alpha}, {a.get(), BlendMode::Alpha}, {nullptr, BlendMode::Alpha}}, 3},
    };
    for (const auto& c : cases) {
        DrawList list;
        for (const Step& s : c.steps)
            quad(list, s.tex, s.blend, {0, 0, 8, 8}, {});
        target->render(list, {64, 64}, {});
        EXPECT_EQ(target->stats().drawCalls, c.calls);
        EXPECT_EQ(target->stats().quads, c.steps.size());
    }
}

TEST(Renderer, VertexColourCarriesOpacityAndBlendModesHaveSoftwareSubstitutes) {
    auto target = SdlRenderer::createOffscreen(8, 8);
    auto white = Texture::create(Image::filled(2, 2, 255, 255, 255, 255));
    const struct {
        BlendMode blend;
        Color4B colour;
        uint8_t expectRed;  // over a clear of (100, 0, 0)
    } cases[] = {
        {BlendMode::Alpha, {255, 255, 255, 255}, 255},
        {BlendMode::Alpha, {255, 255, 255, 128}, 178},    // half way from 100 to 255
        {BlendMode::Additive, {255, 255, 255, 64}, 164},  // 100 + 255 * 0.25
        {BlendMode::Opaque, {255, 255, 255, 0}, 255},
        // The software renderer has no custom modes: premultiplied falls back to the alpha blend.
        {BlendMode::Premultiplied, {255, 255, 255, 128}, 178},
    };
    for (const auto& c : cases) {
        DrawList list;
        quad(list, white.get(), c.blend, {0, 0, 8, 8}, c.colour);
        target->render(list, {8, 8}, {100, 0, 0, 255});
        EXPECT_NEAR(red(target->capture().pixel(4, 4)), c.expectRed, 2) << static_cast<int>(c.blend);
    }
}

TEST(Renderer, RotatedAndFlippedQuadsLandWhereTheirCornersSay) {
    // A texture whose left half is red and right half green, drawn mirrored: green ends up on the left.
    Image img = Image::filled(16, 16, 255, 0, 0, 255);
    SDL_Surface* s = img.surface();
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = 0;
            p[1] = 255;
        }
    }
    auto tex = Texture::create(std::move(img));
    auto target = SdlRenderer::createOffscreen(20, 10);
    DrawList list;
    const Vertex mirrored[4] = {{0, 0, 1, 1}, {20, 0, 0, 1}, {20, 10, 0, 0}, {0, 10, 1, 0}};
    list.addQuad(tex.get(), BlendMode::Alpha, mirrored);
    target->render(list, {20, 10}, {});
    Image shot = target->capture();
    EXPECT_EQ(green(shot.pixel(2, 5)), 255);
    EXPECT_EQ(red(shot.pixel(17, 5)), 255);

    // Mirrored by its corners instead (a node turned half about the vertical axis): the same picture.
    list.clear();
    const Vertex turnedOver[4] = {{20, 0, 0, 1}, {0, 0, 1, 1}, {0, 10, 1, 0}, {20, 10, 0, 0}};
    list.addQuad(tex.get(), BlendMode::Alpha, turnedOver);
    target->render(list, {20, 10}, {});
    shot = target->capture();
    EXPECT_EQ(green(shot.pixel(2, 5)), 255);
    EXPECT_EQ(red(shot.pixel(17, 5)), 255);

    // Texture turned a quarter: its u axis runs up the screen.
    list.clear();
    const Vertex turned[4] = {{15, 0, 0, 1}, {15, 10, 1, 1}, {5, 10, 1, 0}, {5, 0, 0, 0}};
    list.addQuad(tex.get(), BlendMode::Alpha, turned);
    target->render(list, {20, 10}, {0, 0, 0, 255});
    shot = target->capture();
    EXPECT_EQ(red(shot.pixel(10, 8)), 255);    // texture left edge along the bottom
    EXPECT_EQ(green(shot.pixel(10, 1)), 255);  // its right edge along the top
    EXPECT_EQ(shot.pixel(1, 5) & 0xFFFFFF00u, 0u);
}

// The corners the two triangles of the last quad share.
std::pair<Vec2, Vec2> sharedDiagonal(const DrawList& list) {
    const auto& idx = list.indices();
    const auto& vs = list.vertices();
    std::vector<uint32_t> shared;
    for (int i = 0; i < 3; ++i) {
        for (int j = 3; j < 6; ++j) {
            if (idx[idx.size() - 6 + i] == idx[idx.size() - 6 + j]) shared.push_back(idx[idx.size() - 6 + i]);
        }
    }
    if (shared.size() != 2) return {};
    return {{vs[shared[0]].x, vs[shared[0]].y}, {vs[shared[1]].x, vs[shared[1]].y}};
}

TEST(Renderer, QuadsShareTheDiagonalThatLetsTheSoftwareRendererBlitThem) {
    // Shown on screen, y down, SDL blits a rectangle whose triangles share its top-left to bottom-right
    // diagonal: in game points, y up, that joins (min x, max y) and (max x, min y).
    const struct {
        const char* what;
        Vertex corners[4];
        bool blit;
    } cases[] = {
        {"upright", {{0, 0, 0, 1}, {8, 0, 1, 1}, {8, 4, 1, 0}, {0, 4, 0, 0}}, true},
        {"mirrored by its corners", {{8, 0, 0, 1}, {0, 0, 1, 1}, {0, 4, 1, 0}, {8, 4, 0, 0}}, true},
        {"picture turned a quarter", {{8, 0, 0, 1}, {8, 4, 1, 1}, {0, 4, 1, 0}, {0, 0, 0, 0}}, false},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.addQuad(nullptr, BlendMode::Alpha, c.corners);
        auto [a, b] = sharedDiagonal(list);
        const bool topLeftToBottomRight = (a.x - b.x) * (a.y - b.y) < 0;
        EXPECT_EQ(topLeftToBottomRight, c.blit) << c.what;
    }
}

TEST(Renderer, DropsGpuCopiesOfTexturesThatAreGone) {
    auto target = SdlRenderer::createOffscreen(8, 8);
    auto tex = Texture::create(Image::filled(2, 2, 255, 255, 255, 255));
    DrawList list;
    quad(list, tex.get(), BlendMode::Alpha, {0, 0, 8, 8}, {});
    target->render(list, {8, 8}, {});
    EXPECT_EQ(target->stats().uploads, 1u);
    target->render(list, {8, 8}, {});
    EXPECT_EQ(target->stats().uploads, 0u);  // uploaded once, on first draw
    EXPECT_EQ(target->uploadedTextures(), 1u);
    tex.reset();
    DrawList nothing;
    for (int i = 0; i < 60; ++i)
        target->render(nothing, {8, 8}, {});
    EXPECT_EQ(target->uploadedTextures(), 0u);
}


// Quads wholly outside the target never reach SDL (whose software target pays for their unclipped
// size); a quad reaching in over any edge is drawn as before, and so is one touching an edge.
TEST(Renderer, LeavesOutOnlyWhatLiesWhollyOutsideTheTarget) {
    auto target = SdlRenderer::createOffscreen(100, 100);
    ASSERT_TRUE(target);
    const Color4B fill{255, 0, 0, 255};
    const struct {
        Rect rect;  // game points, 100 x 100 visible
        bool kept;
    } cases[] = {
        {{10, 10, 20, 20}, true},
        {{-30, 40, 40, 10}, true},  // inside; over the left edge
        {{90, 90, 50, 50}, true},
        {{100, 0, 10, 10}, true},  // over the top-right corner; touching the right edge
        {{-500, 0, 400, 100}, false},
        {{101, 0, 10, 10}, false},  // far left; just past the right edge
        {{0, 5000, 100, 9000}, false},
        {{0, -80, 50, 70}, false},  // far above; below the bottom
    };
    for (const auto& c : cases) {
        DrawList list;
        quad(list, nullptr, BlendMode::Opaque, c.rect, fill);
        target->render(list, {100, 100}, {0, 0, 255, 255});
        EXPECT_EQ(target->stats().triangles, c.kept ? 2u : 0u) << c.rect.minX() << "," << c.rect.minY();
        EXPECT_EQ(target->stats().culledTriangles, c.kept ? 0u : 2u);
        EXPECT_EQ(target->stats().drawCalls, c.kept ? 1u : 0u);
        EXPECT_EQ(target->stats().quads, 1u);
    }

    // One run of quads, mixed: the visible ones are drawn in full, in place.
    DrawList list;
    quad(list, nullptr, BlendMode::Opaque, {-900, -900, 100, 100}, fill);
    quad(list, nullptr, BlendMode::Opaque, {-10, 0, 30, 100}, fill);  // covers x 0..20 of the target
    quad(list, nullptr, BlendMode::Opaque, {4000, 0, 3000, 100}, fill);
    target->render(list, {100, 100}, {0, 0, 255, 255});
    EXPECT_EQ(target->stats().triangles, 2u);
    EXPECT_EQ(target->stats().culledTriangles, 4u);
    Image shot = target->capture();
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(red(shot.pixel(0, 50)), 255);
    EXPECT_EQ(red(shot.pixel(19, 50)), 255);
    EXPECT_EQ(red(shot.pixel(21, 50)), 0);
}

}  // namespace
}  // namespace wl
