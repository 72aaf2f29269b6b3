/*
 * Adds four systems to a world, which must happen before a MeshRenderer is enabled there, because
 * MeshRenderers::of() dereferences the one added here.
 */
#include "engine/runtime/RuntimeSystems.h"

#include <memory>

#include "engine/ads/NetworkPump.h"
#include "engine/input/InputFrame.h"
#include "engine/render/MeshRenderers.h"
#include "engine/web/WebPump.h"

namespace engine {

void installRuntimeSystems(World& world) {
    world.addSystem(std::make_unique<WebPump>());
    world.addSystem(std::make_unique<ads::NetworkPump>());
    world.addSystem(std::make_unique<InputFrame>());
    world.addSystem(std::make_unique<MeshRenderers>());
}

}  // namespace engine
