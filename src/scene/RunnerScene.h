#pragma once
#include "engine/core/World.h"

namespace scene {

// The runner on the start line with its character models, boards, power-up looks, side
// detectors and companion; the swipe and double-tap input; the power-up flags.
void buildRunner(engine::World& world);

// A plain stretch of three-lane ground from z -20 to 400 with fences along both edges, so the
// runner can be tried without the track.
void buildStartGround(engine::World& world);

// Height of the top of the start ground: where the runner's standing capsule, at y 0.8, ends.
float startGroundTop();

}  // namespace scene
