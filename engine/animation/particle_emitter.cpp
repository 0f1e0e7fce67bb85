#include "engine/animation/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/system/random.h"

namespace wl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Uniform in [-1, 1], both ends included.
float spread(Random& random) {
    return static_cast<float>(static_cast<double>(random.uniform32()) / 4294967295.0 * 2.0 - 1.0);
}

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

Color4F varied(const Color4F& base, const Color4F& var, Random& random) {
    return {clamp01(base.r + var.r * spread(random)), clamp01(base.g + var.g * spread(random)),
            clamp01(base.b + var.b * spread(random)), clamp01(base.a + var.a * spread(random))};
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

}  // namespace

EmitterDesc flowerPreset(int totalParticles) {
    EmitterDesc d;
    d.totalParticles = std::max(0, totalParticles);
    d.duration = EmitterDesc::kEndless;
    d.life = 4.0f;
    d.lifeVar = 1.0f;
    d.emissionRate = static_cast<float>(d.totalParticles) / d.life;
    d.angle = 90.0f;
    d.angleVar = 360.0f;
    d.speed = 80.0f;
    d.speedVar = 10.0f;
    d.gravity = {0.0f, 0.0f};
    d.radialAccel = -60.0f;
    d.tangentialAccel = 15.0f;
    d.startSize = 30.0f;
    d.startSizeVar = 10.0f;
    d.endSize = EmitterDesc::kSameAsStart;
    d.sourceVar = {0.0f, 0.0f};
    d.startColor = {0.5f, 0.5f, 0.5f, 1.0f};
    d.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    d.endColor = {0.0f, 0.0f, 0.0f, 1.0f};
    d.endColorVar = {0.0f, 0.0f, 0.0f, 0.0f};
    d.blend = BlendMode::Additive;
    return d;
}

ParticleEmitter::ParticleEmitter(EmitterDesc desc) : desc_(std::move(desc)) {
    // A burst of a large pool emits only a few dozen; the pool grows only as far as it is used.
    particles_.reserve(static_cast<size_t>(std::clamp(desc_.totalParticles, 0, 128)));
}

void ParticleEmitter::restart() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0.0;
    emitBudget_ = 0.0;
    emitted_ = 0;
}

void ParticleEmitter::update(float dt, Random& random) {
    if (!(dt > 0.0f)) return;

    if (active_) {
        // Only the part of this frame that lies inside the emission time emits, so a burst gives
        // the same count whatever the frame rate.
        double window = dt;
        if (desc_.duration >= 0.0f) window = std::clamp(desc_.duration - elapsed_, 0.0, double(dt));
        elapsed_ += dt;
        if (desc_.emissionRate > 0.0f) emitBudget_ += window * desc_.emissionRate;
        if (!std::isfinite(emitBudget_)) emitBudget_ = 0.0;
        // The small allowance keeps float steps that sum to just under a whole particle from
        // losing it (0.1 s at 750 per second is 75, not 74).
        double whole = std::floor(emitBudget_ + 1e-6);
        emitBudget_ -= whole;
        // What does not fit in the pool is dropped, however high the rate.
        double room =
            std::max(0.0, static_cast<double>(desc_.totalParticles) - static_cast<double>(particles_.size()));
        auto due = static_cast<long>(std::min(whole, room));
        for (long i = 0; i < due; ++i)
            emitOne(random);
        if (desc_.duration >= 0.0f && elapsed_ >= desc_.duration) active_ = false;
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.lifeLeft -= dt;
        if (p.lifeLeft <= 0.0f) {
            // Order among particles only decides which of two overlapping sprites is on top.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 radial;
        float len = p.pos.length();
        if (len > 0.0f) radial = p.pos / len;
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + desc_.gravity;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        p.color.r += p.colorStep.r * dt;
        p.color.g += p.colorStep.g * dt;
        p.color.b += p.colorStep.b * dt;
        p.color.a += p.colorStep.a * dt;
        p.size = std::max(0.0f, p.size + p.sizeStep * dt);
        p.spin += p.spinStep * dt;
        ++i;
    }
}

void ParticleEmitter::emitOne(Random& random) {
    const EmitterDesc& d = desc_;
    Particle p;
    p.lifeLeft = std::max(0.0f, d.life + d.lifeVar * spread(random));
    if (!std::isfinite(p.lifeLeft)) p.lifeLeft = 0.0f;  // a particle must die some time
    // A particle born dead still counts as emitted; it dies in the same update, never drawn.
    float life = std::max(p.lifeLeft, 1e-6f);

    p.pos = {d.sourceVar.x * spread(random), d.sourceVar.y * spread(random)};

    float angle = (d.angle + d.angleVar * spread(random)) * kPi / 180.0f;
    float speed = d.speed + d.speedVar * spread(random);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = d.radialAccel + d.radialAccelVar * spread(random);
    p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVar * spread(random);

    Color4F start = varied(d.startColor, d.startColorVar, random);
    Color4F end = varied(d.endColor, d.endColorVar, random);
    p.color = start;
    p.colorStep = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                   (end.a - start.a) / life};

    float startSize = std::max(0.0f, d.startSize + d.startSizeVar * spread(random));
    float endSize = startSize;
    if (d.endSize != EmitterDesc::kSameAsStart)
        endSize = std::max(0.0f, d.endSize + d.endSizeVar * spread(random));
    p.size = startSize;
    p.sizeStep = (endSize - startSize) / life;

    float startSpin = d.startSpin + d.startSpinVar * spread(random);
    float endSpin = d.endSpin + d.endSpinVar * spread(random);
    p.spin = startSpin;
    p.spinStep = (endSpin - startSpin) / life;

    particles_.push_back(p);
    ++emitted_;
}

void ParticleEmitter::appendQuads(DrawList& out, const Texture* texture, const Affine& toWorld,
                                  float opacity) const {
    float alpha = clamp01(opacity);
    for (const Particle& p : particles_) {
        float half = p.size * 0.5f;
        // Clockwise spin: (x, y) -> (x cos + y sin, -x sin + y cos).
        float rad = p.spin * kPi / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        const Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        static constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
        static constexpr float kV[4] = {1.0f, 1.0f, 0.0f, 0.0f};
        Vertex quad[4];
        uint8_t a = toByte(p.color.a * alpha);
        float fade = desc_.blend == BlendMode::Premultiplied ? p.color.a * alpha : 1.0f;
        // Premultiplied blending adds the colour as given: it must carry its alpha, or a particle
        // fading out would glow on instead of vanishing.
        uint8_t r = toByte(p.color.r * fade), g = toByte(p.color.g * fade), b = toByte(p.color.b * fade);
        for (int k = 0; k < 4; ++k) {
            Vec2 q{p.pos.x + local[k].x * c + local[k].y * s, p.pos.y - local[k].x * s + local[k].y * c};
            Vec2 w = toWorld.apply(q);
            quad[k] = {w.x, w.y, kU[k], kV[k], r, g, b, a};
        }
        out.addQuad(texture, desc_.blend, quad);
    }
}

}  // namespace wl
