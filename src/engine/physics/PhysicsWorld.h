#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;

// The scene's physics: one step per fixed step of the frame loop. Dynamic bodies fall and move by
// their velocity, are pushed out of what they touch, and lose the velocity into the surface.
// Contacts and triggers are reported as entered, staying and left once the step has resolved.
class PhysicsWorld : public WorldSystem {
public:
    // Contacts are reported up to this gap, so a body resting with gravity off still touches.
    static constexpr float kContactOffset = 0.01f;
    // A step's motion is cut into at most this many pieces, each at most half as long as the
    // body is thin, so fast bodies cannot pass through walls.
    static constexpr int kMaxSubsteps = 16;
    static constexpr int kSolverIterations = 4;
    // A push shorter than this ends the solver's iterations early.
    static constexpr float kSettled = 1e-5f;

    // The world's physics, installed on first use.
    static PhysicsWorld& of(World& world);

    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g) { gravity_ = g; }

    void step(float dt);
    void fixedStep(float dt) override { step(dt); }
    void beforeUpdate() override { unloading_ = false; }
    void sceneUnloading() override { unloading_ = true; }

    // Every enabled collider whose bounds, as placed at the last step, reach into the box from
    // `lo` to `hi`: a look at what lies somewhere, without walking the scene.
    void overlapping(const Vector3& lo, const Vector3& hi, std::vector<Collider*>& out);

    // The shape placed for a registered collider at the last step, or null once its transform or
    // fields have changed since.
    const Shape* placedShape(const Collider& collider) const;

    // Pairs touching after the last step (and those still to be told they left).
    std::size_t pairCount() const { return pairs_.size(); }

    // Called by colliders and bodies as they are enabled, disabled and destroyed.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderDestroyed(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyDestroyed() { ++destroyEpoch_; }

private:
    class CandidateSolids;

    // The fields of a collider that shape it, to notice changes.
    struct ShapeParams {
        Vector3 center{0, 0, 0};
        Vector3 dimensions{0, 0, 0};
        int direction = 0;
        bool trigger = false;
        bool operator==(const ShapeParams&) const = default;
    };
    // A registered collider with its placed shape, refreshed when its transform or fields change.
    // What every step reads of a collider lying in a volume (to notice a change, to find its
    // pair) comes first, on one cache line.
    struct Proxy {
        Collider* collider = nullptr;  // valid while live: a collider leaves before it goes away
        std::uint64_t version = 0;
        std::uint32_t versionSlot = 0;  // of its transform's world version
        std::uint32_t serial = 0;
        std::uint32_t orderPos = 0;  // where it stands in order_
        std::uint32_t pairHint = 0;  // where its last pair stood in pairs_: most often still there
        int body = -1;
        bool trigger = false;
        bool live = false;
        ShapeParams params;
        Shape shape;
    };
    static ShapeParams paramsOf(const Collider& c);
    struct Body {
        Rigidbody* rigidbody;
        GameObject* object;
        std::vector<std::uint32_t> solids;
    };
    enum class Phase : std::uint8_t { Exit, Enter, Stay };
    // A touching pair, kept between steps by handles only.
    struct Pair {
        std::uint64_t key = 0;
        std::uint64_t step = 0;
        bool trigger = false;
        bool reported = false;
        bool gone = false;  // one side was destroyed and the other has heard so already
        bool quietStay = false;  // nothing on either side reacts to "staying"; skip its delivery
        Phase phase = Phase::Enter;
        Ref<Collider> a;  // the side with the lower serial
        Ref<Collider> b;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        Vector3 normal{0, 1, 0};  // from b towards a
        Vector3 point{0, 0, 0};
        Vector3 relativeVelocity{0, 0, 0};  // b's velocity minus a's
    };

    static std::uint64_t placedVersion(const Proxy& p) { return detail::transformVersions.versions[p.versionSlot]; }
    bool refresh(Proxy& p, bool fieldsChanged);
    void reshape(Proxy& p);
    int findBody(GameObject& object) const;
    void rebuildBodies();
    void sortOrder();
    template <class Visit>
    void forEachNear(const Vector3& lo, const Vector3& hi, Visit&& visit) const;
    void integrate(std::size_t bodyIndex, float dt);
    void resolve(std::size_t bodyIndex, Vector3& position);
    void moveSolids(Body& body, const Vector3& delta);
    void pushApart(std::size_t bodyIndex, Vector3& position, std::uint32_t otherProxy, const Vector3& normal,
                   float depth);
    void findTriggers();
    void record(Proxy& p, Proxy& q, bool trigger, const Vector3& normal, const Vector3& point,
                const Vector3& relativeVelocity);
    Rigidbody* bodyOf(const Proxy& p) const;
    void removePair(std::size_t index);
    void settle();
    void dispatch();
    void endPairsOf(std::vector<Pair>& pairs, std::uint64_t serial);
    void deliver(Pair& pair, Phase phase, bool toA, bool toB);
    bool anyHandlesStay(const Pair& pair) const;
    void deliverSide(const Ref<Collider>& self, const Ref<Rigidbody>& selfBody, const Ref<Collider>& other,
                     Phase phase, bool trigger, const Vector3& normal, const Vector3& point,
                     const Vector3& relativeVelocity);
    // `object` and `o` are the live targets of `receiver` and `other`, looked up again after a
    // callback destroyed a collider or body (every receiver carries one, so it cannot go unseen).
    void sendTo(GameObject* object, const Ref<GameObject>& receiver, const Component* skipA, const Component* skipB,
                Collider* o, const Ref<Collider>& other, Phase phase, bool trigger, const Vector3& normal,
                const Vector3& point, const Vector3& relativeVelocity);

    Vector3 gravity_{0, -9.81f, 0};
    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeProxies_;
    // Live proxies sorted by the low z of their bounds (the track runs along z), with the bounds
    // beside them so a look along the track reads one run of memory.
    struct OrderEntry {
        Vector3 lo;
        Vector3 hi;
        std::uint32_t proxy;
        bool isLong;
    };
    // Longer than this along the track (the volumes that travel with the runner), a collider is
    // looked at on its own, so it does not widen every look along the track.
    static constexpr float kLongSpanZ = 100;
    std::vector<OrderEntry> order_;
    std::vector<std::uint32_t> longProxies_;
    float maxSpanZ_ = 0;  // of the colliders that are not long
    bool orderDirty_ = false;
    bool spanDirty_ = false;
    std::vector<Body> bodies_;
    std::vector<std::uint32_t> bodyProxies_;
    bool bodiesDirty_ = false;
    std::vector<std::uint32_t> candidates_;
    std::vector<Pair> pairs_;
    PairTable pairIndex_;
    std::vector<Pair> ended_;  // left this step, waiting to be told
    std::uint64_t stepIndex_ = 0;
    std::uint64_t seenShapeFieldChanges_ = ~0ull;
    std::uint32_t nextSerial_ = 0;
    std::uint64_t destroyEpoch_ = 0;  // counts destroyed colliders and bodies
    bool unloading_ = false;
};

}  // namespace engine
