#pragma once
#include "engine/core/World.h"

namespace scene {

// The game flow and its screens: the loading screen, the main menu, the in-run display, the
// revive offer, the results, the new-best banner and the new-high-score screen with its 3D
// stage. Laid out on anchors, so a landscape window and a tall phone window both read well.
void buildUi(engine::World& world);

}  // namespace scene
