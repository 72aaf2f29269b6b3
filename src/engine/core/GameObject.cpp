/*
 * Places scene objects and keeps their active state in step with the hierarchy. The static calls
 * go through the current World, while activation is worked out here: a change of an object's own
 * flag or of its parent runs refreshActive, which tells the world and then passes the result down
 * to the children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Prefab.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name_) : name(std::move(name_)), world_(&world), transform_(*this) {}

// Components go first, while the name, the transform and the object's handle still stand for their
// destructors.
GameObject::~GameObject() { components_.clear(); }

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::current().createObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) { return World::current().find(name); }

GameObject* GameObject::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation) {
    if (!prefab) return nullptr;
    World& world = World::current();
    world.beginBuild();
    GameObject* copy = prefab.build();
    if (copy) {
        // Placed before endBuild, so the copy already has its position when the build closes; a
        // builder that returns null still reaches endBuild.
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
    }
    world.endBuild();
    return copy;
}

GameObject* GameObject::Instantiate(const Prefab& prefab) {
    if (!prefab) return nullptr;
    World& world = World::current();
    world.beginBuild();
    GameObject* copy = prefab.build();
    world.endBuild();
    return copy;
}

void GameObject::Destroy(Object* target, float delay) {
    if (target) World::current().destroy(target, delay);
}

void GameObject::DestroyImmediate(Object* target) {
    if (target) World::current().destroyImmediate(target);
}

void GameObject::DontDestroyOnLoad(GameObject* target) {
    if (target) World::current().keepOnLoad(target);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    refreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk: switching on a child of an inactive parent still gives
    // false, so nothing below it can change either.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_->activeChanged(*this, now);
    if (transform_.children().empty()) return;
    // Children may be re-parented by a callback; walk a copy.
    const World::ChildrenCopy children(*world_, transform_);
    // Passes the member and not `now`, since a callback may have switched this object again.
    for (Transform* child : children) child->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::onParentChanged() {
    const Transform* parent = transform_.parent();
    refreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.transform_ = &transform_;
    // A pointer to the flag, so the component reads later changes without being told.
    c.activeInHierarchy_ = &activeInHierarchy_;
    components_.push_back(std::move(component));
    world_->componentAttached(c);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace engine
