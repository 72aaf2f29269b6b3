#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, turned with its object and scaled by its lossy scale.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Type::Box) {}
    ShapeField<Vector3> size{Vector3(1, 1, 1)};
};

}  // namespace engine
