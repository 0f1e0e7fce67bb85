/*
 * Builds mono sounds as float samples and moves them to and from files. The generators size a
 * buffer through silence and fill it; the effects then change a Sound in place, so their order
 * matters: echoes added after a fade, for example, bring their own tail. Samples may go beyond -1
 * to 1 while sounds are mixed, and only writeWav clips them, so normalize belongs after the last
 * mix. MP3 output goes through a temporary WAV file and the lame program.
 */
#include "kit/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "kit/process.h"
#include "kit/rng.h"

namespace wl::gen {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

size_t sampleCount(double seconds) {
    // Rounds to the nearest sample; negative times count as zero.
    return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate + 0.5);
}

double waveAt(Wave wave, double phase) {
    // Phase is counted in cycles, not radians, and floor also brings negative phases into range.
    const double p = phase - std::floor(phase);  // 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            // Rises from -1 to 1 over the first half and falls back over the second, so it starts
            // at its lowest point.
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square:
            return p < 0.5 ? 0.8 : -0.8;  // a little softer than full scale
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

// Low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

Sound silence(double seconds) {
    Sound s;
    s.samples.assign(sampleCount(seconds), 0.0f);
    return s;
}

Sound tone(double hz, double seconds, Wave wave, double amp) {
    return chirp(hz, hz, seconds, wave, amp);
}

Sound chirp(double hz0, double hz1, double seconds, Wave wave, double amp) {
    Sound s = silence(seconds);
    const size_t n = s.samples.size();
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        // Glides by equal ratios, which the ear hears as even: 200 to 800 Hz passes 400 halfway.
        // Both frequencies must be above zero for the ratio to work.
        const double hz = hz0 * std::pow(hz1 / hz0, t);
        s.samples[i] = static_cast<float>(amp * waveAt(wave, phase));
        // Adding up the phase keeps the wave continuous while the pitch changes; computing it from
        // time and the current hz would distort the glide.
        phase += hz / kSampleRate;
    }
    return s;
}

Sound noise(double seconds, double amp, uint32_t seed, double brightness) {
    Sound s = silence(seconds);
    Rng rng(seed);
    const double k = std::clamp(brightness, 0.01, 1.0);
    double y = 0;
    for (float& v : s.samples) {
        const double x = rng.uniform(-1.0, 1.0);
        // A one-pole low-pass: k of 1 lets the white noise through unchanged, and smaller values
        // smooth it into a duller sound.
        y += k * (x - y);
        // Smoothing also makes the noise quieter, roughly by the square root of k, so dividing by
        // it keeps loudness similar across brightness settings.
        v = static_cast<float>(amp * y / std::sqrt(k));
    }
    return s;
}

Sound wobble(double hz, double seconds, double vibratoHz, double depth, Wave wave, double amp) {
    Sound s = silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // depth is a fraction of hz: 0.05 at 400 Hz swings between 380 and 420.
        const double f = hz * (1.0 + depth * std::sin(kTwoPi * vibratoHz * t));
        s.samples[i] = static_cast<float>(amp * waveAt(wave, phase));
        phase += f / kSampleRate;
    }
    return s;
}

// Attack, decay and sustain run from the start, while release is measured back from the end and
// multiplies the rest, so they may overlap in a short sound. With attack 0.1, decay 0.1 and
// sustain 0.5, the gain at 0.15 seconds is 0.75.
void applyEnvelope(Sound& s, const Envelope& env) {
    const double total = s.seconds();
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / s.rate;
        double g;
        if (t < env.attack) {
            g = t / std::max(env.attack, 1e-6);
        } else if (t < env.attack + env.decay) {
            g = 1.0 - (1.0 - env.sustain) * (t - env.attack) / std::max(env.decay, 1e-6);
        } else {
            g = env.sustain;
        }
        const double untilEnd = total - t;
        if (untilEnd < env.release) g *= std::max(0.0, untilEnd / std::max(env.release, 1e-6));
        s.samples[i] = static_cast<float>(s.samples[i] * g);
    }
}

void fadeEdges(Sound& s, double seconds) {
    // Limited to half the sound so the two ramps do not overlap. If n is 0 the loop does not run
    // and nothing is divided by it.
    const size_t n = std::min(s.samples.size() / 2, sampleCount(seconds));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s.samples[i] *= g;
        s.samples[s.samples.size() - 1 - i] *= g;
    }
}

// Lengthens dst with silence when src runs past its end, so no tail is lost. A negative start time
// counts as zero.
void mixInto(Sound& dst, const Sound& src, double atSeconds, double gain) {
    const size_t start = sampleCount(atSeconds);
    if (dst.samples.size() < start + src.samples.size()) dst.samples.resize(start + src.samples.size(), 0.0f);
    for (size_t i = 0; i < src.samples.size(); ++i)
        dst.samples[start + i] += static_cast<float>(src.samples[i] * gain);
}

void normalize(Sound& s, double peak) {
    float loudest = 0;
    for (float v : s.samples)
        loudest = std::max(loudest, std::fabs(v));
    // Silence has no peak to scale from and stays as it is.
    if (loudest <= 0) return;
    const float k = static_cast<float>(peak / loudest);
    for (float& v : s.samples)
        v *= k;
}

void addEcho(Sound& s, double delay, double feedback, int repeats) {
    // Repeats come from this copy, so an echo is not echoed again. Feedback 0.5 with three repeats
    // gives gains 0.5, 0.25 and 0.125, and the sound grows by three delays.
    Sound dry = s;
    double g = feedback;
    for (int r = 1; r <= repeats; ++r, g *= feedback)
        mixInto(s, dry, delay * r, g);
}

Sound concat(const Sound& a, const Sound& b) {
    Sound s = a;
    s.samples.insert(s.samples.end(), b.samples.begin(), b.samples.end());
    return s;
}

bool writeWav(const Sound& s, const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
    out.write("RIFF", 4);
    // The size field leaves out the first 8 bytes of the 44 byte header, hence 36: 1000 samples
    // give 2036.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(s.rate));
    put32(out, static_cast<uint32_t>(s.rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float v : s.samples) {
        const double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
        // Scaling by 32767 keeps a full-scale 1.0 within 16 bits.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0))));
    }
    return static_cast<bool>(out);
}

// Walks the chunks up to the first 16-bit data chunk and keeps only the first channel. A file that
// cannot be opened or does not start with RIFF gives a Sound with no samples, so callers must
// check for that.
Sound readWav(const std::string& path) {
    Sound s;
    s.samples.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return s;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return s;
    size_t at = 12;
    int channels = 1, bits = 16;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            // At least one channel, or the sample loop below would not advance.
            channels = static_cast<int>(std::max(1u, u16(body + 2)));
            s.rate = static_cast<int>(u32(body + 4));
            bits = static_cast<int>(u16(body + 14));
        } else if (id == "data" && bits == 16) {
            // Speech tools write an unknown length while streaming; take what is there.
            const size_t end = std::min(bytes.size(), size == 0xffffffffu ? bytes.size() : body + size);
            // Steps by whole frames, and a cut-off last frame is dropped.
            for (size_t i = body; i + 2 * channels <= end; i += 2 * channels)
                s.samples.push_back(static_cast<int16_t>(u16(i)) / 32768.0f);
            break;
        }
        // Chunks are padded to an even length: a 5 byte body at 44 puts the next chunk at 50.
        at = body + size + (size & 1);
    }
    return s;
}

bool writeMp3(const Sound& s, const std::string& path) {
    const std::string wav = temporaryPath(std::filesystem::path(path).stem().string(), ".wav");
    if (!writeWav(s, wav)) return false;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const int rc =
        runProgram({"lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", "48", wav, path});
    // Removed whether or not the encoder succeeded.
    std::filesystem::remove(wav, ignored);
    // The exit code is needed too, since a file from an earlier run may already be at path.
    return rc == 0 && std::filesystem::exists(path);
}

}  // namespace wl::gen
