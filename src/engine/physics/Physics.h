#pragma once
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// The current scene's physics, installed on first use.
class Physics {
public:
    static PhysicsWorld& world();
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
};

}  // namespace engine
