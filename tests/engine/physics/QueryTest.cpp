#include <algorithm>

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

}  // namespace
