#pragma once
#include "engine/core/World.h"

namespace scene {

// The three promotion banners over the results ("BNR1" to "BNR3", parts hidden until shown),
// the results panel's component that calls them, the rate prompt ("RateUs"), and the shop's
// balances on the free-coins page.
void buildPromotion(engine::World& world);

}  // namespace scene
