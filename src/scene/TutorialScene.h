#pragma once
#include "engine/core/World.h"

namespace scene {

// The first run's tutorial overlay: the sweeping touch hint and the "HOW TO PLAY" title whose
// letters fly in and slide away. Shown by the game flow while no run has been lost yet.
void buildTutorial(engine::World& world);

}  // namespace scene
