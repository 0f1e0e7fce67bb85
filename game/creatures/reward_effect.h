#pragma once
// The reward effect: a short particle effect with a sound that marks a success (a piece snapping into
// place, the fireworks over the end of a round). It keeps no state: each call makes one particle node,
// hands it to the tree and plays one sound through GameApp::playSound, so the sound switch applies.
//
// Two forms:
// - the burst, a flower-shaped cloud of the sign "res/effect/sign3.png" with "res/snd/magic.mp3". It is
//   added to the screen layer itself and stays there, emitting nothing once done, until the screen goes;
// - the sparkle, loaded from "res/effect/particle.plist" with one of three signs and a matching shine,
//   added to the screen's game layer and removing itself when it has finished.
// Points are in the coordinates of the parent given (the game layers sit at (0, 0) of their screen).

#include "engine/system/geometry.h"
#include "engine/system/ref.h"

namespace wl {

class Node;
class ParticleSystem;
struct EmitterDesc;

inline constexpr int kRewardBurstZ = 119;    // on the screen layer
inline constexpr int kRewardSparkleZ = 100;  // on the game layer
inline constexpr int kRewardBurstParticles = 3000;

// The sign image and shine sound of a sparkle type: 0, 1 and 2 have their own; any other value shows
// sign 1 with "res/effect/shine0.mp3".
struct SparkleLook {
    const char* texture;
    const char* sound;
};
SparkleLook sparkleLook(int type);

// The burst is sized by screen height: 1 on a screen 800 points high.
float rewardBurstScale(float visibleHeight);

// Sets the four particle colours both forms share: particles start in saturated random colours, all
// move towards white, and about half fade out while the rest stay opaque until they die.
void setRewardColors(EmitterDesc& desc);

// The burst at `point` on `sceneLayer` (z-order 119), for a screen `visibleHeight` points high.
Ref<ParticleSystem> showRewardBurst(Node& sceneLayer, Vec2 point, float visibleHeight);

// The sparkle of `type` at `point` on `gameLayer` (z-order 100).
Ref<ParticleSystem> showRewardSparkle(Node& gameLayer, Vec2 point, int type);

}  // namespace wl
