#pragma once
#include "engine/core/World.h"

namespace scene {

// The police chaser behind the runner: the officer's figure with its pose, the follow, the
// hands, and a grab point on each character model. Built after the runner, which it chases.
void buildChaser(engine::World& world);

}  // namespace scene
