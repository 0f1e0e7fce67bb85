#include "engine/backends/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace wl {

SdlMixerAudio::SdlMixerAudio(const MixerDesc& desc) : playedBudget_(desc.playedBudgetBytes) {
    if (!desc.driver.empty() && SDL_WasInit(SDL_INIT_AUDIO) == 0)
        SDL_setenv("SDL_AUDIODRIVER", desc.driver.c_str(), 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    ownsSdlAudio_ = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(desc.frequency, MIX_DEFAULT_FORMAT, 2, desc.chunkSize) != 0) return;
    open_ = true;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    format_ = format;
    outChannels_ = channels;
    int n = Mix_AllocateChannels(std::max(1, desc.channels));
    channelHandle_.assign(static_cast<size_t>(n), 0);
    channelGain_.assign(static_cast<size_t>(n), 1.0f);
    mixLevel_ = std::isfinite(desc.mixLevel) ? std::clamp(desc.mixLevel, 0.0f, 1.0f) : 1.0f;
    voicesAtFull_ = std::max(1, desc.voicesAtFull);
    Mix_VolumeMusic(static_cast<int>(std::lround(mixLevel_ * MIX_MAX_VOLUME)));
    // The limiter reads the 16-bit samples the device is opened with; another format plays unlimited.
    if (format_ == AUDIO_S16SYS && outChannels_ > 0) {
        LimiterDesc limiter;
        limiter.makeup = std::isfinite(desc.makeup) ? std::clamp(desc.makeup, 0.0f, 4.0f) : 1.0f;
        limiter.sampleRate = freq;
        limiter.channels = outChannels_;
        limiter_ = MixLimiter(limiter);
        Mix_SetPostMix(&SdlMixerAudio::limitMix, this);
        limiting_ = true;
    }
}

void SdlMixerAudio::limitMix(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlMixerAudio*>(self);
    audio->limiter_.process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t));
}

SdlMixerAudio::~SdlMixerAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (limiting_) Mix_SetPostMix(nullptr, nullptr);  // the mixer must not call into a dying object
    }
    // Decoded sounds and the music go before the device they were made for.
    music_.reset();
    sounds_.clear();
    if (open_) Mix_CloseAudio();
    if (ownsSdlAudio_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int SdlMixerAudio::playingCount() const {
    return open_ ? Mix_Playing(-1) : 0;
}

int SdlMixerAudio::volumeFor(float gain) const {
    if (!std::isfinite(gain)) gain = 1.0f;
    float v = std::clamp(gain, 0.0f, 1.0f) * std::clamp(effectVolume_, 0.0f, 1.0f) * mixLevel_ * voiceShare_ *
              MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v));
}

// Sounds are kept by the file read, not the path asked for: after a change of language the same path
// reads another file, and the old one must not answer for it.
std::string SdlMixerAudio::soundKey(const std::string& path) {
    std::string file = soundFile(path);
    return file.empty() ? path : file;
}

SdlMixerAudio::Sound* SdlMixerAudio::sound(const std::string& path) {
    const std::string key = soundKey(path);
    auto it = sounds_.find(key);
    if (it != sounds_.end()) return &it->second;
    std::vector<uint8_t> bytes = readSoundFile(path);
    if (bytes.empty()) return nullptr;  // reported by the read
    Mix_Chunk* chunk = nullptr;
    if (bytes.size() <= INT_MAX) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw) chunk = Mix_LoadWAV_RW(rw, 1);  // decodes into the chunk's own buffer
    }
    if (!chunk) {
        traceMissingSound(path);  // there, but not a sound we can decode
        return nullptr;
    }
    Sound& s = sounds_[key];
    s.chunk.reset(chunk);
    s.bytes = chunk->alen;
    playedBytes_ += s.bytes;  // counted as played until preload says otherwise
    return &s;
}

// A copy resampled by linear interpolation: pitch 2 plays an octave up in half the time.
Mix_Chunk* SdlMixerAudio::pitched(Sound& s, float pitch) {
    if (!(pitch > 0.0f) || std::fabs(pitch - 1.0f) < 1e-3f) return s.chunk.get();
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    int key = static_cast<int>(std::lround(pitch * 1000.0f));
    auto found = s.pitched.find(key);
    if (found != s.pitched.end()) return found->second.second.get();
    // Only the 16-bit format the device is opened with is resampled; others play as recorded.
    if (format_ != AUDIO_S16SYS || outChannels_ <= 0) return s.chunk.get();

    const auto* in = reinterpret_cast<const int16_t*>(s.chunk->abuf);
    const size_t ch = static_cast<size_t>(outChannels_);
    const size_t frames = s.chunk->alen / (sizeof(int16_t) * ch);
    if (frames < 2) return s.chunk.get();
    const size_t outFrames = static_cast<size_t>(static_cast<double>(frames - 1) / pitch) + 1;
    std::vector<uint8_t> buffer(outFrames * ch * sizeof(int16_t));
    auto* out = reinterpret_cast<int16_t*>(buffer.data());
    for (size_t f = 0; f < outFrames; ++f) {
        double at = static_cast<double>(f) * pitch;
        size_t i = std::min(static_cast<size_t>(at), frames - 2);
        double frac = std::min(1.0, at - static_cast<double>(i));
        for (size_t c = 0; c < ch; ++c) {
            double a = in[i * ch + c], b = in[(i + 1) * ch + c];
            out[f * ch + c] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
        }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer.data(), static_cast<Uint32>(buffer.size()));
    if (!chunk) return s.chunk.get();
    auto& slot = s.pitched[key];
    slot.first = std::move(buffer);  // the chunk points into this buffer; moving keeps the storage
    slot.second.reset(chunk);
    s.bytes += slot.first.size();
    if (!s.preloaded) playedBytes_ += slot.first.size();
    return chunk;
}

// The channels sounding the effect or one of its pitched copies.
std::vector<int> SdlMixerAudio::channelsOf(const Sound& s) const {
    std::vector<int> out;
    for (int ch = 0; ch < channelCount(); ++ch) {
        Mix_Chunk* playing = Mix_GetChunk(ch);
        if (!playing || !Mix_Playing(ch)) continue;
        bool ours = playing == s.chunk.get();
        for (const auto& p : s.pitched)
            ours = ours || playing == p.second.second.get();
        if (ours) out.push_back(ch);
    }
    return out;
}

void SdlMixerAudio::trimPlayed(const Sound* keep) {
    while (playedBytes_ > playedBudget_) {
        auto oldest = sounds_.end();
        for (auto it = sounds_.begin(); it != sounds_.end(); ++it) {
            const Sound& s = it->second;
            if (s.preloaded || &s == keep || !channelsOf(s).empty()) continue;
            if (oldest == sounds_.end() || s.lastPlayed < oldest->second.lastPlayed) oldest = it;
        }
        if (oldest == sounds_.end()) return;  // all that is left is sounding: over the budget for now
        playedBytes_ -= oldest->second.bytes;
        sounds_.erase(oldest);
    }
}

int SdlMixerAudio::play(const std::string& path, const EffectParams& params) {
    if (!open_) {
        traceEffect(path, params.loop, -1);
        return -1;
    }
    Sound* s = sound(path);
    if (!s) return -1;
    s->lastPlayed = ++playCount_;
    Mix_Chunk* chunk = pitched(*s, params.pitch);
    if (!s->preloaded) trimPlayed(s);
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= channelCount()) {
        // Every channel is busy: this one is dropped, the game goes on.
        traceEffect(path, params.loop, -1);
        return -1;
    }
    auto c = static_cast<size_t>(channel);
    channelGain_[c] = params.gain;
    Mix_Volume(channel, 0);  // the balance below sets it, with the others', once it counts as sounding
    float pan = std::isfinite(params.pan) ? std::clamp(params.pan, -1.0f, 1.0f) : 0.0f;
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);  // (255, 255) removes the panning of a previous effect
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
        traceEffect(path, params.loop, -1);
        return -1;
    }
    int handle = nextHandle_;
    nextHandle_ = nextHandle_ == INT_MAX ? 1 : nextHandle_ + 1;
    channelHandle_[c] = handle;
    balanceVoices();
    traceEffect(path, params.loop, handle);
    return handle;
}

// Turned down together as voices join, so their sum stays near the level of voicesAtFull_ voices; a
// voice that ends leaves the others where they are until the next one starts (quieter, never louder).
void SdlMixerAudio::balanceVoices() {
    const int sounding = std::max(1, Mix_Playing(-1));
    voiceShare_ = std::min(1.0f, static_cast<float>(voicesAtFull_) / static_cast<float>(sounding));
    for (int ch = 0; ch < channelCount(); ++ch)
        Mix_Volume(ch, volumeFor(channelGain_[static_cast<size_t>(ch)]));
}

void SdlMixerAudio::preload(const std::string& path) {
    if (!open_) return;
    Sound* s = sound(path);
    if (!s || s->preloaded) return;
    s->preloaded = true;
    playedBytes_ -= s->bytes;
}

void SdlMixerAudio::unload(const std::string& path) {
    auto it = sounds_.find(soundKey(path));
    if (it == sounds_.end()) return;
    // A chunk must not be freed while a channel still reads it.
    for (int ch : channelsOf(it->second))
        Mix_HaltChannel(ch);
    if (!it->second.preloaded) playedBytes_ -= it->second.bytes;
    sounds_.erase(it);
}

void SdlMixerAudio::stop(int handle) {
    if (!open_ || handle <= 0) return;
    for (int ch = 0; ch < channelCount(); ++ch) {
        if (channelHandle_[static_cast<size_t>(ch)] == handle) {
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            return;
        }
    }
}

void SdlMixerAudio::pauseAll() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerAudio::resumeAll() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerAudio::stopAll() {
    if (open_) Mix_HaltChannel(-1);
    traceEffectsStop();
}

void SdlMixerAudio::setEffectVolume(float volume) {
    effectVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    for (int ch = 0; ch < channelCount(); ++ch)
        Mix_Volume(ch, volumeFor(channelGain_[static_cast<size_t>(ch)]));
}

void SdlMixerAudio::startMusic(const std::string& path) {
    if (path == musicPath_) return;  // the track already plays: not restarted
    if (!open_) {
        musicPath_ = path;
        traceMusic(path);
        return;
    }
    // What played before goes on: a missing track changes nothing.
    std::vector<uint8_t> bytes = readSoundFile(path);
    if (bytes.empty()) return;  // reported by the read
    Mix_Music* music = nullptr;
    if (bytes.size() <= INT_MAX) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw) music = Mix_LoadMUS_RW(rw, 1);
    }
    if (!music) {
        traceMissingSound(path);
        return;
    }
    Mix_HaltMusic();
    music_.reset(music);
    musicBytes_ = std::move(bytes);  // the old track, which read the old bytes, is gone already
    Mix_PlayMusic(music, -1);
    Mix_VolumeMusic(static_cast<int>(std::lround(mixLevel_ * MIX_MAX_VOLUME)));
    musicPath_ = path;
    traceMusic(path);
}

void SdlMixerAudio::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlMixerAudio::stopMusic() {
    if (open_) Mix_HaltMusic();
    music_.reset();
    musicBytes_.clear();
    musicPath_.clear();
    traceMusicStop();
}

}  // namespace wl
