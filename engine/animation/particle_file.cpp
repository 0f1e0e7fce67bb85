/*
 * Turns a property list into emitter settings, starting from the defaults of EmitterDesc and
 * overwriting only what the file gives in usable form. Each number passes through one checked
 * reader, so a bad value costs that setting alone and not the whole file. The emission rate and
 * blend mode are worked out from several values once the plain settings are in. The caller's
 * emitter is emptied first and filled at the very end, so a failed read leaves it emitting
 * nothing.
 */
#include "engine/animation/particle_file.h"

#include <algorithm>
#include <cmath>

#include "engine/system/plist.h"

namespace wl {
namespace {

// A wilder count would only allocate memory for nothing.
constexpr int kMostParticles = 100000;

// Reads a number if the key holds one that fits a float; otherwise the setting keeps its value.
void read(const PlistValue& d, const char* key, float& out) {
    if (!d.has(key)) return;
    // NaN as the fallback makes a value that is no number fail the finite test below, just as a
    // real NaN does.
    double v = d[key].asDouble(std::nan(""));
    // The bound lies far below the largest float, so the narrowing cast is always in range.
    if (std::isfinite(v) && std::fabs(v) < 1e30) out = static_cast<float>(v);
}

// Appends the channel to the prefix, so "startColor" reads "startColorRed" and so on. A channel
// that is absent keeps its own default without affecting the other three.
void readColor(const PlistValue& d, const std::string& prefix, Color4F& out) {
    read(d, (prefix + "Red").c_str(), out.r);
    read(d, (prefix + "Green").c_str(), out.g);
    read(d, (prefix + "Blue").c_str(), out.b);
    read(d, (prefix + "Alpha").c_str(), out.a);
}

// GL blend factors as the tools write them, to the nearest of the engine's modes.
BlendMode blendFor(int source, int destination) {
    constexpr int kZero = 0, kOne = 1, kSrcAlpha = 770, kOneMinusSrcAlpha = 771;
    // The destination decides first: 1 with 771 is premultiplied, while any other source with 771,
    // such as 770, is plain alpha.
    if (destination == kOneMinusSrcAlpha) return source == kOne ? BlendMode::Premultiplied : BlendMode::Alpha;
    if (destination == kOne) return BlendMode::Additive;
    if (source == kOne && destination == kZero) return BlendMode::Opaque;
    (void)kSrcAlpha;
    return BlendMode::Alpha;
}

}  // namespace

EmitterDesc emptyEmitter() {
    EmitterDesc d;
    d.totalParticles = 0;
    d.emissionRate = 0.0f;
    d.duration = 0.0f;
    return d;
}

bool readParticleFile(const std::string& plistText, const std::string& textureFolder, EmitterDesc& out) {
    out = emptyEmitter();
    PlistValue root = parsePlist(plistText);
    if (!root.isDict()) return false;

    EmitterDesc d;
    float count = static_cast<float>(d.totalParticles);
    read(root, "maxParticles", count);
    // Clamped before the cast, since converting an out-of-range float to int is undefined: 250000
    // becomes 100000 and -5 becomes 0.
    d.totalParticles = static_cast<int>(std::clamp(count, 0.0f, static_cast<float>(kMostParticles)));
    read(root, "duration", d.duration);
    if (d.duration < 0.0f) d.duration = EmitterDesc::kEndless;
    read(root, "particleLifespan", d.life);
    read(root, "particleLifespanVariance", d.lifeVar);
    read(root, "angle", d.angle);
    read(root, "angleVariance", d.angleVar);
    read(root, "speed", d.speed);
    read(root, "speedVariance", d.speedVar);
    read(root, "gravityx", d.gravity.x);
    read(root, "gravityy", d.gravity.y);
    read(root, "radialAcceleration", d.radialAccel);
    read(root, "radialAccelVariance", d.radialAccelVar);
    read(root, "tangentialAcceleration", d.tangentialAccel);
    read(root, "tangentialAccelVariance", d.tangentialAccelVar);
    read(root, "startParticleSize", d.startSize);
    read(root, "startParticleSizeVariance", d.startSizeVar);
    read(root, "finishParticleSize", d.endSize);
    read(root, "finishParticleSizeVariance", d.endSizeVar);
    read(root, "rotationStart", d.startSpin);
    read(root, "rotationStartVariance", d.startSpinVar);
    read(root, "rotationEnd", d.endSpin);
    read(root, "rotationEndVariance", d.endSpinVar);
    read(root, "sourcePositionVariancex", d.sourceVar.x);
    read(root, "sourcePositionVariancey", d.sourceVar.y);
    readColor(root, "startColor", d.startColor);
    readColor(root, "startColorVariance", d.startColorVar);
    readColor(root, "finishColor", d.endColor);
    readColor(root, "finishColorVariance", d.endColorVar);

    // The tools store no rate: it follows from keeping the pool full over one life.
    float life = d.life;
    // 200 particles with a life of 4 seconds give 50 a second; the life variance plays no part. A
    // life of zero or less would break the division, so the count itself serves as the rate. An
    // explicit emissionRate then replaces either result.
    d.emissionRate =
        life > 0.0f ? static_cast<float>(d.totalParticles) / life : static_cast<float>(d.totalParticles);
    read(root, "emissionRate", d.emissionRate);
    d.emissionRate = std::max(0.0f, d.emissionRate);

    float source = 770, destination = 771;
    read(root, "blendFuncSource", source);
    read(root, "blendFuncDestination", destination);
    // The limits keep the casts within int, and neither limit equals a factor that blendFor knows.
    d.blend = blendFor(static_cast<int>(std::clamp(source, -1.0f, 1e6f)),
                       static_cast<int>(std::clamp(destination, -1.0f, 1e6f)));

    std::string texture = root["textureFileName"].asString();
    // The folder is joined as given, with no separator added.
    if (!texture.empty()) d.texture = textureFolder + texture;
    out = d;
    return true;
}

}  // namespace wl
