#pragma once
// The audio engine on SDL2_mixer: effects on a pool of mixing channels, one looping music track.
// Without a sound device (or with SDL's dummy driver) it still keeps its state and writes its trace
// lines, so headless runs behave as on a device.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/sdl_owner.h"

namespace wl {

struct MixerDesc {
    int frequency = 44100;  // samples per second
    int chunkSize = 1024;   // samples per mixing step: lower is snappier, higher safer
    // The end of a bubble game bursts every bubble and starts fifteen sparkles with their sounds in
    // under two seconds; twice that leaves room for what is still ringing.
    int channels = 64;
    // SDL audio driver to use, e.g. "dummy" for headless runs without a sound card; empty takes
    // SDL's choice (or the SDL_AUDIODRIVER environment variable). Only honoured when SDL's audio is
    // not running yet.
    std::string driver;
};

class SdlMixerAudio final : public AudioEngine {
  public:
    explicit SdlMixerAudio(const MixerDesc& desc = {});
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // True when a device (real or dummy) was opened.
    bool deviceOpen() const { return open_; }
    int channelCount() const { return static_cast<int>(channelHandle_.size()); }
    // Effects sounding now.
    int playingCount() const;

    int play(const std::string& path, const EffectParams& params) override;
    void preload(const std::string& path) override;
    void unload(const std::string& path) override;
    void stop(int handle) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void setEffectVolume(float volume) override;
    void startMusic(const std::string& path) override;
    bool musicPlaying() const override { return !musicPath_.empty(); }
    void stopMusic() override;

  private:
    using ChunkPtr = SdlOwner<Mix_Chunk>;
    using MusicPtr = SdlOwner<Mix_Music>;
    // A decoded effect; pitched copies are made on first use of each rate and kept with it.
    struct Sound {
        ChunkPtr chunk;
        std::map<int, std::pair<std::vector<uint8_t>, ChunkPtr>> pitched;  // key: pitch x 1000
    };

    Sound* sound(const std::string& path);  // loads on first use; null (and a trace line) when missing
    Mix_Chunk* pitched(Sound& s, float pitch);
    void haltUsing(const Sound& s);
    int volumeFor(float gain) const;

    bool open_ = false;
    bool ownsSdlAudio_ = false;
    int format_ = 0;       // the device's sample format (SDL_AudioFormat)
    int outChannels_ = 0;  // 1 mono, 2 stereo
    std::map<std::string, Sound> sounds_;
    std::vector<int> channelHandle_;  // handle of what each channel plays (or played last)
    std::vector<float> channelGain_;
    int nextHandle_ = 1;
    float effectVolume_ = 1.0f;
    MusicPtr music_;
    std::vector<uint8_t> musicBytes_;  // the music decoder streams from this memory
    std::string musicPath_;
};

}  // namespace wl
