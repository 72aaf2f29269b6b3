#pragma once
#include "engine/core/World.h"

namespace scene {

// The scene's small decorations: the turning sky, the sharpened font, the runner's shadow and
// the leading zeros of the in-run counters. Builds what it finds the objects for, so it also serves a partial scene.
void buildDecor(engine::World& world);

}  // namespace scene
