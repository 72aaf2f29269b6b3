/*
 * Checks the follow camera from the menu's start sweep to the classic view behind the runner, and
 * then its separate behaviours: shaking, ending flights, turning, dipping and showing a flash. The
 * first case loads the main scene and lets the game flow lead; the others build the smaller
 * follower world and set the run and flight flags themselves. Those flags are class-wide, so the
 * table-driven cases set the ones they depend on afresh for each row. Where height matters the
 * runner is pinned, so that physics does not move it away from the tested position.
 */
#include "runner/Camerafolow.h"

#include <cmath>

#include "ads/GDPRManager.h"
#include "engine/core/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/render/Camera.h"
#include "runner/RigStartAnimation.h"
#include "runner/cameras/FollowersFixture.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

class FollowCamera : public FollowersFixture {
protected:
    // Where a world point lands on the screen: x and y from -1 (left, bottom) to 1 (right, top),
    // and its depth in front of the camera.
    Vector3 onScreen(const Vector3& world) {
        // In camera space z is the depth. Dividing by depth and by the tangent of half the field
        // of view maps the top edge to 1: at 60 degrees and depth 10, a local y of about 5.77
        // gives 1. The aspect ratio does the same for the width. A point behind the camera comes
        // out mirrored, so callers need to look at the depth as well.
        const Vector3 local = camera().transform().InverseTransformPoint(world);
        const auto* lens = camera().GetComponent<engine::Camera>();
        const float tanHalf = std::tan(lens->fieldOfView * 0.5f * engine::math::kDeg2Rad);
        const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
        return {local.x / (local.z * tanHalf * aspect), local.y / (local.z * tanHalf), local.z};
    }
    float angleMoved(const Quaternion& from) {
        // The rotation that leads from `from` to the present one; its angle is in radians.
        return std::fabs(glm::angle(camera().transform().rotation() * glm::inverse(from)));
    }
};

TEST_F(FollowCamera, FirstStartFromTheMenuSweepsBehindTheRunnerForTheClassicView) {
    engine::Store().SetInt(GDPRManager::consentKey(), 1);
    loadMainScene();
    frames(1);
    ASSERT_EQ(engine::Camera::main(), camera().GetComponent<engine::Camera>());
    EXPECT_EQ(camera().gameObject().tag, "MainCamera");
    UImanager& flow = *UImanager::uimanager;
    auto inMenu = [&] { return flow.panelmain->activeInHierarchy() && !flow.paneloading->activeInHierarchy(); };
    // A positive result means the condition came true within the allowed frames, so each wait is
    // also a check.
    ASSERT_GT(framesUntil(inMenu), 0);
    auto* animator = rig().GetComponent<engine::Animator>();
    auto* sweep = rig().GetComponent<RigStartAnimation>();

    // The play button: the game flow cues the rig and starts the run at the slow start speed;
    // the rig's start operation runs when its sweep is over.
    flow.play();
    ASSERT_GT(framesUntil([&] { return sweep->sweeping(); }, 100), 0);
    // Still false while the sweep runs; the next wait sees it turn true once the start operation
    // has run.
    EXPECT_FALSE(Perencamera::isfolowwenstartnew);
    ASSERT_GT(framesUntil([&] { return Perencamera::isfolowwenstartnew; }, 300), 0);
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_FALSE(sweep->sweeping());
    EXPECT_FALSE(animator->GetBool("play"));  // the cue is used up
    EXPECT_EQ(UImanager::coinforuplv, 1000);
    frames(60);
    ASSERT_TRUE(Playermuving::isplay);
    // Within these 60 frames the run has left its slow start speed and reached 16.
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 16);
    EXPECT_FALSE(rig().isfolowsoll);

    // Carried by the rig: behind and above the runner, looking down.
    const Vector3 r = runnerAt();
    EXPECT_EQ(cameraAt(), camera().folowtofly->transform().position());
    EXPECT_LT(cameraAt().z, r.z - 5);
    EXPECT_GT(cameraAt().y, r.y + 3);
    EXPECT_LT(camera().transform().forward().y, 0);

    // The runner in the lower middle of the screen; the three lanes run up the screen ahead of
    // it, left to right as on the track, all in view.
    const Vector3 runnerOnScreen = onScreen(r);
    // Checked first, because the x and y of a point behind the camera would mean nothing.
    EXPECT_GT(runnerOnScreen.z, 0);
    EXPECT_NEAR(runnerOnScreen.x, 0, 0.05f);
    EXPECT_LT(runnerOnScreen.y, -0.2f);
    EXPECT_GT(runnerOnScreen.y, -0.8f);
    const float ground = scene::startGroundTop();
    // Left of the screen's edge at -1, so the first lane has a bound to pass; after that each lane
    // must land to the right of the one before.
    float lastX = -2;
    for (float lane : {-2.5f, 0.0f, 2.5f}) {
        SCOPED_TRACE(lane);
        const Vector3 beside = onScreen({lane, ground, r.z});
        const Vector3 ahead = onScreen({lane, ground, r.z + 40});
        EXPECT_LT(std::fabs(beside.x), 1);
        EXPECT_GT(beside.y, -1);
        EXPECT_LT(std::fabs(ahead.x), 1);
        EXPECT_GT(ahead.y, runnerOnScreen.y);
        EXPECT_LT(ahead.y, 1);
        EXPECT_GT(ahead.x, lastX);
        lastX = ahead.x;
    }
}

TEST_F(FollowCamera, ShakeEndsWhereItStarted) {
    build();
    const Vector3 start = cameraAt();
    camera().StartCoroutine(camera().Effect());
    // Measured before any frame passes, so that a shift made while the coroutine starts counts
    // too.
    float furthest = glm::length(cameraAt() - start);
    for (int i = 0; i < 12; ++i) {
        frames(1);
        furthest = std::max(furthest, glm::length(cameraAt() - start));
    }
    // About 0.283, the length of a shift by 0.2 along two axes at once.
    EXPECT_NEAR(furthest, 0.2f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(glm::length(cameraAt() - start), 0, 1e-5f);
}

TEST_F(FollowCamera, LandingCheckEndsAFlightOnceTheRunnerHasComeDown) {
    build();
    pinRunner();
    beginRun(15);
    struct Case {
        bool shortFlight;
        float y;
        float vy;
        bool ends;
    };
    // A short flight ends at 4.1 but not at 4.2 however fast the fall, and a fall of 1 is too slow
    // where 1.5 is enough. A long flight ends low down at falls of 2 and 30, but not at height 6
    // nor while rising.
    const Case cases[] = {
        {true, 4.0f, -2, true},   {true, 4.1f, -1.5f, true}, {true, 4.2f, -8, false},
        {true, 3.0f, -1, false},  {true, 2.0f, 0, false},    {false, 4.0f, -2, true},
        {false, 1.0f, -30, true}, {false, 6.0f, -2, false},  {false, 4.0f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.shortFlight ? "short" : "long") << " y " << c.y << " vy " << c.vy);
        Manageritem::baycoin = c.shortFlight;
        Manageritem::baylongcoin = !c.shortFlight;
        // Set again for each row, because the flight in the row before has cleared it.
        Manageritem::giay = true;
        placeRunner({0, c.y, 20});
        runner().rb->velocity = {0, c.vy, 0};
        frames(1);
        EXPECT_EQ(c.shortFlight ? Manageritem::baycoin : Manageritem::baylongcoin, !c.ends);
        EXPECT_FALSE(Manageritem::giay);  // no sneakers in flight
    }
    // With neither flight on, the same frame step has to leave the sneakers alone.
    Manageritem::baycoin = Manageritem::baylongcoin = false;
    Manageritem::giay = true;
    frames(1);
    EXPECT_TRUE(Manageritem::giay);
}

TEST_F(FollowCamera, TurnsTowardsTheLookAtPointExceptHighInALongFlightOrBeforeTheStart) {
    build();
    pinRunner();
    struct Case {
        float y, z;
        bool running;
        bool longFlight;
        bool turns;
    };
    // The rows pair up around each limit. In a long flight the camera turns at 11.9 but holds at
    // 12.0, while at 14.9 without one it still turns. Outside a run it turns at z 0 but holds at z
    // -2.
    const Case cases[] = {
        {0.8f, 20, true, false, true},   {11.9f, 20, true, true, true}, {12.0f, 20, true, true, false},
        {14.9f, 20, true, false, true},  {0.8f, 0, false, false, true}, {0.8f, -2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " z " << c.z << " run " << c.running << " long "
                                        << c.longFlight);
        Playermuving::isplay = c.running;
        Manageritem::baylongcoin = c.longFlight;
        // The runner is out in the right lane; the camera turns after it or holds still.
        camera().transform().setRotation(engine::math::LookRotation({0, 0, 1}));
        placeRunner({2.5f, c.y, c.z});
        // Taken after the runner is placed, so that what is measured is the turning in the ten
        // frames that follow.
        const Quaternion before = camera().transform().rotation();
        frames(10);
        if (c.turns) {
            // About 0.57 degrees, enough to tell a real turn from rounding.
            EXPECT_GT(angleMoved(before), 0.01f);
        } else {
            // Exact equality: when it holds still, the camera's rotation may not change at all.
            EXPECT_EQ(camera().transform().rotation(), before);
        }
    }
}

TEST_F(FollowCamera, FlightDipRunsOnceAtATime) {
    build();
    const Vector3 start = cameraAt();
    camera().StartCoroutine(camera().dowcamwenFly());
    frames(5);
    camera().StartCoroutine(camera().dowcamwenFly());  // ignored while the first dips
    frames(20);
    // After 25 frames the camera is 1.8 away, nearly all of it downwards. A second dip running
    // alongside would have changed that distance.
    EXPECT_NEAR(glm::length(cameraAt() - start), 1.8f, 0.01f);
    EXPECT_LT(cameraAt().y, start.y - 1.7f);
    EXPECT_FALSE(camera().alowcall);
    frames(60);
    // The flag is set again once the dip is over, which lets the next one start.
    EXPECT_TRUE(camera().alowcall);
}

TEST_F(FollowCamera, FlashAppearsInFrontOfTheCameraForHalfASecond) {
    build();
    camera().Intanceectff();
    engine::GameObject* flash = camera().child.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->transform().parent(), &camera().transform());
    const Vector3 offset = flash->transform().position() - cameraAt();
    // The offset is compared along the world's axes: 2 below the camera and 5 ahead in z.
    EXPECT_NEAR(glm::length(offset - Vector3(0, -2, 5)), 0, 1e-4f);
    // At 60 frames a second half a second is 30 frames, so the flash is still there after 29 and
    // gone after 31. The reference then reads as empty.
    frames(29);
    EXPECT_TRUE(camera().child);
    frames(2);
    EXPECT_FALSE(camera().child);
}

}  // namespace
