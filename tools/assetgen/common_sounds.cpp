// The ocean's effects, the menu and reward sounds, the bubble pops and the calm background tune,
// all synthesised. Effects are short, bright and soft at the edges; nothing is harsh or scary.

#include <cmath>
#include <string>

#include "kit/sound.h"
#include "registry.h"

namespace wl::gen {
namespace {

// Equal temperament: twelve note steps double the frequency, counted from note 69 at 440 Hz, so 81
// gives 880 and 60 about 261.6. Fractions of a note are allowed.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A bell-like note: a sine with two soft overtones and a quick decay.
Sound bell(double hz, double seconds, double amp = 0.5) {
    Sound s = tone(hz, seconds, Wave::Sine, amp);
    // The overtones sit at twice and 3.01 times the pitch; at amp 0.5 they enter at 0.15 and 0.06.
    // The second is kept just off the exact triple, 1324.4 instead of 1320 Hz for a 440 Hz note.
    mixInto(s, tone(hz * 2, seconds, Wave::Sine, amp * 0.3), 0);
    mixInto(s, tone(hz * 3.01, seconds, Wave::Sine, amp * 0.12), 0);
    // Shaping comes after mixing so the three sines fade as one note, and two of the times scale
    // with `seconds`, so short and long bells keep the same contour.
    applyEnvelope(s, {0.004, seconds * 0.5, 0.25, seconds * 0.45});
    return s;
}

// A soft blip, the building block of bubbles and clicks.
Sound blip(double hz0, double hz1, double seconds, double amp = 0.6) {
    Sound s = chirp(hz0, hz1, seconds, Wave::Sine, amp);
    applyEnvelope(s, {0.003, seconds * 0.3, 0.5, seconds * 0.5});
    return s;
}

// Closing step of each effect: level to `peak`, then soften the edges. bell and blip skip it
// because they are ingredients, and backgroundTune calls normalize alone, since faded edges would
// be heard as a dip at the loop's seam.
Sound finish(Sound s, double peak = 0.8) {
    normalize(s, peak);
    fadeEdges(s, 0.004);
    return s;
}

// Five notes of a major pentatonic scale from C5: the mussels and starfish sing one each.
const double kPentatonic[5] = {72, 74, 76, 79, 81};

Sound whaleCall() {
    Sound s = wobble(150, 1.3, 3.0, 0.05, Wave::Triangle, 0.5);
    Sound up = chirp(120, 210, 1.3, Wave::Sine, 0.4);
    mixInto(s, up, 0);
    applyEnvelope(s, {0.25, 0.4, 0.8, 0.5});
    return finish(s);
}

Sound whaleSpout() {
    Sound s = noise(0.9, 0.6, 11, 0.25);
    applyEnvelope(s, {0.05, 0.3, 0.6, 0.5});
    // The whoop lasts 0.5 s against the noise's 0.9, so each gets its own envelope before they are
    // mixed.
    Sound whoop = chirp(200, 700, 0.5, Wave::Sine, 0.4);
    applyEnvelope(whoop, {0.02, 0.1, 0.8, 0.2});
    mixInto(s, whoop, 0.05);
    return finish(s);
}

// Spreads `count` blips over the first 85% of the time. k is a repeatable scatter from 0 to 0.9,
// so blip i stays in its own 1/count slice of the range and the pitches climb, or fall when
// `rising` is false. With 300 to 800 Hz, count 6 and seed 2, the first two start at about 333 and
// 442 Hz. The result is already levelled by finish, so callers set its share by the mixing gain.
Sound bubbles(double seconds, double hzLow, double hzHigh, int count, uint32_t seed, bool rising = true) {
    Sound s = silence(seconds);
    for (int i = 0; i < count; ++i) {
        const double t = seconds * 0.85 * i / count;
        const double k = static_cast<double>((seed * 7 + i * 13) % 10) / 10.0;
        const double hz = hzLow + (hzHigh - hzLow) * (rising ? (i + k) / count : 1.0 - (i + k) / count);
        mixInto(s, blip(hz, hz * 1.8, 0.07, 0.5), t);
    }
    return finish(s);
}

Sound eelZap() {
    Sound s = wobble(90, 0.6, 30, 0.2, Wave::Square, 0.35);
    Sound fizz = noise(0.6, 0.25, 5, 0.9);
    mixInto(s, fizz, 0);
    Sound ring = chirp(900, 300, 0.6, Wave::Sine, 0.3);
    mixInto(s, ring, 0);
    applyEnvelope(s, {0.01, 0.2, 0.5, 0.3});
    return finish(s, 0.7);
}

Sound chomp() {
    Sound s = noise(0.12, 0.6, 3, 0.4);
    applyEnvelope(s, {0.002, 0.04, 0.3, 0.06});
    Sound thump = blip(220, 120, 0.12, 0.6);
    mixInto(s, thump, 0);
    // The copy is taken first because mixing s into itself would read samples while they change.
    // The second bite starts at 0.14 s, 0.02 s after the first has ended, at 0.7 of its level.
    Sound second = s;
    mixInto(s, second, 0.14, 0.7);
    return finish(s);
}

Sound jellyBoing() {
    Sound s = wobble(420, 0.6, 9, 0.12, Wave::Sine, 0.5);
    Sound glide = chirp(300, 650, 0.6, Wave::Triangle, 0.25);
    mixInto(s, glide, 0);
    applyEnvelope(s, {0.01, 0.2, 0.6, 0.35});
    return finish(s);
}

Sound clickClack() {
    Sound s = silence(0.35);
    for (int i = 0; i < 2; ++i) {
        Sound c = noise(0.04, 0.7, 20 + i, 0.95);
        applyEnvelope(c, {0.001, 0.01, 0.3, 0.02});
        mixInto(c, blip(1800 - i * 400, 1200 - i * 300, 0.04, 0.5), 0);
        mixInto(s, c, 0.02 + i * 0.16);
    }
    return finish(s);
}

// `i` must be 0 to 4, an index into kPentatonic. The blip slides around the note an octave below
// the table's, and the bell at twice that lands on the table's own note: for i = 0, 183 to 366 Hz,
// then 523 Hz.
Sound musselOpen(int i) {
    const double hz = midiHz(kPentatonic[i] - 12);
    Sound s = blip(hz * 0.7, hz * 1.4, 0.18, 0.6);
    mixInto(s, bell(hz * 2, 0.35, 0.35), 0.12);
    return finish(s);
}

Sound octopusTune() {
    Sound s = silence(0.9);
    const double notes[4] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i)
        mixInto(s, bell(midiHz(notes[i]), 0.3, 0.5), i * 0.14);
    mixInto(s, bubbles(0.9, 300, 700, 5, 4), 0, 0.4);
    return finish(s);
}

Sound seahorseTrill() {
    Sound s = silence(0.7);
    // Even steps slide from note 84 to 86, odd ones from 87 to 89; the last starts at 0.525 s and
    // ends inside the 0.7 s buffer.
    for (int i = 0; i < 8; ++i)
        mixInto(s, blip(midiHz(84 + (i % 2) * 3), midiHz(86 + (i % 2) * 3), 0.07, 0.5), i * 0.075);
    return finish(s);
}

Sound sharkTheme() {
    // Two low notes, friendly rather than frightening, with a cheeky high answer.
    Sound s = silence(1.3);
    for (int i = 0; i < 2; ++i) {
        Sound n = tone(midiHz(40 + i), 0.28, Wave::Triangle, 0.6);
        mixInto(n, tone(midiHz(52 + i), 0.28, Wave::Sine, 0.3), 0);
        applyEnvelope(n, {0.01, 0.1, 0.6, 0.12});
        mixInto(s, n, i * 0.35);
    }
    mixInto(s, bell(midiHz(84), 0.4, 0.35), 0.8);
    return finish(s);
}

Sound starTwinkle(int i) {
    const double hz = midiHz(kPentatonic[i] + 12);
    Sound s = bell(hz, 0.5, 0.5);
    mixInto(s, bell(hz * 1.5, 0.4, 0.25), 0.08);
    addEcho(s, 0.09, 0.35, 2);
    return finish(s, 0.7);
}

Sound submarineHum() {
    Sound s = wobble(70, 1.6, 4, 0.03, Wave::Saw, 0.3);
    Sound rise = chirp(110, 220, 1.6, Wave::Triangle, 0.3);
    mixInto(s, rise, 0);
    mixInto(s, bubbles(1.6, 400, 900, 8, 9), 0, 0.35);
    applyEnvelope(s, {0.3, 0.3, 0.8, 0.4});
    return finish(s, 0.7);
}

Sound sonarPing() {
    Sound s = bell(midiHz(88), 0.6, 0.6);
    addEcho(s, 0.25, 0.45, 3);
    return finish(s, 0.7);
}

Sound submarineDive() {
    Sound s = bubbles(1.0, 350, 900, 7, 12, false);
    Sound fall = chirp(260, 110, 1.0, Wave::Triangle, 0.3);
    applyEnvelope(fall, {0.05, 0.3, 0.6, 0.4});
    mixInto(s, fall, 0);
    return finish(s);
}

Sound turtleHum() {
    Sound s = silence(0.9);
    mixInto(s, bell(midiHz(60), 0.45, 0.6), 0);
    mixInto(s, bell(midiHz(67), 0.5, 0.6), 0.3);
    mixInto(s, bell(midiHz(72), 0.5, 0.4), 0.38);
    return finish(s);
}

Sound buttonClick() {
    Sound s = blip(600, 1100, 0.09, 0.6);
    mixInto(s, bell(midiHz(84), 0.12, 0.3), 0.02);
    return finish(s, 0.7);
}

Sound winFanfare() {
    Sound s = silence(1.5);
    const double notes[6] = {72, 76, 79, 84, 79, 84};
    const double at[6] = {0, 0.12, 0.24, 0.36, 0.6, 0.72};
    for (int i = 0; i < 6; ++i)
        mixInto(s, bell(midiHz(notes[i]), i == 5 ? 0.7 : 0.3, 0.5), at[i]);
    Sound chord = silence(0.1);
    for (double n : {60.0, 64.0, 67.0})
        mixInto(chord, bell(midiHz(n), 0.8, 0.3), 0);
    mixInto(s, chord, 0.72);
    return finish(s);
}

Sound magicSparkle() {
    Sound s = silence(0.7);
    for (int i = 0; i < 9; ++i)
        mixInto(s, bell(midiHz(79 + i * 2), 0.25, 0.35), i * 0.045);
    addEcho(s, 0.08, 0.3, 2);
    return finish(s, 0.7);
}

Sound pop(int i) {
    const double hz = 500 + 90 * i;
    Sound s = blip(hz, hz * 2.6, 0.05, 0.7);
    Sound snap = noise(0.02, 0.4, 40 + i, 0.9);
    applyEnvelope(snap, {0.001, 0.005, 0.3, 0.01});
    mixInto(s, snap, 0.0);
    mixInto(s, silence(0.08), 0);
    return finish(s, 0.75);
}

Sound shine(int i) {
    // The base note is 81 for i = 0 and 76, 79, 82 for 1 to 3. The factors 1.26 and 1.5 below
    // stack close to a major third and a fifth on it, each 0.07 s later.
    const double base = midiHz(i == 0 ? 81 : 76 + (i - 1) * 3);
    Sound s = bell(base, 0.5, 0.5);
    mixInto(s, bell(base * 1.26, 0.5, 0.35), 0.07);
    mixInto(s, bell(base * 1.5, 0.5, 0.3), 0.14);
    addEcho(s, 0.12, 0.35, 2);
    return finish(s, 0.7);
}

Sound tapSound() {
    Sound s = blip(700, 1400, 0.06, 0.6);
    mixInto(s, bell(midiHz(88), 0.2, 0.3), 0.03);
    return finish(s, 0.7);
}

// The calm tune: 16 beats at 80 beats per minute over a soft pad, C - Am - F - G. Every note's tail
// that runs past the end is folded back onto the start, so the loop has no seam and no click.
Sound backgroundTune() {
    const double beat = 60.0 / 80.0;
    const double length = 16 * beat;
    Sound loop = silence(length);
    // The index wraps at the loop's length: the last pad starts at 9 s and lasts 3.6 s, so its
    // final 0.6 s lands on the first 0.6 s of the 12 s loop.
    auto foldIn = [&](const Sound& src, double at, double gain) {
        const size_t n = loop.samples.size();
        const size_t start = static_cast<size_t>(at * kSampleRate);
        for (size_t i = 0; i < src.samples.size(); ++i)
            loop.samples[(start + i) % n] += static_cast<float>(src.samples[i] * gain);
    };
    const double chords[4][3] = {{48, 55, 64}, {45, 52, 60}, {41, 48, 57}, {43, 50, 59}};
    for (int c = 0; c < 4; ++c)
        for (double n : chords[c]) {
            Sound pad = tone(midiHz(n), 4 * beat + 0.6, Wave::Sine, 0.18);
            mixInto(pad, tone(midiHz(n) * 2.003, 4 * beat + 0.6, Wave::Sine, 0.04), 0);
            applyEnvelope(pad, {0.5, 0.5, 0.8, 0.9});
            foldIn(pad, c * 4 * beat, 1.0);
        }
    const double melody[16] = {76, 79, 81, 79, 76, 72, 74, 76, 77, 76, 74, 72, 74, 76, 74, 71};
    for (int i = 0; i < 16; ++i) {
        // Beats 8 and 16 stay silent, but the table keeps values for them so that index and beat
        // match.
        if (i % 8 == 7) continue;  // breathe
        foldIn(bell(midiHz(melody[i]), beat * 1.6, 0.3), i * beat, 1.0);
    }
    normalize(loop, 0.55);
    return loop;
}

struct Named {
    const char* path;
    Sound (*make)();
};

bool writeAll(const Output& out) {
    bool ok = true;
    // The write is called before `ok` is looked at, so one failed file does not stop the ones
    // after it, yet the failure still reaches the return value.
    auto wav = [&](const std::string& path, const Sound& s) { ok = writeWav(s, out.res(path)) && ok; };
    auto mp3 = [&](const std::string& path, const Sound& s) { ok = writeMp3(s, out.res(path)) && ok; };

    wav("snd/whale1.wav", whaleCall());
    wav("snd/whale2.wav", whaleSpout());
    wav("snd/cuttle.wav", bubbles(0.6, 300, 800, 6, 2));
    wav("snd/eel.wav", eelZap());
    wav("snd/food.wav", chomp());
    wav("snd/jellyfish.wav", jellyBoing());
    wav("snd/lobster.wav", clickClack());
    for (int i = 0; i < 5; ++i)
        wav("snd/mussel" + std::to_string(i + 1) + ".wav", musselOpen(i));
    wav("snd/octopus.wav", octopusTune());
    wav("snd/seahorse.wav", seahorseTrill());
    wav("snd/shark.wav", sharkTheme());
    for (int i = 0; i < 5; ++i)
        wav("snd/star" + std::to_string(i + 1) + ".wav", starTwinkle(i));
    wav("snd/submarine1.wav", submarineHum());
    wav("snd/submarine2.wav", sonarPing());
    wav("snd/submarine3.wav", submarineDive());
    wav("snd/turtle.wav", turtleHum());
    wav("snd/bg.wav", backgroundTune());

    mp3("snd/button.mp3", buttonClick());
    mp3("snd/win.mp3", winFanfare());
    mp3("snd/magic.mp3", magicSparkle());
    for (int i = 0; i < 8; ++i)
        mp3("snd/pop" + std::to_string(i) + ".mp3", pop(i));
    for (int i = 0; i < 4; ++i)
        mp3("effect/shine" + std::to_string(i) + ".mp3", shine(i));
    mp3("effect/tap_particle.mp3", tapSound());
    return ok;
}

// Built during static initialisation, which hands writeAll to the registry under this name without
// a call from here.
const Registrar kSounds("common_sounds", &writeAll);

}  // namespace
}  // namespace wl::gen
