#include <cmath>
#include <cstring>
#include <utility>
#include <vector>
#include <glm/gtc/matrix_transform.hpp>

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

TEST_F(TransformTest, AChangeAfterAnyReadOfThePlacementMovesTheVersionsOfEveryoneBelow) {
    // Reads that leave the matrix unmade still count: a version handed out after them must move
    // at the next change, of the object or of one above it.
    GameObject* grandchild = GameObject::Create("grandchild", child);
    const std::pair<const char*, void (*)(const Transform&)> reads[] = {
        {"position", [](const Transform& t) { (void)t.position(); }},
        {"rotation", [](const Transform& t) { (void)t.rotation(); }},
        {"scale", [](const Transform& t) { (void)t.lossyScale(); }},
        {"version", [](const Transform& t) { (void)t.worldVersion(); }},
    };
    float x = 0;
    for (const auto& [name, read] : reads)
        for (Transform* reader : {&parent->transform(), &child->transform(), &grandchild->transform()})
            for (Transform* mover : {&parent->transform(), &child->transform()}) {
                mover->setLocalPosition({++x, 0, 0});  // dirty now, with nothing read below
                read(*reader);
                const std::uint64_t before = reader->worldVersion();
                mover->setLocalPosition({++x, 0, 0});
                bool below = false;
                for (const Transform* t = reader; t; t = t->parent()) below = below || t == mover;
                EXPECT_TRUE(!below || reader->worldVersion() != before)
                    << name << " read of " << reader->gameObject().name << ", " << mover->gameObject().name << " moved";
            }
}

// What the placement's matrix must be, to the bit: the product of its translation, rotation and
// scale, and the parent's matrix times that.
Matrix4 productOf(const Transform& t) {
    const Matrix4 local = glm::translate(Matrix4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(Matrix4(1.0f), t.localScale());
    return t.parent() ? productOf(*t.parent()) * local : local;
}

TEST_F(TransformTest, TheWorldMatrixAndItsInverseAreTheProductsOfTheirPartsToTheBit) {
    // Quarter and half turns and negated quaternions put zeros of both signs into the rotation
    // (the last three: a column and a row all of negative sign with a zero, a row all negative);
    // negative positions and scales change the signs of the zeros the products make.
    const Quaternion rotations[] = {
        {1, 0, 0, 0},         {-1, 0, 0, 0},      {0, 0, 1, 0},     {0, -0.0f, 1, -0.0f},
        math::Euler(0, 90, 0), math::Euler(90, 0, 0), math::Euler(0, 0, -90), math::Euler(0, -90, 180),
        math::Euler(30, 45, 60), {0.70710677f, 0, -0.70710677f, 0}, {0, 0, 0, -1},
        {0, 0, -0.6f, 0.8f},   {0, 0, 0.8f, -0.6f},  {0, 0.70710677f, 0.5f, -0.5f},
    };
    const Vector3 positions[] = {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {1, -2, 3}, {-1.5f, 0, -0.0f}, {0, -3, 0}, {0.5f, 1, -2}};
    const Vector3 scales[] = {{1, 1, 1}, {2, 0.5f, 3}, {0, 2, 1}, {1, 0, 1}, {-1, 1, 1}, {2, -0.5f, 3}, {1, -0.0f, 1}, {-1, -1, -1}};
    // Points taken back into the object's space: every mix of signed zeros and ones.
    std::vector<Vector3> points;
    for (const float x : {0.0f, -0.0f, 1.0f, -1.0f})
        for (const float y : {0.0f, -0.0f, 1.0f, -1.0f})
            for (const float z : {0.0f, -0.0f, 1.0f, -1.0f}) points.emplace_back(x, y, z);
    Transform& p = parent->transform();
    Transform& c = child->transform();
    const auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    const auto place = [](Transform& t, const Vector3& at, const Quaternion& q, const Vector3& s) {
        t.setLocalPosition(at);
        t.setLocalRotation(q);
        t.setLocalScale(s);
    };
    for (const Quaternion& parentTurn : rotations)
        for (const Quaternion& q : rotations)
            for (const Vector3& at : positions)
                for (const Vector3& s : scales) {
                    const auto which = [&] {
                        return testing::Message() << "rotation " << &q - rotations << ", position " << &at - positions
                                                  << ", scale " << &s - scales << ", parent's rotation "
                                                  << &parentTurn - rotations;
                    };
                    // The position is read before the matrix is made, and after.
                    place(p, at, q, s);
                    ASSERT_TRUE(sameBits(p.position(), Vector3(productOf(p)[3]))) << which();
                    ASSERT_TRUE(sameBits(p.localToWorld(), productOf(p))) << which();
                    if (&parentTurn == rotations) {  // the root's placement does not depend on it
                        for (const Vector3& point : points) {
                            ASSERT_TRUE(sameBits(p.InverseTransformPoint(point),
                                                 Vector3(glm::inverse(productOf(p)) * Vector4(point, 1))))
                                << "back from point " << &point - points.data() << ": " << which();
                        }
                    }
                    place(p, {1, -2, 3}, parentTurn, {-1, 1, 1});
                    place(c, at, q, s);
                    ASSERT_TRUE(sameBits(c.position(), Vector3(productOf(c)[3]))) << "under a parent: " << which();
                    ASSERT_TRUE(sameBits(c.localToWorld(), productOf(c))) << "under a parent: " << which();
                    ASSERT_TRUE(sameBits(c.position(), Vector3(productOf(c)[3]))) << "under a parent: " << which();
                }
}

}  // namespace
