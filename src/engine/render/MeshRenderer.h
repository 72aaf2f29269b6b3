#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class MeshRenderers;

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane };

// Draws one procedural unit shape (a 1×1×1 box, a cylinder and capsule of diameter 1 and
// height 1, a sphere of diameter 1, a 1×1 plane facing +y) through the object's transform.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Color color{0.8f, 0.8f, 0.8f, 1};
    // Unlit shapes ignore the light and the fog dims them less: glows, effects, screens.
    bool emissive = false;

    // Shown and hidden with the object and the component: the world's list of shown shapes
    // follows.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class MeshRenderers;
    static constexpr std::uint32_t kNotListed = ~0u;
    MeshRenderers* registry_ = nullptr;
    std::uint32_t listedAt_ = kNotListed;
};

}  // namespace engine
