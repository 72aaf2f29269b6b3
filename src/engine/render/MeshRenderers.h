#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class MeshRenderer;

// The world's shown mesh renderers: each joins when it is enabled on an active object and leaves
// when it is disabled, hidden or destroyed, so the renderer walks only them, not every component
// of the scene. They are listed in scene order (objects as the world made them, then each
// object's components as they were added) whatever order they were shown in: the same scene
// draws the same, whichever of its shapes were hidden and shown again before.
class MeshRenderers : public WorldSystem {
public:
    static MeshRenderers& of(const World& world);

    // Shown now, in scene order. Shapes shown or hidden since the last call are sorted in here,
    // so a frame in which nothing changed costs nothing.
    const std::vector<MeshRenderer*>& shown();

private:
    friend class MeshRenderer;
    void join(MeshRenderer& renderer);
    void leave(MeshRenderer& renderer);
    // Drops the holes left by shapes that left, keeping the order.
    void pack();

    // [0, ordered_) is in scene order; those after it joined since, in the order they came.
    // Shapes that left leave a null behind until the list is next sorted or packed.
    std::vector<MeshRenderer*> list_;
    std::vector<MeshRenderer*> merged_;
    std::size_t ordered_ = 0;
    std::size_t holes_ = 0;
};

}  // namespace engine
