/*
 * Finds the nearest collider along a segment in two stages: a query with the segment's grown
 * bounds gathers candidates, then a slab test on each gives the fraction where the segment enters
 * it. Fractions of the same segment compare directly, so the direction is never normalised.
 */
#include "engine/physics/Linecast.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape.h"

namespace engine {
namespace {

// Where along `d` from `p` the segment enters the box of half sizes `half` round the origin, or
// nothing when it misses it (the slab method).
std::optional<float> entry(const Vector3& p, const Vector3& d, const Vector3& half) {
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // Nearly parallel to these two faces, so dividing by `d` is avoided: the axis rules out a
        // hit only when `p` lies outside them.
        if (std::fabs(d[axis]) < 1e-7f) {
            if (std::fabs(p[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        // With p = -3, d = 4 and half = 1 the faces are crossed at 0.5 and 1; a negative `d`
        // reverses them, hence the swap.
        float t0 = (-half[axis] - p[axis]) / d[axis];
        float t1 = (half[axis] - p[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace

std::optional<LinecastHit> Linecast(PhysicsWorld& world, const Vector3& from, const Vector3& to, float margin,
                                    const std::function<bool(const Collider&)>& skip) {
    const Vector3 grow(margin);
    // Kept between calls: a camera asks every frame.
    static thread_local std::vector<Collider*> near;
    world.overlapping(glm::min(from, to) - grow, glm::max(from, to) + grow, near);
    std::optional<LinecastHit> first;
    const Vector3 d = to - from;
    for (Collider* collider : near) {
        if (collider->isTrigger || !collider->enabled() || !collider->gameObject().activeInHierarchy()) continue;
        if (skip && skip(*collider)) continue;
        std::optional<float> t;
        const Shape* shape = world.placedShape(*collider);
        if (shape && shape->kind == Shape::Kind::Box) {
            // The transpose undoes a basis of perpendicular unit axes, and turning the segment
            // leaves its fractions unchanged.
            const glm::mat3 toLocal = glm::transpose(shape->basis);
            t = entry(toLocal * (from - shape->center), toLocal * d, shape->half + grow);
        } else {
            const Bounds b = collider->bounds();
            t = entry(from - b.center, d, b.extents + grow);
        }
        // On equal fractions the collider earlier in `near` stays.
        if (t && (!first || *t < first->fraction)) first = LinecastHit{collider, *t};
    }
    return first;
}

}  // namespace engine
