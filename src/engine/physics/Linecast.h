#pragma once
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;

struct LinecastHit {
    Collider* collider = nullptr;
    float fraction = 0;  // where the segment enters it: 0 at its start, 1 at its end
};

// The first solid collider the segment from `from` to `to` meets, each collider grown by `margin`
// on every side (a segment starting inside one meets it at 0). Triggers, disabled colliders and
// those `skip` names are passed through. Boxes are met as placed at the last physics step (or
// by their bounds when they moved since); spheres and capsules by their bounds.
std::optional<LinecastHit> Linecast(PhysicsWorld& world, const Vector3& from, const Vector3& to, float margin,
                                    const std::function<bool(const Collider&)>& skip = {});

}  // namespace engine
