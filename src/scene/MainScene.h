#pragma once
#include "engine/core/World.h"

namespace scene {

// Registers the game's scene "mainlv" with the world; loading it builds every subsystem's content.
void registerMainScene(engine::World& world);
// Builds the whole "mainlv" scene into the current world.
void buildMainlv(engine::World& world);

}  // namespace scene
