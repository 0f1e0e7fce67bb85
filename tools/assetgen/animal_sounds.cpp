// Per-creature sounds under res/snd/animal/: NAME_fx.mp3, a short cheerful call that plays when the
// creature is freed from its bubble or tapped, and NAME_read.mp3, its display name spoken.

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "creatures.h"
#include "game/creatures/creature_names.h"
#include "kit/sound.h"
#include "kit/speech.h"
#include "languages.h"
#include "registry.h"

namespace wl::assetgen {

namespace {

using gen::Envelope;
using gen::Sound;
using gen::Wave;

// Synthesises a call for each creature from tones, chirps, wobbles and noise, and has its display
// name spoken, writing both as MP3s. The small helpers here shape single notes or lay them along a
// time line; creatureCall picks the recipe for a name and levels the result; generateAnimalSounds
// walks the creature list and saves each pair. Recipes pass sounds by value, so they nest freely,
// and envelopes go on the parts before mixing, so each note keeps its own rise and fall.
Sound shaped(Sound s, Envelope env) {
    gen::applyEnvelope(s, env);
    return s;
}

// The octave above is mixed in at 0.3 of the strength before shaping, so both tones fade under one
// envelope: ding(1046, 0.5, 0.4) is 1046 Hz at 0.4 plus 2092 Hz at 0.12.
Sound ding(double hz, double seconds, double amp = 0.5) {
    Sound s = gen::tone(hz, seconds, Wave::Sine, amp);
    gen::mixInto(s, gen::tone(hz * 2, seconds, Wave::Sine, amp * 0.3), 0);
    return shaped(s, {0.004, seconds * 0.4, 0.3, seconds * 0.5});
}

Sound blip(double hz0, double hz1, double seconds, double amp = 0.6) {
    return shaped(gen::chirp(hz0, hz1, seconds, Wave::Sine, amp), {0.003, seconds * 0.3, 0.5, seconds * 0.5});
}

// A bark-like burst: a buzzy tone sliding down, softened by a triangle under it.
Sound bark(double hz, double seconds) {
    // Both layers slide between the same pitches over the same time, so they stay in tune;
    // bark(420, 0.22) falls from 504 to 336 Hz. Change one and the other must follow.
    Sound s = gen::chirp(hz * 1.2, hz * 0.8, seconds, Wave::Saw, 0.25);
    gen::mixInto(s, gen::chirp(hz * 1.2, hz * 0.8, seconds, Wave::Triangle, 0.5), 0);
    return shaped(s, {0.02, seconds * 0.3, 0.6, seconds * 0.4});
}

// Each pair is a start time in seconds and a sound. Parts may overlap, and then they add up.
Sound sequence(const std::vector<std::pair<double, Sound>>& parts) {
    // Only a short seed: parts start and end well past 0.05 s, so this relies on mixInto
    // lengthening the sound.
    Sound s = gen::silence(0.05);
    for (const auto& [at, part] : parts)
        gen::mixInto(s, part, at);
    return s;
}

Sound creatureCall(const std::string& name) {
    // Built once, on the first call, but it holds recipes rather than sounds: a lambda runs only
    // when its creature is asked for. Keys must match the creature list's names exactly.
    static const std::map<std::string, std::function<Sound()>> calls = {
        {"crab",
         [] {
             // Each click lasts 0.05 s and they start 0.12 s apart, leaving 0.07 s of quiet
             // between them.
             return sequence({{0.0, shaped(gen::noise(0.05, 0.8, 3, 0.9), {0.001, 0.02, 0.2, 0.02})},
                              {0.12, shaped(gen::noise(0.05, 0.8, 4, 0.9), {0.001, 0.02, 0.2, 0.02})},
                              {0.24, shaped(gen::noise(0.05, 0.8, 5, 0.9), {0.001, 0.02, 0.2, 0.02})},
                              {0.36, blip(500, 900, 0.18)}});
         }},
        {"dolphin",
         [] {
             // The second blip starts at 2600, the pitch where the first ends, and 0.03 s before
             // it ends, so the two join into one whistle.
             return sequence({{0.0, blip(1200, 2600, 0.25, 0.5)},
                              {0.22, blip(2600, 1400, 0.2, 0.5)},
                              {0.4, shaped(gen::wobble(1800, 0.35, 18, 0.08), {0.01, 0.1, 0.7, 0.15})}});
         }},
        {"fish",
         [] {
             return sequence(
                 {{0.0, blip(400, 900, 0.1)}, {0.12, blip(500, 1100, 0.1)}, {0.26, blip(600, 1300, 0.12)}});
         }},
        {"ill",
         [] {
             return shaped(gen::wobble(160, 0.8, 9, 0.06, Wave::Triangle, 0.6), {0.05, 0.2, 0.7, 0.3});
         }},
        {"jellyfish",
         [] {
             return sequence(
                 {{0.0, ding(1046, 0.5, 0.4)}, {0.1, ding(1318, 0.5, 0.35)}, {0.2, ding(1568, 0.6, 0.3)}});
         }},
        {"narwhal",
         [] {
             return sequence(
                 {{0.0, shaped(gen::chirp(600, 1100, 0.4, Wave::Sine, 0.5), {0.03, 0.1, 0.8, 0.1})},
                  {0.35, shaped(gen::wobble(1000, 0.4, 7, 0.05), {0.02, 0.1, 0.7, 0.2})}});
         }},
        {"octopus",
         [] {
             return sequence({{0.0, blip(300, 180, 0.16, 0.7)},
                              {0.2, blip(340, 200, 0.16, 0.7)},
                              {0.4, blip(260, 150, 0.2, 0.7)}});
         }},
        {"orca",
         [] {
             // The fall takes over at 1600, where the rise stops, with 0.02 s of overlap to hide
             // the join.
             return sequence(
                 {{0.0, shaped(gen::chirp(700, 1600, 0.3, Wave::Sine, 0.5), {0.02, 0.1, 0.8, 0.1})},
                  {0.28, shaped(gen::chirp(1600, 800, 0.4, Wave::Sine, 0.5), {0.01, 0.1, 0.7, 0.2})}});
         }},
        {"oyster_pearl",
         [] {
             return sequence(
                 {{0.0, ding(1568, 0.6, 0.35)}, {0.08, ding(2093, 0.6, 0.3)}, {0.16, ding(2637, 0.7, 0.25)}});
         }},
        {"puffer_fish",
         [] {
             Sound s = shaped(gen::chirp(200, 700, 0.6, Wave::Triangle, 0.5), {0.02, 0.2, 0.8, 0.05});
             gen::mixInto(s, shaped(gen::noise(0.6, 0.2, 9, 0.3), {0.05, 0.2, 0.6, 0.1}), 0);
             // The pop starts at 0.6 s, exactly when the rising chirp ends; a new chirp length
             // needs a new start here.
             gen::mixInto(s, shaped(gen::noise(0.08, 0.9, 10, 0.8), {0.001, 0.03, 0.2, 0.04}), 0.6);
             return s;
         }},
        {"sea_turtle",
         [] {
             Sound s = shaped(gen::noise(0.9, 0.4, 12, 0.15), {0.3, 0.2, 0.6, 0.4});
             gen::mixInto(s, blip(220, 160, 0.3, 0.5), 0.3);
             return s;
         }},
        {"seahorse",
         [] {
             return sequence({{0.0, blip(1800, 2400, 0.07)},
                              {0.1, blip(1900, 2500, 0.07)},
                              {0.2, blip(2000, 2700, 0.09)}});
         }},
        {"seal",
         [] {
             return sequence({{0.0, bark(420, 0.22)}, {0.3, bark(460, 0.22)}});
         }},
        {"sealion",
         [] {
             return sequence({{0.0, bark(300, 0.2)}, {0.26, bark(320, 0.2)}, {0.52, bark(340, 0.26)}});
         }},
        {"shark",
         [] {
             return sequence({{0.0, shaped(gen::tone(82, 0.3, Wave::Triangle, 0.7), {0.01, 0.1, 0.6, 0.15})},
                              {0.4, shaped(gen::tone(87, 0.3, Wave::Triangle, 0.7), {0.01, 0.1, 0.6, 0.15})},
                              {0.75, blip(600, 1200, 0.15, 0.4)}});
         }},
        {"starfish",
         [] {
             return sequence({{0.0, ding(1046, 0.4)},
                              {0.1, ding(1318, 0.4)},
                              {0.2, ding(1568, 0.4)},
                              {0.3, ding(2093, 0.6)}});
         }},
        {"stingray",
         [] {
             Sound s = shaped(gen::noise(0.8, 0.6, 14, 0.35), {0.3, 0.1, 0.8, 0.4});
             gen::mixInto(s, shaped(gen::chirp(300, 500, 0.8, Wave::Sine, 0.2), {0.3, 0.1, 0.8, 0.4}), 0);
             return s;
         }},
        {"swordfish",
         [] {
             Sound s = shaped(gen::noise(0.35, 0.7, 15, 0.7), {0.02, 0.1, 0.5, 0.2});
             gen::mixInto(s, blip(800, 2200, 0.3, 0.4), 0);
             return s;
         }},
        {"walrus",
         [] {
             return sequence({{0.0, bark(180, 0.35)}, {0.4, bark(160, 0.45)}});
         }},
        {"whale",
         [] {
             Sound s = shaped(gen::wobble(170, 1.2, 3, 0.05, Wave::Triangle, 0.5), {0.2, 0.3, 0.8, 0.5});
             // Same length and envelope as the wobble, so the two layers swell and fade as one.
             gen::mixInto(s, shaped(gen::chirp(140, 260, 1.2, Wave::Sine, 0.4), {0.2, 0.3, 0.8, 0.5}), 0);
             return s;
         }},
        {"submarine",
         [] {
             Sound s = ding(988, 0.5, 0.6);
             gen::addEcho(s, 0.22, 0.45, 3);
             return s;
         }},
    };
    auto it = calls.find(name);
    // An unlisted name gets a plain rising blip instead of an error, so a misspelt key goes
    // unreported.
    Sound s = it != calls.end() ? it->second() : blip(500, 1000, 0.2);
    // Brings every call to a common level, so the amplitudes in a recipe only balance its parts
    // against each other.
    gen::normalize(s, 0.8);
    gen::fadeEdges(s, 0.005);
    return s;
}

bool generateAnimalSounds(const gen::Output& out) {
    bool ok = true;
    const std::vector<CreatureDesign>& designs = creatureDesigns();
    for (size_t i = 0; i < creatureNames().size(); ++i) {
        const std::string& name = creatureNames()[i];
        // The write stands left of && so it still runs after an earlier failure; one bad file
        // spoils the result but not the rest.
        ok = gen::writeMp3(creatureCall(name), out.res("snd/animal/" + name + "_fx.mp3")) && ok;
        // Designs are matched to names by position alone, so both lists must keep the same order.
        // A name past the end of the designs is spoken as its file name.
        const std::string display = i < designs.size() ? designs[i].display : name;
        ok = gen::speakToMp3(spokenName(display), out.res("snd/animal/" + name + "_read.mp3")) && ok;
    }
    return ok;
}

const gen::Registrar kAnimalSounds("animal_sounds", &generateAnimalSounds);

}  // namespace

}  // namespace wl::assetgen
