#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace platform {

struct MeshVertex {
    float position[3];
    float normal[3];
    // Capsules only: -1 or +1 for the vertices of the lower or upper cap, which the renderer
    // keeps round however tall the capsule is scaled; 0 elsewhere.
    float cap;
};

// A unit shape as the engine defines it, centred on its origin: a 1×1×1 box, a cylinder and a
// capsule of diameter 1 and height 1 along y, a sphere of diameter 1, a 1×1 plane facing +y.
// Every triangle is wound so that cross(b - a, c - a) points out of the shape.
struct ShapeMesh {
    enum class Detail { High, Low, Tiny };

    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;

    static ShapeMesh build(engine::MeshShape shape, Detail detail);
};

}  // namespace platform
