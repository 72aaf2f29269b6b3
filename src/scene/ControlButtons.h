#pragma once
#include "engine/core/World.h"

namespace scene {

// Gives the buttons that keys and gamepads press their roles: the main button of each screen
// (play, play again, continue, resume, open the box, OK) and the buttons that close a panel.
// Runs once every other builder has made its buttons.
void markControlButtons(engine::World& world);

}  // namespace scene
