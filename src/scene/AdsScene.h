#pragma once
#include "engine/core/World.h"

namespace scene {

// The advert manager and the two consent dialogs: "GdprMng" (consent) and "GdprAsk" (withdraw),
// both hidden until the game flow opens them. Built after the interface so the dialogs lie
// over every panel.
void buildAds(engine::World& world);

}  // namespace scene
