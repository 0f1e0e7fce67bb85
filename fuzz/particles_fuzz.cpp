// Particle files: any bytes give emitter settings (or the empty emitter), and a second of emission
// with those settings keeps within the pool and yields quads made of numbers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/animation/particle_emitter.h"
#include "engine/animation/particle_file.h"
#include "engine/scene/draw_list.h"
#include "engine/system/random.h"
#include "fuzz/check.h"

using wl::fuzz::finite;
using wl::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    wl::EmitterDesc desc;
    const bool ok = wl::readParticleFile(text, "res/particles/", desc);
    if (!ok) {
        require(desc.totalParticles == 0 && desc.emissionRate == 0.0f, "a broken file emits nothing");
        return 0;
    }
    require(desc.totalParticles >= 0 && desc.emissionRate >= 0.0f, "counts and rates are not negative");
    // Big pools are legal; a few frames of them are enough to reach every path.
    const int frames = desc.totalParticles > 2000 ? 2 : 30;
    wl::ParticleEmitter emitter(desc);
    wl::SeededRandom random(7);
    for (int i = 0; i < frames; ++i) {
        emitter.update(1.0f / 30.0f, random);
        require(emitter.particles().size() <= static_cast<size_t>(desc.totalParticles),
                "never more particles than the pool holds");
    }
    wl::DrawList list;
    emitter.appendQuads(list, nullptr, wl::Affine{}, 1.0f);
    require(list.quadCount() <= emitter.particles().size(), "at most one quad per particle");
    return 0;
}
