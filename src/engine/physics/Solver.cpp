/*
 * Moves each dynamic body by its velocity and pushes it out of the solids it meets. integrate()
 * gathers the solids near the whole motion into candidates_, then moves in short pieces and calls
 * resolve() after each one. resolve() and the seam test both read that list, so it must be filled
 * first. During the pieces only the shapes and a local position move; the transform is written
 * once at the end.
 */
#include "engine/physics/Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

// Solid, unmoving colliders near the body being resolved: what continues a box beyond its face.
class Solver::CandidateSolids final : public SolidQuery {
public:
    CandidateSolids(const Solver& solver, std::uint32_t tested) : solver_(solver), tested_(tested) {}
    bool solidAt(const Vector3& point) const override {
        for (const std::uint32_t i : solver_.candidates_) {
            if (i == tested_) continue;
            const Proxy& p = solver_.colliders_.proxies[i];
            // A dynamic body does not count as continuing a box, since it can move away and leave
            // the face open.
            if (p.body >= 0 && !solver_.colliders_.bodies[static_cast<std::size_t>(p.body)].rigidbody->isKinematic) continue;
            if (p.shape.contains(point)) return true;
        }
        return false;
    }

private:
    const Solver& solver_;
    std::uint32_t tested_;
};

void Solver::moveBodies(float dt) {
    // Bodies move one after another, so a later one meets the earlier ones where they ended up.
    for (std::size_t b = 0; b < colliders_.bodies.size(); ++b)
        if (!colliders_.bodies[b].rigidbody->isKinematic) integrate(b, dt);
}

void Solver::moveSolids(Body& body, const Vector3& delta) {
    for (const std::uint32_t s : body.solids) colliders_.proxies[s].shape.translate(delta);
}

void Solver::integrate(std::size_t bodyIndex, float dt) {
    Body& body = colliders_.bodies[bodyIndex];
    Rigidbody& rb = *body.rigidbody;
    // Gravity is added before the motion is worked out, so this step already moves with the new
    // velocity.
    if (rb.useGravity) rb.velocity += gravity * dt;
    Transform& transform = body.object->transform();
    // With no solids there is nothing to push out, so the body moves in one go.
    if (body.solids.empty()) {
        transform.setPosition(transform.position() + rb.velocity * dt);
        return;
    }

    const Vector3 motion = rb.velocity * dt;
    float thickness = std::numeric_limits<float>::max();
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(-std::numeric_limits<float>::max());
    for (const std::uint32_t s : body.solids) {
        const Shape& shape = colliders_.proxies[s].shape;
        thickness = std::min(thickness, shape.thickness());
        // The box spans both the start and the end of the motion, so one search serves all the
        // pieces.
        lo = glm::min(lo, glm::min(shape.lo, shape.lo + motion));
        hi = glm::max(hi, glm::max(shape.hi, shape.hi + motion));
    }
    // Seam probes land just beyond a face, so the search reaches further than the contact offset
    // to include the neighbours found there.
    const Vector3 margin(kContactOffset + 2 * narrowphase::kSeamProbe);
    candidates_.clear();
    broad_.forEachNear(lo - margin, hi + margin, [&](std::uint32_t q, const Vector3&, const Vector3&) {
        const Proxy& p = colliders_.proxies[q];
        if (!p.trigger && p.body != static_cast<int>(bodyIndex)) candidates_.push_back(q);
    });

    // A piece covers at most half the thinnest solid's thickness() unless kMaxSubsteps caps the
    // count: thickness 0.4 and motion 0.5 give 0.2 and three pieces. The floor of 1e-4 keeps the
    // division defined for a flat shape, and the minimum of one piece lets a body at rest still be
    // resolved.
    const float maxMove = 0.5f * std::max(thickness, 1e-4f);
    const int substeps = std::clamp(static_cast<int>(std::ceil(glm::length(motion) / maxMove)), 1, kMaxSubsteps);
    const float subDt = dt / static_cast<float>(substeps);
    Vector3 position = transform.position();
    for (int s = 0; s < substeps; ++s) {
        // The velocity is read again each piece: a wall met on the way stops what goes into it.
        const Vector3 delta = rb.velocity * subDt;
        moveSolids(body, delta);
        position += delta;
        resolve(bodyIndex, position);
    }
    transform.setPosition(position);
    for (const std::uint32_t s : body.solids) colliders_.reshape(colliders_.proxies[s]);
}

void Solver::resolve(std::size_t bodyIndex, Vector3& position) {
    Body& body = colliders_.bodies[bodyIndex];
    Rigidbody& rb = *body.rigidbody;
    // Pushing out of one solid can press the body into another, so passes repeat until none pushes
    // deeper than kSettled or the iterations run out.
    for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
        bool pushed = false;
        for (const std::uint32_t s : body.solids) {
            for (const std::uint32_t q : candidates_) {
                Proxy& self = colliders_.proxies[s];
                Proxy& other = colliders_.proxies[q];
                if (!self.shape.boundsOverlap(other.shape, kContactOffset)) continue;
                Rigidbody* otherBody =
                    other.body >= 0 ? colliders_.bodies[static_cast<std::size_t>(other.body)].rigidbody : nullptr;
                const bool otherDynamic = otherBody && !otherBody->isKinematic;
                const CandidateSolids seams(*this, q);
                // Between two dynamic bodies no seams are given, so no face of the other is
                // dropped.
                const ContactResult c =
                    narrowphase::contact(self.shape, other.shape, kContactOffset, otherDynamic ? nullptr : &seams);
                if (!c.touching) continue;
                const Vector3 otherVelocity = otherDynamic ? otherBody->velocity : Vector3(0);
                // Recorded before any push, so pairs merely within the offset are reported too,
                // and the relative velocity is the one before this contact changes it.
                contacts_.record(self, other, &rb, otherBody, false, c.normal, c.point, otherVelocity - rb.velocity);
                if (!c.resolve) continue;
                // A shallower push is still applied below, but does not ask for another pass.
                pushed = pushed || c.depth > kSettled;
                if (otherDynamic) {
                    pushApart(bodyIndex, position, q, c.normal, c.depth);
                    continue;
                }
                const Vector3 push = c.normal * c.depth;
                moveSolids(body, push);
                position += push;
                // The normal points towards the body, so a negative value means moving into the
                // surface. With normal (0, 1, 0) and velocity (3, -2, 0), `into` is -2 and (3, 0,
                // 0) remains: the slide is kept.
                const float into = glm::dot(rb.velocity, c.normal);
                if (into < 0) rb.velocity -= c.normal * into;
            }
        }
        if (!pushed) return;
    }
}

void Solver::pushApart(std::size_t bodyIndex, Vector3& position, std::uint32_t otherProxy,
                             const Vector3& normal, float depth) {
    Body& body = colliders_.bodies[bodyIndex];
    Body& other = colliders_.bodies[static_cast<std::size_t>(colliders_.proxies[otherProxy].body)];
    Rigidbody& a = *body.rigidbody;
    Rigidbody& b = *other.rigidbody;
    // The floor keeps the divisions below defined for a mass of zero.
    const float ma = std::max(a.mass, 1e-6f);
    const float mb = std::max(b.mass, 1e-6f);
    // Each body moves in proportion to the other's mass, so the lighter one gives way more: depth
    // 0.3 with masses 1 and 2 gives 0.2 and 0.1.
    const Vector3 pushA = normal * (depth * mb / (ma + mb));
    const Vector3 pushB = -normal * (depth * ma / (ma + mb));
    moveSolids(body, pushA);
    position += pushA;
    Transform& bt = other.object->transform();
    // The other body's transform is written at once, unlike this body's, and its solids are
    // reshaped after it so that later tests meet them in the new place.
    bt.setPosition(bt.position() + pushB);
    for (const std::uint32_t s : other.solids) colliders_.reshape(colliders_.proxies[s]);
    const float into = glm::dot(a.velocity - b.velocity, normal);
    if (into < 0) {
        // Cancels the approach speed without a bounce: with `into` -3 and masses 1 and 2 the
        // impulse is 2, so a gains 2 and b loses 1 along the normal, leaving no closing speed.
        const float impulse = -into / (1 / ma + 1 / mb);
        a.velocity += normal * (impulse / ma);
        b.velocity -= normal * (impulse / mb);
    }
}

}  // namespace engine::physics
