/*
 * Drives the chaser through chases, catches, the grab and the reset, and checks it against static
 * state: the follow distance and height in folow, the stumble count emty::die and the hand weights
 * in IkEmty. A test builds its scene with the fixture, starts a run or pins the runner, puts the
 * static values where it needs them, then calls a method or starts a coroutine and steps frames
 * until the change shows. Values set after build() and beginRun() are the ones the chaser works
 * from, so that order has to stay. The hoverboard test loads the main scene instead, because it
 * looks at the revive panel.
 */
#include "runner/emty.h"

#include <cmath>
#include <string>

#include "ads/GDPRManager.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "runner/pose/PolicePose.h"
#include "runner/cameras/FollowersFixture.h"
#include "save/managerdata.h"
#include "track/Manageritem.h"
#include "ui/UImanager.h"
#include "support/CaseName.h"

using engine::Time;
using engine::Vector3;

namespace {

using support::PrintTo;

// One frame at a time scale of 1. A wait can end only on a frame, so the timing checks allow one
// frame of scaled time, which is 0.8 * kFrame at a time scale of 0.8.
constexpr double kFrame = 1.0 / 60.0;

class Chaser : public FollowersFixture {
protected:
    engine::Animator& animator() { return *chaser().amin; }
    // Reads the figure's own flag, not that of its parents, so it tells whether the figure itself
    // was switched on or off.
    bool visible() { return chaser().con->activeSelf(); }
    Vector3 chaserAt() { return chaser().transform().position(); }
    // The first part of the chase runs at once, so the figure is already shown when this returns;
    // the rest advances only as frames are stepped.
    void chase() { chaser().StartCoroutine(chaser().animationrunplay()); }
};

TEST_F(Chaser, ChaseRunsUpToTwoBehindTheRunner) {
    build();
    beginRun(15);
    // Hidden first, so that the check after chase() proves the chase itself brings the figure
    // back.
    chaser().con->SetActive(false);
    folow::distance = 10;
    chase();
    EXPECT_TRUE(visible());
    EXPECT_FALSE(animator().GetBool("play"));
    const int took = framesUntil([&] { return folow::distance <= 2.0001f; }, 100);
    // From 10 to 2 in about 40 frames works out at 0.2 a frame. The limit of 2.0001 leaves room
    // for float rounding on the way.
    EXPECT_NEAR(took, 40, 1);
    frames(2);
    EXPECT_TRUE(animator().GetBool("play"));
    // At speed 15 the runner covers 15 / 60 = 0.25 in a frame, so the chaser may lag by one
    // frame's travel.
    EXPECT_NEAR(chaserAt().z, runnerAt().z - 2, 0.25f);
    EXPECT_NEAR(chaserAt().x, runnerAt().x, 1e-3f);
}

TEST_F(Chaser, DropsBackSixSecondsAfterTheChaseAndIsGoneTwoSecondsLater) {
    build();
    beginRun(15);
    Time::timeScale = 0.8f;
    folow::distance = 2;
    emty::die = 1;
    chase();
    const double began = Time::time;
    // Close behind: one stumble now would be a catch. The count drops after the first 0.2 s
    // and 31 more intervals of 0.2 s.
    ASSERT_GT(framesUntil([&] { return emty::die == 0; }, 1000), 0);
    // That is 6.4 s of scaled time. At a time scale of 0.8 it takes 8 s of frames, about 480, well
    // inside the limit of 1000.
    EXPECT_NEAR(Time::time - began, 0.2 + 31 * 0.2, 0.8 * kFrame);
    EXPECT_TRUE(visible());
    frames(1);
    const double dropped = Time::time;
    // The distance has to hold at 2 for the whole wait; 2.05 is just far enough to notice the
    // first move away without tripping on rounding.
    ASSERT_GT(framesUntil([&] { return folow::distance > 2.05f; }, 1000), 0);
    EXPECT_NEAR(Time::time - dropped, 2, 0.8 * kFrame);
    EXPECT_TRUE(visible());
    // Then it falls back to 10 behind, out of the camera's view, and leaves.
    ASSERT_GT(framesUntil([&] { return !visible(); }, 200), 0);
    EXPECT_NEAR(folow::distance, 10, 0.01f);
    EXPECT_NEAR(chaserAt().z, runnerAt().z - 10, 0.3f);
    EXPECT_EQ(emty::die, 0);
}

TEST_F(Chaser, ARunThatEndedDuringTheChaseKeepsTheCountAndTheChaser) {
    build();
    beginRun(15);
    folow::distance = 2;
    emty::die = 1;
    chase();
    frames(60);
    Playermuving::isplay = false;
    // The first 60 frames end long before the 6.4 s at which the count would drop, and these 900
    // go well past it. Unchanged values therefore show that the chase gave up, not that its moment
    // had yet to come.
    frames(900);
    EXPECT_EQ(emty::die, 1);
    EXPECT_TRUE(visible());
    EXPECT_FLOAT_EQ(folow::distance, 2);
}

TEST_F(Chaser, CatchesOnTheStumbleThatMakesTheCountTwo) {
    build();
    pinRunner();
    struct Case {
        int count;  // stumbles before this one
        bool caught;
    };
    // Only a count of exactly 1 leads to a catch, which puts the count back to 0 and pulls the
    // chaser in to 0.5. From 0 or 2 the count just goes up, to 1 or 3, and the distance stays at
    // 2.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.count);
        emty::die = c.count;
        folow::distance = 2;
        // The first case leaves this flag set, and the later ones would read it as a catch of
        // their own.
        animator().SetBool("cut", false);
        chaser().startatact();
        EXPECT_EQ(animator().GetBool("cut"), c.caught);
        EXPECT_EQ(emty::die, c.caught ? 0 : c.count + 1);
        EXPECT_FLOAT_EQ(folow::distance, c.caught ? 0.5f : 2.0f);
    }
    // A stumble while the chaser is far (count 0) makes it close; the next one is the catch.
    emty::die = 0;
    chaser().startatact();
    EXPECT_FALSE(animator().GetBool("cut"));
    chaser().startatact();
    EXPECT_TRUE(animator().GetBool("cut"));
}

class CatchInTheGame : public Chaser, public testing::WithParamInterface<bool> {};

TEST_P(CatchInTheGame, EndsTheRunUnlessTheRunnerIsOnAHoverboard) {
    const bool onBoard = GetParam();
    engine::Store().SetInt(GDPRManager::consentKey(), 1);
    loadMainScene();
    frames(30);
    beginRun(15);
    Manageritem::van = onBoard;
    // With one stumble already counted, the next call is the catch.
    emty::die = 1;
    chaser().startatact();
    EXPECT_TRUE(animator().GetBool("cut"));  // the grab plays either way
    frames(30);
    EXPECT_EQ(UImanager::uimanager->panelseleckey->activeInHierarchy(), !onBoard);  // the revive offer
}

INSTANTIATE_TEST_SUITE_P(Chaser, CatchInTheGame, testing::Bool());

TEST_F(Chaser, GrabsFromTheSideTheRunnerCanBeReachedFrom) {
    build();
    pinRunner();
    struct Case {
        float x;
        bool fromTheRight;
    };
    // The side changes between -2.0 and -1.9: a runner in the left lane is grabbed with the right
    // hand, one in the middle or right lane with the left.
    for (const Case c : {Case{-2.5f, true}, Case{-2.0f, true}, Case{-1.9f, false}, Case{0, false}, Case{2.5f, false}}) {
        SCOPED_TRACE(c.x);
        // Cleared so that a weight left by the case before cannot pass for this one's; exactly one
        // hand may end up with weight.
        IkEmty::iklegth = IkEmty::iklegth1 = 0;
        placeRunner({c.x, 0.8f, 0});
        chaser().OnanimationCash();
        EXPECT_TRUE(animator().GetBool("cut"));
        EXPECT_FLOAT_EQ(folow::distance, 0.5f);
        EXPECT_FLOAT_EQ(IkEmty::iklegth1, c.fromTheRight ? 1.0f : 0.0f);  // right hand
        EXPECT_FLOAT_EQ(IkEmty::iklegth, c.fromTheRight ? 0.0f : 1.0f);   // left hand
        EXPECT_FLOAT_EQ(folow::height1, c.fromTheRight ? 0.5f : -1.3f);
        EXPECT_NEAR(chaser().transform().eulerAngles().y, c.fromTheRight ? 200.0f : 120.0f, 1e-3f);
    }
}

TEST_F(Chaser, CountsOneStumbleForEveryTenthOfASecond) {
    build();
    chaser().StartCoroutine(chaser().alowcalltheactact());
    EXPECT_FALSE(emty::alowcallhere);
    // Five frames are 0.083 s, still short of the tenth; two more make 0.117 s, just past it.
    frames(5);
    EXPECT_FALSE(emty::alowcallhere);
    frames(2);
    EXPECT_TRUE(emty::alowcallhere);
}

TEST_F(Chaser, GivesUpReturnsToTheStartAndResetsAfterARevive) {
    build();
    beginRun(15);
    emty::die = 1;
    chaser().exittheactack();
    EXPECT_EQ(emty::die, 0);
    EXPECT_FALSE(visible());

    Playermuving::isplay = false;
    chaser().GetComponent<folow>()->target = nullptr;  // hold the chaser still to see it step back
    const float z = chaserAt().z;
    // Put to the opposite of what Agan() must leave, so that the check below cannot pass by
    // itself.
    emty::alowcallhere = false;
    chaser().Agan();
    EXPECT_FLOAT_EQ(chaserAt().z, z - 10);
    EXPECT_TRUE(emty::isactac);
    EXPECT_TRUE(emty::alowcallhere);
    // With the count at 1 the chaser counts as close again, so the next stumble after a revive is
    // a catch.
    EXPECT_EQ(emty::die, 1);

    // The grab leaves a short distance, a changed height, a weighted hand, a turn and the "cut"
    // flag behind, which gives the reset something to undo in each value checked below.
    chaser().OnanimationCash();
    chaser().ResutTranformemty();
    EXPECT_FLOAT_EQ(folow::distance, 10);
    EXPECT_FLOAT_EQ(folow::height1, 0);
    EXPECT_FLOAT_EQ(IkEmty::iklegth, 0);
    EXPECT_FLOAT_EQ(IkEmty::iklegth1, 0);
    EXPECT_EQ(chaser().transform().rotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_FALSE(animator().GetBool("cut"));
}

TEST_F(Chaser, EntryRunsUpFromFarBehindAndStopsRunningUpWithinTwo) {
    build();
    beginRun(15);
    // The run-up relies on this starting distance and does not set it, so a different start would
    // make the rest meaningless.
    ASSERT_FLOAT_EQ(folow::distance, 20);
    chaser().StartCoroutine(chaser().intheplay());
    // Raised by hand after the coroutine has started; the entry has to lower it, and without this
    // the wait below would have nothing to wait for.
    emty::isactac = true;
    EXPECT_TRUE(animator().GetBool("play"));
    ASSERT_GT(framesUntil([&] { return !emty::isactac; }, 200), 0);
    EXPECT_LE(folow::distance, 2.2f);
    EXPECT_FALSE(animator().GetBool("play"));
    frames(30);
    EXPECT_NEAR(folow::distance, 2, 0.21f);
}

TEST_F(Chaser, FollowsBehindAndStaysLowWhileTheRunnerFlies) {
    build();
    pinRunner();
    beginRun(15);
    folow::distance = 2;
    struct Case {
        float x, y;
        float chaserY;
    };
    for (const Case c : {Case{2.5f, 0.8f, 0.8f}, Case{-2.5f, 14.9f, 7.0f}}) {
        SCOPED_TRACE(c.y);
        placeRunner({c.x, c.y, 30});
        // Four seconds let the chaser settle after the jump from the other lane and height. At 0.8
        // it matches the runner's height, but with the runner at 14.9 it stays at 7.
        frames(240);
        EXPECT_NEAR(chaserAt().x, c.x, 0.01f);
        EXPECT_NEAR(chaserAt().y, c.chaserY, 0.01f);
        EXPECT_NEAR(chaserAt().z, runnerAt().z - 2, 0.3f);
    }
}

TEST_F(Chaser, HandsReachForTheCurrentCharactersGrabPoint) {
    build();
    IkEmty& hands = *IkEmty::IKMAGNET;
    struct Case {
        const char* character;
        engine::GameObject* point;
    };
    // The scene's own choice, kept for a character without a grab point of its own.
    engine::Transform* santa = runner().transform().Find("santa/rig/torso/grabpoint");
    ASSERT_NE(santa, nullptr);
    engine::GameObject* santaPoint = &santa->gameObject();
    const Case cases[] = {{"nvchinh", hands.positionmangnetl.get()},
                          {"nvgirl", hands.positionmangnetlgirl.get()},
                          {"nvgau", hands.positionmangnetlgau.get()},
                          {"santa", hands.positionmangnetlgau.get()}};  // another name keeps the last choice
    // The cases share one target and must run in this order: "santa" expects the point that
    // "nvgau" has just set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        ASSERT_NE(c.point, nullptr);
        managerdata::manager->Setnowcharacter(c.character);
        hands.sEttaget();
        EXPECT_EQ(hands.maintaget.get(), c.point);
    }
    // Each grab point sits on its own character.
    auto model = [&](engine::GameObject* point) {
        // Climbs until the parent is the runner, which leaves the character's model, the node
        // directly below the runner.
        engine::Transform* t = &point->transform();
        while (t->parent() && t->parent() != &runner().transform()) t = t->parent();
        return t->gameObject().name;
    };
    EXPECT_EQ(model(hands.positionmangnetl.get()), "nvchinh");
    EXPECT_EQ(model(hands.positionmangnetlgirl.get()), "nvgirl");
    EXPECT_EQ(model(hands.positionmangnetlgau.get()), "nvgau");
    EXPECT_EQ(model(santaPoint), "santa");
}

TEST_F(Chaser, OfficerRunsGrabsWithTheWeightedHandAndFreezesWhenPaused) {
    build();
    pinRunner();
    beginRun(15);
    folow::distance = 2;
    auto* pose = chaser().con->GetComponent<PolicePose>();
    ASSERT_NE(pose, nullptr);
    animator().SetBool("play", true);
    frames(30);
    const float stride = pose->current().legL.x;
    frames(7);
    // Two samples seven frames apart: legs that stand still would give the same angle twice.
    EXPECT_GT(std::fabs(pose->current().legL.x - stride), 5);  // the legs swing

    IkEmty::IKMAGNET->maintaget = IkEmty::IKMAGNET->positionmangnetl;
    chaser().OnanimationCash();  // middle lane: the left hand
    frames(20);
    engine::Transform& arm = pose->joints.armL->transform();
    // The arm points along its own negative y axis, so this is the way it reaches in world space.
    const Vector3 along = arm.TransformDirection({0, -1, 0});
    const Vector3 toGrab = IkEmty::IKMAGNET->maintaget->transform().position() - arm.position();
    // The dot product of two unit vectors is the cosine of the angle between them; 0.99 allows the
    // arm to be about 8 degrees off the grab point.
    EXPECT_GT(glm::dot(glm::normalize(along), glm::normalize(toGrab)), 0.99f);

    chaser().OnthePause();
    // Taken after the pause and compared exactly, since a frozen pose may not change at all over
    // the next 20 frames.
    const engine::Quaternion held = pose->joints.legR->transform().localRotation();
    frames(20);
    EXPECT_EQ(pose->joints.legR->transform().localRotation(), held);
    chaser().OntheResume();
    EXPECT_TRUE(animator().enabled());
}

}  // namespace
