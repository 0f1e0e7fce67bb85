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

// The spoken text as a sound at kSampleRate; empty samples when the synthesiser is missing or fails.
Sound speak(const std::string& text, const Voice& voice = {});

// Speaks `text` into an MP3 at `path` (through speak() and writeMp3()). False on failure.
bool speakToMp3(const std::string& text, const std::string& path, const Voice& voice = {});

}  // namespace wl::gen
