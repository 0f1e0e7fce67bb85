#include "engine/backends/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/graphics/texture.h"
#include "engine/system/letterbox.h"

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

// A prepared copy not drawn for this many frames (five seconds at 60 per second) is let go: the screen
// that drew it has gone.
constexpr uint32_t kPreparedIdleFrames = 300;
constexpr double kDegreesPerRadian = 57.29577951308232;

uint32_t packColor(Color4B c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
}

bool isWhite(Color4B c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// The byte of a 32-bit pixel that holds the channel at this shift.
int channelByte(uint8_t shift) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
}

// Mirrors and tints a 32-bit picture in place. The tint is SDL's own modulation, channel * mod / 255,
// so the blit of the result matches a tinted blit of the source.
void mirrorAndTint(SDL_Surface* s, bool flipX, bool flipY, Color4B tint) {
    auto* pixels = static_cast<uint8_t*>(s->pixels);
    const int w = s->w, h = s->h, pitch = s->pitch;
    if (flipY) {
        std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* a = pixels + y * pitch;
            uint8_t* b = pixels + (h - 1 - y) * pitch;
            std::memcpy(row.data(), a, row.size());
            std::memcpy(a, b, row.size());
            std::memcpy(b, row.data(), row.size());
        }
    }
    if (flipX) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(pixels + y * pitch);
            std::reverse(row, row + w);
        }
    }
    if (!isWhite(tint)) {
        const SDL_PixelFormat* f = s->format;
        uint8_t mod[4] = {255, 255, 255, 255};
        mod[channelByte(f->Rshift)] = tint.r;
        mod[channelByte(f->Gshift)] = tint.g;
        mod[channelByte(f->Bshift)] = tint.b;
        if (f->Amask) mod[channelByte(f->Ashift)] = tint.a;
        for (int y = 0; y < h; ++y) {
            uint8_t* p = pixels + y * pitch;
            for (int x = 0; x < w * 4; ++x)
                p[x] = static_cast<uint8_t>(p[x] * mod[x & 3] / 255);
        }
    }
}

// A software target's own copy of a picture, read in place: SDL's software textures are surfaces
// in main memory, and locking one hands out its pixels without copying them.
class LockedPixels {
  public:
    explicit LockedPixels(SDL_Texture* texture) : texture_(texture) {
        Uint32 format = 0;
        int access = 0, w = 0, h = 0;
        if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
            access != SDL_TEXTUREACCESS_STREAMING)
            return;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
        locked_ = true;
        view_.reset(
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, SDL_BITSPERPIXEL(format), pitch, format));
    }
    ~LockedPixels() {
        view_.reset();
        if (locked_) SDL_UnlockTexture(texture_);
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;
    // Null when the texture cannot be read; the surface does not own its pixels.
    SDL_Surface* surface() const { return view_.get(); }

  private:
    SDL_Texture* texture_;
    bool locked_ = false;
    SdlOwner<SDL_Surface> view_;
};

int noteDeviceReset(void* lost, SDL_Event* e) {
    if (e->type == SDL_RENDER_DEVICE_RESET) static_cast<std::atomic<bool>*>(lost)->store(true);
    return 0;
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
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.highDensity) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    SdlOwner<SDL_Window> window(SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                 SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags));
    if (!window) return nullptr;
    // The 2D drawing never tests depth nor stencil: without them the driver keeps no such buffers,
    // some megabytes at a window's size (in main memory on a driver that draws on the processor).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SdlOwner<SDL_Renderer> renderer;
    if (desc.accelerated) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (desc.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
        renderer.reset(SDL_CreateRenderer(window.get(), -1, rflags));
    }
    // A machine without a GPU driver still gets a picture.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return nullptr;
    // Pictures past what this renderer can hold as one texture are refused before they are decoded.
    SDL_RendererInfo info{};
    int maxSide = 0;
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0) {
        const int w = info.max_texture_width, h = info.max_texture_height;
        maxSide = w > 0 && h > 0 ? std::min(w, h) : std::max(w, h);
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->maxTextureSide_ = maxSide;
    out->software_ = isSoftware(renderer.get());
    out->window_ = std::move(window);
    out->renderer_ = std::move(renderer);
    if (!out->software_) {
        SDL_AddEventWatch(noteDeviceReset, &out->copiesLost_);
        out->watching_ = true;
    }
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SdlOwner<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    SdlOwner<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) return nullptr;
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    out->surface_ = std::move(surface);
    out->renderer_ = std::move(renderer);
    out->software_ = true;
    return out;
}

// The members' owners let go in the right order (see the header); the pictures this target took go
// back to their textures first, so a texture outlives its target whole.
SdlRenderer::~SdlRenderer() {
    if (watching_) SDL_DelEventWatch(noteDeviceReset, &copiesLost_);
    for (auto& [id, copy] : gpu_) {
        if (copy.lent && !copy.lifetime.expired()) copy.lent->reclaimFrom(this);
    }
}

Size SdlRenderer::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
}

void SdlRenderer::setFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlRenderer::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

uint32_t SdlRenderer::targetFormat() const {
    if (surface_) return surface_->format->format;
    return window_ ? SDL_GetWindowPixelFormat(window_.get()) : static_cast<uint32_t>(SDL_PIXELFORMAT_UNKNOWN);
}

SdlOwner<SDL_Texture> SdlRenderer::upload(SDL_Surface* pixels) {
    // The software target blits a picture of its own format straight; any other it converts pixel
    // by pixel on every draw. Converted once here, the copy is let go as soon as it is uploaded.
    const uint32_t format = software_ ? targetFormat() : static_cast<uint32_t>(SDL_PIXELFORMAT_UNKNOWN);
    if (format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(format) == 4 &&
        pixels->format->format != format) {
        SdlOwner<SDL_Surface> converted(SDL_ConvertSurfaceFormat(pixels, format, 0));
        if (converted)
            return SdlOwner<SDL_Texture>(SDL_CreateTextureFromSurface(renderer_.get(), converted.get()));
    }
    return SdlOwner<SDL_Texture>(SDL_CreateTextureFromSurface(renderer_.get(), pixels));
}

SdlOwner<SDL_Texture> SdlRenderer::uploadTexture(const Texture& texture) {
    SDL_Surface* pixels = texture.image().surface();
    if (!pixels) return {};
    const uint32_t format = software_ ? targetFormat() : static_cast<uint32_t>(SDL_PIXELFORMAT_UNKNOWN);
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(format) != 4) return upload(pixels);
    SdlOwner<SDL_Surface> converted;
    SDL_Surface* source = pixels;
    if (pixels->format->format != format) {
        converted.reset(SDL_ConvertSurfaceFormat(pixels, format, 0));
        if (!converted) return upload(pixels);
        source = converted.get();
    }
    // Streaming, so that its pixels can be read in place; SDL's software renderer blits it as it
    // blits any other texture of its format.
    SdlOwner<SDL_Texture> made(
        SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STREAMING, source->w, source->h));
    if (!made || SDL_UpdateTexture(made.get(), nullptr, source->pixels, source->pitch) != 0)
        return upload(pixels);
    return made;
}

Image SdlRenderer::pixelsBack(uint64_t textureId) {
    auto it = gpu_.find(textureId);
    if (it == gpu_.end()) return {};
    LockedPixels own(it->second.texture.get());
    if (!own.surface()) return {};
    it->second.lent = nullptr;
    return Image(SDL_ConvertSurfaceFormat(own.surface(), SDL_PIXELFORMAT_RGBA32, 0));
}

SDL_Texture* SdlRenderer::gpuTexture(const Texture& texture) {
    auto it = gpu_.find(texture.id());
    if (it != gpu_.end()) return it->second.texture.get();
    SdlOwner<SDL_Texture> made = uploadTexture(texture);
    if (!made) return nullptr;
    SDL_Texture* gpu = made.get();
    // Linear filtering costs the software renderer a slow stretch for every scaled sprite; headless
    // pictures are for checking, not for looking at.
    SDL_SetTextureScaleMode(gpu, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    GpuCopy& copy = gpu_.emplace(texture.id(), GpuCopy{texture.lifetime(), std::move(made)}).first->second;
    if (LockedPixels(gpu).surface()) {
        const uint64_t id = texture.id();
        copy.lent = &texture;
        texture.lendPixels(this, [this, id] { return pixelsBack(id); });
    } else if (!software_) {
        // The driver holds its own copy now; the decoded one would only double what every picture
        // costs. A lost context uploads again from pixels decoded anew.
        texture.letPixelsGo();
    }
    ++stats_.uploads;
    return gpu;
}

bool SdlRenderer::setBlend(SDL_Texture* texture, BlendMode mode) {
    auto apply = [&](SDL_BlendMode m) {
        return (texture ? SDL_SetTextureBlendMode(texture, m)
                        : SDL_SetRenderDrawBlendMode(renderer_.get(), m)) == 0;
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

void SdlRenderer::forgetGpuCopies() {
    for (auto& [id, copy] : gpu_) {
        if (copy.lent && !copy.lifetime.expired()) copy.lent->reclaimFrom(this);
    }
    gpu_.clear();
    while (!prepared_.empty())
        dropPrepared(prepared_.begin());
}

void SdlRenderer::pruneGone() {
    for (auto it = gpu_.begin(); it != gpu_.end();) {
        if (it->second.lifetime.expired()) {
            it = gpu_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        auto next = std::next(it);
        if (it->second.lifetime.expired() || frames_ - it->second.frame > kPreparedIdleFrames)
            dropPrepared(it);
        it = next;
    }
}

size_t SdlRenderer::PreparedKeyHash::operator()(const PreparedKey& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
    for (int64_t v : {int64_t{k.srcX}, int64_t{k.srcY}, int64_t{k.srcW}, int64_t{k.srcH}, int64_t{k.dstW},
                      int64_t{k.dstH}, int64_t{k.color}, int64_t{k.flips}})
        h = (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

void SdlRenderer::dropPrepared(std::unordered_map<PreparedKey, Prepared, PreparedKeyHash>::iterator it) {
    preparedBytes_ -= it->second.bytes;
    preparedOrder_.erase(it->second.order);
    prepared_.erase(it);
}

bool SdlRenderer::makeRoom(size_t bytes) {
    while (preparedBytes_ + bytes > kPreparedBudget) {
        if (preparedOrder_.empty()) return false;
        auto oldest = prepared_.find(preparedOrder_.front());
        // Copies this frame has drawn stay: a screen needing more than the budget stretches the rest.
        if (oldest->second.frame == frames_) return false;
        dropPrepared(oldest);
    }
    return true;
}

SDL_Texture* SdlRenderer::makePrepared(const Texture& texture, const PreparedKey& key) {
    const size_t bytes = static_cast<size_t>(key.dstW) * static_cast<size_t>(key.dstH) * 4;
    if (bytes > kPreparedBudget / 4 || !makeRoom(bytes)) return nullptr;
    // From this target's own copy where it holds one: the texture may have lent it its pixels.
    auto own = gpu_.find(texture.id());
    LockedPixels ownPixels(own != gpu_.end() ? own->second.texture.get() : nullptr);
    SDL_Surface* source = ownPixels.surface() ? ownPixels.surface() : texture.image().surface();
    if (!source || source->format->BytesPerPixel != 4) return nullptr;
    SdlOwner<SDL_Surface> copy(
        SDL_CreateRGBSurfaceWithFormat(0, key.dstW, key.dstH, 32, source->format->format));
    if (!copy) return nullptr;
    // SDL's own nearest-pixel stretch, the one its scaled blit samples with.
    const SDL_Rect from{key.srcX, key.srcY, key.srcW, key.srcH};
    SDL_Rect to{0, 0, key.dstW, key.dstH};
    if (SDL_SoftStretch(source, &from, copy.get(), &to) != 0) return nullptr;
    const Color4B tint{static_cast<uint8_t>(key.color >> 24), static_cast<uint8_t>(key.color >> 16),
                       static_cast<uint8_t>(key.color >> 8), static_cast<uint8_t>(key.color)};
    mirrorAndTint(copy.get(), (key.flips & 1) != 0, (key.flips & 2) != 0, tint);
    SdlOwner<SDL_Texture> made = upload(copy.get());
    if (!made) return nullptr;
    SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeNearest);
    SDL_Texture* drawn = made.get();
    preparedOrder_.push_back(key);
    prepared_.emplace(
        key, Prepared{texture.lifetime(), std::move(made), bytes, frames_, std::prev(preparedOrder_.end())});
    preparedBytes_ += bytes;
    ++stats_.preparedMade;
    return drawn;
}

bool SdlRenderer::asBlit(const std::vector<Vertex>& vertices, const uint32_t* quad, const Texture& texture,
                         Blit& out) const {
    // The quad's corners in order round it: addQuad stores them as four vertices in a row. Its two
    // triangles must cover it once: each of three corners, sharing one diagonal (0 and 2, or 1 and 3).
    const uint32_t base = *std::min_element(quad, quad + 6);
    unsigned first = 0, second = 0;  // corners of each triangle, one bit each
    for (int k = 0; k < 6; ++k) {
        if (quad[k] - base > 3) return false;
        (k < 3 ? first : second) |= 1u << (quad[k] - base);
    }
    const unsigned shared = first & second;
    if (base + 3 >= vertices.size() || (first | second) != 0xF || (shared != 0x5 && shared != 0xA))
        return false;
    float px[4], py[4], u[4], v[4];
    for (uint32_t k = 0; k < 4; ++k) {
        px[k] = xy_[2 * (base + k)];
        py[k] = xy_[2 * (base + k) + 1];
        // Far beyond any target, and not a number, stay with SDL's geometry, which clips them.
        constexpr float kFar = 1 << 24;  // pixels
        if (!(std::fabs(px[k]) < kFar && std::fabs(py[k]) < kFar)) return false;
        u[k] = vertices[base + k].u;
        v[k] = vertices[base + k].v;
        if (std::memcmp(&vertices[base + k].r, &vertices[base].r, 4) != 0) return false;  // shaded
    }
    // u along the side from corner 0 to corner 1, v along the side from 0 to 3, or the other way
    // round (then walk the corners the other way).
    if (u[1] == u[0] && v[3] == v[0]) {
        std::swap(px[1], px[3]);
        std::swap(py[1], py[3]);
        std::swap(u[1], u[3]);
        std::swap(v[1], v[3]);
    }
    if (v[1] != v[0] || u[3] != u[0] || v[2] != v[3] || u[2] != u[1]) return false;
    const float e1x = px[1] - px[0], e1y = py[1] - py[0];
    const float e3x = px[3] - px[0], e3y = py[3] - py[0];
    const float w = std::hypot(e1x, e1y), h = std::hypot(e3x, e3y);
    if (w < 0.5f || h < 0.5f) return false;
    // A rectangle: opposite corners meet in the middle and the sides are square to each other.
    constexpr float kSlack = 0.01f;  // pixels
    if (std::fabs(px[0] + px[2] - px[1] - px[3]) > kSlack ||
        std::fabs(py[0] + py[2] - py[1] - py[3]) > kSlack)
        return false;
    if (std::fabs(e1x * e3x + e1y * e3y) > 1e-4f * w * h) return false;

    const float tw = static_cast<float>(texture.pixelsWide()), th = static_cast<float>(texture.pixelsHigh());
    const float u0 = std::min(u[0], u[1]) * tw, u1 = std::max(u[0], u[1]) * tw;
    const float v0 = std::min(v[0], v[3]) * th, v1 = std::max(v[0], v[3]) * th;
    // Texture pixels as SDL's software renderer takes them from the corners: each edge cut toward zero.
    out.srcX = static_cast<int>(u0);
    out.srcY = static_cast<int>(v0);
    out.srcW = static_cast<int>(u1) - out.srcX;
    out.srcH = static_cast<int>(v1) - out.srcY;
    if (out.srcX < 0 || out.srcY < 0 || out.srcW <= 0 || out.srcH <= 0 ||
        out.srcX + out.srcW > texture.pixelsWide() || out.srcY + out.srcH > texture.pixelsHigh())
        return false;

    out.centerX = (px[0] + px[2]) * 0.5f;
    out.centerY = (py[0] + py[2]) * 0.5f;
    out.left = std::min(std::min(px[0], px[1]), std::min(px[2], px[3]));
    out.top = std::min(std::min(py[0], py[1]), std::min(py[2], py[3]));
    out.width = w;
    out.height = h;
    double angle = std::atan2(e1y, e1x) * kDegreesPerRadian;
    // Corner 0 is on the left of the unturned picture; whether it is at its top decides which way up v runs.
    const double radians = angle / kDegreesPerRadian;
    const double down =
        -(px[0] - out.centerX) * std::sin(radians) + (py[0] - out.centerY) * std::cos(radians);
    out.flipX = u[1] < u[0];
    out.flipY = down < 0 ? v[3] < v[0] : v[3] > v[0];
    // Half a turn is a blit mirrored both ways.
    constexpr double kLevel = 1e-3;  // degrees
    if (std::fabs(std::fabs(angle) - 180.0) < kLevel) {
        angle = 0;
        out.flipX = !out.flipX;
        out.flipY = !out.flipY;
    } else if (std::fabs(angle) < kLevel) {
        angle = 0;
    }
    out.angle = angle;
    const Vertex& c = vertices[base];
    out.color = {c.r, c.g, c.b, c.a};
    return true;
}

void SdlRenderer::flushRun(SDL_Texture* gpu, const std::vector<Vertex>& vertices) {
    if (run_.empty()) return;
    const int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_.get(), gpu, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(&vertices[0].r), stride, &vertices[0].u, stride,
                          static_cast<int>(vertices.size()), run_.data(), static_cast<int>(run_.size()),
                          sizeof(uint32_t));
    run_.clear();
}

SDL_Texture* SdlRenderer::preparedFor(const Texture& texture, const PreparedKey& key) {
    auto found = prepared_.find(key);
    if (found != prepared_.end()) {
        found->second.frame = frames_;
        preparedOrder_.splice(preparedOrder_.end(), preparedOrder_, found->second.order);
        return found->second.texture.get();
    }
    // Asked for before, in this frame or the last: steady enough to be worth a copy.
    if (!askedNow_.insert(key).second || askedBefore_.count(key) != 0) return makePrepared(texture, key);
    return nullptr;
}

void SdlRenderer::drawTurned(const Texture& texture, SDL_Texture* gpu, BlendMode blend, const Blit& b) {
    // SDL turns a picture by stretching it to the rectangle's size first and tinting it last; a
    // copy already stretched and tinted (turned pictures seldom change size or colour, only their
    // angle) leaves SDL only the turning.
    const int w = static_cast<int>(b.width), h = static_cast<int>(b.height);
    SDL_Texture* copy = nullptr;
    if (w > 0 && h > 0 && (!isWhite(b.color) || w != b.srcW || h != b.srcH)) {
        copy =
            preparedFor(texture, {texture.id(), b.srcX, b.srcY, b.srcW, b.srcH, w, h, packColor(b.color), 0});
    }
    const SDL_Rect src{b.srcX, b.srcY, b.srcW, b.srcH};
    const SDL_FRect dst{b.centerX - b.width * 0.5f, b.centerY - b.height * 0.5f, b.width, b.height};
    const SDL_FPoint center{b.width * 0.5f, b.height * 0.5f};
    const auto flip = static_cast<SDL_RendererFlip>((b.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (b.flipY ? SDL_FLIP_VERTICAL : 0));
    if (copy) {
        setBlend(copy, blend);
        SDL_RenderCopyExF(renderer_.get(), copy, nullptr, &dst, b.angle, &center, flip);
        ++stats_.preparedBlits;
    } else {
        SDL_SetTextureColorMod(gpu, b.color.r, b.color.g, b.color.b);
        SDL_SetTextureAlphaMod(gpu, b.color.a);
        SDL_RenderCopyExF(renderer_.get(), gpu, &src, &dst, b.angle, &center, flip);
        SDL_SetTextureColorMod(gpu, 255, 255, 255);
        SDL_SetTextureAlphaMod(gpu, 255);
    }
    ++stats_.turnedBlits;
}

void SdlRenderer::renderSoftware(const DrawList& list, const DrawCommand& cmd, SDL_Texture* gpu,
                                 BlendMode blend) {
    const auto& vertices = list.vertices();
    run_.clear();
    if (kept_.size() % 6 != 0) {
        run_.swap(kept_);
        flushRun(gpu, vertices);
        run_.swap(kept_);
        return;
    }
    for (size_t i = 0; i < kept_.size(); i += 6) {
        const uint32_t* quad = kept_.data() + i;
        Blit b;
        if (!asBlit(vertices, quad, *cmd.texture, b)) {
            run_.insert(run_.end(), quad, quad + 6);
            continue;
        }
        if (b.angle != 0) {
            flushRun(gpu, vertices);
            drawTurned(*cmd.texture, gpu, blend, b);
            continue;
        }
        // Whole target pixels as SDL's software renderer places the rectangle of two triangles: the
        // corner and the size each cut toward zero.
        const int left = static_cast<int>(b.left);
        const int top = static_cast<int>(b.top);
        const int dstW = static_cast<int>(b.width);
        const int dstH = static_cast<int>(b.height);
        const bool straight = !b.flipX && !b.flipY && isWhite(b.color) && dstW == b.srcW && dstH == b.srcH;
        SDL_Texture* copy = nullptr;
        if (!straight && dstW > 0 && dstH > 0) {
            copy = preparedFor(*cmd.texture, {cmd.texture->id(), b.srcX, b.srcY, b.srcW, b.srcH, dstW, dstH,
                                              packColor(b.color),
                                              static_cast<uint8_t>((b.flipX ? 1 : 0) | (b.flipY ? 2 : 0))});
        }
        if (!copy) {
            run_.insert(run_.end(), quad, quad + 6);
            continue;
        }
        flushRun(gpu, vertices);
        setBlend(copy, blend);
        const SDL_Rect dst{left, top, dstW, dstH};
        SDL_RenderCopy(renderer_.get(), copy, nullptr, &dst);
        ++stats_.preparedBlits;
    }
    flushRun(gpu, vertices);
}

BlendMode SdlRenderer::blendFor(const DrawList& list, const DrawCommand& cmd) const {
    // A picture with no see-through pixel, drawn at full opacity, covers what lies below it whatever
    // the mode: drawn without blending it looks the same and costs the target far less.
    if (!cmd.texture || !cmd.texture->opaque()) return cmd.blend;
    if (cmd.blend != BlendMode::Alpha && cmd.blend != BlendMode::Premultiplied) return cmd.blend;
    const auto& vertices = list.vertices();
    for (uint32_t index : kept_)
        if (vertices[index].a != 255) return cmd.blend;
    return BlendMode::Opaque;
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
    if (copiesLost_.exchange(false)) forgetGpuCopies();
    // A texture dropped by the game keeps no GPU memory, nor prepared copies, for more than a second of
    // frames.
    if (++frames_ % 60 == 0) pruneGone();
    askedBefore_.swap(askedNow_);
    askedNow_.clear();

    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_.get());

    const auto& vertices = list.vertices();
    if (vertices.empty() || visiblePoints.width <= 0 || visiblePoints.height <= 0) {
        uploadUpcoming(list);
        return;
    }

    // Game points, y up, onto target pixels, y down, inside the letterbox. Where the shapes differ,
    // nothing of the game may spill into the bars: a scene's nodes often reach past its edges.
    Size pixels = pixelSize();
    const Letterbox box = fitLetterbox(visiblePoints, pixels);
    const bool bars = box.width + 0.5f < pixels.width || box.height + 0.5f < pixels.height;
    if (bars) {
        const SDL_Rect clip{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                            static_cast<int>(std::lround(box.width)),
                            static_cast<int>(std::lround(box.height))};
        SDL_RenderSetClipRect(renderer_.get(), &clip);
    }
    xy_.resize(vertices.size() * 2);
    for (size_t i = 0; i < vertices.size(); ++i) {
        xy_[2 * i] = box.x + vertices[i].x * box.scale;
        xy_[2 * i + 1] = box.y + (visiblePoints.height - vertices[i].y) * box.scale;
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
        const BlendMode blend = blendFor(list, cmd);
        setBlend(gpu, blend);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<uint32_t>(kept_.size() / 3);
        if (software_ && gpu) {
            renderSoftware(list, cmd, gpu, blend);
            continue;
        }
        SDL_RenderGeometryRaw(renderer_.get(), gpu, xy_.data(), 2 * sizeof(float), colors, stride,
                              gpu ? uv : nullptr, stride, count, kept_.data(), static_cast<int>(kept_.size()),
                              sizeof(uint32_t));
    }
    stats_.quads = list.quadCount();
    if (bars) SDL_RenderSetClipRect(renderer_.get(), nullptr);
    uploadUpcoming(list);
}

void SdlRenderer::uploadUpcoming(const DrawList& list) {
    // A screen's first frame would otherwise copy all its pictures at once: in a window that is a
    // dropped frame or several. Ahead of it, each frame copies pictures for a few milliseconds at most
    // (always one), which the fade's first half has frames enough for.
    constexpr double kBudgetSeconds = 0.004;
    const uint64_t start = SDL_GetPerformanceCounter();
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    for (const Texture* texture : list.upcoming()) {
        if (gpu_.count(texture->id()) != 0) continue;
        gpuTexture(*texture);
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) * tick >= kBudgetSeconds) break;
    }
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_.get());
}

Image SdlRenderer::capture() {
    Size size = pixelSize();
    Image shot = Image::filled(static_cast<int>(size.width), static_cast<int>(size.height), 0, 0, 0, 255);
    if (!shot.valid()) return {};
    SDL_Surface* s = shot.surface();
    // The software renderer queues commands; reading the pixels flushes them first.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
        return {};
    return shot;
}

}  // namespace wl
