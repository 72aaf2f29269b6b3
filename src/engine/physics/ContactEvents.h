#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/PairTable.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace engine::physics {

// The pairs touching after each step, kept between steps by handles only, and the callbacks that
// tell both sides they entered, stayed or left.
class ContactEvents {
public:
    // Starts a step: pairs not touched again by its end have left.
    void beginStep() {
        ++stepIndex_;
        unloading_ = false;
    }
    // Notes a touch found this step, and tells where the pair stands; the first touch of a pair
    // in a step carries its impact.
    std::uint32_t record(Proxy& p, Proxy& q, Rigidbody* bodyP, Rigidbody* bodyQ, bool trigger, const Vector3& normal,
                const Vector3& point, const Vector3& relativeVelocity);
    // Trigger volumes overlapping anything, and anything overlapping a trigger on a body. A box
    // lying along the world's axes keeps what it overlaps from step to step and looks again only
    // where something changed: what moved, came or left, and what its own faces passed.
    void findTriggers(ColliderSet& colliders, const BroadPhase& broad);
    // Room for what a step keeps per collider, made as colliders are added.
    void makeRoom(std::size_t colliders);
    // Sorts the pairs into those that entered, stay and left, then tells them.
    void settle();
    void dispatch();

    // The collider with this serial is about to go: whoever still touches it hears that now.
    void colliderDestroyed(std::uint64_t serial);
    // A collider or body went; a callback looks its handles up again.
    void objectDestroyed() { ++destroyEpoch_; }
    // While the scene unloads, nobody is told that a pair left.
    void beforeUpdate() { unloading_ = false; }
    void sceneUnloading() { unloading_ = true; }

    std::size_t pairCount() const { return pairs_.size(); }

private:
    enum class Phase : std::uint8_t { Exit, Enter, Stay };
    static constexpr std::uint64_t kLoud = ~0ull;
    static constexpr std::uint32_t kNobody = ~0u;
    // What one side of a pair knows of its receivers, good while no component came to or went
    // from the side's objects since the churn it was seen at (components only lose their
    // "staying" reaction); while the world's churn is that same one, nothing of it is looked up.
    struct Side {
        std::uint64_t quietSince = kLoud;  // the churn when nothing on this side had a "staying" reaction
        std::uint64_t listedAt = kLoud;  // the churn when `hearer` was the only one with it
        Component* hearer = nullptr;
        std::uint32_t hearerAt = 0;  // where it stands in its object's components
        bool hearerOnBody = false;  // on the body's object rather than the collider's
        bool bodyApart = false;  // the body is on another object than the collider
    };
    // Of the components a callback went to: where the first stands that reacts (or, once
    // active, may react) to it, and how many do.
    struct Reached {
        std::uint32_t first = kNobody;
        std::uint32_t count = 0;
    };
    struct Pair {
        std::uint64_t key = 0;
        std::uint64_t step = 0;
        bool trigger = false;
        bool reported = false;
        bool gone = false;  // one side was destroyed and the other has heard so already
        bool quietStay = false;  // nothing on either side reacts to "staying"; skip its delivery
        bool watched = false;  // listed in watched_
        std::uint32_t heldBy = 0;  // the serial of a box that follows what it overlaps: it says the pair still touches
        Ref<Collider> a;  // the side with the lower serial
        Ref<Collider> b;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        Ref<Component> staying;  // the component that last showed it reacts to "staying"
        Side sides[2];  // a, b
        Vector3 normal{0, 1, 0};  // from b towards a
        Vector3 point{0, 0, 0};
        Vector3 relativeVelocity{0, 0, 0};  // b's velocity minus a's
    };

    struct Seen {
        std::uint32_t proxy;
        std::uint32_t serial;
    };
    // A box on a body whose overlaps are kept between steps, as they stood after its last one.
    struct Volume {
        std::uint32_t proxy = 0;
        std::uint32_t serial = 0;
        int body = -1;
        bool trigger = false;
        std::uint64_t step = 0;
        std::size_t held = 0;  // pairs held for it (at most; some may have gone since)
        std::uint64_t mark = 0;  // its bit in the colliders' `HeldMark`s, or none past the 64th box
        Vector3 lo{0, 0, 0};
        Vector3 hi{0, 0, 0};
        float maxSpan = 0;  // of the broad phase at that step
        // Where the walks past its back, its front and its reach began in the broad phase's
        // order, to begin the next ones from there; and where the last walk over its length for
        // a jump began, at which step.
        std::size_t backAt = BroadPhase::kUnplaced;
        std::size_t frontAt = BroadPhase::kUnplaced;
        std::size_t reachAt = BroadPhase::kUnplaced;
        std::size_t jumpAt = BroadPhase::kUnplaced;
        std::uint64_t jumpStep = 0;
        // The colliders lying across its faces, which only the narrow phase tells apart.
        std::vector<Seen> across;
    };
    // Where a collider lies against a box, read off the bounds alone.
    enum class Place : std::uint8_t { Apart, Within, Across };

    void lookAround(ColliderSet& colliders, const BroadPhase& broad, std::uint32_t i, std::size_t volume);
    void followVolume(ColliderSet& colliders, const BroadPhase& broad, std::uint32_t i, Volume& volume);
    // Looks at one collider against a followed box again, and notes whether the pair changed.
    void judge(ColliderSet& colliders, const BroadPhase& broad, std::uint32_t i, std::uint32_t j, Volume& volume);
    // Whether the pair of a followed box and a collider is as it was, told by the bounds and the
    // marks alone: apart from the box and not held; or held and wholly within it, or a box along
    // the axes reaching into it (the runner's volumes in one another), noted again if across its
    // faces. Judged otherwise.
    bool asItWas(const Proxy& p, const Proxy& q, const BroadPhase& broad, const Volume& volume);
    static bool follows(const Volume& volume, const Proxy& p, std::uint64_t lastStep);
    // `other` is the proxy of the pair's side that is not the box, or kNobody once it has gone.
    void hold(std::uint32_t index, Volume& volume, std::uint32_t other);
    void release(Volume& volume);
    void letGo(std::uint32_t index, Volume& volume, std::uint32_t other);
    // Whether the box holds its pair with this collider, read off the collider's mark.
    bool holds(const Volume& volume, const Proxy& q) const {
        const HeldMark& m = heldIn_[q.slot];
        return m.serial == q.serial && (m.volumes & volume.mark) != 0;
    }
    // Lists a pair that may have changed or have something to tell at the next settle.
    void watch(std::uint32_t index);
    std::uint32_t findPair(std::uint32_t serialP, std::uint32_t serialQ) const;

    void removePair(std::size_t index);
    void endPairsOf(std::vector<Pair>& pairs, std::uint64_t serial);
    // Tells whether, after its "staying" was told, a side's only listener still reacts to it.
    bool deliver(Pair& pair, Phase phase, bool toA, bool toB);
    static bool anyHandlesStay(Pair& pair);
    // Tells side `s` (0 for a, 1 for b) of the pair.
    bool deliverSide(Pair& pair, int s, Phase phase);
    // Tells every component of the side that reacts, and notes who did.
    bool walkSide(Pair& pair, int s, Phase phase);
    // Tells the staying to the one component of side `s` that reacts to it.
    bool tellHearer(Pair& pair, int s);
    // After the hearer's callback made or destroyed something: those after it on its object, and
    // on the body's object when it is on the collider's own, get their turn.
    void tellAfterHearer(Pair& pair, int s, const Ref<GameObject>& receiver, const Ref<GameObject>& bodyReceiver);
    // `object` and `o` are the live targets of `receiver` and `other`, looked up again after a
    // callback destroyed a collider or body (every receiver carries one, so it cannot go unseen).
    // Tells the components from `first` on.
    Reached sendTo(GameObject* object, const Ref<GameObject>& receiver, std::uint32_t first, const Component* skipA,
                   const Component* skipB, Collider* o, const Ref<Collider>& other, Phase phase, const Pair& pair,
                   int s);
    static bool reacts(const Component& c, Phase phase, bool trigger);
    static void tell(Component& c, Collider& o, Phase phase, const Pair& pair, int s);

    std::vector<Pair> pairs_;
    PairTable pairIndex_;
    std::vector<Pair> ended_;  // left this step, waiting to be told
    std::vector<std::uint32_t> toEnter_;  // the pairs to tell this step, in the order of pairs_
    std::vector<std::uint32_t> toStay_;
    // Where the pairs stand that settle looks at: every pair but those held by a box that
    // nobody tells of their staying (most of them: the coins lying in the runner's volumes).
    std::vector<std::uint32_t> watched_;
    std::vector<std::uint32_t> stillWatched_;
    // The first `liveVolumes_` are the boxes followed now; those after them stopped and keep
    // their lists' storage for the next box to come.
    std::vector<Volume> volumes_;
    std::size_t liveVolumes_ = 0;
    std::vector<std::uint32_t> volumeOf_;  // per collider, where its box stood when last followed
    std::uint64_t seenLayout_ = ~0ull;
    std::vector<std::uint64_t> judged_;  // per collider, the last look that judged it
    // Per collider, the followed boxes holding their pair with it (a bit each, `Volume::mark`),
    // for the collider with this serial: a moving collider is judged without looking its pair up.
    struct HeldMark {
        std::uint32_t serial = 0;
        std::uint64_t volumes = 0;
    };
    std::vector<HeldMark> heldIn_;
    std::uint64_t look_ = 0;
    // The lowest bottom and the highest top of the colliders without a body, at least as far
    // apart as they stand.
    float lowestY_ = std::numeric_limits<float>::infinity();
    float highestY_ = -std::numeric_limits<float>::infinity();
    struct Entering {
        std::uint32_t rank;
        std::uint32_t proxy;
    };
    std::vector<Entering> entering_;  // of one followed box this step, in no order yet
    std::vector<Seen> across_;  // of one followed box this step
    std::uint64_t stepIndex_ = 0;
    std::uint64_t destroyEpoch_ = 0;  // counts destroyed colliders and bodies
    const World* world_ = nullptr;  // the colliders', once one side was told anything
    bool unloading_ = false;
};

}  // namespace engine::physics
