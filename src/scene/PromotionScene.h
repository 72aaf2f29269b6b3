#pragma once
#include "engine/core/World.h"

namespace scene {

// The three promotion banners over the results ("BNR1" to "BNR3", parts hidden until shown),
// the results panel's component that calls them, and the rate prompt ("RateUs").
void buildPromotion(engine::World& world);

}  // namespace scene
