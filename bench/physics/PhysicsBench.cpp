/*
 * Times one physics step of the same running scene in the engine's own physics and in Bullet, so
 * the two can be set side by side. The shared constants, the track and coin builders and the rule
 * for moving the runner feed both, so changing one of them changes both results. Each benchmark
 * builds its scene, takes 4000 untimed steps, reads the allocation counter and only then times
 * single steps. Both report allocations and pairs per step, and the runner's height at the end.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// One running scene, built the same way for both engines: a 600-unit track of 30 joined ground
// boxes with side walls, rails and a train in every 20 units (300 boxes), coin triggers in the
// lanes, the runner's capsule on the ground, and three trigger volumes riding along with it.
// The runner's scene has 200 coins 3 units apart; the crowded one lays them 0.2 units apart
// (2800 coins), so about 300 of them are inside the longest volume at every step.
struct Box {
    Vector3 center;
    Vector3 size;
};
// A trigger box that rides with the runner; the offset is from the centre of the runner's capsule,
// not from the ground.
struct Volume {
    Vector3 offset;
    Vector3 size;
};

constexpr float kStep = 0.02f;
constexpr float kForwardPerStep = 15 * kStep;  // the runner's forward run at speed 15
constexpr float kTrackEnd = 560;
constexpr float kStartZ = 5;
constexpr float kCoinRadius = 0.5f;
constexpr float kCapsuleRadius = 0.46f;
constexpr float kCapsuleHeight = 1.77f;
// Half the capsule's height puts its lowest point at y = 0, which is the top of the ground boxes
// (centre -0.5, height 1), so the run starts in contact and not in a fall.
const Vector3 kRunnerStart{0, kCapsuleHeight * 0.5f, kStartZ};
// Measured along z from the runner, these reach from 0 to 60, from 0 to 30, and from -6 to 0: two
// nested volumes ahead and a short one behind.
const Volume kVolumes[3] = {{{0, 1, 30}, {10, 8, 60}}, {{0, 1, 15}, {10, 8, 30}}, {{0, 1, -3}, {10, 8, 6}}};

std::vector<Box> trackBoxes() {
    std::vector<Box> boxes;
    // Each 20-unit section adds ten boxes: one ground, two walls, six rails and one train, which
    // makes 300 over 30 sections.
    for (int s = 0; s < 30; ++s) {
        const float z = static_cast<float>(s) * 20 + 10;
        boxes.push_back({{0, -0.5f, z}, {10, 1, 20}});
        boxes.push_back({{-4.5f, 2, z}, {1, 4, 20}});
        boxes.push_back({{4.5f, 2, z}, {1, 4, 20}});
        for (const float lane : {-2.5f, 0.0f, 2.5f})
            for (const float side : {-0.7f, 0.7f}) boxes.push_back({{lane + side, 0.1f, z}, {0.1f, 0.2f, 20}});
        // Trains take the left and right lanes in turn and leave the middle one free. Their inner
        // side is at 2.5 - 1.2 = 1.3, well clear of the runner at x = 0 with its radius of 0.46,
        // so the run is never blocked.
        boxes.push_back({{s % 2 == 0 ? -2.5f : 2.5f, 1.75f, z}, {2.4f, 3.5f, 12}});
    }
    return boxes;
}

struct Coins {
    int count;
    float apart;
};
constexpr Coins kRunnerCoins{200, 3};
constexpr Coins kCrowdedCoins{2800, 0.2f};

// Coins go round the three lanes while z grows with each one. With 3 units between them, coin 4
// lies at x = 0, z = 1 + 12 = 13, and the last of 200 at z = 598.
std::vector<Vector3> coinPositions(const Coins& laid) {
    std::vector<Vector3> coins;
    for (int i = 0; i < laid.count; ++i)
        coins.push_back({static_cast<float>(i % 3 - 1) * 2.5f, 0.5f, 1 + laid.apart * static_cast<float>(i)});
    return coins;
}

// Changes only z, so the height stays what the solver made of it. A lap is (560 - 5) / 0.3 = 1850
// steps, and then the runner jumps straight back to the start, which leaves one set of overlaps
// and enters another in a single step.
Vector3 nextRunnerPosition(Vector3 p) {
    p.z += kForwardPerStep;
    if (p.z > kTrackEnd) p.z = kStartZ;
    return p;
}

// Counts what the game's components would react to.
class EventCounter : public Component {
public:
    std::uint64_t events = 0;
    void OnCollisionEnter(const Collision&) override { ++events; }
    void OnCollisionStay(const Collision&) override { ++events; }
    void OnCollisionExit(const Collision&) override { ++events; }
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

void BM_PhysicsStepRunnerScene(benchmark::State& state, Coins laid) {
    Time::reset();
    World world;
    for (const Box& b : trackBoxes()) {
        GameObject* go = GameObject::Create("box");
        go->transform().setPosition(b.center);
        go->AddComponent<BoxCollider>()->size = b.size;
    }
    for (const Vector3& p : coinPositions(laid)) {
        GameObject* go = GameObject::Create("coin");
        go->transform().setPosition(p);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = kCoinRadius;
        s->isTrigger = true;
    }
    GameObject* runner = GameObject::Create("runner");
    runner->transform().setPosition(kRunnerStart);
    auto* capsule = runner->AddComponent<CapsuleCollider>();
    capsule->radius = kCapsuleRadius;
    capsule->height = kCapsuleHeight;
    runner->AddComponent<Rigidbody>();
    auto* counter = runner->AddComponent<EventCounter>();
    for (const Volume& v : kVolumes) {
        // The volumes are children of the runner, so setting the runner's position carries them
        // along; Bullet has no such link and needs placeVolumes for it.
        GameObject* go = GameObject::Create("volume", runner);
        go->transform().setLocalPosition(v.offset);
        auto* b = go->AddComponent<BoxCollider>();
        b->size = v.size;
        b->isTrigger = true;
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<EventCounter>();
    }
    PhysicsWorld& physics = Physics::world();
    Transform& t = runner->transform();
    auto stepOnce = [&] {
        t.setPosition(nextRunnerPosition(t.position()));
        physics.step(kStep);
    };
    // Two laps first, so every list has grown to what the scene needs.
    for (int i = 0; i < 4000; ++i) stepOnce();
    // Read after the warm-up, so that building the scene and growing the lists are not charged to
    // the timed steps.
    const std::uint64_t allocationsBefore = bench::allocations();
    std::size_t pairs = 0;
    for (auto _ : state) {
        stepOnce();
        pairs += physics.pairCount();
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(bench::allocations() - allocationsBefore) / steps;
    state.counters["pairs/step"] = static_cast<double>(pairs) / steps;
    // A capsule standing on the ground has its centre near 1.77 / 2 = 0.885, so a figure far from
    // that means the runner sank or was thrown up, and the timings are then of another scene.
    state.counters["runnerY"] = t.position().y;
    benchmark::DoNotOptimize(counter->events);
}
BENCHMARK_CAPTURE(BM_PhysicsStepRunnerScene, runner, kRunnerCoins);
BENCHMARK_CAPTURE(BM_PhysicsStepRunnerScene, crowded, kCrowdedCoins);

// The same scene in Bullet: static boxes and coin sensors that never move (their bounds are not
// refreshed), a dynamic capsule that cannot turn, and three kinematic sensors moved with it.
class BulletScene {
public:
    // The world keeps pointers to the other four parts, and members are built in the order they
    // are declared, so the world has to stay declared after them.
    explicit BulletScene(const Coins& laid) : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        for (const Box& b : trackBoxes())
            addStatic(new btBoxShape(half(b.size)), b.center, btCollisionObject::CF_STATIC_OBJECT);
        for (const Vector3& p : coinPositions(laid))
            addStatic(new btSphereShape(kCoinRadius), p,
                      btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);

        // Bullet's capsule height is only the straight part between the two round ends, so both
        // radii come off: 1.77 - 0.92 = 0.85.
        auto* capsule = new btCapsuleShape(kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius);
        shapes_.emplace_back(capsule);
        btVector3 inertia(0, 0, 0);
        capsule->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, capsule, inertia);
        info.m_startWorldTransform.setOrigin(vec(kRunnerStart));
        // Bullet multiplies the friction of the two touching bodies, so zero here makes every
        // contact of the runner frictionless.
        info.m_friction = 0;
        runner_ = new btRigidBody(info);
        objects_.emplace_back(runner_);
        runner_->setAngularFactor(0);
        // The runner is moved by its transform and gains no forward velocity from it, so Bullet
        // would take it for a body at rest and put it to sleep.
        runner_->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(runner_);

        for (int i = 0; i < 3; ++i) {
            auto* shape = new btBoxShape(half(kVolumes[i].size));
            shapes_.emplace_back(shape);
            auto* o = new btCollisionObject();
            objects_.emplace_back(o);
            o->setCollisionShape(shape);
            o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            o->setActivationState(DISABLE_DEACTIVATION);
            world_.addCollisionObject(o, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
            volumes_[i] = o;
        }
        placeVolumes();
    }
    // The objects are freed before the world, as members go in reverse order, and the world's own
    // destructor still visits the objects it holds. Taking them out first prevents that; going
    // from the last index down keeps the remaining indices valid as the array shrinks.
    ~BulletScene() {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // Moves the runner forward by its transform, steps once and counts the touching pairs, as the
    // game would read them for its callbacks.
    int step() {
        btTransform& t = runner_->getWorldTransform();
        const btVector3& o = t.getOrigin();
        const Vector3 next = nextRunnerPosition({o.x(), o.y(), o.z()});
        t.setOrigin(vec(next));
        runner_->setInterpolationWorldTransform(t);
        placeVolumes();
        // With zero substeps allowed, Bullet takes one step of exactly the time given instead of
        // splitting it into fixed ones, so each call costs one step, as in the other benchmark.
        world_.stepSimulation(kStep, 0, kStep);
        // Bullet can keep a manifold for two objects whose bounds overlap but whose shapes do not
        // touch, so only those with at least one contact point count.
        int touching = 0;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i)
            touching += dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
        return touching;
    }
    float runnerY() const { return runner_->getWorldTransform().getOrigin().y(); }

private:
    static btVector3 vec(const Vector3& v) { return {v.x, v.y, v.z}; }
    // Bullet's box shape takes half extents, while the scene describes boxes by their full size.
    static btVector3 half(const Vector3& size) { return vec(size * 0.5f); }

    // Takes ownership of the shape. The static group is left out of the object's own mask, so
    // track boxes and coins never pair with each other, only with the runner and the volumes.
    void addStatic(btCollisionShape* shape, const Vector3& at, int flags) {
        shapes_.emplace_back(shape);
        auto* o = new btCollisionObject();
        objects_.emplace_back(o);
        o->setCollisionShape(shape);
        o->getWorldTransform().setOrigin(vec(at));
        o->setCollisionFlags(flags);
        world_.addCollisionObject(o, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Bullet skips refreshing the bounds of sleeping objects once the forced update is off, so
        // it takes this state together with that setting to keep the static objects cheap.
        o->setActivationState(ISLAND_SLEEPING);
    }
    // Reads the runner's place, so it has to run after the runner has moved and before the world
    // steps; otherwise the volumes lag one step behind.
    void placeVolumes() {
        const btVector3 at = runner_->getWorldTransform().getOrigin();
        for (int i = 0; i < 3; ++i) {
            btTransform t = btTransform::getIdentity();
            t.setOrigin(at + vec(kVolumes[i].offset));
            volumes_[i]->setWorldTransform(t);
            volumes_[i]->setInterpolationWorldTransform(t);
        }
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    // Declared before the objects so that it is destroyed after them: an object holds a plain
    // pointer to its shape.
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    // Not owned here: this and the volumes below point into objects_.
    btRigidBody* runner_ = nullptr;
    btCollisionObject* volumes_[3] = {};
};

void BM_BulletStepRunnerScene(benchmark::State& state, Coins laid) {
    BulletScene scene(laid);
    // The same warm-up as the other benchmark, a little over two laps, so both start timing at the
    // same point of the track.
    for (int i = 0; i < 4000; ++i) scene.step();
    const std::uint64_t allocationsBefore = bench::allocations();
    std::size_t pairs = 0;
    for (auto _ : state) pairs += static_cast<std::size_t>(scene.step());
    const auto steps = static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(bench::allocations() - allocationsBefore) / steps;
    state.counters["pairs/step"] = static_cast<double>(pairs) / steps;
    state.counters["runnerY"] = scene.runnerY();
}
BENCHMARK_CAPTURE(BM_BulletStepRunnerScene, runner, kRunnerCoins);
BENCHMARK_CAPTURE(BM_BulletStepRunnerScene, crowded, kCrowdedCoins);

}  // namespace
