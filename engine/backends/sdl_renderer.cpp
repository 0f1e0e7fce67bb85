#include "engine/backends/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "engine/texture.h"

namespace wl {

static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, g) == offsetof(Vertex, r) + 1 &&
                  offsetof(Vertex, b) == offsetof(Vertex, r) + 2 &&
                  offsetof(Vertex, a) == offsetof(Vertex, r) + 3 &&
                  offsetof(Vertex, v) == offsetof(Vertex, u) + sizeof(float),
              "the renderer hands Vertex colours and texture coordinates to SDL in place");

namespace {

// Premultiplied alpha needs a composed mode; SDL's software renderer has none, and its nearest is the
// plain alpha blend (edges of premultiplied art come out slightly darker).
SDL_BlendMode premultipliedMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode sdlMode(BlendMode mode, bool custom) {
    switch (mode) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Premultiplied:
            return custom ? premultipliedMode() : SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const WindowDesc& desc) {
    if (desc.width <= 0 || desc.height <= 0) return nullptr;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          desc.width, desc.height, flags);
    if (!window) return nullptr;
    SDL_Renderer* renderer = nullptr;
    if (desc.accelerated) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (desc.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
        renderer = SDL_CreateRenderer(window, -1, rflags);
    }
    // A machine without a GPU driver still gets a picture.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->window_ = window;
    out->renderer_ = renderer;
    out->software_ = isSoftware(renderer);
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->surface_ = surface;
    out->renderer_ = renderer;
    out->software_ = true;
    return out;
}

SdlRenderer::~SdlRenderer() {
    // GPU copies go before their renderer, the renderer before its window or surface.
    for (auto& entry : gpu_)
        SDL_DestroyTexture(entry.second.texture);
    gpu_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
}

Size SdlRenderer::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

SDL_Texture* SdlRenderer::gpuTexture(const Texture& texture) {
    auto it = gpu_.find(texture.id());
    if (it != gpu_.end()) return it->second.texture;
    SDL_Texture* gpu = SDL_CreateTextureFromSurface(renderer_, texture.image().surface());
    if (!gpu) return nullptr;
    // Linear filtering costs the software renderer a slow stretch for every scaled sprite; headless
    // pictures are for checking, not for looking at.
    SDL_SetTextureScaleMode(gpu, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    gpu_.emplace(texture.id(), GpuCopy{texture.lifetime(), gpu});
    ++stats_.uploads;
    return gpu;
}

bool SdlRenderer::setBlend(SDL_Texture* texture, BlendMode mode) {
    auto apply = [&](SDL_BlendMode m) {
        return (texture ? SDL_SetTextureBlendMode(texture, m) : SDL_SetRenderDrawBlendMode(renderer_, m)) ==
               0;
    };
    if (mode == BlendMode::Premultiplied && customBlend_ != CustomBlend::Missing) {
        if (apply(sdlMode(mode, true))) {
            customBlend_ = CustomBlend::Works;
            return true;
        }
        customBlend_ = CustomBlend::Missing;
    }
    return apply(sdlMode(mode, false));
}

void SdlRenderer::pruneGone() {
    for (auto it = gpu_.begin(); it != gpu_.end();) {
        if (it->second.lifetime.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = gpu_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::keepOnTarget(const uint32_t* indices, uint32_t count, Size pixels) {
    // Quads come as two triangles side by side, and SDL's software target blits such a pair as one
    // rectangle only when it sees both: a quad is kept or dropped whole. Other runs go triangle by
    // triangle. Either way only what lies wholly outside the target is dropped.
    const uint32_t unit = count % 6 == 0 ? 6 : 3;
    kept_.clear();
    for (uint32_t i = 0; i + unit <= count; i += unit) {
        float left = xy_[2 * indices[i]], right = left;
        float top = xy_[2 * indices[i] + 1], bottom = top;
        for (uint32_t k = i + 1; k < i + unit; ++k) {
            const float x = xy_[2 * indices[k]], y = xy_[2 * indices[k] + 1];
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        if (right < 0.0f || bottom < 0.0f || left > pixels.width || top > pixels.height) {
            stats_.culledTriangles += unit / 3;
            continue;
        }
        kept_.insert(kept_.end(), indices + i, indices + i + unit);
    }
}

void SdlRenderer::render(const DrawList& list, Size visiblePoints, Color4B clear) {
    stats_ = {};
    // A texture dropped by the game keeps no GPU memory for more than a second of frames.
    if (++frames_ % 60 == 0) pruneGone();

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);

    const auto& vertices = list.vertices();
    if (vertices.empty() || visiblePoints.width <= 0 || visiblePoints.height <= 0) return;

    // Game points, y up, onto target pixels, y down.
    Size pixels = pixelSize();
    const float sx = pixels.width / visiblePoints.width;
    const float sy = pixels.height / visiblePoints.height;
    xy_.resize(vertices.size() * 2);
    for (size_t i = 0; i < vertices.size(); ++i) {
        xy_[2 * i] = vertices[i].x * sx;
        xy_[2 * i + 1] = (visiblePoints.height - vertices[i].y) * sy;
    }

    const int count = static_cast<int>(vertices.size());
    const auto* colors = reinterpret_cast<const SDL_Color*>(&vertices[0].r);
    const float* uv = &vertices[0].u;
    const int stride = static_cast<int>(sizeof(Vertex));
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        keepOnTarget(list.indices().data() + cmd.firstIndex, cmd.indexCount, pixels);
        if (kept_.empty()) continue;
        SDL_Texture* gpu = nullptr;
        if (cmd.texture) {
            gpu = gpuTexture(*cmd.texture);
            if (!gpu) continue;
        }
        setBlend(gpu, cmd.blend);
        SDL_RenderGeometryRaw(renderer_, gpu, xy_.data(), 2 * sizeof(float), colors, stride,
                              gpu ? uv : nullptr, stride, count, kept_.data(), static_cast<int>(kept_.size()),
                              sizeof(uint32_t));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<uint32_t>(kept_.size() / 3);
    }
    stats_.quads = list.quadCount();
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
}

Image SdlRenderer::capture() {
    Size size = pixelSize();
    Image shot = Image::filled(static_cast<int>(size.width), static_cast<int>(size.height), 0, 0, 0, 255);
    if (!shot.valid()) return {};
    SDL_Surface* s = shot.surface();
    // The software renderer queues commands; reading the pixels flushes them first.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) return {};
    return shot;
}

}  // namespace wl
