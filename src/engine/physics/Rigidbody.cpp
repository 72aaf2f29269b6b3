/*
 * Registers the body with its world's physics while enabled; physics_ is null until the first
 * enable, so the later hooks test it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() {
    physics_ = &PhysicsWorld::of(gameObject().world());
    physics_->addBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->bodyDestroyed();
}

}  // namespace engine
