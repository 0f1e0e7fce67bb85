#pragma once
// The renderer on SDL2: SDL_RenderGeometry into a window (accelerated where the machine has it) or into
// an offscreen software surface for headless runs and tests. The game's visible points are drawn as
// large as fit with their aspect kept, centred, the clear colour in the bars where the target's shape
// differs (engine/system/letterbox.h). On a software target, pictures that SDL
// would stretch, mirror, tint or turn pixel by pixel go out as blits instead (see docs/rendering.md).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/system/sdl_owner.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace wl {

class Texture;

struct WindowDesc {
    std::string title = "Wavelorn";
    int width = 1280;  // pixels
    int height = 720;  // pixels
    bool fullscreen = false;
    // The player may resize the window; the game keeps its visible size and is drawn letterboxed.
    bool resizable = true;
    // On a high-density screen, draw at the drawable's full resolution rather than scaled-up points.
    bool highDensity = true;
    bool accelerated = true;  // false forces SDL's software renderer in the window
    bool vsync = false;       // the host paces frames itself
};

class SdlRenderer final : public Renderer {
  public:
    // Null when SDL's video is not initialised or the window cannot be made.
    static std::unique_ptr<SdlRenderer> createWindow(const WindowDesc& desc);
    // A software target of the given pixel size; needs no display and no SDL video.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& list, Size visiblePoints, Color4B clear) override;
    void present() override;
    Image capture() override;
    Size pixelSize() const override;

    bool software() const { return software_; }
    // The largest side of a texture this window's renderer holds, in pixels (0: none known, as on
    // an offscreen target). A host hands it to its texture cache, which then refuses larger pictures
    // before decoding them.
    int maxTextureSide() const { return maxTextureSide_; }
    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* sdl() const { return renderer_.get(); }
    void setTitle(const std::string& title);
    // Window target only: fills the screen (at the desktop's own mode) or goes back to a window.
    void setFullscreen(bool on);
    bool fullscreen() const;
    // Textures whose GPU copy is held (live textures drawn at least once).
    size_t uploadedTextures() const { return gpu_.size(); }

    // The target's texture for a picture, uploaded now if it has none yet. Main thread only.
    SDL_Texture* gpuTexture(const Texture& texture);
    // The GPU's copies are gone (the driver lost its context): every picture uploads again when it
    // is next drawn. The window target does this itself when SDL reports the device reset.
    void forgetGpuCopies();

    // Software target only. SDL's software renderer stretches, mirrors and tints a picture pixel by
    // pixel on every draw, several times slower than a straight blit; a quad drawn the same way in two
    // frames running gets a copy made once at its size, mirroring and colour, and is blitted from it.
    // The copies are bounded by bytes, least recently drawn first out, and go with their texture.
    size_t preparedCopies() const { return prepared_.size(); }
    size_t preparedBytes() const { return preparedBytes_; }
    static constexpr size_t kPreparedBudget = size_t{32} << 20;  // bytes

  private:
    SdlRenderer() = default;
    bool setBlend(SDL_Texture* texture, BlendMode mode);
    // The target's pixel format (unknown when it has none of its own).
    uint32_t targetFormat() const;
    // A texture of the pixels, in the target's own format on a software target. Null on failure.
    SdlOwner<SDL_Texture> upload(SDL_Surface* pixels);
    // The copy of a texture's picture. A software target keeps it in its own format, readable, and
    // takes the texture's decoded pixels (the texture gets them back from pixelsBack()).
    SdlOwner<SDL_Texture> uploadTexture(const Texture& texture);
    Image pixelsBack(uint64_t textureId);
    void pruneGone();

    // Members go in reverse order, so the copies in the maps below go before their renderer, and the
    // renderer before its window or surface.
    SdlOwner<SDL_Window> window_;
    SdlOwner<SDL_Surface> surface_;  // the offscreen target's pixels
    SdlOwner<SDL_Renderer> renderer_;
    bool software_ = false;
    int maxTextureSide_ = 0;  // pixels
    enum class CustomBlend : uint8_t { Unknown, Works, Missing };
    CustomBlend customBlend_ = CustomBlend::Unknown;  // whether the backend composes custom blend modes
    uint32_t frames_ = 0;
    // Set by SDL's event watch (on whichever thread pumps events) when the device was reset; the
    // next render forgets the copies.
    std::atomic<bool> copiesLost_{false};
    bool watching_ = false;
    struct GpuCopy {
        std::weak_ptr<const void> lifetime;
        SdlOwner<SDL_Texture> texture;
        // The texture whose decoded pixels this copy holds; valid while lifetime has not expired.
        const Texture* lent = nullptr;
    };
    std::unordered_map<uint64_t, GpuCopy> gpu_;
    // Fills kept_ with the command's indices less the triangles wholly outside the target: SDL's software
    // target spends time on a triangle in proportion to its unclipped size, and screens hold many far
    // off it (the ocean's other screens, bubbles waiting below the edge, a chooser's distant cards).
    void keepOnTarget(const uint32_t* indices, uint32_t count, Size pixels);

    // A quad of the list as SDL's software renderer can blit it: a rectangle on the target, its
    // picture a rectangle of the texture along its sides, one colour.
    struct Blit {
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // texture pixels
        float centerX = 0, centerY = 0;              // target pixels
        float left = 0, top = 0;                     // target pixels, of the turned corners
        float width = 0, height = 0;                 // target pixels, before turning
        double angle = 0;                            // degrees, clockwise on the target
        bool flipX = false, flipY = false;
        Color4B color;
    };
    bool asBlit(const std::vector<Vertex>& vertices, const uint32_t* quad, const Texture& texture,
                Blit& out) const;
    // Draws one textured command on the software target: runs of quads go to SDL as geometry, the
    // quads a prepared copy or a turned blit draws faster go one by one, in order.
    void renderSoftware(const DrawList& list, const DrawCommand& cmd, SDL_Texture* gpu, BlendMode blend);
    // Copies the list's upcoming pictures that have no GPU copy yet, for a bounded time.
    void uploadUpcoming(const DrawList& list);
    // The command's blend mode, or none at all where it would change nothing.
    BlendMode blendFor(const DrawList& list, const DrawCommand& cmd) const;
    void flushRun(SDL_Texture* gpu, const std::vector<Vertex>& vertices);
    void drawTurned(const Texture& texture, SDL_Texture* gpu, BlendMode blend, const Blit& blit);

    struct PreparedKey {
        uint64_t texture = 0;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        int dstW = 0, dstH = 0;
        uint32_t color = 0;  // r, g, b, a from the high byte down
        uint8_t flips = 0;   // bit 0 mirrored left to right, bit 1 top to bottom
        bool operator==(const PreparedKey& o) const {
            return texture == o.texture && srcX == o.srcX && srcY == o.srcY && srcW == o.srcW &&
                   srcH == o.srcH && dstW == o.dstW && dstH == o.dstH && color == o.color && flips == o.flips;
        }
    };
    struct PreparedKeyHash {
        size_t operator()(const PreparedKey& k) const;
    };
    struct Prepared {
        std::weak_ptr<const void> lifetime;  // of the source texture
        SdlOwner<SDL_Texture> texture;
        size_t bytes = 0;
        uint32_t frame = 0;  // last drawn
        std::list<PreparedKey>::iterator order;
    };
    // The copy for the key: held, made now when the key is steady, or null (draw it as before).
    SDL_Texture* preparedFor(const Texture& texture, const PreparedKey& key);
    SDL_Texture* makePrepared(const Texture& texture, const PreparedKey& key);
    bool makeRoom(size_t bytes);
    void dropPrepared(std::unordered_map<PreparedKey, Prepared, PreparedKeyHash>::iterator it);

    std::unordered_map<PreparedKey, Prepared, PreparedKeyHash> prepared_;
    std::list<PreparedKey> preparedOrder_;  // least recently drawn first
    size_t preparedBytes_ = 0;
    // Keys asked for in this frame and the one before: a copy is made only for a quad drawn alike in
    // two frames running, so a picture growing or fading never pays for copies it will not reuse.
    std::unordered_set<PreparedKey, PreparedKeyHash> askedNow_, askedBefore_;

    std::vector<float> xy_;       // per-frame scratch: positions in target pixels
    std::vector<uint32_t> kept_;  // per-command scratch: the indices sent to SDL
    std::vector<uint32_t> run_;   // per-command scratch: the quads of kept_ going out as geometry
};

}  // namespace wl
