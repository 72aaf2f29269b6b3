#pragma once
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// The highest a follower goes while the runner is on the ground, on a train or in a jump.
constexpr float kFollowTop = 7;

// How the followers of the runner track what they follow: height and sideways position ease
// towards the target's (plus `height` and `height1`) at their damping rates, the height kept
// within [-1, top], and along the track they stand `behind` units back from it. `Follower` is
// a component with those fields.
template <class Follower>
void followTarget(Follower& f, const engine::Vector3& target, float behind, float top = kFollowTop) {
    using engine::math::Clamp;
    using engine::math::Lerp;
    f.wantedHeight = target.y + f.height;
    f.wantedHeight1 = target.x + f.height1;
    const engine::Vector3 own = f.transform().position();
    const float dt = engine::Time::deltaTime;
    f.currentHeight = Lerp(own.y, f.wantedHeight, f.heightDamping * dt);
    f.currentHeight1 = Lerp(own.x, f.wantedHeight1, f.heightDamping1 * dt);
    f.transform().setPosition({f.currentHeight1, Clamp(f.currentHeight, -1, top), target.z - behind});
}
