#pragma once
// The audio engine on SDL2_mixer: effects on a pool of mixing channels, one looping music track.
// Without a sound device (or with SDL's dummy driver) it still keeps its state and writes its trace
// lines, so headless runs behave as on a device.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/mix_limiter.h"
#include "engine/system/sdl_owner.h"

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
    // Decoded effects kept after playing that nobody preloaded, bytes. The game's effects decode to
    // some 12 MB in all and a long play hears them one by one, so kept for ever they would creep up
    // for hours; past this the longest unplayed ones (not sounding) are let go and decoded again when
    // next played. 4 MB holds what any one screen plays.
    size_t playedBudgetBytes = 4 * 1024 * 1024;
    // Headroom: every voice and the music enter the mix at this share of their level, so that
    // several sounds at once seldom reach full scale inside the mixer (0.5: -6 dB).
    float mixLevel = 0.5f;
    // Up to this many effects sound at the mix level; past it each is turned down so their sum stays
    // about as loud as this many.
    int voicesAtFull = 2;
    // The finished mix is brought back up by this much and limited below full scale: a lone effect
    // recorded near full scale comes out 4 to 6 dB under it (mixLevel x makeup = 0.6).
    float makeup = 1.2f;
};

class SdlMixerAudio final : public AudioEngine {
  public:
    explicit SdlMixerAudio(const MixerDesc& desc = {});
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // True when a device (real or dummy) was opened.
    bool deviceOpen() const { return open_; }
    // Bytes of decoded effects held that were not preloaded (loaded by playing them).
    size_t playedBytes() const { return playedBytes_; }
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
    void pauseMusic() override;
    void resumeMusic() override;

  private:
    using ChunkPtr = SdlOwner<Mix_Chunk>;
    using MusicPtr = SdlOwner<Mix_Music>;
    // A decoded effect; pitched copies are made on first use of each rate and kept with it.
    struct Sound {
        ChunkPtr chunk;
        std::map<int, std::pair<std::vector<uint8_t>, ChunkPtr>> pitched;  // key: pitch x 1000
        bool preloaded = false;   // asked for by preload: kept until unloaded
        size_t bytes = 0;         // decoded samples, with the pitched copies
        uint64_t lastPlayed = 0;  // playCount_ at its last play
    };

    static std::string soundKey(const std::string& path);
    Sound* sound(const std::string& path);  // loads on first use; null (and a trace line) when missing
    Mix_Chunk* pitched(Sound& s, float pitch);
    std::vector<int> channelsOf(const Sound& s) const;
    // Lets go of played effects, longest unplayed first, until they fit the budget; keep is spared.
    void trimPlayed(const Sound* keep);
    int volumeFor(float gain) const;
    void balanceVoices();  // sets every channel's volume for the number of effects sounding now
    static void limitMix(void* self, uint8_t* stream, int bytes);  // on SDL's audio thread

    bool open_ = false;
    bool ownsSdlAudio_ = false;
    int format_ = 0;       // the device's sample format (SDL_AudioFormat)
    int outChannels_ = 0;  // 1 mono, 2 stereo
    std::map<std::string, Sound> sounds_;
    size_t playedBudget_;
    size_t playedBytes_ = 0;  // of the sounds not preloaded
    uint64_t playCount_ = 0;
    std::vector<int> channelHandle_;  // handle of what each channel plays (or played last)
    std::vector<float> channelGain_;
    int nextHandle_ = 1;
    float effectVolume_ = 1.0f;
    float mixLevel_ = 0.5f;
    int voicesAtFull_ = 2;
    float voiceShare_ = 1.0f;  // 0..1: the turn-down for the effects sounding now
    bool limiting_ = false;    // the limiter is installed on the mix
    MixLimiter limiter_;       // touched only on SDL's audio thread once installed
    MusicPtr music_;
    std::vector<uint8_t> musicBytes_;  // the music decoder streams from this memory
    std::string musicPath_;
};

}  // namespace wl
