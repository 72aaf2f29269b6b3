#pragma once
#include "engine/core/World.h"
#include "engine/web/Web.h"

namespace engine {

// Finished downloads reach the game on the main thread, before Update.
class WebPump final : public WorldSystem {
public:
    void deliverEvents(double /*realDt*/) override { web().pump(); }
};

}  // namespace engine
