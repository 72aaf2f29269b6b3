/*
 * Checks colliders through the results they produce: world bounds, resting heights, contacts and
 * what a box query finds, compared with numbers worked out by hand. The parameterised suites pair
 * a case struct, holding a name and the values or functions that vary, with one test body that
 * builds the objects, runs frames and compares. Where physics steps matter, the order is to build,
 * run frames so the colliders get placed, change something, then run frames again before looking.
 * The later suites put several changes between two steps on purpose, because a collider's placed
 * shape must follow all of them together.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "PhysicsFixture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

using support::PrintTo;

class ShapeTest : public PhysicsFixture {};

// A capsule shape to switch a standing runner to, with its centre relative to the runner's origin.
// The origin starts at 0.965, so "Standing" spans 0 to 1.77 and meets the bar at 1.3, while "Low"
// spans 0.015 to 1.015 and fits beneath it.
struct RollCase {
    const char* name;
    Vector3 center;
    float height;
    bool passesUnderBar;
};

class RollTest : public ShapeTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, CapsuleShapeChangeTakesEffectAtTheNextStep) {
    const RollCase& c = GetParam();
    ground("ground", -5, 30);
    box("bar", {0, 1.8f, 5}, {8, 1, 0.5f});  // from 1.3 up: a standing runner hits it, a rolling one does not
    GameObject* r = runner({0, kStandingRest, 0});
    // Lets the runner stand with its original shape first, so the new centre and height reach a
    // collider that is already in use.
    frames(10);
    capsule->center = c.center;
    capsule->height = c.height;
    body->velocity = {0, 0, 10};
    frames(60);
    // The bar spans z 4.75 to 5.25. A blocked runner is held about its radius, 0.46, short of the
    // near face, at roughly 4.29, so 6 separates the two outcomes clearly.
    EXPECT_EQ(r->transform().position().z > 6, c.passesUnderBar);
    EXPECT_EQ(log->count("enter bar"), c.passesUnderBar ? 0 : 1);
    // Holds for both shapes: the low capsule begins 0.015 above the ground, which is outside the
    // tolerance, so it must also have dropped onto it.
    EXPECT_NEAR(capsule->bounds().min().y, 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RollTest,
                         ::testing::Values(RollCase{"Standing", {0, -0.08f, 0}, 1.77f, false},
                                           RollCase{"Low", {0, -0.45f, 0}, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One collider with a rotation of its own and a scale on its parent. The expected corners are in
// world space and include the shape's local offset of 1 along x, which the parent's scale
// stretches too.
struct BoundsCase {
    const char* name;
    std::function<Collider*(GameObject&)> make;
    Vector3 eulerAngles;
    Vector3 parentScale;
    Vector3 min;
    Vector3 max;
};

class BoundsTest : public ShapeTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsTest, ShapeFollowsRotationAndLossyScale) {
    const BoundsCase& c = GetParam();
    GameObject* parent = GameObject::Create("parent");
    parent->transform().setLocalScale(c.parentScale);
    GameObject* go = GameObject::Create("shape", parent);
    go->transform().setLocalPosition({1, 0, 0});
    go->transform().setLocalEulerAngles(c.eulerAngles);
    // Bounds are read with no frame run in between, so they have to come from the transforms and
    // sizes as they stand now.
    const Bounds b = c.make(*go)->bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min()[i], c.min[i], 1e-4f) << i;
        EXPECT_NEAR(b.max()[i], c.max[i], 1e-4f) << i;
    }
}

// A different length on each axis makes a mixed-up axis show in the bounds. The raised centre puts
// the underside at the object's origin, so y runs from 0 to 1.
Collider* longBox(GameObject& go) {
    auto* b = go.AddComponent<BoxCollider>();
    b->size = {10, 1, 2};
    b->center = {0, 0.5f, 0};
    return b;
}
Collider* ball(GameObject& go) {
    auto* s = go.AddComponent<SphereCollider>();
    s->radius = 0.5f;
    return s;
}
// Direction 2 lays the capsule along z. The height counts the round ends, so it reaches 1.5 each
// way along z and 0.5 across.
Collider* lyingCapsule(GameObject& go) {
    auto* c = go.AddComponent<CapsuleCollider>();
    c->radius = 0.5f;
    c->height = 3;
    c->direction = 2;
    return c;
}

// The object sits at x = 1, or x = 2 under a parent scaled by 2. The scaled box therefore reaches
// 10 either side of 2, from -8 to 12. A quarter turn about y swaps the box's x and z reach, giving
// 1 ± 1 and ± 5. The sphere has one radius, so the scale of 3 on y alone makes it 1.5 on every
// axis, and x runs from -0.5 to 2.5.
INSTANTIATE_TEST_SUITE_P(
    Placements, BoundsTest,
    ::testing::Values(BoundsCase{"Box", longBox, {0, 0, 0}, {1, 1, 1}, {-4, 0, -1}, {6, 1, 1}},
                      BoundsCase{"BoxTurnedAboutY", longBox, {0, 90, 0}, {1, 1, 1}, {0, 0, -5}, {2, 1, 5}},
                      BoundsCase{"BoxScaledByParent", longBox, {0, 0, 0}, {2, 1, 3}, {-8, 0, -3}, {12, 1, 3}},
                      BoundsCase{"SphereTakesLargestScale", ball, {0, 0, 0}, {1, 3, 1}, {-0.5f, -1.5f, -1.5f},
                                 {2.5f, 1.5f, 1.5f}},
                      BoundsCase{"CapsuleAlongZ", lyingCapsule, {0, 0, 0}, {1, 1, 1}, {0.5f, -0.5f, -1.5f},
                                 {1.5f, 0.5f, 1.5f}},
                      BoundsCase{"CapsuleAlongZTurnedToX", lyingCapsule, {0, 90, 0}, {1, 1, 1}, {-0.5f, -0.5f, -0.5f},
                                 {2.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A shape, its pose and a uniform scale, dropped from y = 3. The resting height equals the
// distance from the origin down to the shape's lowest point in that pose.
struct RestCase {
    const char* name;
    std::function<Collider*(GameObject&)> make;
    Vector3 eulerAngles;
    float scale;
    float restHeight;  // of the object's origin above the ground
};

class RestHeightTest : public ShapeTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestHeightTest, BodyComesToRestTouchingTheGround) {
    const RestCase& c = GetParam();
    ground("ground", -10, 20);
    GameObject* go = GameObject::Create("body");
    go->transform().setPosition({0, 3, 0});
    go->transform().setEulerAngles(c.eulerAngles);
    go->transform().setLocalScale(Vector3(c.scale));
    c.make(*go);
    // Taken before the body exists, so the exact comparison at the end covers the whole fall and
    // landing.
    const Quaternion start = go->transform().rotation();
    auto* rb = go->AddComponent<Rigidbody>();
    frames(90);
    EXPECT_NEAR(go->transform().position().y, c.restHeight, 0.002f);
    EXPECT_NEAR(rb->velocity.y, 0, 1e-3f);
    EXPECT_EQ(go->transform().rotation(), start);  // contacts never turn a body
}

// Keeps the collider's default size; the resting heights of the box cases count on a cube of side
// 1 centred on the origin.
Collider* unitBox(GameObject& go) { return go.AddComponent<BoxCollider>(); }

// Turning the capsule 90 degrees about x stands its z axis upright, so half its height, 1.5,
// carries it; lying down, only the radius does. The sphere's radius doubles from 0.5 to 1. A turn
// about y leaves the box flat at 0.5, while 45 degrees about z puts it on an edge, half the
// diagonal of a unit square below its centre: about 0.707.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestHeightTest,
    ::testing::Values(RestCase{"CapsuleUpright", lyingCapsule, {90, 0, 0}, 1, 1.5f},
                      RestCase{"CapsuleLyingAlongZ", lyingCapsule, {0, 0, 0}, 1, 0.5f},
                      RestCase{"SphereScaledTwice", ball, {0, 0, 0}, 2, 1.0f},
                      RestCase{"BoxOnItsFace", unitBox, {0, 30, 0}, 1, 0.5f},
                      RestCase{"BoxOnItsEdge", unitBox, {0, 0, 45}, 1, std::sqrt(0.5f)}),
    [](const auto& info) { return std::string(info.param.name); });

// One change to the carrier, the shape or its box, and the bounds expected afterwards. An
// unchanged box, centred 1 to the side and 4 long, spans x from -1 to 3.
struct PlacedChangeCase {
    const char* name;
    std::function<void(GameObject& carrier, GameObject& shape, BoxCollider& box)> change;
    // Bounds around the carrier's position.
    Vector3 min;
    Vector3 max;
};

class PlacedChangeTest : public ShapeTest, public ::testing::WithParamInterface<PlacedChangeCase> {};

// A collider that has only been carried along for a while keeps its placed shape up to date with
// whatever changes next, made together with another move.
TEST_P(PlacedChangeTest, APlacedShapeFollowsWhatChangesAfterItWasOnlyCarried) {
    const PlacedChangeCase& c = GetParam();
    GameObject* carrier = GameObject::Create("carrier");
    GameObject* shape = GameObject::Create("shape", carrier);
    shape->transform().setLocalPosition({1, 0, 0});
    auto* box = shape->AddComponent<BoxCollider>();
    box->size = {4, 2, 2};
    float z = 0;
    for (int i = 0; i < 4; ++i) {
        carrier->transform().setPosition({0, 0, ++z});
        frames(3);  // a physics step or two
    }
    // No frame runs between this change and the move below, so the next step meets both at once
    // and must not treat the collider as merely carried.
    c.change(*carrier, *shape, *box);
    carrier->transform().setPosition({0, 0, ++z});
    frames(3);
    const Bounds b = box->bounds();
    for (int i = 0; i < 3; ++i) {
        // The expected corners are relative to the carrier, which has only moved along z, so its
        // position is added on that axis alone; z is 5 by now.
        EXPECT_NEAR(b.min()[i], c.min[i] + (i == 2 ? z : 0), 1e-4f) << i;
        EXPECT_NEAR(b.max()[i], c.max[i] + (i == 2 ? z : 0), 1e-4f) << i;
    }
}

// Turning the shape swings its 4-long side onto z about the same centre, giving x 0 to 2 and z -2
// to 2. Turning the carrier also swings the offset (1, 0, 0) round to (0, 0, -1), so z runs from
// -3 to 1. Doubling the shape's x scale doubles its half length to 4 but leaves its centre at 1,
// giving -3 to 5.
INSTANTIATE_TEST_SUITE_P(
    Changes, PlacedChangeTest,
    ::testing::Values(PlacedChangeCase{"Carried", [](GameObject&, GameObject&, BoxCollider&) {}, {-1, -1, -1}, {3, 1, 1}},
                      PlacedChangeCase{"Resized", [](GameObject&, GameObject&, BoxCollider& b) { b.size = {6, 2, 2}; },
                                       {-2, -1, -1}, {4, 1, 1}},
                      PlacedChangeCase{"Recentred", [](GameObject&, GameObject&, BoxCollider& b) { b.center = {0, 1, 0}; },
                                       {-1, 0, -1}, {3, 2, 1}},
                      PlacedChangeCase{"Turned",
                                       [](GameObject&, GameObject& s, BoxCollider&) {
                                           s.transform().setLocalEulerAngles({0, 90, 0});
                                       },
                                       {0, -1, -2}, {2, 1, 2}},
                      PlacedChangeCase{"Scaled",
                                       [](GameObject&, GameObject& s, BoxCollider&) {
                                           s.transform().setLocalScale({2, 1, 1});
                                       },
                                       {-3, -1, -1}, {5, 1, 1}},
                      PlacedChangeCase{"CarrierTurned",
                                       [](GameObject& carrier, GameObject&, BoxCollider&) {
                                           carrier.transform().setLocalEulerAngles({0, 90, 0});
                                       },
                                       {-1, -1, -3}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// One way of changing a box's parent. The returned transform is the one the test goes on moving,
// since the box may now hang from a different object or from none.
struct ReparentCase {
    const char* name;
    // Puts the box somewhere else in the tree; returns the transform that carries it on.
    std::function<Transform&(GameObject& box, GameObject& carrier, GameObject& turned)> move;
    Vector3 min;  // its bounds once carried on 2 along z
    Vector3 max;
};

class ReparentTest : public ShapeTest, public ::testing::WithParamInterface<ReparentCase> {};

// A box turned on its own and carried for a while, then put under other parents: it takes their
// turn at once and keeps it while it is only carried on.
TEST_P(ReparentTest, APlacedShapeTakesTheTurnOfItsNewParents) {
    GameObject* turned = GameObject::Create("turned");
    turned->transform().setPosition({0, 0, 10});
    turned->transform().setLocalEulerAngles({0, 90, 0});
    GameObject* carrier = GameObject::Create("carrier");
    GameObject* shape = GameObject::Create("shape", carrier);
    shape->transform().setLocalPosition({1, 0, 0});
    shape->transform().setLocalEulerAngles({0, 180, 0});  // a half turn: it lies as it did
    auto* box = shape->AddComponent<BoxCollider>();
    box->size = {4, 2, 2};
    for (int i = 1; i <= 3; ++i) {
        carrier->transform().setPosition({0, 0, static_cast<float>(i)});
        frames(3);
    }
    Transform& carried = GetParam().move(*shape, *carrier, *turned);
    // Frames run before each move, so the new parentage is seen first by itself and then followed
    // by plain carrying, which must not bring back the old turn.
    for (int i = 0; i < 2; ++i) {
        frames(3);
        carried.setPosition(carried.position() + Vector3(0, 0, 1));
    }
    frames(3);
    const Bounds b = box->bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min()[i], GetParam().min[i], 1e-4f) << i;
        EXPECT_NEAR(b.max()[i], GetParam().max[i], 1e-4f) << i;
    }
}

// Under the turned parent, carried from z = 10 to 12, the box's centre lies at 11 and its long
// side runs along z, hence 9 to 13. With no parent, its local position (1, 0, 0) becomes its world
// position, so it starts again from z = 0, is carried to 2 and lies along x from -1 to 3.
INSTANTIATE_TEST_SUITE_P(
    Parents, ReparentTest,
    ::testing::Values(ReparentCase{"UnderATurnedOne",
                                   [](GameObject& box, GameObject&, GameObject& turned) -> Transform& {
                                       // Passing false keeps the local position and rotation, so
                                       // the box jumps to a new place in the world and takes on
                                       // the parent's turn.
                                       box.transform().SetParent(&turned.transform(), false);
                                       return turned.transform();
                                   },
                                   // (1, 0, 0) under a quarter turn about y lies 1 back along z.
                                   {-1, -1, 9}, {1, 1, 13}},
                      ReparentCase{"OffATurnedOne",
                                   [](GameObject& box, GameObject& carrier, GameObject&) -> Transform& {
                                       carrier.transform().setLocalEulerAngles({0, 90, 0});
                                       // Steps the box while its carrier is turned, so that turn
                                       // is part of its placement before the box leaves the
                                       // carrier.
                                       support::stepFrames(World::current(), 3);
                                       box.transform().SetParent(nullptr, false);
                                       return box.transform();
                                   },
                                   {-1, -1, 1}, {3, 1, 3}}),
    support::CaseNamed{});

// A collider put under a falling body between steps falls and lands with it, as part of it.
TEST_F(ShapeTest, AColliderPutUnderABodyBetweenStepsIsPartOfIt) {
    ground("ground", -10, 20);
    GameObject* faller = GameObject::Create("faller");
    faller->transform().setPosition({0, 4, 0});
    faller->AddComponent<SphereCollider>()->radius = 0.5f;
    faller->AddComponent<Rigidbody>();
    GameObject* plate = box("plate", {5, 5, 0}, {1, 0.2f, 1});
    frames(3);
    // Until now the plate was a separate collider off to one side. Hung 1 below the faller and 0.2
    // thick, it reaches down to 1.1 below the origin; if it were left out, the sphere alone would
    // come to rest at 0.5.
    plate->transform().SetParent(&faller->transform(), false);
    plate->transform().setLocalPosition({0, -1, 0});
    frames(120);
    // It rests on the plate's bottom, 1.1 below it, not on its own sphere.
    EXPECT_NEAR(faller->transform().position().y, 1.1f, 0.02f);
}

// Two colliders on one object under a carrier, and what else may happen between two steps while
// they move: each step must place them where they now are.
class MovedBetweenStepsTest : public ShapeTest {
public:
    using ShapeTest::box;
    using ShapeTest::frames;
    // Public, like the helpers named above, because the case lambdas are not members and reach all
    // of this through a reference.
    GameObject* carrier = nullptr;
    GameObject* holder = nullptr;
    BoxCollider* first = nullptr;
    BoxCollider* second = nullptr;  // added last, so the one the object's own bookkeeping names first
    std::vector<GameObject*> crowd;
    // Kept by the fixture so that a second world, once made, lasts through all the rounds of a
    // test.
    std::unique_ptr<World> otherWorld;

    void SetUp() override {
        carrier = GameObject::Create("carrier");
        holder = GameObject::Create("holder", carrier);
        first = holder->AddComponent<BoxCollider>();
        first->size = {1, 1, 1};
        second = holder->AddComponent<BoxCollider>();
        second->size = {1, 1, 1};
        // Well above the first collider, so a small query around one cannot find the other
        // although they share an object.
        second->center = {0, 5, 0};
        frames(2);
    }
    void TearDown() override { otherWorld.reset(); }

protected:
    // Whether a look into a small box around `at` finds the collider.
    bool foundAt(const Collider& c, const Vector3& at) {
        std::vector<Collider*> found;
        // Asks the fixture's own world rather than the current one, so the answer does not depend
        // on which world is current after a case has made another.
        PhysicsWorld::of(*world).overlapping(at - Vector3(0.1f), at + Vector3(0.1f), found);
        return std::find(found.begin(), found.end(), &c) != found.end();
    }
};

// The function runs once for each z in the same test, so it has to cope with what its earlier
// rounds left behind.
struct BetweenStepsCase {
    const char* name;
    // Moves the holder or its carrier to z, and whatever goes with it.
    std::function<void(MovedBetweenStepsTest&, float z)> between;
};

// Separate from its base because the case struct names the fixture in its function's signature, so
// the fixture must be declared before the case type that this class takes as its parameter.
class MovedBetweenSteps : public MovedBetweenStepsTest, public ::testing::WithParamInterface<BetweenStepsCase> {};

TEST_P(MovedBetweenSteps, EachStepPlacesTheCollidersWhereTheyNowAre) {
    for (const float z : {10.0f, 20.0f, 30.0f}) {
        GetParam().between(*this, z);
        frames(2);
        EXPECT_TRUE(foundAt(*first, {0, 0, z})) << z;
        // Each round moves 10 further, so this is where the collider was the round before, or at
        // the start. A placement left behind would still be found here.
        EXPECT_FALSE(foundAt(*first, {0, 0, z - 10})) << z;
        // Some cases switch the second collider off or put one on another object in its place; it
        // is then no longer expected above the holder.
        if (&second->gameObject() == holder && second->isActiveAndEnabled()) {
            EXPECT_TRUE(foundAt(*second, {0, 5, z})) << z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, MovedBetweenSteps,
    ::testing::Values(
        BetweenStepsCase{"CarrierMoved", [](MovedBetweenStepsTest& t, float z) { t.carrier->transform().setPosition({0, 0, z}); }},
        BetweenStepsCase{"HolderMoved",
                         [](MovedBetweenStepsTest& t, float z) { t.holder->transform().setLocalPosition({0, 0, z}); }},
        BetweenStepsCase{"MovedThenTheLaterColliderOnItWasSwitchedOff",
                         [](MovedBetweenStepsTest& t, float z) {
                             t.holder->transform().setLocalPosition({0, 0, z});
                             t.second->setEnabled(false);
                         }},
        BetweenStepsCase{"MovedThenTheEarlierColliderOnItWasSwitchedOffAndOn",
                         [](MovedBetweenStepsTest& t, float z) {
                             t.holder->transform().setLocalPosition({0, 0, z});
                             // Switching off and on again between steps must neither lose the move
                             // just made nor leave the collider out of later queries.
                             t.first->setEnabled(false);
                             t.first->setEnabled(true);
                         }},
        BetweenStepsCase{"MovedThenTheLaterColliderWentAndANewcomerTookItsPlace",
                         [](MovedBetweenStepsTest& t, float z) {
                             t.holder->transform().setLocalPosition({0, 0, z});
                             // The first round destroys the holder's own second collider, and
                             // later rounds the newcomer's from the round before. The pointer is
                             // replaced straight away because the test body reads it after the
                             // frames.
                             if (t.second) GameObject::DestroyImmediate(t.second);
                             t.second = t.box("newcomer", {50, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>();
                         }},
        BetweenStepsCase{"MovedAmongMoreMovesThanAStepUsuallySees",
                         [](MovedBetweenStepsTest& t, float z) {
                             // Fills the crowd in the first round only; later rounds start at 1500
                             // and add nothing. It stands at x = -50, far from the places that are
                             // queried.
                             for (int i = static_cast<int>(t.crowd.size()); i < 1500; ++i)
                                 t.crowd.push_back(t.box("crowd", {-50, 0, static_cast<float>(i)}, {1, 1, 1}));
                             t.frames(1);
                             t.holder->transform().setLocalPosition({0, 0, z});
                             // Every member moves after the holder did, so the holder's move is
                             // one among 1501 made since the last frame and must still be acted
                             // on.
                             for (GameObject* o : t.crowd) o->transform().setPosition(o->transform().position() + Vector3(0, 1, 0));
                         }},
        BetweenStepsCase{"MovedWhileAnotherWorldHasColliders",
                         [](MovedBetweenStepsTest& t, float z) {
                             if (!t.otherWorld) {
                                 // Made in the first round and kept, so the later rounds move the
                                 // holder with both worlds already running.
                                 t.otherWorld = std::make_unique<World>();
                                 t.box("elsewhere", {0, 0, 0}, {1, 1, 1});
                             }
                             t.holder->transform().setLocalPosition({0, 0, z});
                             // The other world's step reads the same moves first.
                             support::stepFrames(*t.otherWorld, 2);
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeTest, BodyLandsOnATurnedBox) {
    // Turned a quarter about y, the long box runs along z: a body dropped 4 units ahead lands on it.
    GameObject* plank = box("plank", {0, -0.5f, 0}, {10, 1, 2});
    // Without the turn the plank would reach only to z = 1, and the runner at z = 4 would fall
    // past it. Its top stays at y = 0, so the usual standing height applies.
    plank->transform().setEulerAngles({0, 90, 0});
    GameObject* r = runner({0, 3, 4});
    frames(60);
    EXPECT_NEAR(r->transform().position().y, kStandingRest, 0.002f);
    EXPECT_EQ(log->count("enter plank"), 1);
}

TEST_F(ShapeTest, BodySlidesOffATiltedBox) {
    GameObject* ramp = box("ramp", {0, -0.5f, 0}, {20, 1, 20});
    // A positive turn about z lifts the +x side, so the upper face's normal leans towards -x:
    // (-sin 20°, cos 20°, 0), or about -0.342 along x.
    ramp->transform().setEulerAngles({0, 0, 20});
    GameObject* r = runner({0, 3, 0});
    frames(60);
    // Pushed out along the tilted face's normal, the runner drifts downhill (towards -x).
    EXPECT_LT(r->transform().position().x, -0.1f);
    // Uses the contact stored on entering, since the log's latest contact is overwritten by each
    // later callback as the runner slides.
    EXPECT_NEAR(log->entered.normal.x, -std::sin(20 * math::kDeg2Rad), 1e-3f);
}

}  // namespace
