#pragma once
// A small synthesiser for the game's effects and its calm tune: mono float samples in -1..1,
// tones, glides, noise bursts and envelopes, mixed and written as 16-bit PCM WAV or, through
// the `lame` encoder, as MP3.

#include <cstdint>
#include <string>
#include <vector>

namespace wl::gen {

constexpr int kSampleRate = 22050;  // samples per second; plenty for effects, and small files

struct Sound {
    int rate = kSampleRate;
    std::vector<float> samples;

    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, decay and release in seconds; sustain level 0..1. The release ends at the sound's end.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;
};

Sound silence(double seconds);
// A tone of `hz` for `seconds` at amplitude `amp` (0..1).
Sound tone(double hz, double seconds, Wave wave = Wave::Sine, double amp = 0.5);
// A glide from hz0 to hz1 (exponential in pitch).
Sound chirp(double hz0, double hz1, double seconds, Wave wave = Wave::Sine, double amp = 0.5);
// White noise through a one-pole low-pass; `brightness` 0..1 (1 = unfiltered).
Sound noise(double seconds, double amp, uint32_t seed, double brightness = 0.5);
// A tone with `vibratoHz` wobble of `depth` (fraction of the pitch).
Sound wobble(double hz, double seconds, double vibratoHz, double depth, Wave wave = Wave::Sine,
             double amp = 0.5);

void applyEnvelope(Sound& s, const Envelope& env);
// Fades the first and last `seconds` linearly, so a cut never clicks.
void fadeEdges(Sound& s, double seconds);
// Adds `src` times `gain` into `dst` starting at `atSeconds`, growing `dst` when needed.
void mixInto(Sound& dst, const Sound& src, double atSeconds, double gain = 1.0);
// Scales so the loudest sample is `peak`.
void normalize(Sound& s, double peak = 0.8);
// A simple feedback echo: `delay` seconds, `feedback` 0..1.
void addEcho(Sound& s, double delay, double feedback, int repeats = 3);
// Appends `b` to `a`.
Sound concat(const Sound& a, const Sound& b);

// 16-bit PCM mono WAV. False on a write error.
bool writeWav(const Sound& s, const std::string& path);
// Reads a 16-bit PCM WAV (mono, or the first channel); empty samples on failure.
Sound readWav(const std::string& path);
// Encodes through `lame` with fixed options (mono, constant 48 kbit/s), so the bytes depend only on
// the samples. False when the encoder is missing or fails.
bool writeMp3(const Sound& s, const std::string& path);

}  // namespace wl::gen
