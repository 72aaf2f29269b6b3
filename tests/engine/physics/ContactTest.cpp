/*
 * Drops, slides and pushes bodies through small scenes and checks both where they end up and which
 * contact events they report. A test builds its colliders first, then usually a runner, whose body
 * and contact log the fixture then offers as body and log, and runs frames to let it settle before
 * it acts. Frames come sixty to the second while physics steps last 0.02 seconds, so 30 frames
 * hold 25 steps and the two do not line up. Tests that care only about what follows an action
 * clear the log just before it. Expected places and speeds are worked out from the scene's sizes,
 * not copied from a run.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

using support::PrintTo;

// Adds nothing to the fixture but a suite name of its own. The parameterised suites derive from it
// and from WithParamInterface, so TEST_F and TEST_P cases share one setup.
class ContactTest : public PhysicsFixture {};

struct RestCase {
    // Becomes the last part of the test's name, so it has to be unique in its list and hold only
    // characters GoogleTest accepts there. The other case structs use their names the same way.
    const char* name;
    Vector3 gravity;
};

class RestingTest : public ContactTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingTest, CapsuleOnGroundStaysPutForTenSeconds) {
    Physics::setGravity(GetParam().gravity);
    ground("ground", -10, 20);
    GameObject* r = runner({0, 2, 0});
    // Time to fall from y 2 and come to rest; the ten seconds are measured from where the runner
    // stands after this.
    frames(60);
    const Vector3 settled = r->transform().position();
    EXPECT_NEAR(settled.y, kStandingRest, 0.002f);
    float drift = 0;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        // Keeps the largest distance seen in any frame, so a jitter that returns to its starting
        // place still counts.
        drift = std::max(drift, glm::length(r->transform().position() - settled));
    }
    EXPECT_LT(drift, 0.001f);
    // One enter and no exit over the whole run: a contact that flickered while the runner rested
    // would show here even if its position held.
    EXPECT_EQ(log->count("enter ground"), 1);
    EXPECT_EQ(log->count("exit ground"), 0);
}

INSTANTIATE_TEST_SUITE_P(Gravity, RestingTest,
                         ::testing::Values(RestCase{"Default", {0, -9.81f, 0}}, RestCase{"Jump", {0, -40, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SeamCase {
    const char* name;
    // At 3.7 the ends of the pieces are rounded floats, so one piece's end and the next one's
    // start need not agree to the last bit; at 10 they are whole numbers.
    float pieceLength;
    float speed;      // along z; negative runs back over the seams from the far end
    bool byVelocity;  // moved by the body's velocity, or by its transform like the runner's forward run
};

class SeamTest : public ContactTest, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(SeamTest, RunsAcrossTwentyJoinedGroundBoxesWithoutABump) {
    const SeamCase& c = GetParam();
    for (int i = 0; i < 20; ++i) ground("ground" + std::to_string(i), static_cast<float>(i) * c.pieceLength, c.pieceLength);
    const float length = 20 * c.pieceLength;
    // Starts one unit inside the track and stops two units before the other end. With pieces of 10
    // that is 1 to 198 going forward and 199 to 2 going back, so the runner still stands on the
    // last piece when the loop ends.
    const float start = c.speed > 0 ? 1 : length - 1;
    const float end = c.speed > 0 ? length - 2 : 2;
    GameObject* r = runner({0, kStandingRest, start});
    frames(10);
    const float startY = r->transform().position().y;
    if (c.byVelocity) {
        body->velocity = {0, 0, c.speed};
    } else {
        r->AddComponent<ForwardMover>()->speed = c.speed;
    }
    float bump = 0;
    float slowest = std::fabs(c.speed);
    // Distance still to go, positive until the end is reached whichever way the run goes: going
    // back from 199 to 2 it starts as (2 - 199) * -1 = 197.
    auto remaining = [&] { return (end - r->transform().position().z) * (c.speed > 0 ? 1 : -1); };
    // The frame limit only ends the loop for a runner that got stuck; the check on remaining()
    // after it then fails.
    for (int frame = 0; remaining() > 0 && frame < 10000; ++frame) {
        frames(1);
        bump = std::max(bump, std::fabs(r->transform().position().y - startY));
        // A seam that catches the capsule takes speed along z, perhaps for one frame only, so the
        // lowest speed is kept. A run by transform leaves slowest at its starting value, as the
        // body's velocity says nothing about its pace.
        if (c.byVelocity) slowest = std::min(slowest, std::fabs(body->velocity.z));
    }
    EXPECT_LE(remaining(), 0);
    EXPECT_LT(bump, 0.01f);
    EXPECT_NEAR(slowest, std::fabs(c.speed), 1e-3f);
    EXPECT_LT(std::fabs(body->velocity.y), 1.0f);
    // The run leaves the end piece it began on once and is still on the other: forward that is one
    // exit from ground0 and none from ground19, backward the reverse. The sum is 1 either way, and
    // a contact lost and found again would raise it.
    EXPECT_EQ(log->count("exit ground0") + log->count("exit ground19"), 1);
}

INSTANTIATE_TEST_SUITE_P(Pieces, SeamTest,
                         ::testing::Values(SeamCase{"ForwardByVelocity", 10, 30, true},
                                           SeamCase{"BackByVelocity", 10, -30, true},
                                           SeamCase{"ForwardByTransform", 10, 30, false},
                                           SeamCase{"BackByTransform", 10, -30, false},
                                           SeamCase{"UnevenForwardByVelocity", 3.7f, 30, true},
                                           SeamCase{"UnevenBackByVelocity", 3.7f, -30, true},
                                           SeamCase{"UnevenBackByTransform", 3.7f, -30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class LaneSeamTest : public ContactTest, public ::testing::WithParamInterface<float> {};

TEST_P(LaneSeamTest, LaneChangeCrossesSideBySideGroundBoxesWithoutABump) {
    const float vx = GetParam();
    const float side = vx > 0 ? 1.0f : -1.0f;
    // Three boxes 2.5 wide centred at x -2.5, 0 and 2.5, so they meet at -1.25 and 1.25. At speed
    // 15 a step covers 0.3, so a run to the right starts at -(1.25 + 0.03 + 0.9) = -2.18 and
    // stands at -1.28 after three steps.
    for (int lane = -1; lane <= 1; ++lane) box("lane" + std::to_string(lane + 1), {2.5f * lane, -0.5f, 0}, {2.5f, 1, 20});
    // Three steps end 0.03 short of the first seam, where the next box's edge is in reach.
    GameObject* r = runner({-side * (1.25f + 0.03f + 3 * std::fabs(vx) * 0.02f), kStandingRest, 0});
    frames(10);
    body->velocity = {vx, 0, 0};
    float bump = 0;
    float slowest = std::fabs(vx);
    // Across both seams and into the far lane.
    for (int frame = 0; r->transform().position().x * side < 2.5f && frame < 120; ++frame) {
        frames(1);
        bump = std::max(bump, std::fabs(r->transform().position().y - kStandingRest));
        slowest = std::min(slowest, std::fabs(body->velocity.x));
    }
    // The loop also ends after 120 frames, so this tells a finished crossing from a runner held at
    // a seam.
    EXPECT_GE(r->transform().position().x * side, 2.5f);
    EXPECT_LT(bump, 0.01f);
    EXPECT_NEAR(slowest, std::fabs(vx), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LaneSeamTest, ::testing::Values(15.0f, -15.0f, 10.0f, -10.0f),
                         [](const auto& info) {
                             // A test name cannot hold a minus sign, so the direction is spelled
                             // out: 15 gives Right15 and -10 gives Left10.
                             return std::string(info.param > 0 ? "Right" : "Left") +
                                    std::to_string(static_cast<int>(std::fabs(info.param)));
                         });

TEST_F(ContactTest, SidewaysPushIntoABoxSideStopsAndEntersOnce) {
    ground("ground", -10, 20);
    box("train", {3, 1.5f, 0}, {2, 3, 6});
    GameObject* r = runner({0, kStandingRest, 0});
    frames(10);
    body->velocity = {15, 0, 0};
    // The near face is at x 3 - 1 = 2 and the capsule's radius is 0.46, so it travels 1.54 and
    // touches after about 0.1 of this half second. The rest of the time is spent in contact, which
    // the stay count below relies on.
    frames(30);
    EXPECT_EQ(body->velocity.x, 0);
    EXPECT_NEAR(r->transform().position().x, 2 - 0.46f, 0.01f);
    EXPECT_EQ(log->count("enter train"), 1);
    EXPECT_EQ(log->count("exit train"), 0);
    EXPECT_GT(log->count("stay train"), 15);
    // The normal points from the other collider towards the one that hears of it: the train lies
    // on the +x side, so the runner is given -x.
    EXPECT_NEAR(log->last.normal.x, -1, 1e-4f);
}

TEST_F(ContactTest, ContactIsEnteredThenStaysThenLeftOnBothSides) {
    GameObject* floor = box("floor", {0, -0.5f, 0}, {4, 1, 4});
    // The floor has no body of its own, yet it must hear the same contact as the runner, with the
    // normal turned round.
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* r = runner({0, 3, 0});
    frames(60);
    EXPECT_NEAR(log->last.normal.y, 1, 1e-4f);
    EXPECT_NEAR(floorLog->last.normal.y, -1, 1e-4f);
    // The latest event comes from a runner at rest, so the landing speed must be gone from it.
    EXPECT_LT(log->last.relativeVelocity.y, 0.5f);
    r->transform().setPosition({0, 10, 0});
    // Without gravity and with its speed cleared, the lifted runner cannot drop back onto the
    // floor and add a second enter.
    body->useGravity = false;
    body->velocity = {};
    frames(10);
    // The folded log shows a run of equal events as one, so the many stays count as a single entry
    // and only the order matters.
    EXPECT_EQ(log->folded(), (std::vector<std::string>{"enter floor", "stay floor", "exit floor"}));
    EXPECT_EQ(floorLog->folded(), (std::vector<std::string>{"enter runner", "stay runner", "exit runner"}));
}

TEST_F(ContactTest, LandingReportsTheImpactVelocity) {
    box("floor", {0, -0.5f, 0}, {4, 1, 4});
    runner({0, 3, 0});
    frames(60);
    ASSERT_EQ(log->count("enter floor"), 1);
    // A fall of about 2 units under 9.81 lands at about 6.3 units per second; the floor, seen from
    // the runner, comes up at that speed.
    EXPECT_NEAR(log->entered.relativeVelocity.y, std::sqrt(2 * 9.81f * (3 - kStandingRest)), 0.5f);
    // This reads the record of the enter, not the latest event, which by now is a stay. The
    // floor's top is at -0.5 + 0.5 = 0, where the contact point has to lie.
    EXPECT_NEAR(log->entered.normal.y, 1, 1e-4f);
    EXPECT_NEAR(log->entered.point.y, 0, 0.02f);
    EXPECT_EQ(log->entered.collider, log->entered.gameObject->GetComponent<BoxCollider>());
}

enum class Removal { DisableCollider, DeactivateObject, DestroyObject };

struct RemovalCase {
    const char* name;
    Removal removal;
};

class RemovalTest : public ContactTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, RemovedColliderReportsLeftOnceThenNothing) {
    GameObject* floor = ground("ground", -5, 10);
    GameObject* r = runner({0, kStandingRest, 0});
    frames(20);
    ASSERT_EQ(log->count("enter ground"), 1);
    // Drops the first enter and its stays, so that the exit can be checked as the last event of
    // what is left.
    log->events.clear();
    switch (GetParam().removal) {
        case Removal::DisableCollider: floor->GetComponent<BoxCollider>()->setEnabled(false); break;
        case Removal::DeactivateObject: floor->SetActive(false); break;
        case Removal::DestroyObject: GameObject::Destroy(floor); break;
    }
    frames(60);
    // A destroyed object is still there for the rest of its frame, so it may be stayed on first.
    const auto exit = std::find(log->events.begin(), log->events.end(), "exit ground");
    ASSERT_NE(exit, log->events.end());
    EXPECT_EQ(std::count(log->events.begin(), exit, "stay ground"), GetParam().removal == Removal::DestroyObject ? 1 : 0);
    // The exit is the final entry: no second exit, stay or enter follows it in the whole second.
    EXPECT_EQ(log->events.end() - exit, 1);
    EXPECT_LT(r->transform().position().y, -1.0f);  // nothing holds the runner up any more
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovalTest,
                         ::testing::Values(RemovalCase{"DisableCollider", Removal::DisableCollider},
                                           RemovalCase{"DeactivateObject", Removal::DeactivateObject},
                                           RemovalCase{"DestroyObject", Removal::DestroyObject}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, ReenabledColliderIsEnteredAgain) {
    GameObject* floor = ground("ground", -5, 10);
    runner({0, kStandingRest, 0});
    frames(20);
    log->events.clear();
    auto* collider = floor->GetComponent<BoxCollider>();
    // Off and on again with no step between them still ends the old contact: the runner hears an
    // exit and a new enter, not an unbroken stay.
    collider->setEnabled(false);
    collider->setEnabled(true);
    frames(2);
    EXPECT_EQ(log->folded(), (std::vector<std::string>{"exit ground", "enter ground", "stay ground"}));
}

struct TunnelCase {
    const char* name;
    bool sphere;
    Vector3 start;
    Vector3 velocity;
    Vector3 wallCenter;
    Vector3 wallSize;
};

class TunnelTest : public ContactTest, public ::testing::WithParamInterface<TunnelCase> {};

// The bodies move 0.6 or 1.2 units in a step and the boxes are 0.5 thick, so testing only where
// each step ends could miss the box.
TEST_P(TunnelTest, FastBodyStopsAtAThinBox) {
    const TunnelCase& c = GetParam();
    box("wall", c.wallCenter, c.wallSize);
    GameObject* mover = GameObject::Create("mover");
    mover->transform().setPosition(c.start);
    // How far the shape extends from its centre along its path. The capsule travels level, so its
    // radius counts and not its height.
    float reach;
    if (c.sphere) {
        auto* sphere = mover->AddComponent<SphereCollider>();
        sphere->radius = 0.2f;
        reach = 0.2f;
    } else {
        auto* cap = mover->AddComponent<CapsuleCollider>();
        cap->radius = 0.46f;
        cap->height = 1.77f;
        reach = 0.46f;
    }
    auto* rb = mover->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->velocity = c.velocity;
    auto* moverLog = mover->AddComponent<ContactLog>();
    frames(60);
    const Vector3 dir = glm::normalize(c.velocity);
    // The box's near face measured along the path. For the wall at z 5 it is 5 - 0.25 = 4.75, so
    // the capsule stops at 4.29. For the falling sphere dir is (0, -1, 0), which gives 0.25 - 0.25
    // = 0 and a stop at -0.2 along dir, that is y 0.2.
    const float wallNear = glm::dot(c.wallCenter, dir) - glm::dot(glm::abs(dir), c.wallSize) * 0.5f;
    EXPECT_NEAR(glm::dot(mover->transform().position(), dir), wallNear - reach, 0.01f);
    EXPECT_NEAR(glm::dot(rb->velocity, dir), 0, 1e-4f);
    EXPECT_EQ(moverLog->count("enter wall"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, TunnelTest,
    ::testing::Values(TunnelCase{"CapsuleRunningAt30", false, {0, 1, 0}, {0, 0, 30}, {0, 1, 5}, {8, 4, 0.5f}},
                      TunnelCase{"SmallSphereAt30", true, {0, 1, 0}, {0, 0, 30}, {0, 1, 5}, {8, 4, 0.5f}},
                      TunnelCase{"SphereFallingAt60", true, {0, 10, 0}, {0, -60, 0}, {0, -0.25f, 0}, {4, 0.5f, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

struct GravityCase {
    const char* name;
    Vector3 gravity;
    bool useGravity;
    float expectedVy;  // after half a second of free fall
};

class GravityTest : public ContactTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityTest, FreeBodyFallsUnderTheWorldGravity) {
    const GravityCase& c = GetParam();
    // Each case must begin with the default, so this also fails if gravity set by an earlier test
    // carried over.
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Physics::setGravity(c.gravity);
    runner({0, 100, 0});
    body->useGravity = c.useGravity;
    frames(30);  // 25 physics steps
    // Speed is gravity times half a second, such as -40 * 0.5 = -20. One step more or less would
    // change that by 0.8, so the tolerance also pins the number of steps.
    EXPECT_NEAR(body->velocity.y, c.expectedVy, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Settings, GravityTest,
                         ::testing::Values(GravityCase{"Default", {0, -9.81f, 0}, true, -9.81f * 0.5f},
                                           GravityCase{"Jump", {0, -40, 0}, true, -20},
                                           GravityCase{"SneakerApex", {0, -9.8f, 0}, true, -4.9f},
                                           GravityCase{"GravityOff", {0, -40, 0}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, JumpUnderJumpGravityLandsAfterThreeQuartersOfASecond) {
    ground("ground", -10, 20);
    GameObject* r = runner({0, kStandingRest, 0});
    frames(10);
    // The wait below ends when the log holds one enter; the one from first settling would end it
    // too early.
    log->events.clear();
    body->velocity = {0, 15, 0};
    Physics::setGravity({0, -40, 0});
    float apex = 0;
    const int landed = framesUntil([&] {
        // The peak is gathered inside the condition, so it is sampled as often as framesUntil
        // tests it.
        apex = std::max(apex, r->transform().position().y - kStandingRest);
        return log->count("enter ground") == 1;
    });
    // Height is v * v / 2g = 225 / 80, about 2.81, and time in the air is 2v / g = 30 / 40 = 0.75
    // seconds, or 45 frames.
    EXPECT_NEAR(apex, 15.0f * 15.0f / 80.0f, 0.15f);
    EXPECT_NEAR(landed / 60.0f, 0.75f, 0.05f);
}

TEST_F(ContactTest, TimeScaleZeroRunsNoStep) {
    ground("ground", -10, 20);
    GameObject* r = runner({0, 3, 0});
    Time::timeScale = 0;
    frames(120);
    // Compared exactly, since even one step would have given the falling runner some speed.
    EXPECT_EQ(r->transform().position(), Vector3(0, 3, 0));
    EXPECT_EQ(body->velocity, Vector3(0));
    EXPECT_TRUE(log->events.empty());
    Time::timeScale = 1;
    frames(60);
    EXPECT_NEAR(r->transform().position().y, kStandingRest, 0.002f);
}

// A body's own velocity is followed along its way, as the thin boxes above need, but a place set
// through the transform is not: the piece goes from z -40 to 40 past the runner at 0 and touches
// nothing.
TEST_F(ContactTest, TransformMovesCountOnlyWhereTheyLand) {
    // A pooled track piece jumps 80 units ahead in one go, over the resting runner's path.
    ground("ground", -10, 20);
    GameObject* piece = box("piece", {0, 1, -40}, {4, 2, 4});
    runner({0, kStandingRest, 0});
    frames(10);
    piece->transform().setPosition({0, 1, 40});
    frames(10);
    EXPECT_EQ(log->count("enter piece"), 0);
}

TEST_F(ContactTest, TeleportIntoABoxPushesOutThroughTheNearestFace) {
    ground("ground", -10, 20);
    // The front is at z 5 - 3 = 2 and the roof at y 4. The move below leaves 0.5 to the front but
    // 1.25 + 0.46 = 1.71 to either side, so the front is the shortest way out.
    box("train", {0, 2, 5}, {2.5f, 4, 6});
    GameObject* r = runner({0, kStandingRest, 0});
    frames(5);
    // Stepping 0.5 into the front of a train: pushed back out of the front, not onto the roof.
    r->transform().setPosition({0, kStandingRest, 2 - 0.46f + 0.5f});
    frames(1);
    EXPECT_NEAR(r->transform().position().z, 2 - 0.46f, 0.01f);
    EXPECT_NEAR(r->transform().position().y, kStandingRest, 0.01f);
    EXPECT_EQ(log->count("enter train"), 1);
    EXPECT_NEAR(log->entered.normal.z, -1, 1e-4f);
}

TEST_F(ContactTest, KinematicBodyHoldsADynamicOneButIsNotMovedByPhysics) {
    GameObject* platform = box("platform", {0, -0.5f, 0}, {4, 1, 4});
    auto* platformBody = platform->AddComponent<Rigidbody>();
    platformBody->isKinematic = true;
    // Were a kinematic body moved by its velocity, the platform would be about 5 units away after
    // this second; its position is compared exactly.
    platformBody->velocity = {5, 0, 0};
    auto* platformLog = platform->AddComponent<ContactLog>();
    box("pillar", {1, -0.5f, 0}, {1, 1, 1});  // overlaps the platform: static against kinematic never touches
    GameObject* r = runner({0, 2, 0});
    frames(60);
    EXPECT_EQ(platform->transform().position(), Vector3(0, -0.5f, 0));
    EXPECT_NEAR(r->transform().position().y, kStandingRest, 0.002f);
    EXPECT_EQ(platformLog->folded(), (std::vector<std::string>{"enter runner", "stay runner"}));
}

TEST_F(ContactTest, SceneLoadDropsContactsWithoutCallbacks) {
    world->registerScene("next", [](World&) {});
    ground("ground", -5, 10);
    GameObject* r = runner({0, kStandingRest, 0});
    // The runner and its log outlive the load while the ground does not, so a callback about the
    // lost contact would have somewhere to show.
    GameObject::DontDestroyOnLoad(r);
    frames(10);
    log->events.clear();
    world->loadSceneNow("next");
    frames(30);
    EXPECT_TRUE(log->events.empty());
    // The runner has fallen through where the ground was, so the contact is really gone and not
    // merely silent.
    EXPECT_LT(r->transform().position().y, 0);
    EXPECT_EQ(Physics::world().pairCount(), 0u);
}

TEST_F(ContactTest, TwoBodiesPushEachOtherApartByMass) {
    auto ball = [](const char* name, float x, float mass, float vx) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition({x, 0, 0});
        go->AddComponent<SphereCollider>()->radius = 0.5f;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = mass;
        rb->velocity = {vx, 0, 0};
        return rb;
    };
    Rigidbody* heavy = ball("heavy", -2, 3, 5);
    Rigidbody* light = ball("light", 2, 1, 0);
    // The surfaces are 4 - 1 = 3 units apart and close at 5 a second, so they meet after 0.6
    // seconds, well inside this one.
    frames(60);
    EXPECT_GE(light->transform().position().x - heavy->transform().position().x, 1 - 1e-3f);
    // The heavy ball keeps moving and carries the light one ahead of it.
    EXPECT_GT(heavy->velocity.x, 0);
    // Momentum is kept through the push: 3 * 5 = 15 before, and the same sum of mass times speed
    // after.
    EXPECT_NEAR(heavy->velocity.x * 3 + light->velocity.x, 15, 1e-3f);
}

TEST_F(ContactTest, SameInputsGiveTheSameRun) {
    auto run = [this]() {
        // The old world goes before the new one is made, and the clock is reset so that time left
        // over from the first run cannot shift the second run's steps.
        world.reset();
        Time::reset();
        world = std::make_unique<World>();
        for (int i = 0; i < 5; ++i) ground("ground" + std::to_string(i), i * 7.3f, 7.3f);
        box("train", {2.5f, 1.5f, 20}, {2.5f, 3, 8});
        GameObject* r = runner({0, 3, 0});
        std::vector<Vector3> path;
        for (int i = 0; i < 120; ++i) {
            if (i == 20) body->velocity = {15, 8, 25};
            // The first run ends with this gravity, so the second matches only if its world begins
            // at the default again.
            if (i == 50) Physics::setGravity({0, -40, 0});
            frames(1);
            path.push_back(r->transform().position());
        }
        return path;
    };
    const auto first = run();
    const auto second = run();
    // Exact comparison of all 120 positions: a difference in the last bit fails, as it would grow
    // in a longer run.
    EXPECT_EQ(first, second);
}

}  // namespace
