#include <cmath>

#include "support/WorldFixture.h"

using namespace engine;

namespace {

class TransformTest : public WorldFixture {
protected:
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
};

TEST_F(TransformTest, SettingWhatATransformHoldsKeepsItsVersionAndAnyOtherValueMovesIt) {
    Transform& t = child->transform();
    t.setLocalPosition({1, 2, 3});
    t.setLocalRotation(math::Euler({0, 90, 0}));
    t.setLocalScale({2, 2, 2});
    const Vector3 placed = t.position();
    const std::uint64_t version = t.worldVersion();

    t.setLocalPosition({1, 2, 3});
    t.setLocalRotation(math::Euler({0, 90, 0}));
    t.setLocalScale({2, 2, 2});
    EXPECT_EQ(t.worldVersion(), version);
    EXPECT_EQ(t.position(), placed);

    // A zero of the other sign is another value: it is kept, and the placement counts as changed.
    t.setLocalPosition({-0.0f, 2, 3});
    EXPECT_TRUE(std::signbit(t.localPosition().x));
    EXPECT_NE(t.worldVersion(), version);
}

TEST_F(TransformTest, AChildSetToWhatItHoldsStillFollowsItsParent) {
    Transform& t = child->transform();
    t.setLocalPosition({0, 1, 0});
    EXPECT_EQ(t.position(), Vector3(0, 1, 0));
    const std::uint64_t version = t.worldVersion();

    parent->transform().setPosition({5, 0, 0});
    t.setLocalPosition({0, 1, 0});
    EXPECT_NE(t.worldVersion(), version);
    EXPECT_EQ(t.position(), Vector3(5, 1, 0));

    parent->transform().setRotation(math::Euler({0, 0, 90}));
    t.setLocalRotation(t.localRotation());
    const Vector3 turned = t.position();
    EXPECT_NEAR(turned.x, 4, 1e-5f);
    EXPECT_NEAR(turned.y, 0, 1e-5f);
}

}  // namespace
