/*
 * Hands each SDL, SDL_mixer or SDL_ttf object to its library's own free, chosen by pointer type
 * when an SdlOwner lets go; unique_ptr skips the call for null.
 */
#include "engine/system/sdl_owner.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace wl {

// SDL frees a renderer's textures with it, so their owners must let go first.
void SdlFree::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void SdlFree::operator()(SDL_RWops* file) const {
    SDL_RWclose(file);
}
void SdlFree::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}
void SdlFree::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}
void SdlFree::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void SdlFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}
void SdlFree::operator()(Mix_Music* music) const {
    Mix_FreeMusic(music);
}
void SdlFree::operator()(TTF_Font* font) const {
    if (TTF_WasInit() > 0) TTF_CloseFont(font);
}

}  // namespace wl
