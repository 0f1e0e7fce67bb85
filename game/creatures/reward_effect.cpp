#include "game/creatures/reward_effect.h"

#include "engine/animation/particle_system.h"
#include "game/app/game_app.h"

namespace wl {
namespace {

const char* const kBurstTexture = "res/effect/sign3.png";
const char* const kBurstSound = "res/snd/magic.mp3";
const char* const kSparkleFile = "res/effect/particle.plist";

constexpr float kBurstDuration = 0.1f;        // seconds: about 75 particles at the preset's rate
constexpr float kBurstLife = 0.4f;            // seconds, spread by the preset's 1 s variation
constexpr float kBurstSpeed = 220.0f;         // points per second
constexpr Vec2 kBurstGravity{0.0f, -300.0f};  // points per second squared
constexpr float kBurstDesignHeight = 800.0f;  // points: the screen height at which the burst has scale 1

constexpr float kSparkleScale = 0.7f;
constexpr float kSparkleDuration = 0.5f;  // seconds

}  // namespace

SparkleLook sparkleLook(int type) {
    switch (type) {
        case 0:
            return {"res/effect/sign1.png", "res/effect/shine1.mp3"};
        case 1:
            return {"res/effect/sign2.png", "res/effect/shine2.mp3"};
        case 2:
            return {"res/effect/sign3.png", "res/effect/shine3.mp3"};
        default:
            return {"res/effect/sign1.png", "res/effect/shine0.mp3"};
    }
}

float rewardBurstScale(float visibleHeight) {
    return visibleHeight / kBurstDesignHeight;
}

void setRewardColors(EmitterDesc& desc) {
    // Far outside 0..1 on purpose: after the variation and the clamp each channel lands on or off.
    desc.startColor = {50.0f, 50.0f, 50.0f, 250.0f};
    desc.startColorVar = {255.0f, 255.0f, 255.0f, 255.0f};
    desc.endColor = {255.0f, 255.0f, 255.0f, 0.0f};
    desc.endColorVar = {255.0f, 255.0f, 255.0f, 100.0f};
}

Ref<ParticleSystem> showRewardBurst(Node& sceneLayer, Vec2 point, float visibleHeight) {
    // The preset's rate was fixed from its own 4 s life, so the shorter life below thins the cloud.
    Ref<ParticleSystem> burst = ParticleSystem::createFlower(kRewardBurstParticles);
    EmitterDesc& s = burst->settings();
    s.duration = kBurstDuration;
    s.life = kBurstLife;
    s.speed = kBurstSpeed;
    s.gravity = kBurstGravity;
    burst->setPosition(point);
    sceneLayer.addChild(burst, kRewardBurstZ);
    burst->setScale(rewardBurstScale(visibleHeight));
    burst->setBlend(BlendMode::Premultiplied);
    setRewardColors(s);
    GameApp::playSound(kBurstSound, SoundKind::Effect);
    burst->setTextureFile(kBurstTexture);
    // Not removed when done: the screen releases it with everything else.
    return burst;
}

Ref<ParticleSystem> showRewardSparkle(Node& gameLayer, Vec2 point, int type) {
    Ref<ParticleSystem> sparkle = ParticleSystem::createFromFile(kSparkleFile);
    const SparkleLook look = sparkleLook(type);
    GameApp::playSound(look.sound, SoundKind::Effect);
    sparkle->setScale(kSparkleScale);
    sparkle->setDuration(kSparkleDuration);
    sparkle->setPosition(point);
    sparkle->setRemoveWhenFinished(true);
    sparkle->setTextureFile(look.texture);
    sparkle->setBlend(BlendMode::Premultiplied);
    setRewardColors(sparkle->settings());
    gameLayer.addChild(sparkle, kRewardSparkleZ);
    return sparkle;
}

}  // namespace wl
