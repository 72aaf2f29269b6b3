#pragma once
#include "engine/core/World.h"

namespace scene {

// The power-ups' scene content: the hands of every character model (the magnet grip, the arms
// held out in a short flight), the sneaker bounce on the shoes, and the five timer bars with
// their frames on the in-run display. Built after the runner and the interface.
void buildPowerups(engine::World& world);

}  // namespace scene
