/*
 * Forwards static calls to the physics of whichever world is current, looked up anew on each call.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld& Physics::world() { return PhysicsWorld::of(World::current()); }
Vector3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(const Vector3& g) { world().setGravity(g); }

}  // namespace engine
