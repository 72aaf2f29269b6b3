#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Transform::Transform(GameObject& owner) : owner_(&owner) {
    auto& table = detail::transformVersions;
    if (table.freeSlots.empty()) {
        versionSlot_ = static_cast<std::uint32_t>(table.versions.size());
        table.versions.push_back(0);
    } else {
        versionSlot_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    table.versions[versionSlot_] = ++table.last;
}

Transform::~Transform() {
    detail::transformVersions.freeSlots.push_back(versionSlot_);
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::markTreeDirty() {
    detail::transformVersions.versions[versionSlot_] = ++detail::transformVersions.last;
    dirty_ = true;
    for (Transform* child : children_) child->markDirty();
}

void Transform::updateWorld() const {
    if (!dirty_) return;
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        worldRotation_ = parent_->rotation() * localRotation_;
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

const Matrix4& Transform::localToWorld() const {
    updateWorld();
    return world_;
}

Vector3 Transform::position() const {
    updateWorld();
    return Vector3(world_[3]);
}

void Transform::setPosition(const Vector3& p) {
    if (parent_) {
        setLocalPosition(parent_->InverseTransformPoint(p));
    } else {
        setLocalPosition(p);
    }
}

Quaternion Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    updateWorld();
    return worldScale_;
}

void Transform::setLocalScale(const Vector3& s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    markDirty();
}

void Transform::Translate(const Vector3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    const Quaternion r = math::Euler(eulerDeg);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::LookRotation(dir, worldUp));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(localToWorld()) * Vector4(world, 1));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // a parent may not become its own descendant
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        markDirty();
        setPosition(worldPos);
        setRotation(worldRot);
    } else {
        markDirty();
    }
    owner_->onParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name == head) {
            if (slash == std::string_view::npos) return child;
            if (Transform* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
