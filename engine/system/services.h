#pragma once
// One seam for the services the engine and the game read, so that tests and hosts can replace each
// of them. The engine's own: the game keeps its bridge to the host on its side (game/app/host_bridge.h).
// The pointers do not own: the host (or the test harness) owns the objects and outlives every use.

#include <cstdint>

namespace wl {

class Clock;
class Random;
class FileSystem;
class Settings;
class Trace;
class TextureCache;
class SpriteFrameCache;
class AudioEngine;
class Stage;
class FontCache;
class SkeletonCache;

struct Services {
    Clock* clock = nullptr;
    Random* random = nullptr;  // the uniform 32-bit source and the lrand48-style one
    FileSystem* files = nullptr;
    Settings* settings = nullptr;
    Trace* trace = nullptr;
    TextureCache* textures = nullptr;
    SpriteFrameCache* frames = nullptr;
    AudioEngine* audio = nullptr;
    Stage* stage = nullptr;
    FontCache* fonts = nullptr;          // TrueType fonts of the labels
    SkeletonCache* skeletons = nullptr;  // skeleton files read once a run
};

// The services in force. Installed by the host at start and by each test. With draw32()'s fallback
// and the texture ids, the engine's one process-wide state: everything else belongs to what a host or
// a test owns.
Services& services();

// A draw from the installed uniform source; from a fixed-seed one when none is installed, so a screen
// built outside a host still works.
uint32_t draw32();
// An identity no other texture in the process has had, so a renderer's copies never mix whichever
// cache made the pictures. Any thread.
uint64_t newTextureId();
// draw32() modulo n; 0 when n is not positive, so a tiny screen never divides by zero.
uint32_t drawBelow(long n);
// The stored setting, or the fallback when there is no store or nothing stored under the key.
bool storedBool(const char* key, bool fallback);
int storedInt(const char* key, int fallback);

}  // namespace wl
