#pragma once
#include "engine/core/Prefab.h"
#include "engine/core/World.h"

namespace scene {

// The railway: the track generator with its pieces, obstacle, coin and pickup templates, the
// quiet station piece, the first game's tutorial course, the intro scenery at the start, and the
// volumes that travel with the runner. Built after the runner, whose position the volumes follow.
void buildTrack(engine::World& world);

// One standing train car, front towards the runner: the template the obstacle groups place and
// the car a train layer lines up.
engine::Prefab standingTrain();

}  // namespace scene
