#pragma once
#include "engine/core/World.h"

namespace scene {

// The save-data component; built first so every store entry exists before anything reads it.
void buildSave(engine::World& world);

}  // namespace scene
