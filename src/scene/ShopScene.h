#pragma once
#include "engine/core/World.h"

namespace scene {

// The character and board shop: a "SHOP" button on the main menu opens a panel with two tabs,
// a scroll list of tiles, the buy/select button and the balances, and a 3D stage in front of
// the camera that shows the centred item. Built after the interface, whose menu it joins.
void buildShop(engine::World& world);

}  // namespace scene
