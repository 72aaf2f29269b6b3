#pragma once
#include "engine/core/World.h"

namespace scene {

// The shop of upgrades and consumables: its page of four upgrade tiles and three consumable
// tiles, its free-coins page, the main menu's way in beside the character shop and the menu's
// hoverboard box. Built after the character shop, under the mystery box that a purchase opens.
void buildUpgradeShop(engine::World& world);

// The in-run headstart button on the run display; built after the pause panel, which hides it.
void buildHeadstartButton(engine::World& world);

}  // namespace scene
