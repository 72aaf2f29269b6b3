#include "engine/physics/ContactEvents.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

namespace {

bool within(const BroadPhase::Entry& e, const Vector3& lo, const Vector3& hi) {
    return e.lo.x >= lo.x && e.lo.y >= lo.y && e.lo.z >= lo.z && e.hi.x <= hi.x && e.hi.y <= hi.y && e.hi.z <= hi.z;
}

bool alignedBox(const Shape& s) { return s.kind == Shape::Kind::Box && s.axisAligned; }

}  // namespace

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
        if (&pairs == &pairs_) watch(static_cast<std::uint32_t>(i));
        if (pair.reported && !unloading_) deliver(pair, Phase::Exit, !isA, isA);
    }
}

void ContactEvents::makeRoom(std::size_t colliders) {
    if (judged_.size() < colliders) judged_.resize(colliders, 0);
    if (heldIn_.size() < colliders) heldIn_.resize(colliders);
    if (volumeOf_.size() < colliders) volumeOf_.resize(colliders, 0);
}

void ContactEvents::findTriggers(ColliderSet& colliders, const BroadPhase& broad) {
    // A change of bodies or of the long colliders changes what any box may overlap: all look again.
    const bool layoutKept = colliders.layout == seenLayout_;
    seenLayout_ = colliders.layout;
    makeRoom(colliders.proxies.size());
    // The heights the colliders without a body stand at, worked out again when bodies changed.
    const auto spread = [&](const Proxy& q) {
        if (!q.live || q.body >= 0) return;
        lowestY_ = std::min(lowestY_, q.shape.lo.y);
        highestY_ = std::max(highestY_, q.shape.hi.y);
    };
    if (!layoutKept) {
        lowestY_ = std::numeric_limits<float>::infinity();
        highestY_ = -std::numeric_limits<float>::infinity();
        for (const Proxy& q : colliders.proxies) spread(q);
    } else {
        for (const std::uint32_t j : colliders.moved) spread(colliders.proxies[j]);
    }
    for (const std::uint32_t i : colliders.bodyProxies) {
        const Proxy& p = colliders.proxies[i];
        std::size_t v = volumeOf_[i];
        if (v >= liveVolumes_ || volumes_[v].proxy != i) v = liveVolumes_;
        if (layoutKept && v < liveVolumes_ && follows(volumes_[v], p, stepIndex_ - 1))
            followVolume(colliders, broad, i, volumes_[v]);
        else
            lookAround(colliders, broad, i, v);
    }
    // Boxes that no longer take part let go of what they held.
    for (std::size_t v = 0; v < liveVolumes_;) {
        if (volumes_[v].step == stepIndex_) {
            ++v;
            continue;
        }
        release(volumes_[v]);
        std::swap(volumes_[v], volumes_[--liveVolumes_]);
        volumeOf_[volumes_[v].proxy] = static_cast<std::uint32_t>(v);
    }
    colliders.forgetChanges();
}

bool ContactEvents::follows(const Volume& volume, const Proxy& p, std::uint64_t lastStep) {
    return volume.serial == p.serial && volume.step == lastStep && volume.trigger == p.trigger &&
           volume.body == p.body && p.shape.kind == Shape::Kind::Box && p.shape.axisAligned;
}

void ContactEvents::lookAround(ColliderSet& colliders, const BroadPhase& broad, std::uint32_t i, std::size_t v) {
    const Proxy& p = colliders.proxies[i];
    // Whatever lies wholly within the bounds of an aligned box overlaps it, read off the
    // bounds alone: the coins deep inside the volumes that travel with the runner.
    const bool alignedBox = p.shape.kind == Shape::Kind::Box && p.shape.axisAligned;
    Volume* volume = nullptr;
    if (v < liveVolumes_) {
        release(volumes_[v]);
        if (alignedBox) volume = &volumes_[v];
    } else if (alignedBox) {
        if (liveVolumes_ == volumes_.size()) {
            // What lies across a box's faces is some of the colliders there are; a followed
            // box's list and the one a step fills for it trade places.
            Volume& made = volumes_.emplace_back();
            made.across.reserve(colliders.proxies.size());
            if (volumes_.size() <= 64) made.mark = 1ull << (volumes_.size() - 1);
            across_.reserve(colliders.proxies.size());
        }
        volumeOf_[i] = static_cast<std::uint32_t>(liveVolumes_);
        volume = &volumes_[liveVolumes_++];
    }
    if (volume) {
        volume->serial = p.serial;
        volume->across.clear();
    }
    broad.forEachNear(p.shape.lo, p.shape.hi, [&](std::uint32_t j, const Vector3& lo, const Vector3& hi) {
        if (j == i) return;
        Proxy& q = colliders.proxies[j];
        if (!p.trigger && !q.trigger) return;  // solid pairs come from the moving bodies
        if (q.body == p.body) return;
        if (q.body >= 0 && j < i) return;  // both have bodies: found from the lower one
        const bool within = alignedBox && glm::all(glm::greaterThanEqual(lo, p.shape.lo)) &&
                            glm::all(glm::lessThanEqual(hi, p.shape.hi));
        if (volume && !within) volume->across.push_back({j, q.serial});
        if (within || narrowphase::overlap(p.shape, q.shape)) {
            const std::uint32_t index = record(colliders.proxies[i], q, colliders.bodyOf(p), colliders.bodyOf(q), true,
                                               Vector3(0, 1, 0), p.shape.center, Vector3(0));
            if (volume) hold(index, *volume, j);
        }
    });
    if (!volume) {
        // A box that turned or changed shape stops following; its stale entry goes at the end of the look.
        if (v < liveVolumes_) volumes_[v].step = 0;
        return;
    }
    volume->proxy = i;
    volume->body = p.body;
    volume->trigger = p.trigger;
    volume->step = stepIndex_;
    volume->lo = p.shape.lo;
    volume->hi = p.shape.hi;
    volume->maxSpan = broad.maxSpan();
    volume->backAt = volume->frontAt = volume->reachAt = BroadPhase::kUnplaced;
}

[[gnu::always_inline]] inline bool ContactEvents::asItWas(const Proxy& p, const Proxy& q, const BroadPhase& broad, const Volume& volume) {
    const BroadPhase::Entry& e = broad.placed(q.slot);
    const Vector3& lo = p.shape.lo;
    const Vector3& hi = p.shape.hi;
    if (!BroadPhase::overlaps(e, lo, hi)) return !holds(volume, q);
    if (!(p.trigger || q.trigger) || !holds(volume, q)) return false;
    if (within(e, lo, hi)) return true;
    if (!alignedBox(p.shape) || !alignedBox(q.shape) || !broad.reaches(e, lo, hi)) return false;
    if (!e.isLong) across_.push_back({q.slot, q.serial});
    return true;
}

void ContactEvents::followVolume(ColliderSet& colliders, const BroadPhase& broad, std::uint32_t i, Volume& volume) {
    const Proxy& p = colliders.proxies[i];
    ++look_;
    entering_.clear();
    across_.clear();
    for (const std::uint32_t serial : colliders.removed) {
        const std::uint32_t index = findPair(p.serial, serial);
        if (index != PairTable::kMissing && pairs_[index].heldBy == volume.serial) letGo(index, volume, kNobody);
    }
    const auto look = [&](std::uint32_t j) {
        if (judged_[j] == look_) return;
        judged_[j] = look_;
        judge(colliders, broad, i, j, volume);
    };
    const Vector3& lo = p.shape.lo;
    const Vector3& hi = p.shape.hi;
    const bool marked = volume.mark != 0;
    for (const std::uint32_t j : colliders.moved) {
        const Proxy& q = colliders.proxies[j];
        if (!q.live) continue;
        // The box's own body's colliders, and the bodies' before it, which find the pair
        // themselves (the runner's colliders all move each step), need no judging, nor do those
        // that lie as they did.
        if ((q.body >= 0 && (q.body == p.body || j < i)) || (marked && asItWas(p, q, broad, volume)))
            judged_[j] = look_;
        else
            look(j);
    }
    for (const std::uint32_t j : broad.longOnes()) look(j);
    // Those lying across its faces (the track's boxes under a volume) may have changed as it moved.
    for (const Seen& s : volume.across) {
        const Proxy& q = colliders.proxies[s.proxy];
        if (!q.live || q.serial != s.serial || judged_[s.proxy] == look_) continue;
        if (marked && asItWas(p, q, broad, volume))
            judged_[s.proxy] = look_;
        else
            look(s.proxy);
    }

    // Nothing else changed but the box itself: a collider lying wholly within or apart from it
    // both before and now is as it was.
    const Vector3 oldLo = volume.lo;
    const Vector3 oldHi = volume.hi;
    const float oldReach = oldLo.z - volume.maxSpan;
    const float reach = lo.z - broad.maxSpan();
    const auto place = [](const BroadPhase::Entry& e, const Vector3& l, const Vector3& h, float back) {
        if (e.lo.z < back || !BroadPhase::overlaps(e, l, h)) return Place::Apart;
        return within(e, l, h) ? Place::Within : Place::Across;
    };
    // What this look judged already (the runner's own colliders, moving with it, lie in every
    // band) is passed over before its places are worked out.
    const auto lookIfChanged = [&](const BroadPhase::Entry& e) {
        if (judged_[e.proxy] == look_) return;
        const Place before = place(e, oldLo, oldHi, oldReach);
        if (before == place(e, lo, hi, reach) && before != Place::Across) return;
        look(e.proxy);
    };
    // A short collider starting further back than its span (and a margin for rounding) ends
    // before either box begins; the others are few and looked at one by one.
    const float from = std::min(oldLo.z, lo.z) - (BroadPhase::kShortSpan + 1);
    const float to = std::max(oldHi.z, hi.z);
    if (lo.x == oldLo.x && hi.x == oldHi.x && lo.z >= oldLo.z && hi.z >= oldHi.z) {
        // Going on along the track, a collider changes only where a face of the box passed its
        // start (its end passing a face means it lay across that face before, and is judged)...
        broad.forEachStartingIn(oldLo.z, lo.z, volume.backAt, lookIfChanged);
        broad.forEachStartingIn(oldHi.z, hi.z, volume.frontAt, lookIfChanged);
        broad.forEachStartingIn(std::min(oldReach, reach), std::max(oldReach, reach), volume.reachAt, lookIfChanged);
        // ... or, as the runner jumps, where the top or bottom passed its top or bottom.
        if (lo.y != oldLo.y || hi.y != oldHi.y) {
            // A collider apart from both the box before and the box now (most lie in other
            // lanes) was not touching and is not: passed over first.
            const Vector3 spanLo = glm::min(oldLo, lo);
            const Vector3 spanHi = glm::max(oldHi, hi);
            const auto lookIfPassed = [&](const BroadPhase::Entry& e) {
                if (judged_[e.proxy] == look_ || !BroadPhase::overlaps(e, spanLo, spanHi)) return;
                if ((e.lo.y >= oldLo.y) != (e.lo.y >= lo.y) || (e.hi.y < oldLo.y) != (e.hi.y < lo.y) ||
                    (e.hi.y <= oldHi.y) != (e.hi.y <= hi.y) || (e.lo.y > oldHi.y) != (e.lo.y > hi.y))
                    look(e.proxy);
            };
            // Where neither passed the height of any collider without a body (the tall volume
            // around the track), only the bodies' colliders may have changed.
            const auto passesAny = [&](float a, float b) {
                return std::max(a, b) >= lowestY_ && std::min(a, b) <= highestY_;
            };
            if (passesAny(oldLo.y, lo.y) || passesAny(oldHi.y, hi.y)) {
                // A jump walks this step after the last: it begins near where that one did.
                if (volume.jumpStep + 1 != stepIndex_) volume.jumpAt = BroadPhase::kUnplaced;
                volume.jumpStep = stepIndex_;
                broad.forEachStartingIn(from, to, volume.jumpAt, lookIfPassed);
                for (const std::uint32_t j : broad.wideOnes()) lookIfPassed(broad.placed(j));
            } else {
                for (const std::uint32_t j : colliders.bodyProxies)
                    if (!broad.placed(j).isLong) lookIfPassed(broad.placed(j));
            }
        }
    } else {
        broad.forEachStartingIn(from, to, lookIfChanged);
        for (const std::uint32_t j : broad.wideOnes()) lookIfChanged(broad.placed(j));
        volume.backAt = volume.frontAt = volume.reachAt = BroadPhase::kUnplaced;
    }
    volume.across.swap(across_);

    // New pairs are told in the order a whole look would have found them.
    std::sort(entering_.begin(), entering_.end(), [](const Entering& a, const Entering& b) { return a.rank < b.rank; });
    for (const Entering& e : entering_) {
        Proxy& q = colliders.proxies[e.proxy];
        hold(record(colliders.proxies[i], q, colliders.bodyOf(p), colliders.bodyOf(q), true, Vector3(0, 1, 0),
                    p.shape.center, Vector3(0)),
             volume, e.proxy);
    }
    volume.step = stepIndex_;
    volume.lo = lo;
    volume.hi = hi;
    volume.maxSpan = broad.maxSpan();
}

void ContactEvents::judge(ColliderSet& colliders, const BroadPhase& broad, std::uint32_t i, std::uint32_t j,
                          Volume& volume) {
    const Proxy& p = colliders.proxies[i];
    const Proxy& q = colliders.proxies[j];
    // Colliders of the same body never pair; with another body's, the lower one finds the pair.
    if (j == i || q.body == p.body || (q.body >= 0 && j < i)) return;
    const BroadPhase::Entry& e = broad.placed(j);
    bool touching = false;
    // The same tests, in the same order, as a whole look makes.
    if (broad.reaches(e, p.shape.lo, p.shape.hi) && (p.trigger || q.trigger)) {
        const bool inside = within(e, p.shape.lo, p.shape.hi);
        if (!inside && !e.isLong) across_.push_back({j, q.serial});
        // Two boxes along the world's axes overlap as their bounds do, and these reach each other.
        touching = inside || (alignedBox(p.shape) && alignedBox(q.shape)) || narrowphase::overlap(p.shape, q.shape);
    }
    // Most judged pairs are as they were (the runner's volumes in one another): no look-up then.
    std::uint32_t index = PairTable::kMissing;
    bool held;
    if (volume.mark != 0) {
        held = holds(volume, q);
    } else {
        index = findPair(p.serial, q.serial);
        held = index != PairTable::kMissing && pairs_[index].heldBy == volume.serial;
    }
    if (touching == held) return;
    if (touching) {
        entering_.push_back({broad.rank(j), j});
    } else {
        if (index == PairTable::kMissing) index = findPair(p.serial, q.serial);
        letGo(index, volume, j);
    }
}

void ContactEvents::hold(std::uint32_t index, Volume& volume, std::uint32_t other) {
    if (pairs_[index].heldBy == volume.serial) return;
    pairs_[index].heldBy = volume.serial;
    ++volume.held;
    HeldMark& m = heldIn_[other];
    const std::uint32_t serial = static_cast<std::uint32_t>(pairs_[index].key >> 32) == volume.serial
                                     ? static_cast<std::uint32_t>(pairs_[index].key)
                                     : static_cast<std::uint32_t>(pairs_[index].key >> 32);
    // A collider in a slot another had before starts with no boxes.
    if (m.serial != serial) m = {serial, 0};
    m.volumes |= volume.mark;
}

void ContactEvents::letGo(std::uint32_t index, Volume& volume, std::uint32_t other) {
    pairs_[index].heldBy = 0;
    --volume.held;
    // A collider that went keeps its mark: its serial never comes back.
    if (other != kNobody) heldIn_[other].volumes &= ~volume.mark;
    watch(index);
}

void ContactEvents::release(Volume& volume) {
    if (volume.held == 0) return;
    volume.held = 0;
    for (HeldMark& m : heldIn_) m.volumes &= ~volume.mark;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].heldBy != volume.serial) continue;
        pairs_[i].heldBy = 0;
        watch(static_cast<std::uint32_t>(i));
    }
}

void ContactEvents::watch(std::uint32_t index) {
    if (pairs_[index].watched) return;
    pairs_[index].watched = true;
    watched_.push_back(index);
}

std::uint32_t ContactEvents::findPair(std::uint32_t serialP, std::uint32_t serialQ) const {
    const std::uint64_t lo = std::min(serialP, serialQ);
    const std::uint64_t hi = std::max(serialP, serialQ);
    return pairIndex_.find((lo << 32) | hi);
}

std::uint32_t ContactEvents::record(Proxy& p, Proxy& q, Rigidbody* bodyP, Rigidbody* bodyQ, bool trigger, const Vector3& normal,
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
        // What a step tells of its pairs grows with them, in the step that found more.
        if (ended_.capacity() < pairs_.capacity()) {
            ended_.reserve(pairs_.capacity());
            toEnter_.reserve(pairs_.capacity());
            toStay_.reserve(pairs_.capacity());
            watched_.reserve(pairs_.capacity());
            stillWatched_.reserve(pairs_.capacity());
        }
        watch(index);
    } else if (pairs_[index].step == stepIndex_) {
        return index;  // the first touch of a step carries the velocity of the impact
    }
    b.pairHint = index;
    Pair& pair = pairs_[index];
    pair.step = stepIndex_;
    if (trigger) return index;  // a trigger is told only who entered, stayed or left
    pair.normal = pFirst ? normal : -normal;
    pair.point = point;
    pair.relativeVelocity = pFirst ? relativeVelocity : -relativeVelocity;
    return index;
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
    toEnter_.clear();
    toStay_.clear();
    stillWatched_.clear();
    // Only the watched pairs can change or be told anything; they are taken in the order of
    // pairs_. A pair kept here never moves again this step: only those after it fill the holes,
    // and the last pair, moved into a hole, is taken next if it is watched.
    // Mostly they are: those still watched come in order, and new pairs come after them.
    if (!std::is_sorted(watched_.begin(), watched_.end())) std::sort(watched_.begin(), watched_.end());
    std::size_t next = 0;
    std::size_t end = watched_.size();
    while (next < end) {
        const std::uint32_t i = watched_[next];
        Pair& pair = pairs_[i];
        if (pair.gone || (pair.step != stepIndex_ && pair.heldBy == 0)) {
            if (pair.reported && !pair.gone) ended_.push_back(pair);
            const std::size_t last = pairs_.size() - 1;
            removePair(i);
            if (last != i && watched_[end - 1] == last)
                --end;  // it stands at i now
            else
                ++next;
            continue;
        }
        if (!pair.reported)
            toEnter_.push_back(i);
        else if (!pair.quietStay)
            toStay_.push_back(i);
        pair.reported = true;
        // A pair held by a box with nobody reacting to its staying needs no look until it changes.
        pair.watched = pair.heldBy == 0 || !pair.quietStay;
        if (pair.watched) stillWatched_.push_back(i);
        ++next;
    }
    watched_.swap(stillWatched_);
}

void ContactEvents::dispatch() {
    // Callbacks may destroy, hide or change anything; they only ever see handles resolved afresh.
    for (std::size_t e = 0; e < ended_.size(); ++e)
        if (!ended_[e].gone) deliver(ended_[e], Phase::Exit, true, true);
    ended_.clear();
    for (const std::uint32_t i : toEnter_)
        if (!pairs_[i].gone) deliver(pairs_[i], Phase::Enter, true, true);
    for (const std::uint32_t i : toStay_) {
        if (pairs_[i].gone) continue;
        const bool heard = deliver(pairs_[i], Phase::Stay, true, true);
        // Once every component involved has shown it has no "staying" reaction (the first
        // delivery tells), a lying coin costs nothing more per step.
        pairs_[i].quietStay = !heard && !anyHandlesStay(pairs_[i]);
    }
}

bool ContactEvents::anyHandlesStay(Pair& pair) {
    const Collider* a = pair.a.get();
    const Collider* b = pair.b.get();
    if (!a || !b) return true;
    const Rigidbody* bodyA = pair.bodyA.get();
    const Rigidbody* bodyB = pair.bodyB.get();
    const GameObject* objects[] = {&a->gameObject(), &b->gameObject(), bodyA ? &bodyA->gameObject() : nullptr,
                                   bodyB ? &bodyB->gameObject() : nullptr};
    // The component that reacted the last time most often still does, and answers alone.
    if (const Component* c = pair.staying.get(); c && !c->isDestroyed() && c->handlesStay(pair.trigger) &&
                                                 std::find(std::begin(objects), std::end(objects), &c->gameObject()) !=
                                                     std::end(objects))
        return true;
    // The pair's own colliders and bodies never receive its callbacks, so they do not count.
    const Component* own[] = {a, b, bodyA, bodyB};
    for (const GameObject* object : objects) {
        if (!object) continue;
        for (const auto& c : object->components()) {
            if (c->isDestroyed() || std::find(std::begin(own), std::end(own), c.get()) != std::end(own)) continue;
            if (c->handlesStay(pair.trigger)) {
                pair.staying = c.get();
                return true;
            }
        }
    }
    return false;
}

bool ContactEvents::deliverSide(Pair& pair, int s, Phase phase) {
    // Nothing came or went anywhere since this side was last told: what it knew holds, and
    // nothing of it needs looking up.
    if (phase == Phase::Stay && world_) {
        const Side& side = pair.sides[s];
        const std::uint64_t churn = world_->churn();
        if (side.quietSince == churn) return false;
        if (side.listedAt == churn) return tellHearer(pair, s);
    }
    return walkSide(pair, s, phase);
}

bool ContactEvents::deliver(Pair& pair, Phase phase, bool toA, bool toB) {
    bool heard = false;
    if (toA) heard = deliverSide(pair, 0, phase);
    // The first side's callbacks may have destroyed a collider of this pair and said so already.
    if (toB && (phase == Phase::Exit || !pair.gone)) heard |= deliverSide(pair, 1, phase);
    return heard;
}

bool ContactEvents::walkSide(Pair& pair, int s, Phase phase) {
    Side& side = pair.sides[s];
    const bool stay = phase == Phase::Stay;
    const Ref<Collider>& other = s == 0 ? pair.b : pair.a;
    Collider* collider = (s == 0 ? pair.a : pair.b).get();
    Collider* o = other.get();
    if (!collider || !o) return false;
    GameObject* own = &collider->gameObject();
    const World& world = own->world();
    world_ = &world;
    const std::uint64_t churn = world.churn();
    Rigidbody* body = (s == 0 ? pair.bodyA : pair.bodyB).get();
    GameObject* bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
    if (stay) {
        // Components only lose their "staying" reaction: what this side knew still holds while
        // none came to or went from its objects, however the world changed elsewhere (coins
        // made and destroyed along the track).
        const auto unchangedSince = [&](std::uint64_t seen) {
            return seen != kLoud && own->componentsChangedAt() <= seen &&
                   (!bodyObject || bodyObject->componentsChangedAt() <= seen);
        };
        if (unchangedSince(side.quietSince)) {
            side.quietSince = churn;
            return false;
        }
        if (unchangedSince(side.listedAt) && side.bodyApart == (bodyObject != nullptr)) {
            side.listedAt = churn;
            return tellHearer(pair, s);
        }
    }
    const Ref<GameObject> bodyReceiver(bodyObject);
    const Reached onOwn = sendTo(own, Ref<GameObject>(own), 0, collider, body, o, other, phase, pair, s);
    const Reached onBody =
        bodyReceiver ? sendTo(bodyReceiver.get(), bodyReceiver, 0, collider, body, other.get(), other, phase, pair, s)
                     : Reached{};
    if (!stay) return false;
    const bool kept = world.churn() == churn;
    const std::uint32_t reacting = onOwn.count + onBody.count;
    side.quietSince = reacting == 0 && kept ? churn : kLoud;
    side.listedAt = reacting == 1 && kept ? churn : kLoud;
    if (side.listedAt != churn) return false;
    side.hearerOnBody = onBody.count == 1;
    side.bodyApart = bodyObject != nullptr;
    side.hearerAt = side.hearerOnBody ? onBody.first : onOwn.first;
    side.hearer = (side.hearerOnBody ? bodyObject : own)->components()[side.hearerAt].get();
    return side.hearer->handlesStay(pair.trigger);
}

bool ContactEvents::tellHearer(Pair& pair, int s) {
    // No component came or went since this side had a single one with a "staying" reaction (the
    // runner's movement hearing its own volumes), so the pair's colliders and that component
    // are all still there: it alone is told, and only if it made or destroyed something do
    // those after it get their turn.
    Side& side = pair.sides[s];
    Component& c = *side.hearer;
    const bool trigger = pair.trigger;
    const std::uint64_t churn = world_->churn();
    if (!c.handlesStay(trigger)) {
        side.quietSince = churn;
        side.listedAt = kLoud;
        return false;
    }
    if (!c.isActiveAndEnabled()) return true;
    Collider& o = *(s == 0 ? pair.b : pair.a).get();
    const Ref<GameObject> receiver(&c.gameObject());
    const Ref<GameObject> bodyReceiver(
        side.bodyApart && !side.hearerOnBody ? &(s == 0 ? pair.bodyA : pair.bodyB).get()->gameObject() : nullptr);
    if (trigger)
        c.OnTriggerStay(o);
    else
        tell(c, o, Phase::Stay, pair, s);
    if (world_->churn() == churn) return c.handlesStay(trigger);
    tellAfterHearer(pair, s, receiver, bodyReceiver);
    return false;
}

void ContactEvents::tellAfterHearer(Pair& pair, int s, const Ref<GameObject>& receiver,
                                    const Ref<GameObject>& bodyReceiver) {
    // Whatever the hearer's callback destroyed is never told, so the colliders are looked up
    // only now.
    Side& side = pair.sides[s];
    side.quietSince = kLoud;
    side.listedAt = kLoud;
    const Ref<Collider>& other = s == 0 ? pair.b : pair.a;
    Collider* collider = (s == 0 ? pair.a : pair.b).get();
    Rigidbody* body = (s == 0 ? pair.bodyA : pair.bodyB).get();
    sendTo(receiver.get(), receiver, side.hearerAt + 1, collider, body, other.get(), other, Phase::Stay, pair, s);
    if (bodyReceiver)
        sendTo(bodyReceiver.get(), bodyReceiver, 0, collider, body, other.get(), other, Phase::Stay, pair, s);
}

ContactEvents::Reached ContactEvents::sendTo(GameObject* object, const Ref<GameObject>& receiver, std::uint32_t first,
                                             const Component* skipA, const Component* skipB, Collider* o,
                                             const Ref<Collider>& other, Phase phase, const Pair& pair, int s) {
    std::uint64_t seenEpoch = destroyEpoch_;
    Reached reached;
    for (std::size_t i = first; object && o && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        // An empty default is never called: a type's own callbacks are known, and a "staying"
        // reaction shows itself the first time.
        if (!reacts(*c, phase, pair.trigger)) continue;
        // The colliding collider and body themselves never react.
        if (c == skipA || c == skipB) continue;
        if (reached.count++ == 0) reached.first = static_cast<std::uint32_t>(i);  // or will once it is active and enabled
        if (!c->isActiveAndEnabled()) continue;
        tell(*c, *o, phase, pair, s);
        if (destroyEpoch_ != seenEpoch) {
            seenEpoch = destroyEpoch_;
            object = receiver.get();
            o = other.get();
        }
    }
    return reached;
}

bool ContactEvents::reacts(const Component& c, Phase phase, bool trigger) {
    switch (phase) {
        case Phase::Enter: return c.handlesEnter(trigger);
        case Phase::Stay: return c.handlesStay(trigger);
        case Phase::Exit: return c.handlesExit(trigger);
    }
    return true;
}

void ContactEvents::tell(Component& c, Collider& o, Phase phase, const Pair& pair, int s) {
    if (pair.trigger) {
        switch (phase) {
            case Phase::Enter: c.OnTriggerEnter(o); break;
            case Phase::Stay: c.OnTriggerStay(o); break;
            case Phase::Exit: c.OnTriggerExit(o); break;
        }
        return;
    }
    // The normal points from b towards a, the velocity is b's less a's: b hears both turned round.
    const Collision collision{&o, &o.gameObject(), s == 0 ? pair.normal : -pair.normal, pair.point,
                              s == 0 ? pair.relativeVelocity : -pair.relativeVelocity};
    switch (phase) {
        case Phase::Enter: c.OnCollisionEnter(collision); break;
        case Phase::Stay: c.OnCollisionStay(collision); break;
        case Phase::Exit: c.OnCollisionExit(collision); break;
    }
}

}  // namespace engine::physics
