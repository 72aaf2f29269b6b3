#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

class UImanager;

namespace scene {

// The free-coins page of the upgrades shop: `page` is the empty page under the shop's top bar,
// with its caption already in place; this fills it with the page's tiles.
void buildFreeCoinsPage(engine::World& world, UImanager& ui, engine::GameObject* page);

}  // namespace scene
