#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Room.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/ContactEvents.h"

namespace engine::physics {

// Moves the dynamic bodies by their velocity and gravity, pushes them out of what they touch and
// cancels the velocity into the surface; every solid touch is recorded as a contact.
class Solver {
public:
    // Contacts are reported up to this gap, so a body resting with gravity off still touches.
    static constexpr float kContactOffset = 0.01f;
    // A step's motion is cut into at most this many pieces, each at most half as long as the
    // body is thin, so fast bodies cannot pass through walls.
    static constexpr int kMaxSubsteps = 16;
    static constexpr int kSolverIterations = 4;
    // A push shorter than this ends the solver's iterations early.
    static constexpr float kSettled = 1e-5f;

    Solver(ColliderSet& colliders, const BroadPhase& broad, ContactEvents& contacts)
        : colliders_(colliders), broad_(broad), contacts_(contacts) {}

    Vector3 gravity{0, -9.81f, 0};

    // Every dynamic body, one after another.
    void moveBodies(float dt);
    // Room for the solids a body may meet: some of the colliders there are, made as they are added.
    void makeRoom(std::size_t colliders) { engine::makeRoom(candidates_, colliders); }

private:
    class CandidateSolids;

    void integrate(std::size_t bodyIndex, float dt);
    void resolve(std::size_t bodyIndex, Vector3& position);
    void moveSolids(Body& body, const Vector3& delta);
    void pushApart(std::size_t bodyIndex, Vector3& position, std::uint32_t otherProxy, const Vector3& normal,
                   float depth);

    ColliderSet& colliders_;
    const BroadPhase& broad_;
    ContactEvents& contacts_;
    // Solid colliders near the body being moved.
    std::vector<std::uint32_t> candidates_;
};

}  // namespace engine::physics
