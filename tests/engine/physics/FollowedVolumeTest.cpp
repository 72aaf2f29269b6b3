#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// Hears who came into the volume and who left, nothing of who stays, as the runner's volumes do:
// the pairs the volume holds are then quiet between steps.
class PassLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("trigger enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { events.push_back("trigger exit " + other.gameObject().name); }
};

// A box volume on a kinematic body keeps what it overlaps from step to step and looks again
// only where something changed. Whatever way it travels and whatever the scene does meanwhile,
// what it has been told it overlaps must be what it overlaps.
struct Path {
    const char* name;
    std::function<Vector3(int)> at;  // where the volume stands at each step
};

class FollowedVolumeScene : public PhysicsFixture {
protected:
    static constexpr Vector3 kVolumeSize{6, 4, 20};

    struct Thing {
        GameObject* object;
        Vector3 size;     // a box's, or the sphere's diameter on x
        float turn = 0;   // about y, in degrees
        bool sphere = false;
        bool alive = true;
    };

    GameObject* add(const std::string& name, const Vector3& at, const Vector3& size, bool sphere, float turn = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(at);
        go->transform().setEulerAngles({0, turn, 0});
        if (sphere) {
            auto* s = go->AddComponent<SphereCollider>();
            s->radius = size.x * 0.5f;
            s->isTrigger = true;
        } else {
            go->AddComponent<BoxCollider>()->size = size;
        }
        things.push_back({go, size, turn, sphere});
        return go;
    }
    GameObject* standingVolume(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* go = add(name, at, size, false);
        go->GetComponent<BoxCollider>()->isTrigger = true;
        go->AddComponent<Rigidbody>()->isKinematic = true;
        sensors.push_back(&things.back());
        return go;
    }

    // Whether a thing overlaps the volume's box from lo to hi, worked out here on its own.
    static bool overlaps(const Thing& t, const Vector3& lo, const Vector3& hi) {
        const Vector3 c = t.object->transform().position();
        if (t.sphere) {
            const Vector3 nearest = glm::clamp(c, lo, hi);
            return glm::distance(nearest, c) <= t.size.x * 0.5f;
        }
        // A box turned about y: separated along x, y, z or one of its own two axes across y.
        const Vector3 h = t.size * 0.5f;
        if (c.y + h.y < lo.y || c.y - h.y > hi.y) return false;
        const float a = glm::radians(t.turn);
        const Vector3 u(std::cos(a), 0, -std::sin(a));
        const Vector3 w(std::sin(a), 0, std::cos(a));
        const auto apart = [&](const Vector3& axis) {
            const Vector3 boxCenter = (lo + hi) * 0.5f;
            const Vector3 boxHalf = (hi - lo) * 0.5f;
            const float reachBox = boxHalf.x * std::fabs(axis.x) + boxHalf.z * std::fabs(axis.z);
            const float reachThing = h.x * std::fabs(glm::dot(u, axis)) + h.z * std::fabs(glm::dot(w, axis));
            return std::fabs(glm::dot(c - boxCenter, axis)) > reachBox + reachThing;
        };
        return !apart({1, 0, 0}) && !apart({0, 0, 1}) && !apart(u) && !apart(w);
    }

    // What overlaps the box of `self` centred at `center`.
    std::set<std::string> overlapping(const GameObject* self, const Vector3& center, const Vector3& size) const {
        const Vector3 lo = center - size * 0.5f;
        const Vector3 hi = center + size * 0.5f;
        std::set<std::string> out;
        for (const Thing& t : things)
            if (t.alive && t.object != self && t.object->activeInHierarchy() &&
                t.object->GetComponent<Collider>()->enabled() && overlaps(t, lo, hi))
                out.insert(t.object->name);
        return out;
    }
    std::set<std::string> expected(const Vector3& center) const { return overlapping(volume, center, kVolumeSize); }
    // The pairs touching now: the volume's and the standing sensors' (a sensor touching the
    // volume is one pair). None is kept for something that left or went.
    std::size_t touchingPairs(const Vector3& center) const {
        std::size_t n = expected(center).size();
        for (const Thing* s : sensors) {
            const std::set<std::string> touching = overlapping(s->object, s->object->transform().position(), s->size);
            n += touching.size() - touching.count(volume->name);
        }
        return n;
    }

    // The followed volume: a trigger box on a kinematic body that logs what passes it.
    void makeVolume(const Vector3& size) {
        volume = GameObject::Create("volume");
        auto* box = volume->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        volume->AddComponent<Rigidbody>()->isKinematic = true;
        passes = volume->AddComponent<PassLog>();
        things.push_back({volume, size});
    }

    // Reads the volume's new events into what it believes it overlaps.
    void follow(std::set<std::string>& inside, std::size_t& read, int step) {
        for (; read < passes->events.size(); ++read) {
            const std::string& e = passes->events[read];
            if (e.rfind("trigger enter ", 0) == 0) {
                EXPECT_TRUE(inside.insert(e.substr(14)).second) << "entered twice at step " << step << ": " << e;
            } else if (e.rfind("trigger exit ", 0) == 0) {
                EXPECT_EQ(inside.erase(e.substr(13)), 1u) << "left without entering at step " << step << ": " << e;
            }
        }
    }

    std::vector<Thing> things;
    std::vector<const Thing*> sensors;
    GameObject* volume = nullptr;
    PassLog* passes = nullptr;
};

class FollowedVolumeTest : public FollowedVolumeScene, public ::testing::WithParamInterface<Path> {};

TEST_P(FollowedVolumeTest, ToldOverlapsMatchTheSceneEveryStep) {
    PhysicsWorld& physics = PhysicsWorld::of(*world);
    physics.setLongSpan(100);
    things.reserve(512);  // the sensors are known by their place among the things
    standingVolume("early sensor", {0, 2, 40}, {2, 2, 2});
    std::vector<std::size_t> coins;
    int n = 0;
    for (float z = 0; z < 120; z += 1.7f)
        for (float x : {-2.0f, 0.0f, 2.0f})
            for (float y : {0.5f, 2.5f}) {
                coins.push_back(things.size());
                add("coin" + std::to_string(n++), {x, y, z}, {1, 1, 1}, true);
            }
    add("plank", {0, -0.4f, 10}, {3, 1, 30}, false);       // longer than most, not long
    add("plank2", {0, -0.4f, 60}, {3, 1, 30}, false);
    add("rail", {2.9f, 0.1f, 75}, {0.2f, 0.2f, 150}, false);  // long, across the volume's side
    add("crate", {2.6f, 1, 33}, {1.5f, 1.5f, 1.5f}, false, 45);  // turned, across the side
    add("post", {0, 5, 50}, {0.3f, 10, 0.3f}, false);        // through the volume's top
    makeVolume(kVolumeSize);
    standingVolume("late sensor", {-2, 1, 70}, {2, 2, 2});

    std::set<std::string> inside;
    std::size_t read = 0;
    Rigidbody* bystander = nullptr;
    for (int k = 0; k < 400; ++k) {
        // Meanwhile the scene changes under the volume: coins hidden and shown, destroyed,
        // carried off and back; a body comes and goes elsewhere for a while, and the volume looks
        // whole again each time.
        for (std::size_t c = 0; c < coins.size(); ++c) {
            Thing& t = things[coins[c]];
            if (!t.alive) continue;
            if (c % 7 == 0 && (k == 60 || k == 200)) t.object->GetComponent<Collider>()->setEnabled(false);
            if (c % 7 == 0 && (k == 120 || k == 260)) t.object->GetComponent<Collider>()->setEnabled(true);
            if (c % 9 == 0 && (k == 80 || k == 230)) t.object->SetActive(k == 230);
            if (c % 13 == 0 && (k == 140 || k == 170))
                t.object->transform().Translate({0, k == 140 ? 6.0f : -6.0f, 0}, Space::World);
            if (c % 11 == 5 && k == 90) {
                GameObject::DestroyImmediate(t.object);
                t.alive = false;
            }
        }
        if (k >= 100 && k < 112 && k % 2 == 0) bystander = GameObject::Create("bystander")->AddComponent<Rigidbody>();
        if (k >= 100 && k < 112 && k % 2 == 1) GameObject::DestroyImmediate(bystander);
        const Vector3 at = GetParam().at(k);
        volume->transform().setPosition(at);
        physics.step(0.02f);
        follow(inside, read, k);
        ASSERT_EQ(inside, expected(at)) << "step " << k;
        ASSERT_EQ(physics.pairCount(), touchingPairs(at)) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FollowedVolumeTest,
    ::testing::Values(
        Path{"RunsOnAlongTheTrack", [](int k) { return Vector3(0, 2, -15 + 0.37f * static_cast<float>(k)); }},
        Path{"JumpsWhileRunning",
             [](int k) {
                 const float t = static_cast<float>(k);
                 return Vector3(0, 2 + std::max(0.0f, 3 * std::sin(t / 9)), -15 + 0.37f * t);
             }},
        Path{"ChangesLanes",
             [](int k) {
                 return Vector3(1.3f * static_cast<float>((k / 25) % 3 - 1), 2, -15 + 0.37f * static_cast<float>(k));
             }},
        Path{"TeleportsBackAndGoesOn",
             [](int k) { return Vector3(0, 2, -15 + 0.41f * static_cast<float>(k) - (k >= 150 ? 45.0f : 0.0f)); }},
        Path{"RunsBackwards", [](int k) { return Vector3(0, 2, 140 - 0.37f * static_cast<float>(k)); }},
        Path{"StandsStill", [](int) { return Vector3(0, 2, 40); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A volume reaching far above and below the track (as the one that shows the track ahead)
// rises and falls with the runner while its top passes something that stands high.
struct TallCase {
    const char* name;
    bool highHasBody;                         // the high thing stands on a body of its own at first
    std::function<void(GameObject&)> at30;  // what happens to it at step 30
};

class TallVolumeTest : public FollowedVolumeScene, public ::testing::WithParamInterface<TallCase> {};

TEST_P(TallVolumeTest, ToldWhatItsTopPasses) {
    static constexpr Vector3 kTallSize{6, 40, 20};
    PhysicsWorld& physics = PhysicsWorld::of(*world);
    things.reserve(32);
    for (int n = 0; n < 12; ++n) add("coin" + std::to_string(n), {0, 0.5f, 2.0f * static_cast<float>(n)}, {1, 1, 1}, true);
    makeVolume(kTallSize);
    // Made after the volume, a body's collider leaves finding the pair to the volume.
    GameObject* high = GetParam().highHasBody ? standingVolume("high", {0, 20, 10}, {1, 1, 1})
                                              : add("high", {0, 1, 10}, {1, 1, 1}, true);

    std::set<std::string> inside;
    std::size_t read = 0;
    for (int k = 0; k < 120; ++k) {
        if (k == 30) GetParam().at30(*high);
        const float t = static_cast<float>(k);
        const Vector3 at(0, 0.8f * std::sin(t / 4), 0.1f * t);
        volume->transform().setPosition(at);
        physics.step(0.02f);
        follow(inside, read, k);
        ASSERT_EQ(inside, overlapping(volume, at, kTallSize)) << "step " << k;
    }
    EXPECT_GE(passes->events.size(), 16u);  // the coins, and the high thing time and again
}

INSTANTIATE_TEST_SUITE_P(
    HighThings, TallVolumeTest,
    ::testing::Values(TallCase{"StandsOnABody", true, [](GameObject&) {}},
                      TallCase{"CarriedUpWithoutABody", false,
                               [](GameObject& high) { high.transform().setPosition({0, 20, 10}); }},
                      TallCase{"LosesItsBody", true,
                               [](GameObject& high) { GameObject::DestroyImmediate(high.GetComponent<Rigidbody>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Another volume on a body of its own rides along with the followed one, as the runner's volumes
// ride in one another, lying across one of its faces or within it; then it stops and the
// followed volume runs on past it.
struct RiderCase {
    const char* name;
    float offset;  // of the rider's centre from the volume's along the track
};

class RidingVolumeTest : public FollowedVolumeScene, public ::testing::WithParamInterface<RiderCase> {};

TEST_P(RidingVolumeTest, ToldWhenARiderStopsAndIsLeftBehind) {
    static constexpr Vector3 kRiderSize{2, 2, 3};
    PhysicsWorld& physics = PhysicsWorld::of(*world);
    things.reserve(8);
    makeVolume(kVolumeSize);
    // Made after the volume: the volume finds the pair.
    GameObject* rider = standingVolume("rider", {0, 2, GetParam().offset}, kRiderSize);

    std::set<std::string> inside;
    std::size_t read = 0;
    for (int k = 0; k < 160; ++k) {
        const Vector3 at(0, 2, 0.37f * static_cast<float>(k));
        volume->transform().setPosition(at);
        if (k < 40) rider->transform().setPosition(at + Vector3(0, 0, GetParam().offset));
        physics.step(0.02f);
        follow(inside, read, k);
        ASSERT_EQ(inside, expected(at)) << "step " << k;
        ASSERT_EQ(physics.pairCount(), touchingPairs(at)) << "step " << k;
    }
    EXPECT_EQ(passes->events, (std::vector<std::string>{"trigger enter rider", "trigger exit rider"}));
}

INSTANTIATE_TEST_SUITE_P(Riders, RidingVolumeTest,
                         ::testing::Values(RiderCase{"AcrossTheBack", -10.5f}, RiderCase{"Within", 0},
                                           RiderCase{"AcrossTheFront", 10.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
