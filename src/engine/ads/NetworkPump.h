#pragma once
#include "engine/ads/Network.h"
#include "engine/core/World.h"

namespace engine::ads {

// Advert loads count down by real time, and their callbacks reach the game before Update.
class NetworkPump final : public WorldSystem {
public:
    void deliverEvents(double realDt) override { Network::pump(realDt); }
};

}  // namespace engine::ads
