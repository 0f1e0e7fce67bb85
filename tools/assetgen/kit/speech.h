#pragma once
// Spoken words through the `espeak-ng` synthesiser, run as a subprocess with fixed settings.

#include <string>

#include "kit/sound.h"

namespace wl::gen {

struct Voice {
    std::string name = "en+f3";  // a bright voice; children hear it best
    int pitch = 70;              // 0..99
    int wordsPerMinute = 130;    // slow and clear
    int amplitude = 150;         // 0..200
};

// The loudest sample of every spoken file, as for the effects: played alone through the game's mix
// (0.6 of the file's level) a name peaks near -6 dBFS, inside the -9 to -3 dBFS every sound keeps.
constexpr double kSpokenPeak = 0.8;

// The spoken text as a sound at kSampleRate; empty samples when the synthesiser is missing or fails.
Sound speak(const std::string& text, const Voice& voice = {});

// Speaks `text` into an MP3 at `path` (through speak() and writeMp3()), its peak at kSpokenPeak.
// False on failure.
bool speakToMp3(const std::string& text, const std::string& path, const Voice& voice = {});

}  // namespace wl::gen
