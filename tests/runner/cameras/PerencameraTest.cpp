#include "runner/Perencamera.h"

#include <cmath>

#include "engine/store/SettingsStore.h"
#include "runner/RigStartAnimation.h"
#include "runner/cameras/FollowersFixture.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"
#include "support/CaseName.h"

using engine::Time;
using engine::Vector3;

namespace {

using support::PrintTo;

class CameraRig : public FollowersFixture {};

TEST_F(CameraRig, HeightFollowsTheRunnersHeightOffTheGroundAndTheZonesOnIt) {
    build();
    pinRunner();
    beginRun(15);
    Perencamera::isfolowwenstartnew = true;
    struct Case {
        float y;
        float zone;  // the height a zone set before
        bool flying;
        float expected;
    };
    const Case cases[] = {
        {0.8f, 1, false, 1},   // on the ground inside "backmap"
        {0.8f, 0, false, 0},   // on the ground inside "dowleft"
        {3.9f, 1, false, 1},   // a jump's apex is still the zone's business
        {4.0f, 1, false, 3},   {4.5f, 0, false, 3}, {5.0f, 1, false, 3},
        {5.01f, 3, false, 2},  {9.0f, 1, false, 2},
        {4.5f, 1, true, 1},    // in flight the flight sets the height
        {9.0f, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " zone " << c.zone << " flying " << c.flying);
        rig().height = c.zone;
        Manageritem::baycoin = c.flying;
        placeRunner({0, c.y, 20});
        frames(1);
        EXPECT_FLOAT_EQ(rig().height, c.expected);
    }
}

TEST_F(CameraRig, StandsStillWithoutARunOrBeforeItCarriesTheCamera) {
    build();
    pinRunner();
    placeRunner({2.5f, 0.8f, 30});
    const Vector3 before = rigAt();
    Perencamera::isfolowwenstartnew = true;
    frames(10);  // no run
    EXPECT_EQ(rigAt(), before);
    Perencamera::isfolowwenstartnew = false;
    beginRun(15);
    frames(10);  // a run, but the start operation has not run
    EXPECT_EQ(rigAt(), before);
}

TEST_F(CameraRig, FirstStartRampsTheSpeedFrom5To16In17FramesAndUnlocksSteering) {
    build();
    beginRun(5);
    frames(10);
    // At the slow start the runner refuses to change lane.
    runner().StartCoroutine(runner().Muvingleft());
    frames(3);
    EXPECT_FLOAT_EQ(runner().rb->velocity.x, 0);

    startRun();
    EXPECT_TRUE(Perencamera::isfolowwenstartnew);
    EXPECT_FALSE(rig().alow);
    EXPECT_EQ(UImanager::coinforuplv, 1000);
    // The first step of the ramp comes with the start itself.
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 6);
    EXPECT_FLOAT_EQ(Perencamera::heightDamping2, 4);
    EXPECT_EQ(framesUntil([&] { return !rig().isfolowsoll; }, 100), 16);
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 16);
    EXPECT_FLOAT_EQ(Perencamera::heightDamping2, 20);
    frames(20);
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 16);
    EXPECT_FLOAT_EQ(Perencamera::heightDamping2, 20);

    runner().StartCoroutine(runner().Muvingleft());
    frames(3);
    EXPECT_FLOAT_EQ(runner().rb->velocity.x, 15);
    // Rigid now: the rig keeps 5 behind the runner.
    frames(30);
    EXPECT_NEAR(rigAt().z, runnerAt().z - 5, 1e-3f);
}

class StartTimeScale : public FollowersFixture, public testing::WithParamInterface<bool> {};

TEST_P(StartTimeScale, IsSlowerUntilTheTutorialIsDone) {
    const bool tutorialDone = GetParam();
    if (tutorialDone) engine::Store().SetInt("hd", 1);
    build();
    beginRun(5);
    startRun();
    EXPECT_FLOAT_EQ(Time::timeScale, tutorialDone ? 0.8f : 0.6f);
}

INSTANTIATE_TEST_SUITE_P(CameraRig, StartTimeScale, testing::Bool());

TEST_F(CameraRig, ARestartAlongTheTrackPullsBackAndDolliesInFrom15To5Over100Frames) {
    build();
    beginRun(5);
    startRun();
    // The first start is over; the rig follows rigidly.
    ASSERT_GT(framesUntil([&] { return rig().alow; }, 400), 0);
    ASSERT_FALSE(rig().isfolowsoll);

    // The game flow's restart: back to full speed, then the start operation.
    pinRunner();
    placeRunner({1.3f, 2.1f, 60});
    frames(1);
    Playermuving::speedmuving = 15;
    const float runnerZ = runnerAt().z;
    const float rigZ = rigAt().z;
    startRun();
    EXPECT_FLOAT_EQ(runnerAt().x, 0);  // on the start line
    EXPECT_FLOAT_EQ(runnerAt().y, 0.8f);
    EXPECT_FLOAT_EQ(runnerAt().z, runnerZ - 5);
    EXPECT_FLOAT_EQ(rigAt().z, rigZ - 7);
    EXPECT_NEAR(rig().distance, 14.9f, 1e-5f);
    for (int frame = 1; frame <= 99; ++frame) {
        frames(1);
        EXPECT_NEAR(rig().distance, 14.9f - 0.1f * static_cast<float>(frame), 1e-4f) << frame;
        EXPECT_NEAR(rigAt().z, runnerAt().z - rig().distance, 1e-4f) << frame;
    }
    EXPECT_NEAR(rig().distance, 5, 1e-4f);
    frames(10);
    EXPECT_NEAR(rig().distance, 5, 1e-4f);
    // No ramp on a restart.
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 15);
}

TEST_F(CameraRig, AStartRunsOnceUntilTheRigIsReadyAgain) {
    build();
    beginRun(5);
    startRun();
    const double started = Time::time;
    frames(20);
    auto* animator = rig().GetComponent<engine::Animator>();
    ASSERT_TRUE(animator->enabled());
    placeRunner({2.5f, 0.8f, 40});
    frames(1);
    startRun();  // refused: the first start is still under way
    EXPECT_FLOAT_EQ(runnerAt().x, 2.5f);
    // 1.5 s of engine time after the start the rig's animation is switched off and a start may run.
    ASSERT_GT(framesUntil([&] { return rig().alow; }, 400), 0);
    EXPECT_NEAR(Time::time - started, 1.5, 0.011);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(CameraRig, StartSweepWaitsAtTheRigsPointUntilTheRunHasBegun) {
    build();
    auto* animator = rig().GetComponent<engine::Animator>();
    auto* sweep = rig().GetComponent<RigStartAnimation>();
    animator->SetBool("play", true);
    frames(120);  // well past the sweep's 1.2 s
    EXPECT_TRUE(sweep->sweeping());
    EXPECT_EQ(cameraAt(), camera().folowtofly->transform().position());
    EXPECT_TRUE(rig().alow);  // no start without a run
    beginRun(5);
    frames(1);
    EXPECT_FALSE(sweep->sweeping());
    EXPECT_FALSE(rig().alow);
    EXPECT_TRUE(Perencamera::isfolowwenstartnew);
}

TEST_F(CameraRig, AfterALostRunTheCameraFollowsTheRunnerBackToTheMiddleForTheResults) {
    build();
    beginRun(5);
    startRun();
    frames(60);
    pinRunner();
    placeRunner({-2.5f, 0.8f, 40});
    frames(90);
    ASSERT_LT(rigAt().x, -1.8f);
    // The crash stops the run; the runner's reset puts it back on the middle lane at full time.
    Playermuving::isplay = false;
    Time::timeScale = 1;
    placeRunner({0, 1.8f, 40});
    rig().StartCoroutine(rig().delayfolowcameradie());
    frames(100);
    EXPECT_NEAR(rigAt().x, 0, 0.1f);
    EXPECT_NEAR(rigAt().y, 1.8f + rig().height, 0.2f);
    EXPECT_EQ(cameraAt(), camera().folowtofly->transform().position());
    // Over once its frames are spent.
    const Vector3 settled = rigAt();
    placeRunner({2.5f, 0.8f, 40});
    frames(30);
    EXPECT_EQ(rigAt(), settled);
}

TEST_F(CameraRig, FlightDampingSlowsForTheClimbAndQuickensTwoSecondsAfterIt) {
    build();
    rig().GetItemFly();
    EXPECT_FLOAT_EQ(Perencamera::heightDamping, 1);
    rig().DeleteIItemFly();
    frames(119);
    EXPECT_FLOAT_EQ(Perencamera::heightDamping, 1);
    frames(2);
    EXPECT_FLOAT_EQ(Perencamera::heightDamping, 5);
    rig().ShowEffcts(true);
    EXPECT_TRUE(rig().EffctsFly->activeSelf());
    rig().ShowEffcts(false);
    EXPECT_FALSE(rig().EffctsFly->activeSelf());
}

}  // namespace
