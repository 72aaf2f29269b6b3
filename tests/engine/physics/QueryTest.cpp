#include <algorithm>
#include <limits>
#include <utility>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

class QueryTest : public PhysicsFixture {
protected:
    std::vector<std::string> namesIn(const Vector3& lo, const Vector3& hi) {
        std::vector<Collider*> found;
        PhysicsWorld::of(World::current()).overlapping(lo, hi, found);
        std::vector<std::string> names;
        for (const Collider* c : found) names.push_back(c->gameObject().name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A look along the track finds what reaches into the box, long volumes included, and nothing
// switched off.
TEST_F(QueryTest, FindsWhatReachesIntoTheBox) {
    box("near", {0, 0.5f, 10}, {1, 1, 1});
    box("far", {0, 0.5f, 60}, {1, 1, 1});
    box("beside", {6, 0.5f, 10}, {1, 1, 1});
    box("long", {0, 1, 150}, {4, 2, 300});  // from z 0 to 300
    box("off", {0, 0.5f, 12}, {1, 1, 1})->GetComponent<BoxCollider>()->setEnabled(false);
    frames(2);  // a physics step places the sizes set after the colliders were added
    EXPECT_EQ(namesIn({-3, -1, 5}, {3, 5, 20}), (std::vector<std::string>{"long", "near"}));
    EXPECT_EQ(namesIn({-3, -1, 55}, {3, 5, 58}), (std::vector<std::string>{"long"}));
    EXPECT_EQ(namesIn({-3, -1, 310}, {3, 5, 320}), std::vector<std::string>{});
    EXPECT_EQ(namesIn({5, -1, 9}, {7, 5, 11}), (std::vector<std::string>{"beside"}));
}

// Colliders added since the last step are found where they were added, not missed while the
// look along the track is out of order.
TEST_F(QueryTest, FindsNewcomersBeforeTheNextStep) {
    frames(2);
    box("first", {0, 0.5f, 40}, {1, 1, 1});
    box("second", {0, 0.5f, 10}, {1, 1, 1});
    EXPECT_EQ(namesIn({-1, -1, 9}, {1, 2, 11}), (std::vector<std::string>{"second"}));
}

// A look along z finds what a look into the box with no bounds across and up finds, in the same
// order: short ones, one longer than most that starts far behind, and a long one. A collider moved
// since the step has the bounds it has now.
TEST_F(QueryTest, ALookAlongZFindsWhatTheBoxFindsInItsOrder) {
    PhysicsWorld& physics = PhysicsWorld::of(World::current());
    physics.setLongSpan(100);
    box("behind", {0, 0.5f, 2}, {1, 1, 1});
    box("a", {-2, 0.5f, 11}, {1, 1, 1});
    box("b", {2, 0.5f, 11}, {1, 1, 1});
    box("train", {0, 1, 0}, {2, 2, 30});  // from z -15 to 15: longer than most
    box("high", {0, 40, 18}, {1, 1, 1});
    box("after", {5, 0.5f, 40}, {1, 1, 1});
    box("volume", {0, 1, 100}, {4, 2, 300});  // long
    GameObject* moved = box("moved", {0, 0.5f, 25}, {1, 1, 1});
    frames(2);
    moved->transform().setPosition({0, 0.5f, 26});

    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& [from, to] : std::vector<std::pair<float, float>>{{10, 30}, {3, 12}, {16, 50}, {-20, 0}, {400, 500}}) {
        SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
        std::vector<Collider*> expected;
        physics.overlapping({-inf, -inf, from}, {inf, inf, to}, expected);
        std::vector<Collider*> seen;
        physics.forEachAlongZ(from, to, [&](Collider& c, std::uint32_t proxy) {
            seen.push_back(&c);
            const Bounds b = physics.boundsOf(c, proxy);
            EXPECT_EQ(b.center, c.bounds().center) << c.gameObject().name;
            EXPECT_EQ(b.extents, c.bounds().extents) << c.gameObject().name;
        });
        EXPECT_EQ(seen, expected);
    }
    std::vector<Collider*> found;
    physics.overlapping({-inf, -inf, 10}, {inf, inf, 30}, found);
    EXPECT_EQ(found.size(), 6u);  // all but "behind" and "after"
    EXPECT_FLOAT_EQ(moved->GetComponent<BoxCollider>()->bounds().center.z, 26);
}

}  // namespace
