#pragma once
#include "engine/core/World.h"

namespace scene {

// The sound manager with its nine sounds, each a child with its own source and generated clip.
void buildAudio(engine::World& world);

}  // namespace scene
