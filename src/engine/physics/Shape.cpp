/*
 * Tests whether a world point lies in a placed shape, surface included, after a cheap rejection by
 * its bounds.
 */
#include "engine/physics/Shape.h"

namespace engine {

bool Shape::contains(const Vector3& p) const {
    if (p.x < lo.x || p.y < lo.y || p.z < lo.z || p.x > hi.x || p.y > hi.y || p.z > hi.z) return false;
    if (kind == Kind::Box) {
        const Vector3 local = glm::transpose(basis) * (p - center);
        return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
    }
    // With halfLength 0 the clamp gives 0, which leaves a plain sphere test.
    const float t = math::Clamp(glm::dot(p - center, axis), -halfLength, halfLength);
    const Vector3 d = p - (center + axis * t);
    return glm::dot(d, d) <= radius * radius;
}

}  // namespace engine
