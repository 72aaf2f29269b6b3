/*
 * Ties the collider set, broad phase, solver and contact events into one step, and keeps them in
 * line as colliders come and go. Bodies move first, triggers are then looked for where the bodies
 * ended up, and events are dispatched last. A look between steps sorts the broad phase before
 * reading it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <memory>

namespace engine {

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (auto* existing = world.system<PhysicsWorld>()) return *existing;
    auto owned = std::make_unique<PhysicsWorld>();
    // Taken before the move, which leaves `owned` null.
    PhysicsWorld& physics = *owned;
    world.addSystem(std::move(owned));
    return physics;
}

void PhysicsWorld::step(float dt) {
    contacts_.beginStep();
    colliders_.refreshAll();
    broad_.sort();
    solver_.moveBodies(dt);
    colliders_.refreshBodies();
    broad_.sort();
    contacts_.findTriggers(colliders_, broad_);
    contacts_.settle();
    contacts_.dispatch();
}

void PhysicsWorld::addCollider(Collider& collider) {
    colliders_.add(collider);
    // Room is made after the add, so the size already covers the new collider.
    contacts_.makeRoom(colliders_.proxies.size());
    solver_.makeRoom(colliders_.proxies.size());
    collider.physics_ = this;
}

void PhysicsWorld::removeCollider(Collider& collider) { colliders_.remove(collider); }

void PhysicsWorld::colliderDestroyed(Collider& collider) {
    contacts_.objectDestroyed();
    removeCollider(collider);
    // The collider is about to go: whoever still touches it hears that now, while it can be named.
    if (collider.serial_ != 0) contacts_.colliderDestroyed(collider.serial_);
}

void PhysicsWorld::overlapping(const Vector3& lo, const Vector3& hi, std::vector<Collider*>& out) {
    // Colliders added since the last step are sorted in first.
    broad_.sort();
    // Earlier contents of `out` are dropped, not added to.
    out.clear();
    broad_.forEachNear(lo, hi, [&](std::uint32_t i, const Vector3&, const Vector3&) {
        out.push_back(colliders_.proxies[i].collider);
    });
}

const Shape* PhysicsWorld::placedShape(const Collider& collider) const {
    return colliders_.placedShape(collider, collider.proxy_);
}

}  // namespace engine
