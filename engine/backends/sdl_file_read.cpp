#include "engine/backends/sdl_file_read.h"

#include <SDL.h>

#include "engine/system/sdl_owner.h"

namespace wl {

namespace {

template <class Buffer>
bool readAll(const std::string& name, Buffer& out) {
    SdlOwner<SDL_RWops> file(SDL_RWFromFile(name.c_str(), "rb"));
    if (!file) return false;
    const size_t before = out.size();
    char chunk[16384];
    for (;;) {
        const size_t n = SDL_RWread(file.get(), chunk, 1, sizeof chunk);
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    // SDL tells an error from the end only by its message: a read that stops short of the size it
    // knows has failed.
    const Sint64 size = SDL_RWsize(file.get());
    const bool ok = size < 0 || static_cast<Sint64>(out.size() - before) >= size;
    if (!ok) out.resize(before);
    return ok;
}

}  // namespace

bool sdlFileOpens(const std::string& name) {
    SdlOwner<SDL_RWops> file(SDL_RWFromFile(name.c_str(), "rb"));
    if (!file) return false;
    // A folder opens with fopen on Linux but cannot be read.
    char byte = 0;
    return SDL_RWread(file.get(), &byte, 1, 1) == 1 || SDL_RWsize(file.get()) == 0;
}

bool sdlReadWhole(const std::string& name, std::string& out) {
    return readAll(name, out);
}

bool sdlReadWhole(const std::string& name, std::vector<uint8_t>& out) {
    return readAll(name, out);
}

}  // namespace wl
