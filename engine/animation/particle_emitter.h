#pragma once
// The particle simulation: a gravity-mode emitter that lives in its owner's space, without nodes or
// textures, so that it can be stepped and drawn by anything (the particle system node, tests, benches).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/draw_list.h"
#include "engine/system/geometry.h"

namespace wl {

class Random;

// Every setting of an emitter. Angles of emission are degrees counter-clockwise from +x; spins are
// degrees clockwise like node rotations. Variations spread a value by variation x a uniform number
// in [-1, 1].
struct EmitterDesc {
    static constexpr float kEndless = -1.0f;      // duration that never stops emitting
    static constexpr float kSameAsStart = -1.0f;  // end size that keeps each particle's start size

    int totalParticles = 100;    // particles alive at most
    float duration = kEndless;   // seconds of emission
    float emissionRate = 25.0f;  // particles per second
    float life = 4.0f;           // seconds; a life that comes out negative counts as zero
    float lifeVar = 0.0f;
    float angle = 90.0f;  // degrees, counter-clockwise from +x
    float angleVar = 0.0f;
    float speed = 50.0f;  // points per second
    float speedVar = 0.0f;
    Vec2 gravity;              // points per second squared
    float radialAccel = 0.0f;  // points per second squared, away from the source when positive
    float radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f;  // points per second squared, counter-clockwise when positive
    float tangentialAccelVar = 0.0f;
    float startSize = 20.0f;  // points, the side of the particle's square
    float startSizeVar = 0.0f;
    float endSize = kSameAsStart;
    float endSizeVar = 0.0f;
    float startSpin = 0.0f;  // degrees, clockwise
    float startSpinVar = 0.0f;
    float endSpin = 0.0f;
    float endSpinVar = 0.0f;
    Vec2 sourceVar;  // points: spread of the emission point around the owner's origin
    // Colours per channel, nominally 0..1; a particle's channel is clamped to 0..1 after its variation.
    Color4F startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color4F startColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F endColor{1.0f, 1.0f, 1.0f, 0.0f};
    Color4F endColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    BlendMode blend = BlendMode::Additive;
    std::string texture;              // image path; the particle system node loads it
    bool removeWhenFinished = false;  // the node leaves its parent once emission and particles are over
};

// The flower-shaped burst: particles thrown out in every direction that curl round the source as
// they are pulled back towards it. The rate is fixed here from the count and the preset's life, so a
// shorter life set afterwards thins the cloud rather than the emission.
EmitterDesc flowerPreset(int totalParticles);

struct Particle {
    Vec2 pos;       // points, in the owner's space, relative to the source
    Vec2 velocity;  // points per second
    Color4F color;
    Color4F colorStep;  // change per second
    float size = 0.0f;  // points
    float sizeStep = 0.0f;
    float spin = 0.0f;  // degrees, clockwise
    float spinStep = 0.0f;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    float lifeLeft = 0.0f;  // seconds
};

class ParticleEmitter {
  public:
    explicit ParticleEmitter(EmitterDesc desc = {});

    // Settings may be changed at any time; they apply to particles emitted afterwards.
    EmitterDesc& settings() { return desc_; }
    const EmitterDesc& settings() const { return desc_; }

    // Advances by dt seconds: emits what the rate asks for within the emission time, then moves and
    // ages every particle. Particles that are full when one is due are simply not emitted.
    void update(float dt, Random& random);

    // Stops emitting; live particles go on until they die.
    void stop() { active_ = false; }
    // Starts over: no particles, emission from the beginning.
    void restart();

    bool active() const { return active_; }
    // Emission is over and the last particle has died.
    bool finished() const { return !active_ && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particles emitted since the start, dead ones included.
    int emittedCount() const { return emitted_; }

    // One quad per live particle, textured with the whole texture, in emission order, as one batch.
    void appendQuads(DrawList& out, const Texture* texture, const Affine& toWorld, float opacity) const;

  private:
    void emitOne(Random& random);

    EmitterDesc desc_;
    std::vector<Particle> particles_;
    bool active_ = true;
    double elapsed_ = 0.0;     // seconds since the start
    double emitBudget_ = 0.0;  // particles due but not yet emitted (fractional)
    int emitted_ = 0;
};

}  // namespace wl
