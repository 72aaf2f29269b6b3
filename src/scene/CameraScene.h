#pragma once
#include "engine/core/World.h"

namespace scene {

// The camera rig behind the runner with its start animation and the point that carries the
// camera, the look-at point, the flight's speed lines and the main camera with its flash.
// Built after the runner, which it follows.
void buildCameras(engine::World& world);

}  // namespace scene
