/*
 * Reacts to trigger contacts: a pickup or double-coins object that enters gets its children
 * switched on, and a pickup that leaves is destroyed.
 */
#include "track/GoddCPUshow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "track/Tags.h"

void GoddCPUshow::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (!tags::pickupOrDoubleCoins(object.tag)) return;
    // The loop walks a copy of the child list, so hierarchy changes during activation cannot
    // disturb it.
    const engine::World::ChildrenCopy children(object.world(), object.transform());
    for (engine::Transform* child : children) child->gameObject().SetActive(true);
}

void GoddCPUshow::OnTriggerExit(engine::Collider& other) {
    if (tags::pickup(other.gameObject().tag)) engine::GameObject::Destroy(&other.gameObject());
}
