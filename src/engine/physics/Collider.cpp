/*
 * Builds a collider's world-space shape from its local settings and its object's transform, and
 * ties the collider to the physics world. Enabling looks up that world and keeps the pointer,
 * which the disable and destroy hooks and the bounds query use afterwards. Bounds come from the
 * placed shape when the physics offers one, otherwise from a shape computed on the spot.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Climbs from the collider's own object through its parents, so the nearest active and enabled
// body wins; a disabled one is passed over. Null when there is none.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    // The physics keeps the shape it last placed; while nothing about it changed, that is exact.
    if (physics_ && proxy_ != kNoProxy)
        if (const Shape* placed = physics_->placedShape(*this)) return placed->bounds();
    return worldShape().bounds();
}

Shape Collider::worldShape() const {
    const Transform& t = transform();
    return shapeAt(worldCenter(), t.rotation(), t.lossyScale());
}

Vector3 Collider::worldCenter() const {
    // A centre at the object's origin lies where the object stands (its matrix times the origin
    // is the matrix's translation, to the bit: a world position has no negative zero), which
    // needs no matrix.
    const Vector3& c = center.value();
    return c == Vector3(0) ? transform().position() : transform().TransformPoint(c);
}

Shape Collider::shapeAt(const Vector3& worldCenter, const Quaternion& rotation, const Vector3& lossyScale) const {
    const Vector3 scale = glm::abs(lossyScale);
    switch (type_) {
        case Type::Box: {
            // Size (2, -4, 6) under scale (1, 2, 1) gives half sizes (1, 4, 3).
            const Vector3 half = glm::abs(static_cast<const BoxCollider*>(this)->size.value()) * scale * 0.5f;
            return Shape::Box(worldCenter, glm::mat3_cast(rotation), half);
        }
        case Type::Sphere: {
            // The largest scale counts, so the sphere stays round: radius 0.5 under scale (1, 3,
            // 2) becomes 1.5.
            const float r = std::fabs(static_cast<const SphereCollider*>(this)->radius) *
                            std::max(scale.x, std::max(scale.y, scale.z));
            return Shape::Round(worldCenter, Vector3(0, 1, 0), 0, r);
        }
        case Type::Capsule: {
            const auto* capsule = static_cast<const CapsuleCollider*>(this);
            // Clamped because it indexes the vectors below, which have three components.
            const int axis = std::clamp(capsule->direction.value(), 0, 2);
            Vector3 local(0);
            local[axis] = 1;
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = std::fabs(capsule->radius) * across;
            const float length = std::fabs(capsule->height) * scale[axis];
            // The caps are part of the height, so the radius comes off the half length: height 2
            // and radius 0.5 unscaled leave 0.5. A height under twice the radius leaves 0, not a
            // negative length.
            return Shape::Round(worldCenter, rotation * local, std::max(0.0f, length * 0.5f - r), r);
        }
    }
    return {};
}

void Collider::OnEnable() {
    physics_ = &PhysicsWorld::of(gameObject().world());
    physics_->addCollider(*this);
}

void Collider::OnDisable() {
    // Null when the collider was never enabled.
    if (physics_) physics_->removeCollider(*this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->colliderDestroyed(*this);
}

}  // namespace engine
