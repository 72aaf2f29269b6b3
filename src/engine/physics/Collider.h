#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Shape.h"
#include "engine/physics/ShapeField.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics {
class ColliderSet;
}

// A solid or trigger volume on a scene object. It takes part in physics while it is enabled and
// its object is active.
class Collider : public Component {
public:
    enum class Type : std::uint8_t { Box, Sphere, Capsule };

    ShapeField<bool> isTrigger{false};
    ShapeField<Vector3> center{Vector3(0, 0, 0)};  // in the object's local space

    Type type() const { return type_; }
    // The nearest enabled rigid body on this object or an ancestor, or null (a static collider).
    Rigidbody* attachedRigidbody() const;
    // World-space bounds from the current transform and fields.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(Type type) : type_(type) {}

private:
    friend class PhysicsWorld;
    friend class physics::ColliderSet;
    static constexpr std::uint32_t kNoProxy = ~0u;

    // The shape placed in the world; changes to the fields take effect at the next physics step.
    Shape worldShape() const;
    // Where its centre lies in the world.
    Vector3 worldCenter() const;
    // Its shape with its centre there, turned and sized by a world rotation and scale.
    Shape shapeAt(const Vector3& worldCenter, const Quaternion& rotation, const Vector3& lossyScale) const;

    Type type_;
    PhysicsWorld* physics_ = nullptr;
    std::uint32_t proxy_ = kNoProxy;
    std::uint32_t serial_ = 0;
};

}  // namespace engine
