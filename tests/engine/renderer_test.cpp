#include <gtest/gtest.h>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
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

// A target of another shape than the game: the game is drawn as large as fits, centred, and what
// reaches past its edges stays out of the bars. Wider targets get bars left and right, taller ones
// above and below.
TEST(Renderer, AnotherShapeOfTargetShowsTheGameLetterboxedWithClearBars) {
    struct Case {
        int w, h;
        int barX, barY;  // a pixel in a bar
        int inX, inY;    // a pixel just inside the game's picture
    };
    for (const Case c : {Case{300, 100, 20, 50, 52, 50}, Case{200, 200, 100, 20, 100, 52}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto target = SdlRenderer::createOffscreen(c.w, c.h);
        ASSERT_TRUE(target);
        DrawList list;
        // Red over the whole game and far beyond it.
        quad(list, nullptr, BlendMode::Opaque, {-100, -100, 400, 250}, {255, 0, 0, 255});
        target->render(list, {100, 50}, {0, 0, 255, 255});  // 2:1, scaled by 2 into either target
        Image shot = target->capture();
        EXPECT_EQ(shot.pixel(c.barX, c.barY), 0x0000FFFFu) << "the bar shows the clear colour";
        EXPECT_EQ(shot.pixel(c.inX, c.inY), 0xFF0000FFu);
        EXPECT_EQ(shot.pixel(c.w / 2, c.h / 2), 0xFF0000FFu);
    }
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

// A list told its target leaves out, as they are added, the quads wholly outside it, with the same
// edges as the renderer's own test; the picture is the same.
TEST(Renderer, AListToldItsTargetLeavesOutQuadsWhollyOffIt) {
    const struct {
        Rect rect;  // game points, 100 x 100 target
        bool kept;
    } cases[] = {
        {{10, 10, 20, 20}, true},     {{-30, 40, 40, 10}, true},
        {{100, 0, 10, 10}, true},     {{-10, 0, 10, 100}, true},  // touching the left edge
        {{101, 0, 10, 10}, false},    {{0, -80, 50, 70}, false},
        {{-500, 0, 400, 100}, false}, {{0, 5000, 100, 9000}, false},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.setTarget({0, 0, 100, 100});
        quad(list, nullptr, BlendMode::Opaque, c.rect, {255, 0, 0, 255});
        EXPECT_EQ(list.quadCount(), c.kept ? 1u : 0u) << c.rect.minX() << "," << c.rect.minY();
        EXPECT_EQ(list.offTargetQuads(), c.kept ? 0u : 1u);
        EXPECT_EQ(list.vertices().size(), c.kept ? 4u : 0u);
    }

    auto target = SdlRenderer::createOffscreen(100, 100);
    ASSERT_TRUE(target);
    auto draw = [&](bool told) {
        DrawList list;
        if (told) list.setTarget({0, 0, 100, 100});
        quad(list, nullptr, BlendMode::Opaque, {-900, -900, 100, 100}, {255, 0, 0, 255});
        quad(list, nullptr, BlendMode::Alpha, {-10, 0, 30, 100}, {0, 255, 0, 200});
        quad(list, nullptr, BlendMode::Opaque, {4000, 0, 3000, 100}, {255, 0, 0, 255});
        target->render(list, {100, 100}, {0, 0, 255, 255});
        return target->capture();
    };
    const Image all = draw(false), told = draw(true);
    EXPECT_EQ(target->stats().quads, 1u);
    for (int x = 0; x < 100; x += 3)
        EXPECT_EQ(all.pixel(x, 50), told.pixel(x, 50)) << x;
}

// Pictures go to a software target in its own pixel format, so its blits need not convert them, and
// a picture with no see-through pixel drawn at full opacity is drawn without blending; faded, or
// with one clear pixel, it still blends, and every case looks as the blended drawing does.
TEST(Renderer, PicturesUploadInTheTargetsFormatAndOpaqueOnesSkipBlending) {
    auto target = SdlRenderer::createOffscreen(8, 8);
    ASSERT_TRUE(target);
    Image holed = Image::filled(2, 2, 0, 200, 0, 255);
    static_cast<uint8_t*>(holed.surface()->pixels)[3] = 0;  // the top-left pixel is clear
    auto solid = Texture::create(Image::filled(2, 2, 0, 200, 0, 255));
    auto withHole = Texture::create(std::move(holed));
    EXPECT_TRUE(solid->opaque());
    EXPECT_FALSE(withHole->opaque());
    const struct {
        const Texture* picture;
        uint8_t alpha;
        SDL_BlendMode drawnWith;
        uint8_t expectRed;  // at the middle, over a clear of (100, 0, 0)
    } cases[] = {
        {solid.get(), 255, SDL_BLENDMODE_NONE, 0},
        {solid.get(), 128, SDL_BLENDMODE_BLEND, 50},
        {withHole.get(), 255, SDL_BLENDMODE_BLEND, 0},
    };
    for (const auto& c : cases) {
        DrawList list;
        quad(list, c.picture, BlendMode::Alpha, {0, 0, 8, 8}, {255, 255, 255, c.alpha});
        target->render(list, {8, 8}, {100, 0, 0, 255});
        SDL_Texture* gpu = target->gpuTexture(*c.picture);
        Uint32 format = 0;
        SDL_QueryTexture(gpu, &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(gpu, &mode);
        EXPECT_EQ(mode, c.drawnWith) << static_cast<int>(c.alpha);
        Image shot = target->capture();
        EXPECT_NEAR(red(shot.pixel(6, 6)), c.expectRed, 2);
        EXPECT_NEAR(green(shot.pixel(6, 6)), c.alpha * 200 / 255, 2);
        if (c.picture == withHole.get()) {
            EXPECT_EQ(red(shot.pixel(1, 1)), 100);  // the clear pixel
        }
    }
}

// A picture with detail down to the pixel: colour ramps, a checker of cells in green and a clear
// corner, so that a pixel taken from the wrong place shows.
std::shared_ptr<Texture> busyPicture(int w, int h, int cell = 1) {
    Image img = Image::filled(w, h, 0, 0, 0, 0);
    SDL_Surface* s = img.surface();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const int cx = x / cell * cell, cy = y / cell * cell;  // every pixel of a cell alike
            p[0] = static_cast<uint8_t>(cx * 255 / w);
            p[1] = (cx + cy) / cell % 2 ? 220 : 30;
            p[2] = static_cast<uint8_t>(cy * 255 / h);
            p[3] = cx + cy < 6 ? 0 : static_cast<uint8_t>(120 + (cx * 7 + cy * 3) % 136);
        }
    }
    return Texture::create(std::move(img));
}

// The quad drawn the way SDL draws it by itself: the list's triangles handed to its software renderer
// as they are, over the same clear, y flipped as the renderer maps game points.
Image drawnBySdl(const DrawList& list, const Texture& tex, int w, int h, Color4B clear) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, tex.image().surface());
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
    std::vector<SDL_Vertex> vs;
    for (const Vertex& v : list.vertices())
        vs.push_back({{v.x, static_cast<float>(h) - v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
    std::vector<int> idx(list.indices().begin(), list.indices().end());
    SDL_RenderGeometry(r, t, vs.data(), static_cast<int>(vs.size()), idx.data(),
                       static_cast<int>(idx.size()));
    Image shot = Image::filled(w, h, 0, 0, 0, 255);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shot.surface()->pixels, shot.surface()->pitch);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return shot;
}

// Pixels of one picture with no pixel of the other within reach (pixels each way) that matches it to a
// few levels (blend rounding differs by one or two), counted both ways.
int unmatchedPixels(const Image& a, const Image& b, int reach) {
    auto close = [](uint32_t p, uint32_t q) {
        for (int shift = 8; shift < 32; shift += 8) {
            if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 4)
                return false;
        }
        return true;
    };
    auto oneWay = [&](const Image& from, const Image& to) {
        int n = 0;
        for (int y = 0; y < from.height(); ++y) {
            for (int x = 0; x < from.width(); ++x) {
                bool found = false;
                for (int dy = -reach; dy <= reach && !found; ++dy) {
                    for (int dx = -reach; dx <= reach && !found; ++dx) {
                        const int tx = x + dx, ty = y + dy;
                        found = tx >= 0 && ty >= 0 && tx < to.width() && ty < to.height() &&
                                close(from.pixel(x, y), to.pixel(tx, ty));
                    }
                }
                n += found ? 0 : 1;
            }
        }
        return n;
    };
    return oneWay(a, b) + oneWay(b, a);
}

// A quad of the picture's rectangle (texture pixels) centred at (cx, cy) in game points, w x h, turned
// by degrees clockwise on the screen, optionally mirrored.
void placedQuad(DrawList& list, const Texture& tex, Rect src, float cx, float cy, float w, float h,
                float degrees, bool mirrorX, bool mirrorY, Color4B c) {
    const float tw = static_cast<float>(tex.pixelsWide()), th = static_cast<float>(tex.pixelsHigh());
    float u0 = src.minX() / tw, u1 = src.maxX() / tw, v0 = src.minY() / th, v1 = src.maxY() / th;
    if (mirrorX) std::swap(u0, u1);
    if (mirrorY) std::swap(v0, v1);
    const float a = -degrees * 3.14159265f / 180.0f;  // game points run y up
    const float ca = std::cos(a), sa = std::sin(a);
    const float lx[4] = {-w / 2, w / 2, w / 2, -w / 2}, ly[4] = {-h / 2, -h / 2, h / 2, h / 2};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
    Vertex corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = {
            cx + lx[k] * ca - ly[k] * sa, cy + lx[k] * sa + ly[k] * ca, us[k], vs[k], c.r, c.g, c.b, c.a};
    list.addQuad(&tex, BlendMode::Alpha, corners);
}

// Stretched, mirrored, tinted and turned quads look as SDL drew them before, from the first frame (SDL's
// A software target keeps the only copy of a picture it drew (its own copy is in main memory too),
// and the picture comes back whole when asked for: at once, while the target still draws it from its
// copy, and when the target closes, so another target can draw it.
TEST(Renderer, ASoftwareTargetHoldsAPicturesPixelsAndGivesThemBackWhole) {
    auto picture = busyPicture(12, 10);
    std::vector<uint32_t> decoded;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            decoded.push_back(picture->image().pixel(x, y));
    auto samePixels = [&] {
        const Image& now = picture->image();
        if (now.width() != 12 || now.height() != 10) return false;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                if (now.pixel(x, y) != decoded[static_cast<size_t>(y * 12 + x)]) return false;
        return true;
    };
    DrawList list;
    quad(list, picture.get(), BlendMode::Alpha, {0, 0, 12, 10}, {255, 255, 255, 255});
    Image first;
    {
        auto target = SdlRenderer::createOffscreen(12, 10);
        ASSERT_TRUE(target);
        target->render(list, {12, 10}, {0, 0, 0, 255});
        first = target->capture();
        EXPECT_TRUE(picture->pixelsLent());
        EXPECT_EQ(picture->pixelsWide(), 12);
        EXPECT_TRUE(samePixels());  // asked for: given back
        EXPECT_FALSE(picture->pixelsLent());
        target->render(list, {12, 10}, {0, 0, 0, 255});  // drawn again from the target's copy
        EXPECT_EQ(unmatchedPixels(target->capture(), first, 0), 0);
    }
    {
        auto target = SdlRenderer::createOffscreen(12, 10);
        target->render(list, {12, 10}, {0, 0, 0, 255});
        EXPECT_TRUE(picture->pixelsLent());
    }
    EXPECT_FALSE(picture->pixelsLent());  // the closing target gave them back
    EXPECT_TRUE(samePixels());
    auto next = SdlRenderer::createOffscreen(12, 10);
    next->render(list, {12, 10}, {0, 0, 0, 255});
    EXPECT_EQ(unmatchedPixels(next->capture(), first, 0), 0);
}

// own path) and from the second (the prepared copy or the turned blit).
TEST(Renderer, StretchedMirroredTintedAndTurnedQuadsLookAsSdlDrawsThem) {
    // Blits sample exactly as SDL's stretch does, pixel for pixel; a turned blit samples a turned picture
    // a little differently from the triangle filler, which shows on single pixels but not on cells.
    auto fine = busyPicture(40, 30), coarse = busyPicture(40, 30, 5);
    const Color4B white{255, 255, 255, 255}, clear{40, 60, 80, 255};
    const struct {
        const char* what;
        Rect src;
        float cx, cy, w, h, degrees;
        bool mirrorX, mirrorY;
        Color4B colour;
        // Which faster path draws it from the second frame: a prepared copy, a turned blit (of the
        // picture, or of its prepared copy when it is stretched or tinted too).
        bool prepared, turned;
    } cases[] = {
        {"unscaled", {0, 0, 40, 30}, 60, 50, 40, 30, 0, false, false, white, false, false},
        {"stretched", {0, 0, 40, 30}, 60, 50, 100, 75, 0, false, false, white, true, false},
        {"stretched unevenly from part", {5, 4, 20, 16}, 64, 48, 90, 41, 0, false, false, white, true, false},
        {"stretched from between pixels",
         {4.9999f, 3.5f, 20.3f, 16.2f},
         64,
         48,
         90,
         41,
         0,
         false,
         false,
         white,
         true,
         false},
        {"shrunk", {0, 0, 40, 30}, 30, 30, 26, 18, 0, false, false, white, true, false},
        {"mirrored", {0, 0, 40, 30}, 60, 50, 40, 30, 0, true, false, white, true, false},
        {"upside down and stretched", {0, 0, 40, 30}, 60, 50, 80, 60, 0, false, true, white, true, false},
        {"tinted and faded",
         {0, 0, 40, 30},
         60,
         50,
         60,
         45,
         0,
         false,
         false,
         {255, 128, 60, 150},
         true,
         false},
        {"half a turn", {0, 0, 40, 30}, 60, 50, 40, 30, 180, false, false, white, true, false},
        {"over the edge, stretched", {0, 0, 40, 30}, 10, 90, 80, 60, 0, false, false, white, true, false},
        {"turned and stretched", {0, 0, 40, 30}, 60, 50, 60, 45, 30, false, false, white, true, true},
        {"turned and mirrored", {0, 0, 40, 30}, 60, 50, 40, 30, -70, true, false, white, false, true},
        {"turned and tinted",
         {0, 0, 40, 30},
         60,
         50,
         40,
         30,
         15,
         false,
         false,
         {200, 255, 255, 128},
         true,
         true},
    };
    for (const auto& c : cases) {
        auto target = SdlRenderer::createOffscreen(120, 100);
        const Texture& tex = c.turned ? *coarse : *fine;
        DrawList list;
        placedQuad(list, tex, c.src, c.cx, c.cy, c.w, c.h, c.degrees, c.mirrorX, c.mirrorY, c.colour);
        const Image before = drawnBySdl(list, tex, 120, 100, clear);
        for (int frame = 0; frame < 3; ++frame) {
            target->render(list, {120, 100}, clear);
            const Image shot = target->capture();
            if (c.turned) {
                // Edges of a turned picture fall a pixel over here and there, never further, but for a
                // few corner pixels of the outline.
                EXPECT_LE(unmatchedPixels(shot, before, 1), static_cast<int>(c.w * c.h / 100))
                    << c.what << ", frame " << frame;
            } else {
                EXPECT_EQ(unmatchedPixels(shot, before, 0), 0) << c.what << ", frame " << frame;
            }
        }
        EXPECT_EQ(target->stats().preparedBlits, c.prepared ? 1u : 0u) << c.what;
        EXPECT_EQ(target->stats().turnedBlits, c.turned ? 1u : 0u) << c.what;
        EXPECT_EQ(target->stats().drawCalls, 1u) << c.what;
    }
}

// Triangles that do not cover their rectangle once, and corners far beyond any target, are drawn by
// SDL's geometry as they come.
TEST(Renderer, OnlyWholeRectanglesBecomeBlits) {
    auto tex = busyPicture(40, 30);
    const Color4B clear{40, 60, 80, 255};
    const Vertex corners[4] = {{10, 10, 0, 1}, {90, 10, 1, 1}, {90, 70, 1, 0}, {10, 70, 0, 0}};
    const struct {
        const char* what;
        uint32_t indices[6];
        bool blit;
    } cases[] = {
        {"one half twice", {0, 1, 3, 0, 1, 3}, false},
        {"overlapping halves", {0, 1, 2, 0, 1, 3}, false},
        {"the whole, stretched", {0, 1, 3, 1, 2, 3}, true},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.addTriangles(tex.get(), BlendMode::Alpha, corners, 4, c.indices, 6);
        auto target = SdlRenderer::createOffscreen(120, 100);
        target->render(list, {120, 100}, clear);
        target->render(list, {120, 100}, clear);
        EXPECT_EQ(unmatchedPixels(target->capture(), drawnBySdl(list, *tex, 120, 100, clear), 0), 0)
            << c.what;
        EXPECT_EQ(target->stats().preparedBlits, c.blit ? 1u : 0u) << c.what;
    }

    DrawList far;
    const Vertex huge[4] = {
        {-1e30f, -1e30f, 0, 1}, {1e30f, -1e30f, 1, 1}, {1e30f, 1e30f, 1, 0}, {-1e30f, 1e30f, 0, 0}};
    far.addQuad(tex.get(), BlendMode::Alpha, huge);
    auto target = SdlRenderer::createOffscreen(120, 100);
    target->render(far, {120, 100}, clear);
    target->render(far, {120, 100}, clear);
    EXPECT_EQ(target->stats().preparedBlits, 0u);
    EXPECT_EQ(target->stats().turnedBlits, 0u);
}

// A copy is made for a quad drawn alike in two frames running, once; one that changes every frame
// (growing, fading) never gets one. Copies go with their texture, and with the screen that drew them.
TEST(Renderer, PreparedCopiesAreMadeForSteadyQuadsAndGoWithTheirTexture) {
    auto target = SdlRenderer::createOffscreen(100, 100);
    auto tex = busyPicture(20, 20);
    const Color4B white{255, 255, 255, 255};
    for (int frame = 0; frame < 10; ++frame) {
        DrawList growing;
        placedQuad(growing, *tex, {0, 0, 20, 20}, 50, 50, 30.0f + frame, 30.0f + frame, 0, false, false,
                   white);
        target->render(growing, {100, 100}, {});
        EXPECT_EQ(target->stats().preparedMade, 0u) << frame;
        DrawList fading;
        placedQuad(fading, *tex, {0, 0, 20, 20}, 50, 50, 20, 20, 0, false, false,
                   {255, 255, 255, static_cast<uint8_t>(250 - frame)});
        target->render(fading, {100, 100}, {});
        EXPECT_EQ(target->stats().preparedMade, 0u) << frame;
    }
    EXPECT_EQ(target->preparedCopies(), 0u);

    DrawList steady;
    placedQuad(steady, *tex, {0, 0, 20, 20}, 50, 50, 40, 40, 0, false, false, white);
    const uint32_t made[] = {0, 1, 0, 0};
    for (uint32_t m : made) {
        target->render(steady, {100, 100}, {});
        EXPECT_EQ(target->stats().preparedMade, m);
    }
    EXPECT_EQ(target->preparedCopies(), 1u);
    EXPECT_EQ(target->preparedBytes(), 40u * 40u * 4u);

    // One picture drawn twice alike in one frame (a stretched tile) gets its copy at once.
    auto tile = busyPicture(8, 8);
    DrawList tiles;
    placedQuad(tiles, *tile, {0, 0, 8, 8}, 20, 20, 16, 16, 0, false, false, white);
    placedQuad(tiles, *tile, {0, 0, 8, 8}, 36, 20, 16, 16, 0, false, false, white);
    target->render(tiles, {100, 100}, {});
    EXPECT_EQ(target->stats().preparedMade, 1u);
    EXPECT_EQ(target->stats().preparedBlits, 1u);

    // The texture dropped (the texture cache trimmed): its copies go within a second of frames.
    steady.clear();
    tiles.clear();
    tex.reset();
    tile.reset();
    DrawList nothing;
    for (int i = 0; i < 60; ++i)
        target->render(nothing, {100, 100}, {});
    EXPECT_EQ(target->preparedCopies(), 0u);
    EXPECT_EQ(target->preparedBytes(), 0u);
    EXPECT_EQ(target->uploadedTextures(), 0u);

    // A copy no frame has drawn for five seconds goes too, though its texture lives on.
    auto kept = busyPicture(20, 20);
    DrawList once;
    placedQuad(once, *kept, {0, 0, 20, 20}, 50, 50, 40, 40, 0, false, false, white);
    target->render(once, {100, 100}, {});
    target->render(once, {100, 100}, {});
    EXPECT_EQ(target->preparedCopies(), 1u);
    for (int i = 0; i < 400; ++i)
        target->render(nothing, {100, 100}, {});
    EXPECT_EQ(target->preparedCopies(), 0u);
}

// The copies never hold more than their budget: the least recently drawn go first, and a picture
// too large for a share of the budget is stretched as before.
TEST(Renderer, PreparedCopiesStayWithinTheirBudget) {
    auto target = SdlRenderer::createOffscreen(64, 64);
    auto tex = busyPicture(16, 16);
    const Color4B white{255, 255, 255, 255};
    const size_t budget = SdlRenderer::kPreparedBudget;
    // Each copy a little under a quarter of the budget, so a fifth does not fit beside four.
    const float side = std::floor(std::sqrt(static_cast<float>(budget / 4 / 4))) - 1.0f;
    size_t most = 0;
    for (int i = 0; i < 8; ++i) {
        DrawList list;
        placedQuad(list, *tex, {0, 0, 16, 16}, 32, 32, side - 2.0f * static_cast<float>(i), side, 0, false,
                   false, white);
        target->render(list, {64, 64}, {});
        target->render(list, {64, 64}, {});
        EXPECT_EQ(target->stats().preparedMade, 1u) << i;
        most = std::max(most, target->preparedBytes());
    }
    EXPECT_LE(most, budget);
    EXPECT_EQ(target->preparedCopies(), 4u);

    DrawList huge;
    const float over = std::ceil(std::sqrt(static_cast<float>(budget / 4 / 4))) + 1.0f;
    placedQuad(huge, *tex, {0, 0, 16, 16}, 32, 32, over, over, 0, false, false, white);
    target->render(huge, {64, 64}, {});
    target->render(huge, {64, 64}, {});
    EXPECT_EQ(target->stats().preparedBlits, 0u);
    EXPECT_LE(target->preparedBytes(), budget);
}

}  // namespace
}  // namespace wl
