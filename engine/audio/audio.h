#pragma once
// The audio engine seam: sound effects by handle and one background music track.
// Backends: SDL2_mixer for play, a recording one for tests.

#include <cstdint>
#include <string>
#include <vector>

namespace wl {

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;  // playback rate, 1 = as recorded
    float pan = 0.0f;    // -1 left .. 1 right
    float gain = 1.0f;   // 0..1
};

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;

    // Starts an effect; the handle identifies it for stop(). -1 when nothing was started.
    virtual int play(const std::string& path, const EffectParams& params) = 0;
    virtual void preload(const std::string& path) = 0;
    virtual void unload(const std::string& path) = 0;
    virtual void stop(int handle) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;
    virtual void setEffectVolume(float volume) = 0;  // 0..1

    // Music always loops. Starting the track that already plays does nothing; another path replaces it.
    virtual void startMusic(const std::string& path) = 0;
    virtual bool musicPlaying() const = 0;
    virtual void stopMusic() = 0;
    // Holds the music where it is and lets it go on from there (the game out of sight and back).
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
};

// The trace lines that every backend writes, so that a replay reads the same whichever one plays.
// Each does nothing when no trace is installed.
// An effect was asked to start; "file" names the pack file the search finds for the path ("" if none).
void traceEffect(const std::string& path, bool loop, int handle);
void traceMusic(const std::string& path);  // background music started
void traceMusicStop();
void traceEffectsStop();
void traceMissingSound(const std::string& path);  // absent or undecodable sound file

// The file a sound path reads after the search ("res/lang/fr/snd/a.mp3"): the path itself without
// installed files, "" when nothing is found.
std::string soundFile(const std::string& path);

// The bytes of a sound file, through services().files when installed (else straight from disk).
// Empty when it cannot be read; the `missing` line has then been written.
std::vector<uint8_t> readSoundFile(const std::string& path);

}  // namespace wl
