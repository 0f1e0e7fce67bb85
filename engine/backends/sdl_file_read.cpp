#include "engine/backends/sdl_file_read.h"

#include <SDL.h>

namespace wl {

namespace {

template <class Buffer>
bool readAll(const std::string& name, Buffer& out) {
    SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
    if (!rw) return false;
    char chunk[16384];
    bool ok = true;
    for (;;) {
        const size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        out.insert(out.end(), chunk, chunk + n);
        if (n == 0) {
            // SDL says nothing of an error but by its message: a read that stops short of the size
            // it knows has failed.
            const Sint64 size = SDL_RWsize(rw);
            ok = size < 0 || static_cast<Sint64>(out.size()) >= size;
            break;
        }
    }
    SDL_RWclose(rw);
    if (!ok) out.clear();
    return ok;
}

}  // namespace

bool sdlFileOpens(const std::string& name) {
    SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
    if (!rw) return false;
    // A folder opens with fopen on Linux but cannot be read.
    char byte = 0;
    const bool readable = SDL_RWread(rw, &byte, 1, 1) == 1 || SDL_RWsize(rw) == 0;
    SDL_RWclose(rw);
    return readable;
}

bool sdlReadWhole(const std::string& name, std::string& out) {
    return readAll(name, out);
}

bool sdlReadWhole(const std::string& name, std::vector<uint8_t>& out) {
    return readAll(name, out);
}

}  // namespace wl
