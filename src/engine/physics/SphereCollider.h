#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; the radius grows with the object's largest scale.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Type::Sphere) {}
    ShapeField<float> radius{0.5f};
};

}  // namespace engine
