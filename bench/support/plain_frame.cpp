/*
 * Builds a still picture of discs over a gradient on a stage of its own, then redraws it on
 * request. The game may have its stage installed meanwhile, so this one is put in the services
 * only while the scene is built and taken down; drawing goes to it directly.
 */
#include "bench/support/plain_frame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/system/services.h"

namespace wl::bench {

namespace {
constexpr int kCell = 64;  // frame size in the sheet, pixels
constexpr int kSheet = 512;
}  // namespace

std::shared_ptr<Texture> makeDiscSheet() {
    Image img = Image::filled(kSheet, kSheet, 0, 0, 0, 0);
    SDL_Surface* s = img.surface();
    for (int y = 0; y < kSheet; ++y) {
        for (int x = 0; x < kSheet; ++x) {
            // Offsets from the cell's centre run from -32 to 31.
            const int cx = x % kCell - kCell / 2, cy = y % kCell - kCell / 2;
            const int d2 = cx * cx + cy * cy;
            // Beyond radius 30 the pixels stay transparent, which keeps neighbouring discs apart.
            if (d2 > (kCell / 2 - 2) * (kCell / 2 - 2)) continue;
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 255 / kSheet);
            p[1] = static_cast<uint8_t>(y * 255 / kSheet);
            p[2] = 180;
            // The ring between radius 26 and 30 is half opaque, so the discs need real blending.
            p[3] = static_cast<uint8_t>(d2 > 26 * 26 ? 128 : 255);
        }
    }
    return Texture::create(std::move(img));
}

std::shared_ptr<Texture> makeGradient(int width, int height) {
    Image img = Image::filled(width, height, 0, 0, 0, 255);
    SDL_Surface* s = img.surface();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = 10;
            // Green runs from 60 at the top to at most 159, within a byte; alpha keeps the 255 of
            // the fill.
            p[1] = static_cast<uint8_t>(60 + y * 100 / height);
            p[2] = static_cast<uint8_t>(120 + x * 100 / width);
        }
    }
    return Texture::create(std::move(img));
}

PlainFrame::PlainFrame(int width, int height, int quads, float backgroundScale)
    : stage_(std::make_unique<Stage>(
          StageDesc{{static_cast<float>(width), static_cast<float>(height)}, {}, 1.0f / 60.0f})) {
    // Nodes reach the stage through the services while they are added, run and taken down.
    previousStage_ = services().stage;
    services().stage = stage_.get();
    auto sheet = makeDiscSheet();
    scene_ = Scene::create("PlainFrame");
    // A scale below 1 counts as 1. With 2, a 1280 x 720 frame gets a 640 x 360 gradient.
    const float shrink = std::max(backgroundScale, 1.0f);
    auto background = Sprite::createWithTexture(
        makeGradient(static_cast<int>(width / shrink), static_cast<int>(height / shrink)));
    // Taken from the size the picture really has, so it still fills the frame when the division
    // above was rounded down.
    background->setScaleX(width / background->contentSize().width);
    background->setScaleY(height / background->contentSize().height);
    background->setPosition(width * 0.5f, height * 0.5f);
    scene_->addChild(background, -1);
    // The same placement sequence as bench/render, so equal counts give equal pictures.
    uint32_t seed = 12345;
    // The product wraps at 32 bits by design; the shift drops the low bits, which repeat soonest
    // in such a generator.
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < std::max(quads, 1) - 1; ++i) {
        SpriteFrameDesc d;
        // Cells are taken row by row and start again after 64: disc 10 uses column 2, row 1, at
        // (128, 64).
        const int f = i % 64;
        d.rect = {static_cast<float>((f % 8) * kCell), static_cast<float>((f / 8) * kCell), kCell, kCell};
        d.sourceSize = {kCell, kCell};
        auto sprite = Sprite::createWithFrame(SpriteFrame::create(sheet, d));
        // Centres stay 32 points inside each edge, x from 32 to 1247 at a width of 1280. Both
        // sides must be larger than 64 for the remainder to make sense.
        sprite->setPosition(static_cast<float>(32 + next() % static_cast<uint32_t>(width - 64)),
                            static_cast<float>(32 + next() % static_cast<uint32_t>(height - 64)));
        scene_->addChild(sprite);
    }
    stage_->runScene(scene_);
    target_ = SdlRenderer::createOffscreen(width, height);
    services().stage = previousStage_;
    frame();  // uploads both textures before anything is timed
}

// The scene and stage go while their own stage is installed, as when they were built; then the one
// noted at construction returns.
PlainFrame::~PlainFrame() {
    services().stage = stage_.get();
    scene_.reset();
    stage_.reset();
    services().stage = previousStage_;
}

void PlainFrame::frame() {
    list_.clear();
    stage_->draw(list_);
    target_->render(list_, stage_->visibleSize(), {0, 0, 0, 255});
    SDL_RenderFlush(target_->sdl());  // the software renderer draws when its queue is flushed
}

}  // namespace wl::bench
