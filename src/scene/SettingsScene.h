#pragma once
#include "engine/core/World.h"

namespace scene {

// The settings panel with the sound switch and the privacy choice, its button on the main
// menu, and its way in from the pause panel. Lies over the pause panel.
void buildSettings(engine::World& world);

}  // namespace scene
