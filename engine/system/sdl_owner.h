#pragma once
// The one way the engine owns what SDL and its libraries hand out: SdlOwner<T>, a unique_ptr whose
// deleter calls the library's own free for T. Declared here without the libraries' headers.

#include <memory>

struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
typedef struct _TTF_Font TTF_Font;

namespace wl {

struct SdlFree {
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_RWops* file) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Window* window) const;
    void operator()(Mix_Chunk* chunk) const;
    void operator()(Mix_Music* music) const;
    // Left alone once SDL2_ttf has shut down, which closed every font already.
    void operator()(TTF_Font* font) const;
};

template <class T>
using SdlOwner = std::unique_ptr<T, SdlFree>;

}  // namespace wl
