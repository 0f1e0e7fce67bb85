#pragma once
// An audio engine that plays nothing and remembers every call, for tests. It keeps the same state
// and writes the same trace lines as the real backend, so tests can check either.

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace wl {

struct AudioCall {
    enum class Op {
        Play,
        Preload,
        Unload,
        Stop,
        PauseAll,
        ResumeAll,
        StopAll,
        EffectVolume,
        StartMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic
    };
    Op op = Op::Play;
    std::string path;     // Play, Preload, Unload, StartMusic
    EffectParams params;  // Play
    int handle = -1;      // Play: the handle returned; Stop: the handle asked for
    float volume = 0.0f;  // EffectVolume
};

class RecordingAudio final : public AudioEngine {
  public:
    int play(const std::string& path, const EffectParams& params) override;
    void preload(const std::string& path) override;
    void unload(const std::string& path) override;
    void stop(int handle) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void setEffectVolume(float volume) override;
    void startMusic(const std::string& path) override;
    bool musicPlaying() const override { return !music_.empty(); }
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;

    // A file that play() and startMusic() treat as absent: nothing starts and a `missing` line is written.
    void markMissing(const std::string& path) { missing_.insert(path); }

    const std::vector<AudioCall>& calls() const { return calls_; }
    // Paths of the effects started, in order.
    std::vector<std::string> played() const;
    const std::string& music() const { return music_; }  // empty when none plays
    int musicStarts() const { return musicStarts_; }     // times a track actually started
    bool paused() const { return paused_; }
    bool musicPaused() const { return musicPaused_; }
    float effectVolume() const { return volume_; }
    void clear() { calls_.clear(); }

  private:
    std::vector<AudioCall> calls_;
    std::set<std::string> missing_;
    std::string music_;
    int musicStarts_ = 0;
    int nextHandle_ = 1;
    bool paused_ = false;
    bool musicPaused_ = false;
    float volume_ = 1.0f;
};

}  // namespace wl
