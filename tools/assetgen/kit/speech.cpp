#include "kit/speech.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "kit/process.h"

namespace wl::gen {
namespace {

// Linear resampling to the pack's rate, so speech mixes with synthesised sounds.
Sound resample(const Sound& in, int rate) {
    if (in.rate == rate || in.samples.empty()) return in;
    Sound out;
    out.rate = rate;
    const double step = static_cast<double>(in.rate) / rate;
    const size_t n = static_cast<size_t>(in.samples.size() / step);
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double at = i * step;
        const size_t a = static_cast<size_t>(at);
        // Clamped because, when upsampling, the last positions fall past the final sample: at step
        // 0.5 with 4 samples, i = 7 gives at = 3.5, so b stays 3.
        const size_t b = std::min(a + 1, in.samples.size() - 1);
        const double t = at - a;
        out.samples[i] = static_cast<float>(in.samples[a] * (1 - t) + in.samples[b] * t);
    }
    return out;
}

// The synthesiser reaches for the sound server even when it writes a file, and the first run in a
// home without the server's settings comes out different each time: with no server to find, every run
// says the word alike.
const std::vector<std::string> kNoSoundServer = {"PULSE_SERVER=unix:/nonexistent"};

}  // namespace

Sound speak(const std::string& text, const Voice& voice) {
    const std::string wav = temporaryPath("speech", ".wav");
    const int rc = runProgram(
        {"espeak-ng", "-v", voice.name, "-p", std::to_string(voice.pitch), "-s",
         std::to_string(voice.wordsPerMinute), "-a", std::to_string(voice.amplitude), "-w", wav, "--", text},
        kNoSoundServer);
    Sound s;
    s.samples.clear();
    if (rc == 0) s = resample(readWav(wav), kSampleRate);
    std::error_code ignored;
    std::filesystem::remove(wav, ignored);
    return s;
}

bool speakToMp3(const std::string& text, const std::string& path, const Voice& voice) {
    Sound s = speak(text, voice);
    if (s.samples.empty()) return false;
    // Every voice speaks at one loudness, whatever its language: the children hear each name as loud
    // as the last.
    normalize(s, kSpokenPeak);
    fadeEdges(s, 0.01);
    return writeMp3(s, path);
}

}  // namespace wl::gen
