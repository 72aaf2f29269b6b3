#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center`: `height` end to end including the rounded caps, along the local axis
// `direction` (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Type::Capsule) {}
    ShapeField<float> radius{0.5f};
    ShapeField<float> height{2.0f};
    ShapeField<int> direction{1};
};

}  // namespace engine
