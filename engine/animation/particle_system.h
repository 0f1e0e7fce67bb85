#pragma once
// A node that runs one particle emitter and draws all its particles in one batch. Particles live in
// the node's own space with the source at its origin (see docs/formats/particles.md).

#include <cstdint>
#include <string>

#include "engine/animation/particle_emitter.h"
#include "engine/scene/node.h"
#include "engine/system/random.h"

namespace wl {

class Texture;

class ParticleSystem : public Node {
  public:
    static Ref<ParticleSystem> create(const EmitterDesc& desc);
    // The flower-shaped burst preset (flowerPreset) with that many particles.
    static Ref<ParticleSystem> createFlower(int totalParticles);
    // From a particle file; a missing or malformed one gives a system that emits nothing and a
    // `missing` trace line.
    static Ref<ParticleSystem> createFromFile(const std::string& path);

    explicit ParticleSystem(const EmitterDesc& desc);

    // Every setting may be changed after creation; new values apply to particles emitted later.
    EmitterDesc& settings() { return emitter_.settings(); }
    const EmitterDesc& settings() const { return emitter_.settings(); }
    ParticleEmitter& emitter() { return emitter_; }
    const ParticleEmitter& emitter() const { return emitter_; }

    void setDuration(float seconds) { settings().duration = seconds; }
    void setBlend(BlendMode mode) { settings().blend = mode; }
    void setRemoveWhenFinished(bool on) { settings().removeWhenFinished = on; }
    // The image every particle shows, through the texture cache. An empty path draws plain squares.
    void setTextureFile(const std::string& path);
    void setTexture(Ref<Texture> texture);
    const Texture* texture() const { return texture_.get(); }

    // Stops emitting; live particles run out.
    void resetSystem() { emitter_.restart(); }

    void update(float dt) override;
    void draw(DrawList& out, const Affine& nodeToWorld, float opacity) override;

  private:
    ParticleEmitter emitter_;
    Ref<Texture> texture_;
    SeededRandom ownRandom_{0x5eed};  // drawn from only while no stage steps this system
};

}  // namespace wl
