#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Solid, unmoving colliders near the body being resolved: what continues a box beyond its face.
class PhysicsWorld::CandidateSolids final : public SolidQuery {
public:
    CandidateSolids(const PhysicsWorld& world, std::uint32_t tested) : world_(world), tested_(tested) {}
    bool solidAt(const Vector3& point) const override {
        for (const std::uint32_t i : world_.candidates_) {
            if (i == tested_) continue;
            const Proxy& p = world_.proxies_[i];
            if (p.body >= 0 && !world_.bodies_[static_cast<std::size_t>(p.body)].rigidbody->isKinematic) continue;
            if (p.shape.contains(point)) return true;
        }
        return false;
    }

private:
    const PhysicsWorld& world_;
    std::uint32_t tested_;
};

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (auto* existing = world.system<PhysicsWorld>()) return *existing;
    auto owned = std::make_unique<PhysicsWorld>();
    PhysicsWorld& physics = *owned;
    world.addSystem(std::move(owned));
    return physics;
}

// ---- registration ----

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.proxy_ != Collider::kNoProxy) return;
    std::uint32_t slot;
    if (!freeProxies_.empty()) {
        slot = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[slot];
    p = Proxy{};
    p.collider = &collider;
    p.versionSlot = collider.transform().versionSlot();
    p.serial = ++nextSerial_;
    p.live = true;
    p.orderPos = static_cast<std::uint32_t>(order_.size());
    order_.push_back({Vector3(0), Vector3(0), slot, false});
    orderDirty_ = true;  // the newcomer stands at the end until it is sorted in
    reshape(p);
    p.params = paramsOf(collider);
    p.trigger = collider.isTrigger;
    p.body = findBody(collider.gameObject());
    if (p.body >= 0) bodiesDirty_ = true;
    collider.proxy_ = slot;
    collider.serial_ = p.serial;
    collider.physics_ = this;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (collider.proxy_ == Collider::kNoProxy) return;
    const std::uint32_t slot = collider.proxy_;
    Proxy& p = proxies_[slot];
    if (p.body >= 0) bodiesDirty_ = true;
    p.live = false;
    p.collider = nullptr;
    if (order_[p.orderPos].isLong) std::erase(longProxies_, slot);
    order_.erase(order_.begin() + p.orderPos);
    for (std::size_t k = p.orderPos; k < order_.size(); ++k) proxies_[order_[k].proxy].orderPos = static_cast<std::uint32_t>(k);
    spanDirty_ = true;
    freeProxies_.push_back(slot);
    collider.proxy_ = Collider::kNoProxy;
}

void PhysicsWorld::colliderDestroyed(Collider& collider) {
    ++destroyEpoch_;
    removeCollider(collider);
    if (collider.serial_ == 0) return;
    // The collider is about to go: whoever still touches it hears that now, while it can be named.
    endPairsOf(pairs_, collider.serial_);
    endPairsOf(ended_, collider.serial_);
}

void PhysicsWorld::endPairsOf(std::vector<Pair>& pairs, std::uint64_t serial) {
    // Callbacks run from here may end more pairs, but never add or remove any, so indices hold.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Pair& pair = pairs[i];
        const bool isA = (pair.key >> 32) == serial;
        if (pair.gone || (!isA && (pair.key & 0xffffffffu) != serial)) continue;
        pair.gone = true;
        if (pair.reported && !unloading_) deliver(pair, Phase::Exit, !isA, isA);
    }
}

void PhysicsWorld::addBody(Rigidbody& body) {
    if (std::any_of(bodies_.begin(), bodies_.end(), [&](const Body& b) { return b.rigidbody == &body; })) return;
    bodies_.push_back({&body, &body.gameObject(), {}});
    bodiesDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    const auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const Body& b) { return b.rigidbody == &body; });
    if (it != bodies_.end()) bodies_.erase(it);
    bodiesDirty_ = true;
}

// ---- placed shapes and the broad phase ----

void PhysicsWorld::reshape(Proxy& p) {
    p.shape = p.collider->worldShape();
    p.version = placedVersion(p);
    OrderEntry& entry = order_[p.orderPos];
    if (entry.lo.z != p.shape.lo.z) orderDirty_ = true;
    entry.lo = p.shape.lo;
    entry.hi = p.shape.hi;
    const float span = p.shape.hi.z - p.shape.lo.z;
    const bool isLong = span > kLongSpanZ;
    if (isLong != entry.isLong) {
        entry.isLong = isLong;
        if (isLong)
            longProxies_.push_back(entry.proxy);
        else
            std::erase(longProxies_, entry.proxy);
        spanDirty_ = true;
    }
    if (!isLong) maxSpanZ_ = std::max(maxSpanZ_, span);
}

inline PhysicsWorld::ShapeParams PhysicsWorld::paramsOf(const Collider& c) {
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

bool PhysicsWorld::refresh(Proxy& p, bool fieldsChanged) {
    const std::uint64_t version = placedVersion(p);
    if (version == p.version && !fieldsChanged) return false;
    const Collider& c = *p.collider;
    const ShapeParams params = paramsOf(c);
    if (version == p.version && params == p.params) return false;
    bool rebuild = params.trigger != p.trigger;
    if (version != p.version) rebuild |= findBody(c.gameObject()) != p.body;
    p.params = params;
    p.trigger = params.trigger;
    reshape(p);
    return rebuild;
}

int PhysicsWorld::findBody(GameObject& object) const {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject* o = &t->gameObject();
        for (std::size_t b = 0; b < bodies_.size(); ++b)
            if (bodies_[b].object == o) return static_cast<int>(b);
    }
    return -1;
}

void PhysicsWorld::rebuildBodies() {
    bodiesDirty_ = false;
    for (Body& b : bodies_) b.solids.clear();
    bodyProxies_.clear();
    for (std::uint32_t i = 0; i < proxies_.size(); ++i) {
        Proxy& p = proxies_[i];
        if (!p.live) continue;
        p.body = findBody(p.collider->gameObject());
        if (p.body < 0) continue;
        bodyProxies_.push_back(i);
        if (!p.trigger) bodies_[static_cast<std::size_t>(p.body)].solids.push_back(i);
    }
}

void PhysicsWorld::sortOrder() {
    if (spanDirty_) {
        spanDirty_ = false;
        maxSpanZ_ = 0;
        for (const OrderEntry& e : order_)
            if (!e.isLong) maxSpanZ_ = std::max(maxSpanZ_, e.hi.z - e.lo.z);
    }
    if (!orderDirty_) return;
    orderDirty_ = false;
    // Between steps only a few colliders move, so the order is nearly right already.
    const std::size_t n = order_.size();
    for (std::size_t k = 1; k < n; ++k) {
        if (order_[k - 1].lo.z <= order_[k].lo.z) continue;
        const OrderEntry moving = order_[k];
        std::size_t j = k;
        for (; j > 0 && order_[j - 1].lo.z > moving.lo.z; --j) {
            order_[j] = order_[j - 1];
            proxies_[order_[j].proxy].orderPos = static_cast<std::uint32_t>(j);
        }
        order_[j] = moving;
        proxies_[moving.proxy].orderPos = static_cast<std::uint32_t>(j);
    }
}

template <class Visit>
void PhysicsWorld::forEachNear(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
    const auto overlaps = [&lo, &hi](const Vector3& l, const Vector3& h) {
        return !(h.z < lo.z || l.z > hi.z || l.x > hi.x || h.x < lo.x || l.y > hi.y || h.y < lo.y);
    };
    const auto first = std::lower_bound(order_.begin(), order_.end(), lo.z - maxSpanZ_,
                                        [](const OrderEntry& e, float z) { return e.lo.z < z; });
    for (auto it = first; it != order_.end() && it->lo.z <= hi.z; ++it)
        if (!it->isLong && overlaps(it->lo, it->hi)) visit(it->proxy, it->lo, it->hi);
    for (const std::uint32_t idx : longProxies_)
        if (const Shape& s = proxies_[idx].shape; overlaps(s.lo, s.hi)) visit(idx, s.lo, s.hi);
}

void PhysicsWorld::overlapping(const Vector3& lo, const Vector3& hi, std::vector<Collider*>& out) {
    // Colliders added since the last step are sorted in first.
    sortOrder();
    out.clear();
    forEachNear(lo, hi, [&](std::uint32_t i, const Vector3&, const Vector3&) { out.push_back(proxies_[i].collider); });
}

const Shape* PhysicsWorld::placedShape(const Collider& collider) const {
    const Proxy& p = proxies_[collider.proxy_];
    if (p.collider != &collider || p.version != placedVersion(p) || !(p.params == paramsOf(collider))) return nullptr;
    return &p.shape;
}

// ---- the step ----

void PhysicsWorld::step(float dt) {
    ++stepIndex_;
    unloading_ = false;
    bool rebuild = bodiesDirty_;
    // The colliders' own fields are looked through only after one of them was set anew.
    const bool fieldsChanged = shapeFieldChanges != seenShapeFieldChanges_;
    seenShapeFieldChanges_ = shapeFieldChanges;
    for (Proxy& p : proxies_)
        if (p.live) rebuild |= refresh(p, fieldsChanged);
    if (rebuild) rebuildBodies();
    sortOrder();

    for (std::size_t b = 0; b < bodies_.size(); ++b)
        if (!bodies_[b].rigidbody->isKinematic) integrate(b, dt);

    // Moving bodies carried their children (trigger volumes riding along, say) with them.
    rebuild = false;
    for (const std::uint32_t i : bodyProxies_) rebuild |= refresh(proxies_[i], false);
    if (rebuild) rebuildBodies();
    sortOrder();

    findTriggers();
    settle();
    dispatch();
}

void PhysicsWorld::moveSolids(Body& body, const Vector3& delta) {
    for (const std::uint32_t s : body.solids) proxies_[s].shape.translate(delta);
}

void PhysicsWorld::integrate(std::size_t bodyIndex, float dt) {
    Body& body = bodies_[bodyIndex];
    Rigidbody& rb = *body.rigidbody;
    if (rb.useGravity) rb.velocity += gravity_ * dt;
    Transform& transform = body.object->transform();
    if (body.solids.empty()) {
        transform.setPosition(transform.position() + rb.velocity * dt);
        return;
    }

    const Vector3 motion = rb.velocity * dt;
    float thickness = std::numeric_limits<float>::max();
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(-std::numeric_limits<float>::max());
    for (const std::uint32_t s : body.solids) {
        const Shape& shape = proxies_[s].shape;
        thickness = std::min(thickness, shape.thickness());
        lo = glm::min(lo, glm::min(shape.lo, shape.lo + motion));
        hi = glm::max(hi, glm::max(shape.hi, shape.hi + motion));
    }
    const Vector3 margin(kContactOffset + 2 * narrowphase::kSeamProbe);
    candidates_.clear();
    forEachNear(lo - margin, hi + margin, [&](std::uint32_t q, const Vector3&, const Vector3&) {
        const Proxy& p = proxies_[q];
        if (!p.trigger && p.body != static_cast<int>(bodyIndex)) candidates_.push_back(q);
    });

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
    for (const std::uint32_t s : body.solids) reshape(proxies_[s]);
}

void PhysicsWorld::resolve(std::size_t bodyIndex, Vector3& position) {
    Body& body = bodies_[bodyIndex];
    Rigidbody& rb = *body.rigidbody;
    for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
        bool pushed = false;
        for (const std::uint32_t s : body.solids) {
            for (const std::uint32_t q : candidates_) {
                Proxy& self = proxies_[s];
                Proxy& other = proxies_[q];
                if (!self.shape.boundsOverlap(other.shape, kContactOffset)) continue;
                Rigidbody* otherBody =
                    other.body >= 0 ? bodies_[static_cast<std::size_t>(other.body)].rigidbody : nullptr;
                const bool otherDynamic = otherBody && !otherBody->isKinematic;
                const CandidateSolids seams(*this, q);
                const ContactResult c =
                    narrowphase::contact(self.shape, other.shape, kContactOffset, otherDynamic ? nullptr : &seams);
                if (!c.touching) continue;
                const Vector3 otherVelocity = otherDynamic ? otherBody->velocity : Vector3(0);
                record(self, other, false, c.normal, c.point, otherVelocity - rb.velocity);
                if (!c.resolve) continue;
                pushed = pushed || c.depth > kSettled;
                if (otherDynamic) {
                    pushApart(bodyIndex, position, q, c.normal, c.depth);
                    continue;
                }
                const Vector3 push = c.normal * c.depth;
                moveSolids(body, push);
                position += push;
                const float into = glm::dot(rb.velocity, c.normal);
                if (into < 0) rb.velocity -= c.normal * into;
            }
        }
        if (!pushed) return;
    }
}

void PhysicsWorld::pushApart(std::size_t bodyIndex, Vector3& position, std::uint32_t otherProxy,
                             const Vector3& normal, float depth) {
    Body& body = bodies_[bodyIndex];
    Body& other = bodies_[static_cast<std::size_t>(proxies_[otherProxy].body)];
    Rigidbody& a = *body.rigidbody;
    Rigidbody& b = *other.rigidbody;
    const float ma = std::max(a.mass, 1e-6f);
    const float mb = std::max(b.mass, 1e-6f);
    const Vector3 pushA = normal * (depth * mb / (ma + mb));
    const Vector3 pushB = -normal * (depth * ma / (ma + mb));
    moveSolids(body, pushA);
    position += pushA;
    Transform& bt = other.object->transform();
    bt.setPosition(bt.position() + pushB);
    for (const std::uint32_t s : other.solids) reshape(proxies_[s]);
    const float into = glm::dot(a.velocity - b.velocity, normal);
    if (into < 0) {
        const float impulse = -into / (1 / ma + 1 / mb);
        a.velocity += normal * (impulse / ma);
        b.velocity -= normal * (impulse / mb);
    }
}

void PhysicsWorld::findTriggers() {
    for (const std::uint32_t i : bodyProxies_) {
        Proxy& p = proxies_[i];
        // Whatever lies wholly within the bounds of an aligned box overlaps it, read off the
        // bounds alone: the coins deep inside the volumes that travel with the runner.
        const bool alignedBox = p.shape.kind == Shape::Kind::Box && p.shape.axisAligned;
        forEachNear(p.shape.lo, p.shape.hi, [&](std::uint32_t j, const Vector3& lo, const Vector3& hi) {
            if (j == i) return;
            Proxy& q = proxies_[j];
            if (!p.trigger && !q.trigger) return;  // solid pairs come from the moving bodies
            if (q.body == p.body) return;
            if (q.body >= 0 && j < i) return;  // both have bodies: found from the lower one
            const bool within = alignedBox && glm::all(glm::greaterThanEqual(lo, p.shape.lo)) &&
                                glm::all(glm::lessThanEqual(hi, p.shape.hi));
            if (within || narrowphase::overlap(p.shape, q.shape))
                record(p, q, true, Vector3(0, 1, 0), p.shape.center, Vector3(0));
        });
    }
}

// ---- pairs and callbacks ----

Rigidbody* PhysicsWorld::bodyOf(const Proxy& p) const {
    return p.body < 0 ? nullptr : bodies_[static_cast<std::size_t>(p.body)].rigidbody;
}

void PhysicsWorld::record(Proxy& p, Proxy& q, bool trigger, const Vector3& normal, const Vector3& point,
                          const Vector3& relativeVelocity) {
    const bool pFirst = p.serial < q.serial;
    const Proxy& a = pFirst ? p : q;
    Proxy& b = pFirst ? q : p;  // the newer side: one volume meets many newer coins

    const std::uint64_t key = (static_cast<std::uint64_t>(a.serial) << 32) | b.serial;
    std::uint32_t index = b.pairHint;
    if (index >= pairs_.size() || pairs_[index].key != key) index = pairIndex_.find(key);
    if (index == PairTable::kMissing) {
        index = static_cast<std::uint32_t>(pairs_.size());
        Pair pair;
        pair.key = key;
        pair.trigger = trigger;
        pair.a = a.collider;
        pair.b = b.collider;
        pair.bodyA = bodyOf(a);
        pair.bodyB = bodyOf(b);
        pairs_.push_back(pair);
        pairIndex_.set(key, index);
    } else if (pairs_[index].step == stepIndex_) {
        return;  // the first touch of a step carries the velocity of the impact
    }
    b.pairHint = index;
    Pair& pair = pairs_[index];
    pair.step = stepIndex_;
    if (trigger) return;  // a trigger is told only who entered, stayed or left
    pair.normal = pFirst ? normal : -normal;
    pair.point = point;
    pair.relativeVelocity = pFirst ? relativeVelocity : -relativeVelocity;
}

void PhysicsWorld::removePair(std::size_t index) {
    pairIndex_.erase(pairs_[index].key);
    if (index + 1 != pairs_.size()) {
        pairs_[index] = pairs_.back();
        pairIndex_.set(pairs_[index].key, static_cast<std::uint32_t>(index));
    }
    pairs_.pop_back();
}

void PhysicsWorld::settle() {
    ended_.clear();
    for (std::size_t i = 0; i < pairs_.size();) {
        Pair& pair = pairs_[i];
        if (pair.gone || pair.step != stepIndex_) {
            if (pair.reported && !pair.gone) ended_.push_back(pair);
            removePair(i);
            continue;
        }
        pair.phase = pair.reported ? Phase::Stay : Phase::Enter;
        pair.reported = true;
        ++i;
    }
}

void PhysicsWorld::dispatch() {
    // Callbacks may destroy, hide or change anything; they only ever see handles resolved afresh.
    for (std::size_t e = 0; e < ended_.size(); ++e)
        if (!ended_[e].gone) deliver(ended_[e], Phase::Exit, true, true);
    ended_.clear();
    for (const Phase phase : {Phase::Enter, Phase::Stay}) {
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            if (pairs_[i].gone || pairs_[i].phase != phase) continue;
            if (phase == Phase::Stay && pairs_[i].quietStay) continue;
            deliver(pairs_[i], phase, true, true);
            // Once every component involved has shown it has no "staying" reaction (the first
            // delivery tells), a lying coin costs nothing more per step.
            if (phase == Phase::Stay && i < pairs_.size()) pairs_[i].quietStay = !anyHandlesStay(pairs_[i]);
        }
    }
}

bool PhysicsWorld::anyHandlesStay(const Pair& pair) const {
    // The pair's own colliders and bodies never receive its callbacks, so they do not count.
    const Component* own[] = {pair.a.get(), pair.b.get(), pair.bodyA.get(), pair.bodyB.get()};
    const auto objectHandles = [&pair, &own](const GameObject* object) {
        if (!object) return false;
        for (const auto& c : object->components()) {
            if (c->isDestroyed() || std::find(std::begin(own), std::end(own), c.get()) != std::end(own)) continue;
            if (c->handlesStay(pair.trigger)) return true;
        }
        return false;
    };
    for (const Ref<Collider>* side : {&pair.a, &pair.b})
        if (const Collider* c = side->get(); !c || objectHandles(&c->gameObject())) return true;
    for (const Ref<Rigidbody>* body : {&pair.bodyA, &pair.bodyB})
        if (const Rigidbody* b = body->get(); b && objectHandles(&b->gameObject())) return true;
    return false;
}

void PhysicsWorld::deliver(Pair& pair, Phase phase, bool toA, bool toB) {
    if (toA)
        deliverSide(pair.a, pair.bodyA, pair.b, phase, pair.trigger, pair.normal, pair.point, pair.relativeVelocity);
    // The first side's callbacks may have destroyed a collider of this pair and said so already.
    if (toB && (phase == Phase::Exit || !pair.gone))
        deliverSide(pair.b, pair.bodyB, pair.a, phase, pair.trigger, -pair.normal, pair.point,
                    -pair.relativeVelocity);
}

void PhysicsWorld::deliverSide(const Ref<Collider>& self, const Ref<Rigidbody>& selfBody, const Ref<Collider>& other,
                               Phase phase, bool trigger, const Vector3& normal, const Vector3& point,
                               const Vector3& relativeVelocity) {
    Collider* collider = self.get();
    Collider* o = other.get();
    if (!collider || !o) return;
    Rigidbody* body = selfBody.get();
    GameObject* own = &collider->gameObject();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    const Ref<GameObject> bodyReceiver(bodyObject != own ? bodyObject : nullptr);
    sendTo(own, own, collider, body, o, other, phase, trigger, normal, point, relativeVelocity);
    if (bodyReceiver)
        sendTo(bodyReceiver.get(), bodyReceiver, collider, body, other.get(), other, phase, trigger, normal, point,
               relativeVelocity);
}

void PhysicsWorld::sendTo(GameObject* object, const Ref<GameObject>& receiver, const Component* skipA,
                          const Component* skipB, Collider* o, const Ref<Collider>& other, Phase phase, bool trigger,
                          const Vector3& normal, const Vector3& point, const Vector3& relativeVelocity) {
    std::uint64_t seenEpoch = destroyEpoch_;
    for (std::size_t i = 0; object && o && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        // The colliding collider and body themselves never react.
        if (c == skipA || c == skipB || !c->isActiveAndEnabled()) continue;
        if (trigger) {
            switch (phase) {
                case Phase::Enter: c->OnTriggerEnter(*o); break;
                case Phase::Stay: c->OnTriggerStay(*o); break;
                case Phase::Exit: c->OnTriggerExit(*o); break;
            }
        } else {
            const Collision collision{o, &o->gameObject(), normal, point, relativeVelocity};
            switch (phase) {
                case Phase::Enter: c->OnCollisionEnter(collision); break;
                case Phase::Stay: c->OnCollisionStay(collision); break;
                case Phase::Exit: c->OnCollisionExit(collision); break;
            }
        }
        if (destroyEpoch_ != seenEpoch) {
            seenEpoch = destroyEpoch_;
            object = receiver.get();
            o = other.get();
        }
    }
}

}  // namespace engine
