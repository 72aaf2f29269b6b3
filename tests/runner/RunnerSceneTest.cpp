/*
 * Drives the runner through simulated frames and checks where it stands, how it steers and how its
 * figure moves. The runner cases build a small world through the fixture, apart from one that
 * loads the main scene, and then feed in swipes or start a command directly. Positions are sampled
 * frame by frame where a passing peak or dip matters, and after a settling time where the end
 * state matters. The last case needs no runner: it works on class-wide power-up flags, which
 * outlive a world and so are reset at its end.
 */
#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "runner/pose/CharacterPose.h"
#include "runner/RunnerFixture.h"
#include "runner/checkposisonplayer.h"
#include "ui/UImanager.h"

using engine::GameObject;
using engine::Input;
using engine::SwipeGesture;
using engine::Time;
using engine::Vector3;

namespace {

class RunnerScene : public RunnerFixture {};

TEST_F(RunnerScene, TheRunnerStandsStillOnTheStartGround) {
    build();
    // The expected top is -0.165, which is 0.965 below the height of 0.8 at which the runner
    // rests.
    EXPECT_FLOAT_EQ(scene::startGroundTop(), 0.8f - 0.08f - 0.885f);
    // Both start beyond the expected range on the wrong side, so the first sampled frame replaces
    // them.
    float low = 10, high = -10;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        low = std::min(low, position().y);
        high = std::max(high, position().y);
    }
    EXPECT_NEAR(low, 0.8f, 1e-4f);
    EXPECT_NEAR(high, 0.8f, 1e-4f);
}

// In the game's own scene the runner stands on the track with the saved figure and steers.
TEST_F(RunnerScene, TheMainSceneHasTheRunnerOnTheTrack) {
    loadMainScene();
    Playermuving& pm = runner();
    EXPECT_EQ(pm.playermodol->name, "nvgirl");
    frames(60);
    EXPECT_NEAR(position().y, 0.8f, 1e-3f);
    startRun(2);
    Input::queueSwipe(SwipeGesture::Left);
    frames(40);
    // Exact equality on purpose: a lane change has to end on the lane's own x, not merely close to
    // it.
    EXPECT_EQ(position().x, -2.5f);
}

// A player's first minute on the start stretch: the run starts, they steer, hit the fence,
// jump and roll, and the runner keeps to the ground all the way down.
TEST_F(RunnerScene, APlayerRunsSteersJumpsAndRolls) {
    build();
    frames(30);
    startRun(2, 1.15f);
    auto swipe = [&](SwipeGesture g, int settle) {
        Input::queueSwipe(g);
        frames(settle);
    };
    swipe(SwipeGesture::Right, 40);
    EXPECT_EQ(position().x, 2.5f);
    // Outwards from the outer lane the side detector meets the fence and the runner bounces
    // back into its lane.
    Input::queueSwipe(SwipeGesture::Right);
    // The bounce is over by the end of the 60 frames, so its peak has to be caught frame by frame:
    // more than 0.5 past the lane at 2.5, then back to exactly 2.5.
    float reached = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        reached = std::max(reached, position().x);
    }
    EXPECT_GT(reached, 3.0f);
    EXPECT_EQ(position().x, 2.5f);
    EXPECT_FLOAT_EQ(runner().rb->velocity.x, 0);
    swipe(SwipeGesture::Left, 40);
    swipe(SwipeGesture::Left, 40);
    EXPECT_EQ(position().x, -2.5f);
    swipe(SwipeGesture::Up, 60);
    EXPECT_NEAR(position().y, 0.8f, 1e-3f);
    EXPECT_TRUE(runner().alowjupm) << "the landing allows the next jump";
    swipe(SwipeGesture::Down, 60);
    EXPECT_NEAR(position().y, 0.8f, 1e-3f);

    float low = 10, high = -10;
    // The frame cap ends the loop even if the runner gets stuck before 390; the check on z below
    // then fails instead of the test hanging.
    for (int i = 0; i < 2000 && position().z < 390; ++i) {
        frames(1);
        low = std::min(low, position().y);
        high = std::max(high, position().y);
    }
    EXPECT_GE(position().z, 390);
    EXPECT_NEAR(low, 0.8f, 1e-3f) << "no bump where the ground boxes meet";
    EXPECT_NEAR(high, 0.8f, 1e-3f);
    // 390 * 3 * 1.45 cubed is about 3567, and the factor 0.99 lowers the bound to about 3531.
    EXPECT_GT(UImanager::coinmuving, 390 * 3 * 1.45f * 1.45f * 1.45f * 0.99f);
}

TEST_F(RunnerScene, TheFigureMovesWithTheAnimator) {
    build();
    Playermuving& pm = runner();
    auto* pose = pm.playermodol->GetComponent<CharacterPose>();
    ASSERT_NE(pose, nullptr);
    // Turns an Euler angle reported from 0 to 360 into a signed one, so that 340 becomes -20 and
    // swings to either side of zero can be compared.
    auto angle = [](const engine::Ref<GameObject>& joint) {
        const float a = joint->transform().localEulerAngles().x;
        return a > 180 ? a - 360 : a;
    };
    startRun();
    pm.intheplaysceenmain();
    float forward = 0, back = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Forward is the negative direction of this angle, hence the minimum here and the maximum
        // for the backward swing.
        forward = std::min(forward, angle(pose->joints.legL));
        back = std::max(back, angle(pose->joints.legL));
    }
    EXPECT_LT(forward, -20) << "the left leg swings forward";
    EXPECT_GT(back, 20) << "and back";

    start(&Playermuving::Muvingdow);
    frames(20);
    EXPECT_LT(pose->joints.body->transform().localPosition().y, -0.3f) << "curled low in a roll";
    frames(30);
    pm.gamelost();
    frames(60);
    // The same signed conversion as above: a reading of 346 counts as -14, and -16 to -12 passes.
    const float fall = pose->joints.body->transform().localEulerAngles().x;
    EXPECT_NEAR(fall > 180 ? fall - 360 : fall, -14, 2) << "knocked back on its feet after a crash";
}

// A world that is never drawn swings the runner's legs, which carry the sneakers' soles, only
// while the sneakers are worn, and puts the pose it owes them on before the sneakers are placed on
// the figure's feet or put on; its upper body stays as it stood until the world is drawn.
TEST_F(RunnerScene, AFigureNeverDrawnSwingsItsLegsOnlyInSneakersAndItsArmsOnlyOnceDrawn) {
    build();
    world->setDrawsPictures(false);
    Playermuving& pm = runner();
    auto* pose = pm.playermodol->GetComponent<CharacterPose>();
    ASSERT_NE(pose, nullptr);
    const engine::Transform& leg = pose->joints.legL->transform();
    // The rest rotation is a copy, while `leg` is a reference that shows the joint's current
    // rotation at each later check.
    const engine::Quaternion armRest = pose->joints.armL->transform().localRotation();
    startRun();
    pm.intheplaysceenmain();
    const engine::Quaternion legRest = leg.localRotation();
    frames(20);
    EXPECT_EQ(leg.localRotation(), legRest) << "no sneakers: the legs stand";
    pm.setTranformitem();
    const engine::Quaternion owed = leg.localRotation();
    EXPECT_EQ(owed, engine::math::Euler(pose->current().legL)) << "placing the sneakers: the legs take their pose";
    EXPECT_NE(owed, legRest);
    frames(7);
    EXPECT_EQ(leg.localRotation(), owed) << "and stand again";
    pm.GetGiay();
    EXPECT_EQ(leg.localRotation(), engine::math::Euler(pose->current().legL)) << "putting them on: the same";
    // Taken relative to the runner, so that the run down the track does not count as movement of
    // the sole.
    const Vector3 sole = pm.giayleft->transform().position() - position();
    frames(20);
    EXPECT_GT(glm::distance(pm.giayleft->transform().position() - position(), sole), 0.08f) << "the sole moves";
    EXPECT_EQ(pose->joints.armL->transform().localRotation(), armRest);
    world->setDrawsPictures(true);
    frames(1);
    EXPECT_NE(pose->joints.armL->transform().localRotation(), armRest);
}

TEST_F(RunnerScene, AFollowerKeepsItsLineAndTakesTheRunnersHeightAndDistance) {
    build();
    GameObject* follower = GameObject::Create("follower");
    follower->transform().setPosition({-6, 0, 0});
    follower->AddComponent<checkposisonplayer>()->taget = &runner().gameObject();
    frames(2);
    EXPECT_EQ(follower->transform().position(), Vector3(-6, 0, 0)) << "nothing outside a run";
    startRun(20);
    frames(10);
    // The follower keeps its own x of -6. Exact equality in y and z means it may not lag a frame
    // behind the runner.
    EXPECT_EQ(follower->transform().position(), Vector3(-6, position().y, position().z));
}

TEST(PowerUpFlags, CreationAndTheReviveClearAllButTheMysteryBox) {
    // Pointers let the loop write to the class-wide flags themselves; the check further down needs
    // only their values.
    for (bool* flag : {&Manageritem::giay, &Manageritem::x2coin, &Manageritem::hutcoin, &Manageritem::baycoin,
                       &Manageritem::van, &Manageritem::baylongcoin, &Manageritem::box, &Manageritem::usingbayitembuy})
        *flag = true;
    Manageritem::DeleteAllItemWendie();
    EXPECT_TRUE(Manageritem::box);
    for (bool flag : {Manageritem::giay, Manageritem::x2coin, Manageritem::hutcoin, Manageritem::baycoin,
                      Manageritem::van, Manageritem::baylongcoin, Manageritem::usingbayitembuy})
        EXPECT_FALSE(flag);
    // Set again so that creating the component has something to clear; the box flag is still set
    // from the loop above.
    Manageritem::giay = true;
    {
        engine::World world;
        auto* items = GameObject::Create("Manageritem")->AddComponent<Manageritem>();
        EXPECT_EQ(Manageritem::mngitem.get(), items);
        EXPECT_FALSE(Manageritem::giay);
        EXPECT_TRUE(Manageritem::box);
    }
    // Clears the box flag too, which the other two resets leave set, so nothing carries over into
    // later tests.
    Manageritem::ResetClassWide();
    EXPECT_FALSE(Manageritem::box);
}

}  // namespace
