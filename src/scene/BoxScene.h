#pragma once
#include "engine/core/World.h"

namespace scene {

// The mystery box screen over the interface: a gift box to tap, its burst, the reward and a
// close button. It becomes the game flow's box panel. Built after the interface.
void buildBox(engine::World& world);

}  // namespace scene
