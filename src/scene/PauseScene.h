#pragma once
#include "engine/core/World.h"

namespace scene {

// The pause panel (resume, home, settings) over the run, and the big 3-2-1 countdown of a
// resume. Answers the in-run display's pause button.
void buildPause(engine::World& world);

}  // namespace scene
