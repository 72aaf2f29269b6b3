#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Shape.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace engine::physics {

// The fields of a collider that shape it, to notice changes.
struct ShapeParams {
    Vector3 center{0, 0, 0};
    Vector3 dimensions{0, 0, 0};
    int direction = 0;
    bool trigger = false;
    bool operator==(const ShapeParams&) const = default;
};

// A registered collider with its placed shape, refreshed when its transform or fields change.
// What every step reads of a collider lying in a volume (to notice a change, to find its pair)
// comes first, on one cache line.
struct Proxy {
    Collider* collider = nullptr;  // valid while live: a collider leaves before it goes away
    std::uint32_t serial = 0;
    std::uint32_t slot = 0;      // its own index among the proxies
    std::uint32_t pairHint = 0;  // where its last pair stood among the touching pairs: most often still there
    int body = -1;
    bool trigger = false;
    bool live = false;
    bool moved = false;  // listed among the colliders placed anew since the last look for triggers
    bool queued = false;  // listed to be checked for a move at this step
    ShapeParams params;
    Shape shape;
    // The world rotation and scale the shape was made for, while its fields are as they were: a
    // collider that only moved since keeps its shape's axes and size. While its transform's turn
    // version stands, they are as they were.
    bool shapeFits = false;
    std::uint64_t shapeTurn = 0;
    // The turn version its body was found at: while it stands, the parents above are the same.
    std::uint64_t bodyTurn = 0;
    Quaternion shapeRotation{1, 0, 0, 0};
    Vector3 shapeScale{1, 1, 1};
    Vector3 shapeExtent{0, 0, 0};
    // The next collider on the same transform, as its watch tag (its slot + 1; 0 for none). The
    // transform's own tag names the first.
    std::uint32_t nextOnTransform = 0;
};

struct Body {
    Rigidbody* rigidbody;
    GameObject* object;
    std::vector<std::uint32_t> solids;
};

// The colliders and rigid bodies taking part in physics, each collider with the shape placed for
// it at the last step and its place in the broad phase.
class ColliderSet {
public:
    explicit ColliderSet(BroadPhase& broad);
    ~ColliderSet();
    ColliderSet(const ColliderSet&) = delete;
    ColliderSet& operator=(const ColliderSet&) = delete;

    std::vector<Proxy> proxies;
    std::vector<Body> bodies;
    // The colliders on or under a rigid body.
    std::vector<std::uint32_t> bodyProxies;
    // What changed since the last look for triggers: the colliders placed anew (newcomers too)
    // and the serials of those that left. A collider in neither lies where it lay.
    std::vector<std::uint32_t> moved;
    std::vector<std::uint32_t> removed;
    // Bumped whenever colliders may have changed bodies, or the broad phase its long ones.
    std::uint64_t layout = 0;

    void add(Collider& collider);
    void remove(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);

    // Places every collider whose transform or shaping fields changed since the last step.
    void refreshAll();
    // Places the colliders riding on bodies again after the bodies moved.
    void refreshBodies();
    void reshape(Proxy& p);
    void forgetChanges();

    Rigidbody* bodyOf(const Proxy& p) const {
        return p.body < 0 ? nullptr : bodies[static_cast<std::size_t>(p.body)].rigidbody;
    }
    // The placed shape of a registered collider, or null once its transform or fields changed.
    const Shape* placedShape(const Collider& collider, std::uint32_t slot) const;

private:
    static ShapeParams paramsOf(const Collider& c);
    // What tells whether a collider's transform changed since it was placed, for every proxy side
    // by side: a step reads those of the live ones and rarely more.
    struct Watch {
        std::uint64_t version = 0;  // of its transform's world placement when placed
        std::uint32_t versionSlot = 0;
    };
    std::uint64_t currentVersion(std::uint32_t slot) const {
        return detail::transformVersions.versions[watches_[slot].versionSlot];
    }
    bool refresh(Proxy& p, bool fieldsChanged);
    // Lists the colliders on the transforms that moved since the last step, in slot order.
    void listMoved();
    void unwatch(Proxy& p);
    int findBody(GameObject& object) const;
    void rebuildBodies();

    BroadPhase& broad_;
    std::vector<Watch> watches_;
    std::vector<std::uint32_t> liveSlots_;  // in order
    std::vector<std::uint32_t> freeProxies_;
    std::vector<std::uint32_t> queued_;
    // How much of the transforms' move log was read, counted from its start.
    std::uint64_t movesSeen_ = 0;
    bool bodiesDirty_ = false;
    std::uint64_t seenShapeFieldChanges_ = ~0ull;
    std::uint32_t nextSerial_ = 0;
};

}  // namespace engine::physics
