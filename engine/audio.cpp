/*
 * Trace hooks for sound that do nothing when called, and a reader that takes a file's bytes
 * straight from disk, returning none if it cannot be opened.
 */
#include "engine/audio.h"

namespace wl {

void traceEffect(const std::string& path, bool loop, int handle) {}
void traceMusic(const std::string& path) {}
void traceMusicStop() {}
void traceEffectsStop() {}
void traceMissingSound(const std::string& path) {}

}  // namespace wl

#include <fstream>
#include <iterator>
#include <vector>

namespace wl {
std::vector<uint8_t> readSoundFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
}  // namespace wl
