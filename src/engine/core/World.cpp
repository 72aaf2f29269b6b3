/*
 * Drives a scene from building to teardown: components are woken, started and stepped, their
 * coroutines resumed, and what is destroyed is parked until it can be freed. Callbacks may change
 * the lists being walked, so a component or object that goes leaves a null in the main lists, and
 * the positions stored in the others stay true until compactComponents packs them. step() fixes
 * the order of a frame, with queued destroys, packing and a requested scene load last, after the
 * callbacks that might still hold pointers to what goes.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/RuntimeSystems.h"

namespace engine {
namespace {
// The innermost live world. Each world remembers the one it replaced in previous_, so worlds nest
// like a stack.
World* g_current = nullptr;
}

// previous_ must take the old value before g_current is overwritten. The systems are installed
// last, so World::current() already answers with this world while they are set up.
World::World() : previous_(g_current) {
    g_current = this;
    installRuntimeSystems(*this);
}

// Coroutine frames go first, while their owners still exist. Systems go after the objects, so
// OnDisable and OnDestroy can still reach them, and foundSystems_ is emptied before the systems
// its raw pointers refer to.
World::~World() {
    for (auto& r : running_)
        if (r.handle) r.handle.destroy();
    running_.clear();
    for (auto& o : objects_)
        if (o && !o->transform().parent()) destroyNow(*o);
    objects_.clear();
    deadComponents_.clear();
    deadObjects_.clear();
    foundSystems_.clear();
    systems_.clear();
    if (g_current == this) g_current = previous_;
}

namespace {
// A level and those below it make room for the longest list a walk has seen at any level, so a
// deep walk during play finds room made while the scene was built and shown from its top. The
// levels above are being walked and keep their storage until they are next taken.
std::vector<Transform*>& nextChildrenCopy(std::deque<std::vector<Transform*>>& copies, std::size_t& inUse,
                                          std::size_t children) {
    // The lists sit in a deque because adding a level at its end leaves references to the lists of
    // outer walks valid; a vector would move them.
    if (inUse == copies.size()) {
        copies.emplace_back();
        copies.back().reserve(copies.front().capacity());
    }
    // With level 0 in use, two levels in store and 10 children to copy, a level 1 with room for 4
    // makes levels 1 and 2 grow to 10, where level 2 exists, while level 0 is left alone.
    if (copies[inUse].capacity() < children)
        for (std::size_t level = inUse; level < copies.size(); ++level) copies[level].reserve(children);
    return copies[inUse++];
}
}  // namespace

// Takes the next level of the world's lists and gives it back by a plain decrement in the
// destructor, so copies must end in the reverse order of their making, as nested scopes do.
World::ChildrenCopy::ChildrenCopy(World& world, const Transform& parent)
    : world_(world),
      list_(nextChildrenCopy(world.childrenCopies_, world.childrenCopiesInUse_, parent.children().size())) {
    list_.assign(parent.children().begin(), parent.children().end());
}

// Needs a live world, since the pointer is not checked; exists() answers that beforehand.
World& World::current() { return *g_current; }
bool World::exists() { return g_current != nullptr; }

GameObject* World::createObject(std::string name, GameObject* parent) {
    ++churn_;
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    // The index is the slot the next line fills. destroyNow uses it to find the owning pointer
    // without a search.
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) go->transform().SetParent(&parent->transform(), false);
    return go;
}

std::size_t World::objectCount() const {
    // Slots of destroyed objects stay null until the list is packed, so the size of the list may
    // be larger than the count.
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

// Walks the list in order and returns the first exact match among active objects, or null. An
// object merely queued for destruction can still be found.
GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

// ---- component life ----

void World::componentAttached(Component& c) {
    c.gameObject().componentsChangedAt_ = ++churn_;
    c.worldIndex_ = components_.size();
    components_.push_back(&c);
    // Inside a build scope waking is left to endBuild. Outside one, a component on an inactive
    // object is not woken here but by activeChanged, once the object becomes active.
    if (buildDepth_ > 0) {
        pendingWake_.push_back(&c);
    } else if (c.gameObject().activeInHierarchy()) {
        wake(c);
    }
}

// May be called repeatedly for the same component: awoken_ lets Awake run once, and enabledCalled_
// pairs each OnEnable with one OnDisable. Both are set before their callback, so a callback that
// leads back here does not run it twice.
void World::wake(Component& c) {
    if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Checked afresh because Awake may have disabled or destroyed the component or deactivated its
    // object.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) {
        c.enabledCalled_ = true;
        // A component switched off and on again before its Start is listed twice; runStarts passes
        // over the second entry because started_ is set by then.
        if (!c.started_) starting_.push_back(&c);
        c.OnEnable();
    }
}

void World::endBuild() {
    if (--buildDepth_ > 0 || pendingWake_.empty()) return;
    if (wakeListsInUse_ == wakeLists_.size()) wakeLists_.emplace_back();
    // Handles replace the raw pointers for the walk, since one Awake may destroy a component
    // further down. An Awake that opens and closes a build of its own takes the next list, while
    // this one is still being read.
    std::vector<Ref<Component>>& refs = wakeLists_[wakeListsInUse_++];
    refs.assign(pendingWake_.begin(), pendingWake_.end());
    // Emptied before any callback runs, so builds made by those callbacks gather their components
    // from nothing.
    pendingWake_.clear();
    for (auto& ref : refs)
        if (Component* c = ref.get()) wake(*c);
    refs.clear();
    --wakeListsInUse_;
}

void World::activeChanged(GameObject& go, bool nowActive) {
    // Walked by index with the size read again each round, because a callback may attach another
    // component and make the list grow.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.destroyed_) continue;
        refreshRuns(c);
        if (nowActive) {
            // The component may already be queued from when it was attached. The flags in wake()
            // make the second entry do nothing.
            if (buildDepth_ > 0 && !c.awoken_) {
                pendingWake_.push_back(&c);
            } else {
                wake(c);
            }
        } else {
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
            // Deactivating an object ends its components' coroutines, whereas disabling a
            // component in enableChanged leaves them running.
            stopCoroutines(c);
        }
    }
}

void World::enableChanged(Component& c) {
    refreshRuns(c);
    if (!c.gameObject().activeInHierarchy() || c.destroyed_) return;
    if (c.enabled_) {
        // Such a component is already queued, and wake() reads enabled_ when the build closes, so
        // the latest setting counts.
        if (buildDepth_ > 0 && !c.awoken_) return;
        wake(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

// ---- destruction ----

namespace {
// Nearly everything destroyed is a whole object; nothing derives from GameObject, so the exact
// type tells without a cast through the hierarchy.
GameObject* asGameObject(Object* target) {
    // Needs a non-null target: typeid on a dereferenced null pointer throws std::bad_typeid.
    return typeid(*target) == typeid(GameObject) ? static_cast<GameObject*>(target) : nullptr;
}
}  // namespace

void World::destroy(Object* target, float delay) {
    // The delay counts in scaled game time: asked at 10 with a delay of 2.5, the target goes at
    // the end of the first frame whose time reaches 12.5. It is not marked pending meanwhile, so a
    // plain destroy can still take it sooner.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(target), Time::time + static_cast<double>(delay)});
        return;
    }
    if (auto* go = asGameObject(target)) {
        // The mark keeps a target asked for twice from being queued twice.
        if (go->pendingDestroy_) return;
        go->pendingDestroy_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->pendingDestroy_) return;
        c->pendingDestroy_ = true;
    }
    destroyQueue_.emplace_back(target);
}

void World::destroyImmediate(Object* target) {
    if (auto* go = asGameObject(target)) {
        destroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        destroyComponentNow(*c);
        auto& list = c->gameObject_->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == c) {
                // Ownership moves to the dead list instead of ending here, so a component that
                // destroys itself from its own method still has its memory when that method goes
                // on.
                deadComponents_.push_back(std::move(*it));
                list.erase(it);
                break;
            }
        }
    }
}

// Callbacks mirror those already received: OnDisable only after an OnEnable, OnDestroy only after
// an Awake. Coroutines are stopped after both, so one started by either goes too.
void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    c.gameObject_->componentsChangedAt_ = ++churn_;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    stopCoroutines(c);
    c.destroyed_ = true;
    if (c.worldIndex_ < components_.size() && components_[c.worldIndex_] == &c) {
        components_[c.worldIndex_] = nullptr;
        ++droppedComponents_;
    }
    for (int k = 0; k < Component::kStepCount; ++k) dropFromStep(k, c);
    // starting_ gets a null because runStarts may be walking it by index. pendingWake_ can be
    // shortened directly, since endBuild copies it before waking anything.
    std::replace(starting_.begin(), starting_.end(), &c, static_cast<Component*>(nullptr));
    std::erase(pendingWake_, &c);
    c.releaseHandle();
}

void World::destroyNow(GameObject& go, const Transform* dyingParent) {
    // A callback may already have destroyed an object that a ChildrenCopy further up still lists;
    // this turns the second visit away.
    if (!go.isAlive()) return;
    ++churn_;
    if (!go.transform().children().empty()) {
        // Children go before the parent's own components, so a parent's OnDestroy runs after
        // theirs.
        const ChildrenCopy children(*this, go.transform());
        for (Transform* child : children) destroyNow(child->gameObject(), &go.transform());
    }
    for (auto& c : go.components_) destroyComponentNow(*c);
    go.releaseHandle();
    const std::size_t index = go.worldIndex_;
    // A child still under the object it dies with stays there: the two are freed together at the
    // end of the frame. One that a callback has moved elsewhere leaves its new parent.
    if (!dyingParent || go.transform().parent() != dyingParent) go.transform().SetParent(nullptr, false);
    if (index < objects_.size() && objects_[index].get() == &go) {
        // Moving the pointer out leaves a null in the slot, so the indexes of other objects do not
        // shift.
        deadObjects_.push_back(std::move(objects_[index]));
        ++droppedObjects_;
    }
}

void World::processDestroys() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].at <= Time::time) {
            if (Object* target = delayedDestroys_[i].target.get()) destroy(target, 0);
            // The last entry fills the gap, and i stays put so that it is checked too. With A and
            // C due in [A, B, C], removing A gives [C, B], and C is looked at next.
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // Queue entries are held as handles: destroying a parent may already have taken a child.
    // Both lists keep their storage from frame to frame.
    while (!destroyQueue_.empty()) {
        // Destroys asked for by the callbacks land in the emptied queue and are handled by the
        // next round of this loop, within the same frame.
        destroying_.swap(destroyQueue_);
        for (auto& ref : destroying_) {
            Object* target = ref.get();
            if (!target) continue;
            destroyImmediate(target);
        }
        destroying_.clear();
    }
}

void World::keepOnLoad(GameObject* target) {
    // The mark goes on the root because unloadScene looks at roots alone; whatever hangs below a
    // marked root stays with it.
    target->transform().root()->gameObject().keepOnLoad_ = true;
}

namespace {

// Packing a list renumbers every member, so it waits until a good part of the list is empty:
// a frame in which a coin dies does not walk every object of the scene.
bool worthPacking(std::size_t dropped, std::size_t size, bool always) {
    // Without `always`, 64 empty of 256 is packed (64 * 4 = 256), 64 of 300 is not, and 63 is too
    // few for a list of any size.
    return dropped > 0 && (always || (dropped >= 64 && dropped * 4 >= size));
}

}  // namespace

// Also frees the destroyed objects and components on each call, packed lists or not, so it must
// not run while a callback or a step pass is under way.
void World::compactComponents(bool always) {
    for (int k = 0; k < Component::kStepCount; ++k) {
        StepList& list = steps_[k];
        if (!worthPacking(list.dropped, list.entries.size(), always)) continue;
        // In place: an entry only ever moves down, onto one already read.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            Component* c = list.entries[i];
            if (!c) continue;
            // Read before writing, as the target may be the same slot. In [A, null, C], C moves
            // from 2 to 1 together with its bit, and its stepPos_ becomes 1.
            const bool runs = list.runsAt(i);
            list.entries[kept] = c;
            list.setRuns(kept, runs);
            c->stepPos_[k] = static_cast<std::uint32_t>(kept++);
        }
        list.entries.resize(kept);
        list.runs.resize((kept + 63) / 64);
        // Bits past the end must be zero: runStep trusts them, and StepList::add starts a new word
        // only at multiples of 64. For 65 entries the second word keeps bit 0. A full last word is
        // skipped, since the mask would come out as 0 and wipe it.
        if (kept % 64 != 0) list.runs.back() &= (std::uint64_t{1} << (kept % 64)) - 1;
        list.dropped = 0;
    }
    deadComponents_.clear();
    deadObjects_.clear();
    if (worthPacking(droppedComponents_, components_.size(), always)) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
        droppedComponents_ = 0;
    }
    if (worthPacking(droppedObjects_, objects_.size(), always)) {
        std::erase(objects_, nullptr);
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
        droppedObjects_ = 0;
    }
}

// ---- scenes ----

void World::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

// Only notes the name for the end of step(); a later call in the same frame replaces it.
void World::LoadScene(std::string_view name) { pendingScene_ = std::string(name); }

void World::unloadScene() {
    // Systems hear of the unloading while the objects still exist.
    for (auto& s : systems_) s->sceneUnloading();
    // The size is read again each round, so a root object made by an OnDestroy during the
    // unloading is reached and destroyed as well.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && !go->transform().parent() && !go->keepOnLoad_) destroyNow(*go);
    }
    destroyQueue_.clear();
    delayedDestroys_.clear();
    compactComponents(true);
}

void World::loadSceneNow(std::string_view name) {
    // Cleared first, so a scene asked for by the callbacks or the builder below is kept for later.
    // An unknown name is logged and the present scene stays.
    pendingScene_.clear();
    const auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::error("scene not found: " + std::string(name));
        return;
    }
    unloadScene();
    activeScene_ = it->first;
    beginBuild();
    it->second(*this);
    endBuild();
}

// ---- sequences ----

CoroutineId World::startCoroutine(Component& owner, Coroutine&& sequence) {
    // The world owns the coroutine frame from here on, so the refusals below must destroy it
    // themselves. Nothing is resumed here; the wait it already stands at is noted for the next
    // pass.
    Coroutine::Handle h = sequence.release();
    if (!h) return {};
    if (h.done() || owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
        h.destroy();
        return {};
    }
    const std::uint64_t id = nextCoroutineId_++;
    running_.push_back({h, &owner, id, false});
    waiting_.note(h.promise().wait);
    ++owner.sequences_;
    return CoroutineId{id};
}

void World::stopCoroutine(CoroutineId id) {
    for (auto& r : running_) {
        // One that ended this pass has no handle and was already counted out.
        if (r.id != id.value || r.stopped || !r.handle) continue;
        r.stopped = true;
        --r.owner->sequences_;
        // A coroutine that stops itself is still executing, and its frame cannot be destroyed
        // under it. It is only marked, and resumeWhere destroys it once it suspends or ends.
        if (r.handle && r.handle != resuming_) {
            r.handle.destroy();
            r.handle = {};
            coroutinesDropped_ = true;
        }
    }
}

void World::stopCoroutines(Component& owner) {
    // The count spares components without coroutines a walk over the whole list, which matters as
    // this runs on each deactivation and destruction.
    if (owner.sequences_ == 0) return;
    for (auto& r : running_) {
        if (r.owner != &owner || r.stopped || !r.handle) continue;
        r.stopped = true;
        --owner.sequences_;
        if (r.handle && r.handle != resuming_) {
            r.handle.destroy();
            r.handle = {};
            coroutinesDropped_ = true;
        }
    }
}

bool World::isRunning(CoroutineId id) const {
    for (const auto& r : running_)
        if (r.id == id.value) return !r.stopped && r.handle;
    return false;
}

std::size_t World::runningCoroutines() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](const Running& r) { return r.handle && !r.stopped; }));
}

double World::secondsToNextTimedWait() const {
    using K = WaitState::Kind;
    double next = std::numeric_limits<double>::infinity();
    for (const Running& r : running_) {
        if (!r.handle || r.stopped) continue;
        const WaitState& w = r.handle.promise().wait;
        // With a wait until 12, the time at 10 and a time scale of 0.5, 4 real seconds remain. At
        // scale 0 game time stands still, so such waits are left out, which also avoids dividing
        // by zero.
        if (w.kind == K::Seconds && Time::timeScale > 0)
            next = std::min(next, (w.until - Time::time) / static_cast<double>(Time::timeScale));
        else if (w.kind == K::RealSeconds)
            next = std::min(next, w.until - Time::unscaledTime);
    }
    return next;
}

void World::Waiting::note(const WaitState& w) {
    using K = WaitState::Kind;
    switch (w.kind) {
        // The same 1e-9 tolerance as in resumeWhere; without it the gate could hold back a wait
        // that the pass itself would find ready.
        case K::Seconds: scaledDue = std::min(scaledDue, w.until - 1e-9); break;
        case K::RealSeconds: realDue = std::min(realDue, w.until - 1e-9); break;
        case K::FixedStep: fixedStep = true; break;
        case K::NextFrame:
        case K::TimeAdvanced:
        case K::Until: everyFrame = true; break;
        case K::None: break;
    }
}

bool World::Waiting::mayResume(bool fixedPhase) const {
    if (fixedPhase) return fixedStep;
    return everyFrame || Time::time >= scaledDue || Time::unscaledTime >= realDue;
}

void World::resumeWhere(bool fixedPhase) {
    using K = WaitState::Kind;
    if (!waiting_.mayResume(fixedPhase)) {
        // Coroutines stopped since the last pass leave empty entries even when nothing can resume,
        // so they are cleared out here.
        if (coroutinesDropped_) compactCoroutines();
        return;
    }
    // Gathered again from every sequence still waiting, and from those started meanwhile.
    waiting_ = {};
    // Fixed before the loop: a coroutine started by one resumed here is appended past n and waits
    // for a later pass.
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Coroutine::Handle h = running_[i].handle;
        if (!h || running_[i].stopped) continue;
        WaitState& w = h.promise().wait;
        bool ready = false;
        if (fixedPhase) {
            ready = w.kind == K::FixedStep;
        } else {
            switch (w.kind) {
                // Strictly later than the frame the wait began in, so a coroutine that yields
                // during this pass is not resumed again in the same frame.
                case K::NextFrame: ready = Time::frameCount > w.frameAtWait; break;
                case K::TimeAdvanced: ready = Time::time > w.timeAtWait; break;
                case K::Seconds: ready = Time::time >= w.until - 1e-9; break;
                case K::RealSeconds: ready = Time::unscaledTime >= w.until - 1e-9; break;
                case K::Until: ready = Time::frameCount > w.frameAtWait && w.condition && w.condition(); break;
                case K::FixedStep:
                case K::None: break;
            }
        }
        if (!ready) {
            waiting_.note(w);
            continue;
        }
        // Reset before resuming, because the body sets its next wait while it runs; resetting
        // afterwards would lose it.
        w = WaitState{};
        resuming_ = h;
        h.resume();
        resuming_ = {};
        // Fetched again by index, since the body may have started a coroutine and made running_
        // reallocate. The index still holds because entries are removed only after the loop.
        Running& after = running_[i];
        // A stopped coroutine was already taken off its owner's count when it was stopped.
        if (!after.stopped && h.done()) --after.owner->sequences_;
        if (after.stopped || h.done()) {
            h.destroy();
            after.handle = {};
        } else {
            waiting_.note(h.promise().wait);
        }
    }
    compactCoroutines();
}

void World::compactCoroutines() {
    std::erase_if(running_, [](const Running& r) { return !r.handle; });
    coroutinesDropped_ = false;
}

// ---- frame ----

void World::runStarts() {
    if (starting_.empty()) return;
    // A component switched off before its Start leaves the list; it comes back when it is
    // enabled again.
    const std::size_t n = starting_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = starting_[i];
        if (!c) continue;
        starting_[i] = nullptr;
        if (c->destroyed_) continue;
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            // A component joins the per-frame steps when it starts: the many that never start
            // (parts of objects kept hidden for later) cost a frame nothing.
            for (int k = 0; k < Component::kStepCount; ++k) {
                // Taken before add(), when the size is the position the component is about to get.
                c->stepPos_[k] = static_cast<std::uint32_t>(steps_[k].entries.size());
                steps_[k].add(c);
            }
            // Comes before Start, so that a Start which disables its component clears the bits
            // just set.
            refreshRuns(*c);
            c->Start();
        }
    }
    std::erase(starting_, nullptr);
}

void World::refreshRuns(Component& c) {
    // A component joins the step lists when it starts: one not started yet is in none.
    if (!c.started_) return;
    // Resting and picture-only components are held back only when no pictures are drawn; with
    // drawing on, being active and enabled is enough.
    const bool runs = c.isActiveAndEnabled() && (drawsPictures_ || (!c.pictureOnly_ && !c.resting_));
    for (int k = 0; k < Component::kStepCount; ++k)
        if (c.stepPos_[k] != Component::kNotListed) steps_[k].setRuns(c.stepPos_[k], runs);
}

void World::dropFromStep(int k, Component& c) {
    if (c.stepPos_[k] == Component::kNotListed) return;
    // Nulled, not erased: a pass may be walking this list, and later components keep their
    // stepPos_.
    steps_[k].entries[c.stepPos_[k]] = nullptr;
    steps_[k].setRuns(c.stepPos_[k], false);
    c.stepPos_[k] = Component::kNotListed;
    ++steps_[k].dropped;
}

template <int k, void (Component::*step)()>
void World::runStep() {
    // The component's flag for this step. One found without it after its call leaves the list, so
    // a step it lacks costs it a single call.
    constexpr auto hook = static_cast<std::uint8_t>(1u << k);
    // Components attached by a step join the end of the list; they have not started, so they
    // do not run in this pass.
    StepList& list = steps_[k];
    const std::size_t n = list.entries.size();
    // Entries join the list only in runStarts, never during a pass, so no bit past `n` is set.
    for (std::size_t word = 0; word * 64 < n; ++word) {
        // The word is read again after every step: a step may switch later components on or off.
        std::uint64_t passed = 0;
        // With bits 1 and 4 set, the first round runs 1 and makes passed 3, the second runs 4. If
        // component 1 switches 4 off, 4 is skipped; if it switches 0 on, 0 waits for the next
        // pass.
        while (const std::uint64_t ahead = list.runs[word] & ~passed) {
            const int bit = std::countr_zero(ahead);
            passed = (std::uint64_t{2} << bit) - 1;  // bits 0..bit (all of them for bit 63)
            Component* c = list.entries[word * 64 + static_cast<std::size_t>(bit)];
            (c->*step)();
            // A step that destroyed its own component leaves it allocated until the frame ends.
            if (!c->destroyed_ && !(c->hooks_ & hook)) dropFromStep(k, *c);
        }
    }
}

template <int hook, class Call>
void World::runHook(Call&& call) {
    std::vector<WorldSystem*>& list = hooked_[hook];
    bool lacking = false;
    // The list must not grow during the calls, so a hook may not add a system. Systems lacking the
    // hook are removed after the loop for the same reason.
    for (WorldSystem* s : list) {
        call(*s);
        lacking = lacking || !s->uses(hook);
    }
    if (lacking) std::erase_if(list, [](const WorldSystem* s) { return !s->uses(hook); });
}

void World::step(double realDt) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(realDt);
    Time::unscaledTime += realDt;
    // The cap comes before the scale: with a maximum of 0.1 and a scale of 0.5, a 2 second stall
    // moves game time by 0.05, while unscaledTime gets the full 2.
    const float scaled = std::min(static_cast<float>(realDt), Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;

    runStarts();
    fixedAccumulator_ += scaled;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The
    // tolerance keeps rounding from putting off a step that is due. Time::time does not move
    // between these steps.
    while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++Time::fixedStepCount;
        Time::deltaTime = Time::fixedDeltaTime;
        runStep<Component::kFixedUpdateStep, &Component::FixedUpdate>();
        runHook<WorldSystem::kFixedStepHook>([](WorldSystem& s) { s.fixedStep(Time::fixedDeltaTime); });
        resumeWhere(true);
    }
    Time::deltaTime = scaled;

    // Finished downloads and advert callbacks reach the game on the main thread, before Update.
    runHook<WorldSystem::kDeliverEventsHook>([realDt](WorldSystem& s) { s.deliverEvents(realDt); });
    runHook<WorldSystem::kBeforeUpdateHook>([](WorldSystem& s) { s.beforeUpdate(); });
    // A second round, so components that appeared during the fixed steps or system events get
    // their Start before this frame's Update.
    runStarts();
    runStep<Component::kUpdateStep, &Component::Update>();
    resumeWhere(false);
    runStep<Component::kLateUpdateStep, &Component::LateUpdate>();
    if (renderHook_) renderHook_();
    runHook<WorldSystem::kEndFrameHook>([](WorldSystem& s) { s.endFrame(); });
    processDestroys();
    compactComponents();
    if (!pendingScene_.empty()) {
        // Copied because loadSceneNow takes a view and clears pendingScene_ before it looks the
        // name up.
        const std::string name = pendingScene_;
        loadSceneNow(name);
    }
}

void World::applicationPause(bool paused) {
    // The callback may attach components, so the walk goes by index and stops at the count taken
    // beforehand.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void World::wakeResting() {
    for (Component* c : components_) {
        if (!c || !c->resting_) continue;
        // Cleared first, since refreshRuns reads it to decide whether the component runs.
        c->resting_ = false;
        if (!c->destroyed_) refreshRuns(*c);
    }
}

void World::setDrawsPictures(bool drawn) {
    drawsPictures_ = drawn;
    // The run bits depend on this flag, so they are worked out again for the components already
    // started.
    for (Component* c : components_)
        if (c && !c->destroyed_) refreshRuns(*c);
}

void World::addSystem(std::unique_ptr<WorldSystem> system) {
    // A new system joins the list of every hook, and runHook drops it from those it turns out to
    // lack. The raw pointers are taken before the move below empties `system`.
    for (auto& list : hooked_) list.push_back(system.get());
    systems_.push_back(std::move(system));
}


}  // namespace engine
