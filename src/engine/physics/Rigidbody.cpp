#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() { PhysicsWorld::of(gameObject().world()).addBody(*this); }

void Rigidbody::OnDisable() {
    if (physics_) physics_->removeBody(*this);
}

}  // namespace engine
