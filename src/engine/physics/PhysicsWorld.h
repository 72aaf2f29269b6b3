#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/Shape.h"
#include "engine/physics/Solver.h"

namespace engine {

class Rigidbody;

// The scene's physics: one step per fixed step of the frame loop. Dynamic bodies fall and move by
// their velocity, are pushed out of what they touch, and lose the velocity into the surface.
// Contacts and triggers are reported as entered, staying and left once the step has resolved.
class PhysicsWorld : public WorldSystem {
public:
    static constexpr float kContactOffset = physics::Solver::kContactOffset;

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, installed on first use.
    static PhysicsWorld& of(World& world);

    Vector3 gravity() const { return solver_.gravity; }
    void setGravity(const Vector3& g) { solver_.gravity = g; }
    // Colliders longer than this along z (volumes that travel with the runner, say) are looked at
    // on their own, so they do not widen every look along the track.
    void setLongSpan(float z) {
        broad_.setLongSpan(z);
        ++colliders_.layout;
    }

    void step(float dt);
    void fixedStep(float dt) override { step(dt); }
    void beforeUpdate() override { contacts_.beforeUpdate(); }
    void sceneUnloading() override { contacts_.sceneUnloading(); }

    // Every enabled collider whose bounds, as placed at the last step, reach into the box from
    // `lo` to `hi`: a look at what lies somewhere, without walking the scene.
    void overlapping(const Vector3& lo, const Vector3& hi, std::vector<Collider*>& out);
    // Calls visit(collider, proxy) for every enabled collider whose bounds, as placed at the last
    // step, reach into the stretch from z `from` to `to` at any x and y, in the order `overlapping`
    // finds them. Only the few colliders longer than most are looked at behind `from`.
    template <class Visit>
    void forEachAlongZ(float from, float to, Visit&& visit);
    // The bounds of a collider a look just found, as Collider::bounds() gives them.
    Bounds boundsOf(const Collider& collider, std::uint32_t proxy) const {
        if (const Shape* placed = colliders_.placedShape(collider, proxy)) return placed->bounds();
        return collider.bounds();
    }

    // The shape placed for a registered collider at the last step, or null once its transform or
    // fields have changed since.
    const Shape* placedShape(const Collider& collider) const;

    // How many colliders the world has places for: a bound on what a look can find.
    std::size_t colliderSlots() const { return colliders_.proxies.size(); }

    // Pairs touching after the last step (and those still to be told they left).
    std::size_t pairCount() const { return contacts_.pairCount(); }

    // Called by colliders and bodies as they are enabled, disabled and destroyed.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderDestroyed(Collider& collider);
    void addBody(Rigidbody& body) { colliders_.addBody(body); }
    void removeBody(Rigidbody& body) { colliders_.removeBody(body); }
    void bodyDestroyed() { contacts_.objectDestroyed(); }

private:
    physics::BroadPhase broad_;
    physics::ColliderSet colliders_{broad_};
    physics::ContactEvents contacts_;
    physics::Solver solver_{colliders_, broad_, contacts_};
};

template <class Visit>
void PhysicsWorld::forEachAlongZ(float from, float to, Visit&& visit) {
    broad_.sort();
    using Entry = physics::BroadPhase::Entry;
    const auto found = [&](const Entry& e) { visit(*colliders_.proxies[e.proxy].collider, e.proxy); };
    // Whatever starts this far behind and is not long is longer than most: the short ones end
    // before `from` (with room for rounding).
    const float shortFrom = from - (physics::BroadPhase::kShortSpan + 1);
    const float scanFrom = std::max(shortFrom, from - broad_.maxSpan());
    if (scanFrom > from - broad_.maxSpan()) {
        // Those longer than most that start behind, in the order the broad phase keeps them.
        const auto reachesIn = [&](const Entry& e) {
            return e.lo.z >= from - broad_.maxSpan() && e.lo.z < scanFrom && e.hi.z >= from;
        };
        std::uint32_t after = 0;
        for (std::size_t left = 1, taken = 0; left > 0; ++taken) {
            std::uint32_t next = 0;
            const Entry* nextEntry = nullptr;
            left = 0;
            for (const std::uint32_t proxy : broad_.wideOnes()) {
                const Entry& e = broad_.placed(proxy);
                if (!reachesIn(e)) continue;
                const std::uint32_t at = broad_.rank(proxy);
                if (taken > 0 && at <= after) continue;
                ++left;
                if (nextEntry && at >= next) continue;
                next = at;
                nextEntry = &e;
            }
            if (!nextEntry) break;
            found(*nextEntry);
            after = next;
            --left;
        }
    }
    broad_.forEachStartingIn(scanFrom, to, [&](const Entry& e) {
        if (e.hi.z >= from) found(e);
    });
    for (const std::uint32_t proxy : broad_.longOnes())
        if (const Entry& e = broad_.placed(proxy); !(e.hi.z < from || e.lo.z > to)) found(e);
}

}  // namespace engine
