/*
 * Frame-by-frame tests of the runner: lane changes, jumps and rolls, forward motion and score, the
 * menu, pausing, and the saved character and board. A typical test builds the scene, starts a run,
 * triggers a move as a coroutine or direct call, then steps frames and compares position,
 * velocity, shape or animator flags with fixed numbers. Much of the state is static
 * (Playermuving's speed and play flag, Manageritem's power-up flags, the time scale, physics
 * gravity), so it outlives a single move. Tests that loop over cases therefore put back what the
 * next case depends on. Tests that build without ground also switch the body's gravity off and
 * start play by hand.
 */
#include "engine/runtime/Runtime.h"
#include "runner/Playermuving.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "runner/RunnerFixture.h"
#include "save/managerdata.h"
#include "ui/UImanager.h"

using engine::Time;
using engine::Vector3;

namespace {

// The length of one stepped frame. It also serves as the tolerance for measured times, because a
// change is noticed only at the end of the frame in which it happens.
constexpr double kFrame = 1.0 / 60.0;
// A stop check waits 0.02 s, which the headless frame rounds up to two frames.
constexpr double kCheck = 2 * kFrame;

// Adds two helpers that time a lane change by its sideways velocity. They belong in the order
// moving, then stopped: before the push begins the velocity is already near 0, which the second
// helper would take for a finished move.
class Runner : public RunnerFixture {
protected:
    // Steps until the runner's sideways velocity is set, then returns the engine time then.
    double framesUntilMoving() {
        // The push is 15 units a second, so a threshold of 1 separates moving from standing
        // without depending on an exact value. The search ends after 10 frames, and a result of 0
        // or less fails the test.
        EXPECT_GT(framesUntil([&] { return std::fabs(runner().rb->velocity.x) > 1; }, 10), 0);
        return Time::time;
    }
    // Steps until the lane change stops (velocity zeroed by the stop check); engine time then.
    double framesUntilStopped(float& peak) {
        // Starts from the present distance, so the result covers the position at the call as well
        // as the later frames.
        peak = std::fabs(position().x);
        EXPECT_GT(framesUntil(
                      [&] {
                          // The peak is updated before the stop is judged, so the frame in which
                          // the stop is seen counts too.
                          peak = std::max(peak, std::fabs(position().x));
                          return std::fabs(runner().rb->velocity.x) <= 1;
                      },
                      200),
                  0);
        return Time::time;
    }
};

// ---- lane change ----

TEST_F(Runner, LaneChangeTakesAboutASixthOfASecondAndEndsOnTheLane) {
    // Muvingleft pushes towards positive x and Muvingright towards negative x. Lanes lie at -2.5,
    // 0 and 2.5, so from the middle one change covers 2.5 units at 15 a second: 2.5 / 15 = 0.167
    // s.
    build();
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        startRun();
        start(direction > 0 ? &Playermuving::Muvingleft : &Playermuving::Muvingright);
        const double moving = framesUntilMoving();
        // poinstart holds the x at which the change began, here the middle lane. The stop is
        // measured from it, so it must not change while the move is under way.
        EXPECT_FLOAT_EQ(runner().poinstart, 0);
        EXPECT_EQ(runner().stylemuving, direction > 0 ? 1 : 0);
        EXPECT_FLOAT_EQ(runner().lastvectoryx, 15.0f * static_cast<float>(direction));

        const int reach = framesUntil([&] { return direction * position().x >= 2.5f - 1e-4f; }, 60);
        EXPECT_NEAR(Time::time - moving, 0.17, kFrame);
        ASSERT_GT(reach, 0);
        float peak = 0;
        const double stopped = framesUntilStopped(peak);
        // The velocity goes to zero at a check, not at the moment the lane is reached. With checks
        // two frames apart, the stop comes between about 0.167 s and 0.2 s after the push, which
        // the tolerance of two frames covers.
        EXPECT_NEAR(stopped - moving, 0.18, kCheck);
        // Between two checks the body may run one physics step past the lane, for one frame.
        EXPECT_LE(peak, 2.5f + 15 * Time::fixedDeltaTime + 1e-4f);
        frames(30);
        // An exact comparison: the runner has to rest on the lane itself, not wherever the last
        // physics step left it.
        EXPECT_EQ(position().x, 2.5f * static_cast<float>(direction));
        // The width of the change is kept without a sign, so it is 2.5 in both directions.
        EXPECT_FLOAT_EQ(runner().distince, 2.5f);
        // Back to the middle, so that the second direction also covers exactly one lane.
        runner().transform().setPosition({0, 0.8f, position().z});
    }
}

TEST_F(Runner, ASecondSwipeWaitsAndThenCoversAnotherLane) {
    build();
    startRun();
    // Starting on the lane at -2.5 leaves room for two changes the same way: -2.5 to 0, then 0 to
    // 2.5.
    runner().transform().setPosition({-2.5f, 0.8f, position().z});
    start(&Playermuving::Muvingleft);
    frames(3);
    ASSERT_GT(position().x, -2.5f);
    start(&Playermuving::Muvingleft);
    // The second waits while the first is still moving.
    frames(3);
    EXPECT_FLOAT_EQ(runner().poinstart, -2.5f);
    // poinstart turning 0 marks the moment the waiting swipe takes over. The runner must be on the
    // middle lane by then, since the second change measures its 2.5 units from that point.
    ASSERT_GT(framesUntil([&] { return runner().poinstart == 0.0f; }, 60), 0);
    EXPECT_FLOAT_EQ(position().x, 0);
    frames(40);
    EXPECT_EQ(position().x, 2.5f);
}

TEST_F(Runner, NoLaneChangeWhileTheStartRampIsSlow) {
    build();
    // The limit of 10 is itself still too slow; a swipe works only above it, as 10.5 shows.
    const std::vector<std::pair<float, bool>> cases = {{0, false}, {5, false}, {10, false}, {10.5f, true}, {16, true}};
    for (const auto& [speed, moves] : cases) {
        SCOPED_TRACE(speed);
        startRun();
        // Set after startRun, so that this is the speed the swipe finds.
        Playermuving::speedmuving = speed;
        start(&Playermuving::Muvingleft);
        frames(30);
        EXPECT_EQ(position().x > 1, moves);
        // Return to the middle and let 30 frames pass, so that a change from this case is over
        // before the next speed is tried.
        runner().transform().setPosition({0, 0.8f, position().z});
        frames(30);
    }
}

// Without ground or fences only the frame step holds the runner on the track.
TEST_F(Runner, OuterLanesAreClampedByTheFrameStep) {
    build({.save = true, .ground = false});
    Playermuving& pm = runner();
    // There is no ground in this scene, so with gravity on the runner would fall during the 60
    // frames.
    pm.rb->useGravity = false;
    Time::timeScale = 1;
    Playermuving::isplay = true;
    struct Case {
        const char* name;
        bool longFlight;
        bool afterFlight;
        // The largest distance from the middle that the frame step allows: 3.5 in a plain run,
        // which is one unit beyond the outer lane, and 2.5 during or after a flight.
        float limit;
    };
    for (const Case& c : {Case{"running", false, false, 3.5f}, Case{"flying", true, false, 2.5f},
                          Case{"after a flight", false, true, 2.5f}}) {
        SCOPED_TRACE(c.name);
        Manageritem::baylongcoin = c.longFlight;
        for (float side : {1.0f, -1.0f}) {
            pm.delayleftright = false;
            pm.transform().setPosition({2.5f * side, 0.8f, 5});
            pm.rb->velocity = {0, 0, 0};
            // The swipe goes outwards from an outer lane, so its goal would be 5 units from the
            // middle. The clamp keeps the runner from getting there, and the stop check never sees
            // a finished lane.
            start(side > 0 ? &Playermuving::Muvingleft : &Playermuving::Muvingright);
            // Set only after the swipe has started. With the flag already up, an outward swipe
            // from an outer lane is refused and there would be no push to clamp.
            pm.delayleftright = c.afterFlight;
            frames(60);
            EXPECT_EQ(position().x, c.limit * side);
            // The stop check gives up after 20 checks and leaves the push on.
            EXPECT_FLOAT_EQ(std::fabs(pm.rb->velocity.x), 15);
        }
    }
    Manageritem::baylongcoin = false;
    pm.transform().setPosition({3, 10, 5});
    frames(1);
    EXPECT_FLOAT_EQ(position().x, 2.5f) << "above y 9 the outer lanes are the limit";
}

// Until it gives up, the stop check pushes again whatever stopped the sideways motion.
TEST_F(Runner, AStopCheckGivesUpAfterTwentyChecks) {
    build({.save = true, .ground = false});
    Playermuving& pm = runner();
    pm.rb->useGravity = false;
    Time::timeScale = 1;
    Playermuving::isplay = true;
    // An outward swipe from the outer lane again: the clamp at 3.5 keeps it from finishing, so the
    // checks run to their full number.
    pm.transform().setPosition({2.5f, 0.8f, 5});
    start(&Playermuving::Muvingleft);
    // The push starts a frame later and the checks come every two frames: the 19th, the last
    // that pushes, is 39 frames on; the 20th, at 41, ends it.
    frames(30);
    // Stops the body by hand at frame 30. A check falls within the next three frames and must set
    // the 15 again.
    pm.rb->velocity = {0, 0, 0};
    frames(3);
    EXPECT_FLOAT_EQ(pm.rb->velocity.x, 15);
    // 30 + 3 + 7 makes 40 frames, which is after the 19th check at 39 and before the 20th at 41.
    // The velocity zeroed here meets only the check that gives up, so it stays 0.
    frames(7);
    pm.rb->velocity = {0, 0, 0};
    frames(10);
    EXPECT_FLOAT_EQ(pm.rb->velocity.x, 0);
}

TEST_F(Runner, AfterAFlightNoLaneChangeOutwardsFromAnOuterLane) {
    build();
    startRun();
    // With this flag up, a swipe outwards from an outer lane does nothing, while one back towards
    // the middle works as usual.
    runner().delayleftright = true;
    runner().transform().setPosition({2.5f, 0.8f, position().z});
    start(&Playermuving::Muvingleft);
    frames(20);
    EXPECT_FLOAT_EQ(position().x, 2.5f);
    EXPECT_FLOAT_EQ(runner().rb->velocity.x, 0);
    start(&Playermuving::Muvingright);
    frames(30);
    EXPECT_EQ(position().x, 0.0f);
}

TEST_F(Runner, SnapGoesToTheNearestLane) {
    build({.save = true, .ground = false});
    Playermuving& pm = runner();
    pm.rb->useGravity = false;
    // The borders lie halfway between lanes, at 1.25 and -1.25. A runner exactly on a border goes
    // to the lane with the smaller x: 1.25 gives 0, and -1.25 gives -2.5.
    const std::vector<std::pair<float, float>> table = {{1.1f, 0},      {1.25f, 0},    {1.3f, 2.5f}, {-1.25f, -2.5f},
                                                        {-1.2f, 0},     {3.4f, 2.5f},  {-3.4f, -2.5f}};
    for (const auto& [from, lane] : table) {
        SCOPED_TRACE(from);
        pm.transform().setPosition({from, 0.8f, 0});
        pm.transform().setEulerAngles({0, 20, 0});
        // For a body at rest the snap is done before StartCoroutine returns, so the checks follow
        // without a frame in between. It also turns the runner straight again.
        pm.StartCoroutine(pm.backtotruposison());
        EXPECT_EQ(position().x, lane);
        EXPECT_EQ(pm.transform().rotation(), engine::Quaternion(1, 0, 0, 0));
    }
    // A body still moving sideways is snapped only once it has stopped.
    pm.transform().setPosition({1.2f, 0.8f, 0});
    // At 5 units a second, three frames carry the body from 1.2 past the border at 1.25. The lane
    // is chosen from where it stops, so it ends on 2.5; a snap at the time of the call would have
    // given 0.
    pm.rb->velocity = {5, 0, 0};
    pm.StartCoroutine(pm.backtotruposison());
    frames(3);
    EXPECT_GT(position().x, 1.25f);
    pm.rb->velocity = {0, 0, 0};
    frames(2);
    EXPECT_EQ(position().x, 2.5f);
}

// ---- jump and roll ----

TEST_F(Runner, JumpRisesAboutThreeUnitsAndLandsAfterThreeQuartersOfASecond) {
    build();
    startRun();
    // No forward motion, so the jump is measured on its own.
    Playermuving::speedmuving = 0;
    const float ground = position().y;
    // The jump sets an upward speed of 15 and changes the global gravity to -40. That gives a rise
    // of 15² / (2 × 40) = 2.81 units and a flight of 2 × 15 / 40 = 0.75 s.
    runner().Jump();
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -40, 0));
    EXPECT_TRUE(runner().animationPlayer->GetBool("jump"));
    const double up = Time::time;
    float top = ground;
    const int n = framesUntil(
        [&] {
            top = std::max(top, position().y);
            // The first 0.1 s is left out, because the runner is still at ground height when the
            // jump begins and would count as landed.
            return Time::time - up > 0.1 && position().y <= ground + 1e-3f;
        },
        120);
    ASSERT_GT(n, 0);
    EXPECT_NEAR(top - ground, 2.8, 0.2);
    EXPECT_NEAR(Time::time - up, 0.75, kFrame);
}

TEST_F(Runner, NoSecondJumpUntilAContactAllowsIt) {
    build();
    startRun();
    runner().Jump();
    frames(10);
    // After 10 frames the runner is still rising, at roughly 15 - 40 / 6 = 8.3. An accepted second
    // jump would put this back to 15, so an unchanged value shows that it was refused.
    const float vy = runner().rb->velocity.y;
    runner().Jump();
    EXPECT_FLOAT_EQ(runner().rb->velocity.y, vy);
    // A jump lasts about 45 frames, so 60 more are enough to land and touch the ground.
    frames(60);
    EXPECT_FLOAT_EQ(position().y, 0.8f);
    EXPECT_TRUE(runner().alowjupm) << "the landing allows the next jump";
    runner().Jump();
    EXPECT_FLOAT_EQ(runner().rb->velocity.y, 15);
}

// A side hit after the last lane change had stopped leaves its mark; the next lane change
// still stops on its lane.
TEST_F(Runner, AnOldSideHitDoesNotCutTheNextLaneChangeShort) {
    build();
    startRun();
    // Set by hand before the swipe, so the mark is already there when the change begins.
    runner().touchtheship = true;
    start(&Playermuving::Muvingleft);
    frames(40);
    EXPECT_EQ(position().x, 2.5f);
    EXPECT_FLOAT_EQ(runner().rb->velocity.x, 0);
}

TEST_F(Runner, NoJumpInFlight) {
    build();
    startRun();
    Manageritem::baycoin = true;
    runner().Jump();
    // The refused jump must not use up the permission; otherwise the runner could not jump after
    // the flight until another contact.
    EXPECT_TRUE(runner().alowjupm);
    EXPECT_FLOAT_EQ(runner().rb->velocity.y, 0);
}

TEST_F(Runner, SneakerJumpStopsRisingSevenAboveTheMark) {
    build();
    for (float mark : {0.0f, 3.0f}) {
        SCOPED_TRACE(mark);
        startRun();
        Playermuving::speedmuving = 0;
        Manageritem::giay = true;
        // The mark is the height from which the 7 units are counted, not the height of the runner:
        // with a mark of 3 the rise ends at 10.
        runner().tranformlimzcheckjump = mark;
        runner().alowjupm = true;
        runner().Jump();
        EXPECT_FLOAT_EQ(runner().rb->velocity.y, 27);
        float top = 0;
        // Gravity returning to -9.8 is the sign that the rise has been ended.
        ASSERT_GT(framesUntil([&] { return engine::Physics::gravity().y == -9.8f; }, 120), 0);
        EXPECT_GE(position().y, mark + 7);
        top = position().y;
        frames(20);
        EXPECT_LT(position().y, top) << "falling under 9.8 from the stop";
        // The height is looked at once a frame, so the stop can come up to one frame of rise late:
        // 27 / 60 = 0.45 units.
        EXPECT_LT(top, mark + 7 + 27 * kFrame);
        // Time to come down before the next mark; a fall from about 10 units under 9.8 takes some
        // 1.4 s, or 85 frames.
        frames(200);
    }
}

TEST_F(Runner, RollTakesTheLowShapeForHalfASecond) {
    build();
    startRun();
    Playermuving& pm = runner();
    // The low shape and the animator flag are set as soon as the roll starts, before the next
    // frame; a timed step half a second later takes both back.
    start(&Playermuving::Muvingdow);
    EXPECT_EQ(pm.capsule->center, Playermuving::lowShape.center);
    EXPECT_FLOAT_EQ(pm.capsule->height, 1.0f);
    EXPECT_TRUE(pm.animationPlayer->GetBool("nam"));
    const double down = Time::time;
    ASSERT_GT(framesUntil([&] { return pm.capsule->height != 1.0f; }, 60), 0);
    EXPECT_NEAR(Time::time - down, 0.5, kFrame);
    EXPECT_EQ(pm.capsule->center, Playermuving::standingShape.center);
    EXPECT_FLOAT_EQ(pm.capsule->height, 1.77f);
    EXPECT_FALSE(pm.animationPlayer->GetBool("nam"));
    frames(10);
    EXPECT_NEAR(position().y, 0.8f, 1e-3f) << "standing again on the ground";

    Manageritem::giay = true;
    start(&Playermuving::Muvingdow);
    // Twice the length of a roll, so a return to the standing shape would have happened by now.
    frames(60);
    EXPECT_FLOAT_EQ(pm.capsule->height, 1.0f) << "sneakers keep the low shape";
}

TEST_F(Runner, ARollInTheAirPullsDown) {
    build();
    // The roll replaces the upward speed instead of adding to it: the vertical velocity becomes
    // -10, or -15 with sneakers.
    for (const auto& [sneakers, pull] : {std::pair{false, -10.0f}, std::pair{true, -15.0f}}) {
        SCOPED_TRACE(sneakers);
        startRun();
        Manageritem::giay = sneakers;
        // Allowed by hand, so the jump does not depend on a contact left over from the previous
        // case.
        runner().alowjupm = true;
        runner().Jump();
        frames(8);
        // Makes sure the runner is still rising, so that the pull down is a real change of
        // direction.
        ASSERT_GT(runner().rb->velocity.y, 1);
        start(&Playermuving::Muvingdow);
        EXPECT_FLOAT_EQ(runner().rb->velocity.y, pull);
        EXPECT_FLOAT_EQ(runner().rb->velocity.x, 0);
        frames(120);
        Manageritem::giay = false;
        runner().setCapsuleShape(Playermuving::standingShape);
    }
}

TEST_F(Runner, ARollStopsALaneChangeWhichThenResumes) {
    build();
    startRun();
    start(&Playermuving::Muvingleft);
    frames(4);
    start(&Playermuving::Muvingdow);
    // The roll zeroes the sideways velocity but does not end the lane change, whose stop check is
    // still running.
    EXPECT_FLOAT_EQ(runner().rb->velocity.x, 0);
    // Checks come every two frames, so three frames contain at least one, and it pushes again
    // because the lane has not been reached.
    frames(3);
    EXPECT_FLOAT_EQ(runner().rb->velocity.x, 15) << "the stop check pushes again";
    frames(60);
    EXPECT_EQ(position().x, 2.5f);
}

TEST_F(Runner, OnTheBoardARollShowsTheLowBoard) {
    build();
    startRun();
    Playermuving& pm = runner();
    Manageritem::van = true;
    // The flag alone does not show the board; SetVan does. During a roll the two board objects
    // swap places, and they swap back when it ends.
    pm.SetVan(true);
    start(&Playermuving::Muvingdow);
    EXPECT_TRUE(pm.downvan->activeSelf());
    EXPECT_FALSE(pm.vangirl->activeSelf());
    EXPECT_TRUE(pm.animationPlayer->GetBool("downhavevan"));
    // 35 frames are about 0.58 s, just over the half second of a roll.
    frames(35);
    EXPECT_FALSE(pm.downvan->activeSelf());
    EXPECT_TRUE(pm.vangirl->activeSelf());
    EXPECT_FALSE(pm.animationPlayer->GetBool("downhavevan"));
}

TEST_F(Runner, LaneChangeLooksFollowTheBoard) {
    build();
    struct Case {
        bool board;
        int direction;
        const char* parameter;
        // Seconds for which the animator flag stays on. Without the board the two directions
        // differ, 0.3 and 0.25; on the board both hold for 0.4.
        double hold;
    };
    for (const Case& c : {Case{false, 1, "muvinftoright", 0.3}, Case{false, -1, "muvingtolef", 0.25},
                          Case{true, 1, "phaitruot", 0.4}, Case{true, -1, "traitruot", 0.4}}) {
        SCOPED_TRACE(c.parameter);
        startRun();
        Manageritem::van = c.board;
        start(c.direction > 0 ? &Playermuving::Muvingleft : &Playermuving::Muvingright);
        // The flag goes up one frame after the swipe, so the time is taken from here.
        frames(1);
        const double on = Time::time;
        EXPECT_TRUE(runner().animationPlayer->GetBool(c.parameter));
        ASSERT_GT(framesUntil([&] { return !runner().animationPlayer->GetBool(c.parameter); }, 60), 0);
        EXPECT_NEAR(Time::time - on, c.hold, kFrame);
        Manageritem::van = false;
        frames(30);
    }
}

// ---- forward motion and score ----

TEST_F(Runner, RunsForwardAtSpeedTimesTimeScale) {
    build();
    startRun(5, 0.8f);
    Playermuving& pm = runner();
    const float z0 = position().z;
    // checkdie moves beside the runner at the same forward speed, so its own starting z is kept
    // for comparison.
    const float companion = pm.checkdie->transform().position().z;
    frames(60);
    // 60 frames are one second: 15 units a second at a time scale of 0.8 make 12 units.
    EXPECT_NEAR(position().z - z0, 15 * 0.8f, 1e-3f);
    EXPECT_NEAR(pm.checkdie->transform().position().z - companion, 15 * 0.8f, 1e-3f);
    const Vector3 model = pm.playermodol->transform().position();
    // The model is a separate object that follows the runner one unit lower.
    EXPECT_FLOAT_EQ(model.y, position().y - 1);
    EXPECT_FLOAT_EQ(model.z, position().z);
}

TEST_F(Runner, ScoreGrowsWithTheCubeOfTheTimeScaleInSinglePrecision) {
    build();
    Playermuving& pm = runner();
    struct Case {
        float scale;
        float distance;
        int score;
    };
    // 1000 units at 1.0 are 6591 points exactly, but 6590 in single precision. Behind the start
    // of the run the score stays at 0.
    for (const Case& c : {Case{0.6f, 1000, 2187}, Case{0.8f, 1000, 3993}, Case{1.0f, 1000, 6590},
                          Case{1.15f, 1000, 9145}, Case{1.0f, 100, 659}, Case{0.8f, 0, 0}, Case{0.8f, -10, 0}}) {
        // Distance is counted from the z stored in savethetranformcheckformuvingvoin, so the
        // runner is placed relative to it.
        pm.transform().setPosition({0, 0.8f, pm.savethetranformcheckformuvingvoin + c.distance});
        pm.Getscore(c.scale);
        EXPECT_EQ(UImanager::coinmuving, c.score) << c.scale << " " << c.distance;
    }
}

TEST_F(Runner, ARiseOfTheTimeScaleRaisesTheWholeScoreAndAPauseKeepsIt) {
    build();
    Playermuving& pm = runner();
    pm.transform().setPosition({0, 0.8f, pm.savethetranformcheckformuvingvoin + 1000});
    frames(5);
    Playermuving::isplay = true;
    // The runner stands still, so the score can change only through the time scale.
    Playermuving::speedmuving = 0;
    Time::timeScale = 0.8f;
    frames(1);
    EXPECT_EQ(UImanager::coinmuving, 3993);
    // The score is worked out afresh from the whole distance, not added up frame by frame. One
    // frame at 0.85 therefore lifts all 1000 units to the new rate: 3 × 1.15³ × 1000 = 4562.
    Time::timeScale = 0.85f;
    frames(1);
    EXPECT_EQ(UImanager::coinmuving, 4562);
    EXPECT_NEAR(4562.0 / 3993.0, 1.14, 0.01);
    // A time scale of 0 must leave the score alone; working it out at that scale would drop it to
    // about 81.
    Time::timeScale = 0;
    frames(10);
    EXPECT_EQ(UImanager::coinmuving, 4562);
}

// ---- outside a run ----

TEST_F(Runner, InTheMenuTheRunnerStaysInItsBoxAndTheModelReturnsEvery20s) {
    build({.save = true, .ground = false});
    Playermuving& pm = runner();
    pm.rb->useGravity = false;
    pm.transform().setPosition({7, 0.5f, 3});
    frames(1);
    // Outside a run x is held at 5 at most and y is raised to 0.8, while z stays as it was.
    EXPECT_EQ(position(), Vector3(5, 0.8f, 3));
    pm.playermodol->transform().setPosition({0, 5, 0});
    const Vector3 menuSpot(-1.25f, 0, -7);
    // 1300 frames are about 21.7 s, enough to contain the 20 s mark. The timer goes back to 0 in
    // the same frame as the model's return.
    ASSERT_GT(framesUntil([&] { return glm::distance(pm.playermodol->transform().position(), menuSpot) < 1e-4f; }, 1300),
              0);
    EXPECT_NEAR(Time::time, 20, 2 * kFrame);
    EXPECT_FLOAT_EQ(pm.timeagainanimation, 0);
}

TEST_F(Runner, PauseStopsTheRunnerAndResumeRestoresTheSpeed) {
    build();
    startRun();
    Playermuving& pm = runner();
    pm.rb->velocity = {3, 4, 0};
    pm.PauseGame();
    EXPECT_EQ(Playermuving::speedmuving, 0);
    EXPECT_EQ(pm.rb->velocity, Vector3(0, 0, 0));
    EXPECT_FALSE(pm.rb->useGravity);
    EXPECT_FALSE(pm.animationPlayer->enabled());
    pm.ExitPause();
    EXPECT_EQ(Playermuving::speedmuving, 15);
    EXPECT_TRUE(pm.rb->useGravity);
    EXPECT_TRUE(pm.animationPlayer->enabled());

    Manageritem::baylongcoin = true;
    pm.PauseGame();
    pm.ExitPause();
    // The speed was 15 before this pause and comes back as 28: resuming chooses it from the flight
    // flag instead of restoring the earlier value. Gravity stays off for the same reason.
    EXPECT_EQ(Playermuving::speedmuving, 28);
    EXPECT_FALSE(pm.rb->useGravity);
}

TEST_F(Runner, TheStartLinePutsRunnerAndModelInPlace) {
    build();
    Playermuving& pm = runner();
    pm.transform().setPosition({1.7f, 3, 44});
    pm.playermodol->transform().setEulerAngles({0, 90, 0});
    // Both the model and this stored rotation are turned by 90 degrees, so facing forward
    // afterwards cannot come from the starting values.
    pm.rotationanimation = {0, 90, 0};
    pm.biinhxit->SetActive(true);
    pm.intheplaysceenmain();
    // Only x and y are put in place; the distance along the track is kept.
    EXPECT_EQ(position(), Vector3(0, 0.8f, 44));
    EXPECT_EQ(pm.checkdie->transform().position(), position());
    EXPECT_NEAR(glm::distance(pm.playermodol->transform().position(), Vector3(0, -0.2f, 44)), 0, 1e-4f);
    EXPECT_NEAR(pm.playermodol->transform().eulerAngles().y, 0, 1e-3f);
    EXPECT_TRUE(pm.animationPlayer->GetBool("play"));
    EXPECT_FALSE(pm.biinhxit->activeSelf());
}

// ---- the saved character and board ----

TEST_F(Runner, TheSavedCharacterIsShownWithItsShoes) {
    struct Case {
        const char* saved;
        const char* shoeAnchor;
        bool onItsFeet;
    };
    // Santa has no shoe anchors: the sneakers stay on the girl's feet.
    for (const Case& c : {Case{"nvgirl", "footL", true}, Case{"nvchinh", "tagettranformgiayleft", true},
                          Case{"nvgau", "tagettranformgiayleftgau", true}, Case{"santa", "footL", false}}) {
        SCOPED_TRACE(c.saved);
        // Each case needs a scene built from nothing: the old world is destroyed first, then
        // class-wide state is reset, and the saved choice is written before build() so that the
        // new scene finds it.
        world.reset();
        world = std::make_unique<engine::World>();
        engine::resetClassWide();
        engine::Store().SetString("nowcharacter", c.saved);
        engine::Store().SetInt(c.saved, 1);
        Playermuving& pm = build();
        for (const auto& model : pm.Allplayer) EXPECT_EQ(model->activeSelf(), model->name == c.saved) << model->name;
        EXPECT_EQ(pm.playermodol->name, c.saved);
        // The animator must belong to the model now shown, or the flags set by jumps and rolls
        // would drive a hidden figure.
        EXPECT_EQ(pm.animationPlayer.get(), pm.playermodol->GetComponent<engine::Animator>());
        EXPECT_EQ(pm.giayleft->transform().parent()->gameObject().name, c.shoeAnchor);
        EXPECT_FALSE(pm.giayleft->activeSelf());
        // For this model the shoes hang on another figure's feet, so comparing positions with its
        // own feet would mean nothing.
        if (!c.onItsFeet) continue;
        for (const auto& [shoe, foot] : {std::pair{pm.giayleft, "rig/legL/footL"}, std::pair{pm.giayrigh, "rig/legR/footR"}}) {
            const Vector3 at = pm.playermodol->FindChild(foot)->transform().position();
            EXPECT_NEAR(glm::distance(shoe->transform().position(), at), 0, 1e-4f) << foot;
        }
    }
}

TEST_F(Runner, TheSavedBoardIsTheOneUnderEveryFigure) {
    engine::Store().SetString("selectedvan", "vancamap");
    engine::Store().SetInt("vancamap", 1);
    Playermuving& pm = build();
    for (const auto* list : {&pm.vantranformlist, &pm.vantranformlistgirl, &pm.vantranformlistgau,
                             &pm.vantranformdownlist}) {
        ASSERT_EQ(list->size(), 3u);
        for (const auto& board : *list) EXPECT_EQ(board->activeSelf(), board->name == "vancamap") << board->name;
    }
    // The boards themselves wait hidden until a hoverboard starts.
    EXPECT_FALSE(pm.van->activeSelf());
    EXPECT_FALSE(pm.downvan->activeSelf());
    managerdata::manager->Savevanuser("vantron");
    pm.loaddatavan();
    // Loading again adds to the list instead of refilling it: 3 + 3 = 6 entries. Each entry must
    // still follow the newly saved name.
    EXPECT_EQ(pm.vantranformlist.size(), 6u);
    for (const auto& board : pm.vantranformlist) EXPECT_EQ(board->activeSelf(), board->name == "vantron");
}

TEST_F(Runner, WithoutSaveDataTheSceneChoiceStands) {
    // With no save data, the model picked in the scene stays, and the static player pointer still
    // refers to this runner.
    Playermuving& pm = build({.save = false, .ground = true});
    EXPECT_EQ(pm.playermodol->name, "santa");
    EXPECT_TRUE(pm.head);
    EXPECT_EQ(Playermuving::player.get(), &pm);
}

// ---- hoverboard from the stock ----

TEST_F(Runner, AHoverboardFromTheStockSpendsOne) {
    build();
    startRun();
    Playermuving& pm = runner();
    pm.StartCoroutine(pm.delayfordestroiitemmain());
    EXPECT_FALSE(pm.vangirl->activeSelf()) << "an empty stock does nothing";
    managerdata::manager->savevan(2);
    // Read right before the call with no frame in between, so the 0.3 rise below comes from the
    // coroutine's first step alone.
    const float modelY = pm.playermodol->transform().position().y;
    pm.StartCoroutine(pm.delayfordestroiitemmain());
    EXPECT_EQ(managerdata::manager->getvan(), 1);
    EXPECT_TRUE(pm.vangirl->activeSelf());
    EXPECT_TRUE(pm.animationPlayer->GetBool("van"));
    EXPECT_NEAR(pm.playermodol->transform().position().y, modelY + 0.3f, 1e-5f);
}

}  // namespace
