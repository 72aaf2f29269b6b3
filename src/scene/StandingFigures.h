#pragma once
#include "engine/core/GameObject.h"

namespace scene {

// The four characters standing whole, each a child of `holder` named by its store key ("nvchinh",
// "nvgirl", "nvgau", "santa"): turned `turn` degrees about the upright axis, arms raised
// `armAngle` degrees out from the sides (a few for standing at ease, most of a half turn to cheer).
void standingFigures(engine::GameObject* holder, float turn, float armAngle);

}  // namespace scene
