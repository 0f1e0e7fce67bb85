#pragma once
// Particle files: the property lists that particle-design tools export (docs/formats/particles.md),
// read into emitter settings.

#include <string>

#include "engine/animation/particle_emitter.h"

namespace wl {

// Reads the text of a particle file. textureFolder is prefixed to the file's texture name (the
// plist's own folder, with its trailing '/', or empty). False for text that is not a property list
// holding a dict; out is then an emitter that emits nothing.
[[nodiscard]] bool readParticleFile(const std::string& plistText, const std::string& textureFolder,
                                    EmitterDesc& out);

// Settings that emit nothing: what a missing or broken file gives.
EmitterDesc emptyEmitter();

}  // namespace wl
