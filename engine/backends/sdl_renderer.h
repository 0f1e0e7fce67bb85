#pragma once
// The renderer on SDL2: SDL_RenderGeometry into a window (accelerated where the machine has it) or into
// an offscreen software surface for headless runs and tests.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/renderer.h"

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
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdl() const { return renderer_; }
    void setTitle(const std::string& title);
    // Textures whose GPU copy is held (live textures drawn at least once).
    size_t uploadedTextures() const { return gpu_.size(); }

    // The target's texture for a picture, uploaded now if it has none yet. Main thread only.
    SDL_Texture* gpuTexture(const Texture& texture);

  private:
    SdlRenderer() = default;
    bool setBlend(SDL_Texture* texture, BlendMode mode);
    void pruneGone();

    struct GpuCopy {
        std::weak_ptr<const void> lifetime;
        SDL_Texture* texture = nullptr;
    };

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the offscreen target's pixels
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    enum class CustomBlend : uint8_t { Unknown, Works, Missing };
    CustomBlend customBlend_ = CustomBlend::Unknown;  // whether the backend composes custom blend modes
    uint32_t frames_ = 0;
    std::unordered_map<uint64_t, GpuCopy> gpu_;
    // Fills kept_ with the command's indices less the triangles wholly outside the target: SDL's software
    // target spends time on a triangle in proportion to its unclipped size, and screens hold many far
    // off it (the ocean's other screens, bubbles waiting below the edge, a chooser's distant cards).
    void keepOnTarget(const uint32_t* indices, uint32_t count, Size pixels);

    std::vector<float> xy_;       // per-frame scratch: positions in target pixels
    std::vector<uint32_t> kept_;  // per-command scratch: the indices sent to SDL
};

}  // namespace wl
