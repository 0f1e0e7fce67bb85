#include "engine/audio/audio.h"

#include <vector>

#include "engine/system/files.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"

namespace wl {

std::string soundFile(const std::string& path) {
    FileSystem* files = services().files;
    return files ? files->packName(path) : path;
}

void traceEffect(const std::string& path, bool loop, int handle) {
    Trace* t = trace();
    if (!t || !t->enabled()) return;
    t->write("sound", {{"path", path}, {"file", soundFile(path)}, {"loop", loop}, {"handle", handle}});
}

void traceMusic(const std::string& path) {
    if (Trace* t = trace()) t->write("music", {{"path", path}});
}

void traceMusicStop() {
    if (Trace* t = trace()) t->write("music_stop");
}

void traceEffectsStop() {
    if (Trace* t = trace()) t->write("effects_stop");
}

void traceMissingSound(const std::string& path) {
    if (Trace* t = trace()) t->missing("file", path);
}

// The bytes of a sound file, through the game's search paths when they are installed. A file that
// cannot be found has been reported as missing when this returns empty.
std::vector<uint8_t> readSoundFile(const std::string& path) {
    if (FileSystem* files = services().files) {
        std::vector<uint8_t> bytes = files->readBytes(path);
        if (bytes.empty() && files->exists(path)) traceMissingSound(path);  // an empty file
        return bytes;
    }
    std::vector<uint8_t> bytes;
    if (!FileSystem::readFoundBytes(path, bytes) || bytes.empty()) traceMissingSound(path);
    return bytes;
}

}  // namespace wl
