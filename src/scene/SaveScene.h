#pragma once
#include "engine/core/World.h"

namespace scene {

// The save-data component; built first so every store entry exists before anything reads it.
void buildSave(engine::World& world);
// The line that tells the player their progress is not being saved; built last, over every panel.
void buildSaveNotice(engine::World& world);

}  // namespace scene
