#include "engine/animation/particle_system.h"

#include "engine/animation/particle_file.h"
#include "engine/graphics/effect_textures.h"
#include "engine/scene/node_lists.h"
#include "engine/system/files.h"
#include "engine/system/random.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"

namespace wl {

namespace {
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}
}  // namespace

ParticleSystem::ParticleSystem(const EmitterDesc& desc) : emitter_(desc) {
    startUpdates();
}

Ref<ParticleSystem> ParticleSystem::create(const EmitterDesc& desc) {
    auto system = makeRef<ParticleSystem>(desc);
    if (!desc.texture.empty()) system->setTextureFile(desc.texture);
    return system;
}

Ref<ParticleSystem> ParticleSystem::createFlower(int totalParticles) {
    return create(flowerPreset(totalParticles));
}

Ref<ParticleSystem> ParticleSystem::createFromFile(const std::string& path) {
    std::string text;
    if (FileSystem* files = services().files) text = files->readText(path);  // reports a missing file
    EmitterDesc desc;
    if (!readParticleFile(text, folderOf(path), desc) && !text.empty()) {
        if (Trace* t = trace()) t->missing("file", path);  // there, but not a particle file
    }
    return create(desc);
}

void ParticleSystem::setTextureFile(const std::string& path) {
    texture_ = path.empty() ? nullptr : effectTexture(path);
}

void ParticleSystem::setTexture(Ref<Texture> texture) {
    texture_ = std::move(texture);
}

void ParticleSystem::update(float dt) {
    // The systems of one stage draw from its one effects source, in the order the stage steps them,
    // so a replay's effects come out the same; one updated by hand, off any stage, draws from its own.
    NodeLists* lists = steppedBy();
    emitter_.update(dt, lists ? lists->effectsRandom() : ownRandom_);
    if (settings().removeWhenFinished && emitter_.finished() && parent()) removeFromParent(true);
}

void ParticleSystem::draw(DrawList& out, const Affine& nodeToWorld, float opacity) {
    emitter_.appendQuads(out, texture_.get(), nodeToWorld, opacity);
}

}  // namespace wl
