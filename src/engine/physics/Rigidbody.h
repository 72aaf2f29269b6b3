#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// Makes its object's colliders (and those of its children without a body of their own) move
// under physics. A kinematic body is moved only by its transform but still meets triggers.
// Contacts never rotate a body.
class Rigidbody : public Component {
public:
    Vector3 velocity{0, 0, 0};
    bool useGravity = true;
    float mass = 1;
    bool isKinematic = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace engine
