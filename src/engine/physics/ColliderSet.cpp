/*
 * Keeps the physics copy of colliders in step with the scene. add gives a collider a slot that
 * indexes its proxy, its watch and its broad-phase entry; refreshAll then compares versions and
 * fields at a step and hands what changed to reshape, which places the shape and lists it in
 * moved. refreshBodies repeats this for colliders on bodies once those have moved. Changes to
 * bodies are only flagged when they happen, and rebuildBodies later works out the body indices in
 * one pass. The transforms' move log is shared between sets, so each keeps its own reading
 * position.
 */
#include "engine/physics/ColliderSet.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeField.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics {

// Counts itself as a reader of the shared move log and starts at its present end, so moves logged
// earlier are not read.
ColliderSet::ColliderSet(BroadPhase& broad) : broad_(broad) {
    auto& log = detail::transformVersions;
    ++log.readers;
    movesSeen_ = log.dropped + log.moveCount;
}

// Leaves the reader count, on which refreshAll relies to know whether it may empty the log.
ColliderSet::~ColliderSet() { --detail::transformVersions.readers; }

// Registers a collider, or does nothing if it already has a slot. The body found here is enough
// for bodyOf, but the lists of solids and bodyProxies wait for the rebuild flagged by
// bodiesDirty_.
void ColliderSet::add(Collider& collider) {
    if (collider.proxy_ != Collider::kNoProxy) return;
    std::uint32_t slot;
    if (!freeProxies_.empty()) {
        slot = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(proxies.size());
        proxies.emplace_back();
        watches_.emplace_back();
        // The lists of live and freed proxies (each freed at most once a step) grow with the
        // proxies, while colliders are made, never when they are switched on or off.
        freeProxies_.reserve(proxies.capacity());
        liveSlots_.reserve(proxies.capacity());
        removed.reserve(proxies.capacity());
        queued_.reserve(proxies.capacity());
    }
    Proxy& p = proxies[slot];
    // A reused slot must start blank: with shapeFits false, reshape below builds the shape in full
    // instead of moving the former owner's.
    p = Proxy{};
    p.collider = &collider;
    watches_[slot] = {0, collider.transform().versionSlot()};
    // Inserted in sorted place, since remove finds the slot again by binary search.
    liveSlots_.insert(std::lower_bound(liveSlots_.begin(), liveSlots_.end(), slot), slot);
    p.serial = ++nextSerial_;
    p.slot = slot;
    p.live = true;
    Transform& t = collider.transform();
    // Puts the proxy at the head of its transform's chain. With slot 4 on a transform whose tag is
    // 3, nextOnTransform becomes 3 and the tag 5.
    p.nextOnTransform = t.watchTag();
    t.setWatchTag(slot + 1);
    broad_.add(slot);
    reshape(p);
    p.params = paramsOf(collider);
    p.trigger = collider.isTrigger;
    p.body = findBody(collider.gameObject());
    p.bodyTurn = t.turnVersion();
    if (p.body >= 0) bodiesDirty_ = true;
    collider.proxy_ = slot;
    collider.serial_ = p.serial;
}

void ColliderSet::remove(Collider& collider) {
    if (collider.proxy_ == Collider::kNoProxy) return;
    const std::uint32_t slot = collider.proxy_;
    Proxy& p = proxies[slot];
    if (p.body >= 0) bodiesDirty_ = true;
    // Must come before the collider pointer is cleared, because unwatch reaches the transform
    // through it.
    unwatch(p);
    p.live = false;
    liveSlots_.erase(std::lower_bound(liveSlots_.begin(), liveSlots_.end(), slot));
    p.collider = nullptr;
    removed.push_back(p.serial);
    broad_.remove(slot);
    freeProxies_.push_back(slot);
    collider.proxy_ = Collider::kNoProxy;
}

// Takes a proxy out of the singly linked chain of colliders sharing its transform, either at the
// head, held by the transform, or behind the proxy that names it.
void ColliderSet::unwatch(Proxy& p) {
    Transform& t = p.collider->transform();
    const std::uint32_t tag = p.slot + 1;
    if (t.watchTag() == tag) {
        t.setWatchTag(p.nextOnTransform);
        // Moves logged under this collider's tag must still reach the others on its transform.
        if (p.nextOnTransform != 0) detail::transformVersions.logMove(p.nextOnTransform);
    } else {
        // Tags are slot + 1, hence the - 1 on each lookup. In a chain 5, 3, 0, removing tag 3
        // stops at proxies[4] and gives it 0 as its next.
        Proxy* before = &proxies[t.watchTag() - 1];
        while (before->nextOnTransform != tag) before = &proxies[before->nextOnTransform - 1];
        before->nextOnTransform = p.nextOnTransform;
    }
    p.nextOnTransform = 0;
}

void ColliderSet::addBody(Rigidbody& body) {
    if (std::any_of(bodies.begin(), bodies.end(), [&](const Body& b) { return b.rigidbody == &body; })) return;
    bodies.push_back({&body, &body.gameObject(), {}});
    bodiesDirty_ = true;
}

void ColliderSet::removeBody(Rigidbody& body) {
    const auto it = std::find_if(bodies.begin(), bodies.end(), [&](const Body& b) { return b.rigidbody == &body; });
    // Later bodies shift down by one, so the indices stored in proxies are worked out afresh at
    // the next refreshAll.
    if (it != bodies.end()) bodies.erase(it);
    bodiesDirty_ = true;
}

// Places the shape by the cheapest means that holds: an unchanged turn version, or a rotation and
// scale with the same bits, lets it just move; otherwise it is built anew. The slot must already
// be in the broad phase.
void ColliderSet::reshape(Proxy& p) {
    const Collider& c = *p.collider;
    const Transform& t = c.transform();
    const std::uint64_t turn = t.turnVersion();
    if (p.shapeFits && turn == p.shapeTurn) {
        p.shape.moveTo(c.worldCenter(), p.shapeExtent);
    } else {
        const Quaternion rotation = t.rotation();
        const Vector3 scale = t.lossyScale();
        // Comparing bits is stricter than comparing floats: 0 and -0 count as different, which
        // costs only a rebuild.
        const auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
        if (p.shapeFits && sameBits(rotation, p.shapeRotation) && sameBits(scale, p.shapeScale)) {
            p.shape.moveTo(c.worldCenter(), p.shapeExtent);
        } else {
            p.shape = c.shapeAt(c.worldCenter(), rotation, scale);
            p.shapeFits = true;
            p.shapeRotation = rotation;
            p.shapeScale = scale;
            p.shapeExtent = p.shape.extent();
        }
        p.shapeTurn = turn;
    }
    watches_[p.slot].version = currentVersion(p.slot);
    broad_.place(p.slot, p.shape.lo, p.shape.hi);
    // The flag keeps a collider placed by both refreshAll and refreshBodies from being listed
    // twice.
    if (!p.moved) {
        p.moved = true;
        moved.push_back(p.slot);
    }
}

void ColliderSet::forgetChanges() {
    // Slots freed meanwhile are still valid indices, as proxies never shrinks.
    for (const std::uint32_t slot : moved) proxies[slot].moved = false;
    moved.clear();
    removed.clear();
}

// Packs the fields of any collider type into one comparable value: a capsule of radius 0.5 and
// height 2 gives dimensions (0.5, 2, 0).
ShapeParams ColliderSet::paramsOf(const Collider& c) {
    switch (c.type()) {
        case Collider::Type::Box: return {c.center, static_cast<const BoxCollider&>(c).size, 0, c.isTrigger};
        case Collider::Type::Sphere:
            return {c.center, Vector3(static_cast<const SphereCollider&>(c).radius, 0, 0), 0, c.isTrigger};
        case Collider::Type::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            return {c.center, Vector3(capsule.radius, capsule.height, 0), capsule.direction, c.isTrigger};
        }
    }
    return {};
}

// Brings one proxy up to date and returns true when the body lists must be rebuilt, which the
// caller does after its loop.
bool ColliderSet::refresh(Proxy& p, bool fieldsChanged) {
    const bool transformChanged = currentVersion(p.slot) != watches_[p.slot].version;
    if (!transformChanged && !fieldsChanged) return false;
    const Collider& c = *p.collider;
    const ShapeParams params = paramsOf(c);
    if (!transformChanged && params == p.params) return false;
    // Triggers are left out of a body's solids, so switching isTrigger changes those lists.
    bool rebuild = params.trigger != p.trigger;
    if (transformChanged) {
        // Only a change of parents above can put it on another body.
        if (const std::uint64_t turn = c.transform().turnVersion(); turn != p.bodyTurn) {
            p.bodyTurn = turn;
            rebuild |= findBody(c.gameObject()) != p.body;
        }
    }
    // Compared before params is overwritten; a changed field makes reshape build the shape anew
    // even if the transform never turned.
    p.shapeFits = p.shapeFits && params == p.params;
    p.params = params;
    p.trigger = params.trigger;
    reshape(p);
    return rebuild;
}

void ColliderSet::listMoved() {
    const auto& log = detail::transformVersions;
    queued_.clear();
    // Positions count from the log's very start: with 100 dropped, 103 seen and 5 held, reading
    // begins at entry 3. The caller makes sure movesSeen_ is not below dropped, or this would wrap
    // round.
    for (std::size_t i = static_cast<std::size_t>(movesSeen_ - log.dropped); i < log.moveCount; ++i) {
        // A tag logged before its collider left may name another collider since, or none (or one
        // of another world's): whoever it leads to is only checked.
        for (std::uint32_t tag = log.moves[i]; tag != 0 && tag <= proxies.size();) {
            Proxy& p = proxies[tag - 1];
            if (!p.live) break;
            if (!p.queued) {
                p.queued = true;
                // Kept in slot order as they come: only a few move at a step.
                queued_.push_back(tag - 1);
                for (std::size_t k = queued_.size() - 1; k > 0 && queued_[k - 1] > queued_[k]; --k)
                    std::swap(queued_[k - 1], queued_[k]);
            }
            tag = p.nextOnTransform;
        }
    }
}

void ColliderSet::refreshAll() {
    bool rebuild = bodiesDirty_;
    // The colliders' own fields are looked through only after one of them was set anew.
    const bool fieldsChanged = shapeFieldChanges != seenShapeFieldChanges_;
    seenShapeFieldChanges_ = shapeFieldChanges;
    auto& log = detail::transformVersions;
    if (fieldsChanged) {
        // refresh compares transform versions too, so this pass also covers the moves and the log
        // need not be read.
        for (const std::uint32_t slot : liveSlots_) rebuild |= refresh(proxies[slot], true);
    } else if (movesSeen_ < log.dropped) {
        // Some moves went unread: every collider's version is looked at. Placing a collider adds
        // no transform and no collider, so neither table moves meanwhile.
        const std::uint64_t* versions = log.versions.data();
        const Watch* watches = watches_.data();
        for (const std::uint32_t slot : liveSlots_)
            if (versions[watches[slot].versionSlot] != watches[slot].version) rebuild |= refresh(proxies[slot], false);
    } else {
        listMoved();
        for (const std::uint32_t slot : queued_) {
            proxies[slot].queued = false;
            rebuild |= refresh(proxies[slot], false);
        }
    }
    // Only a sole reader may empty the log, as another set might not have read it yet. The sum of
    // dropped and moveCount stays the same, so positions remain comparable.
    if (log.readers == 1) {
        log.dropped += log.moveCount;
        log.moveCount = 0;
    }
    movesSeen_ = log.dropped + log.moveCount;
    if (rebuild) rebuildBodies();
}

void ColliderSet::refreshBodies() {
    // Moving bodies carried their children (trigger volumes riding along, say) with them.
    bool rebuild = false;
    // The moves made by bodies stay in the log for the next refreshAll, which finds the versions
    // already matching and passes over them.
    for (const std::uint32_t i : bodyProxies) rebuild |= refresh(proxies[i], false);
    // Rebuilding inside the loop would clear the very list being walked.
    if (rebuild) rebuildBodies();
}

const Shape* ColliderSet::placedShape(const Collider& collider, std::uint32_t slot) const {
    const Proxy& p = proxies[slot];
    // The slot may have passed to another collider, so the owner is checked as well as the
    // version.
    if (p.collider != &collider || currentVersion(slot) != watches_[slot].version) return nullptr;
    // While no shaping field was set since the last step, every collider's fields are as placed.
    if (shapeFieldChanges != seenShapeFieldChanges_ && !(p.params == paramsOf(collider))) return nullptr;
    // Points into proxies, so it must not be kept across an add, which may reallocate them.
    return &p.shape;
}

// Climbs from the object to the root, so the nearest body wins; -1 means none was found.
int ColliderSet::findBody(GameObject& object) const {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject* o = &t->gameObject();
        for (std::size_t b = 0; b < bodies.size(); ++b)
            if (bodies[b].object == o) return static_cast<int>(b);
    }
    return -1;
}

void ColliderSet::rebuildBodies() {
    bodiesDirty_ = false;
    // Tells ContactEvents::findTriggers that what it remembers of the volumes no longer holds, so
    // it looks around each one afresh.
    ++layout;
    for (Body& b : bodies) b.solids.clear();
    bodyProxies.clear();
    for (std::uint32_t i = 0; i < proxies.size(); ++i) {
        Proxy& p = proxies[i];
        if (!p.live) continue;
        p.body = findBody(p.collider->gameObject());
        p.bodyTurn = p.collider->transform().turnVersion();
        if (p.body < 0) continue;
        // Slots are added in ascending order, triggers included; only solids leaves triggers out.
        bodyProxies.push_back(i);
        if (!p.trigger) bodies[static_cast<std::size_t>(p.body)].solids.push_back(i);
    }
}

}  // namespace engine::physics
