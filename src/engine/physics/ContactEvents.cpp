#include "engine/physics/ContactEvents.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

void ContactEvents::colliderDestroyed(std::uint64_t serial) {
    endPairsOf(pairs_, serial);
    endPairsOf(ended_, serial);
}

void ContactEvents::endPairsOf(std::vector<Pair>& pairs, std::uint64_t serial) {
    // Callbacks run from here may end more pairs, but never add or remove any, so indices hold.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Pair& pair = pairs[i];
        const bool isA = (pair.key >> 32) == serial;
        if (pair.gone || (!isA && (pair.key & 0xffffffffu) != serial)) continue;
        pair.gone = true;
        if (pair.reported && !unloading_) deliver(pair, Phase::Exit, !isA, isA);
    }
}

void ContactEvents::findTriggers(ColliderSet& colliders, const BroadPhase& broad) {
    for (const std::uint32_t i : colliders.bodyProxies) {
        Proxy& p = colliders.proxies[i];
        // Whatever lies wholly within the bounds of an aligned box overlaps it, read off the
        // bounds alone: the coins deep inside the volumes that travel with the runner.
        const bool alignedBox = p.shape.kind == Shape::Kind::Box && p.shape.axisAligned;
        broad.forEachNear(p.shape.lo, p.shape.hi, [&](std::uint32_t j, const Vector3& lo, const Vector3& hi) {
            if (j == i) return;
            Proxy& q = colliders.proxies[j];
            if (!p.trigger && !q.trigger) return;  // solid pairs come from the moving bodies
            if (q.body == p.body) return;
            if (q.body >= 0 && j < i) return;  // both have bodies: found from the lower one
            const bool within = alignedBox && glm::all(glm::greaterThanEqual(lo, p.shape.lo)) &&
                                glm::all(glm::lessThanEqual(hi, p.shape.hi));
            if (within || narrowphase::overlap(p.shape, q.shape))
                record(p, q, colliders.bodyOf(p), colliders.bodyOf(q), true, Vector3(0, 1, 0), p.shape.center, Vector3(0));
        });
    }
}

void ContactEvents::record(Proxy& p, Proxy& q, Rigidbody* bodyP, Rigidbody* bodyQ, bool trigger, const Vector3& normal,
                           const Vector3& point, const Vector3& relativeVelocity) {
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
        pair.bodyA = pFirst ? bodyP : bodyQ;
        pair.bodyB = pFirst ? bodyQ : bodyP;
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

void ContactEvents::removePair(std::size_t index) {
    pairIndex_.erase(pairs_[index].key);
    if (index + 1 != pairs_.size()) {
        pairs_[index] = pairs_.back();
        pairIndex_.set(pairs_[index].key, static_cast<std::uint32_t>(index));
    }
    pairs_.pop_back();
}

void ContactEvents::settle() {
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

void ContactEvents::dispatch() {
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

bool ContactEvents::anyHandlesStay(const Pair& pair) const {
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

void ContactEvents::deliver(Pair& pair, Phase phase, bool toA, bool toB) {
    if (toA)
        deliverSide(pair.a, pair.bodyA, pair.b, phase, pair.trigger, pair.normal, pair.point, pair.relativeVelocity);
    // The first side's callbacks may have destroyed a collider of this pair and said so already.
    if (toB && (phase == Phase::Exit || !pair.gone))
        deliverSide(pair.b, pair.bodyB, pair.a, phase, pair.trigger, -pair.normal, pair.point,
                    -pair.relativeVelocity);
}

void ContactEvents::deliverSide(const Ref<Collider>& self, const Ref<Rigidbody>& selfBody, const Ref<Collider>& other,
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

void ContactEvents::sendTo(GameObject* object, const Ref<GameObject>& receiver, const Component* skipA,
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

}  // namespace engine::physics
