#pragma once

namespace engine {

class World;

// Gives a new world the services every frame needs: finished downloads and advert callbacks
// delivered before Update, the pointer's one-frame flags cleared after drawing, the list of
// shown shapes the renderer draws.
void installRuntimeSystems(World& world);

}  // namespace engine
