/*
 * Plays flights and sneakers out in the whole game scene and checks how they start, run and end. A
 * test gets a run under way, gives the runner a pickup through take(), then steps frames until a
 * flag, speed or height changes. Much of what is compared is static state, such as the Manageritem
 * flags, Playermuving::speedmuving and the camera values, so the order of pickups and waits within
 * a test matters. FlightTest starts its run in SetUp(), while the sneakers tests call inRun()
 * themselves.
 */
#include "engine/core/Time.h"
#include "runner/Camerafolow.h"
#include "runner/IKanimation.h"
#include "runner/Perencamera.h"
#include "runner/powerups/PowerupFixture.h"

namespace {

constexpr float kFlightHeight = 14.9f;

class FlightTest : public PowerupFixture {
protected:
    void SetUp() override { inRun(); }
    // Engine seconds until the condition holds.
    template <class Pred>
    double secondsUntil(Pred pred, int limit = 3000) {
        // Measured in engine time, not in frames. Running out of frames gives -1, which fails the
        // callers' checks for more than 0 as well as their checks for a near value.
        const double began = engine::Time::time;
        if (framesUntil(pred, limit) < 0) return -1;
        return engine::Time::time - began;
    }
    double climb() {
        // The clock starts at this call, so call it straight after take() to get the length of the
        // whole climb.
        return secondsUntil([&] { return position().y >= kFlightHeight; });
    }
    bool effects() { return visible(Perencamera::managerscen->EffctsFly); }
};

}  // namespace

TEST_F(FlightTest, AShortFlightClimbsForTwoSecondsCruisesAndLandsAfterItsTrail) {
    take(&Makesupway::makeitembay);
    EXPECT_EQ(Camerafolow::speed, 4);
    EXPECT_NEAR(climb(), 2.0, 0.05);
    frames(1);
    EXPECT_TRUE(runner().capsule->enabled()) << "colliders back at the top";
    engineSeconds(1.1);
    EXPECT_EQ(Camerafolow::speed, 1);
    EXPECT_NEAR(position().y, kFlightHeight, 0.01f);
    EXPECT_TRUE(Manageritem::baycoin);

    // The last row of the trail ends the flight.
    ASSERT_GT(secondsUntil([&] { return !animator("bay"); }), 0);
    EXPECT_TRUE(runner().delayleftright);
    EXPECT_TRUE(visible(runner().Rightcheck));
    EXPECT_FALSE(visible(runner().baycao));
    EXPECT_TRUE(runner().rb->useGravity);
    EXPECT_EQ(IKanimation::iklegth1, 0);
    EXPECT_TRUE(Manageritem::baycoin) << "the flag stays on during the fall";
    EXPECT_FALSE(runner().allowcall);
    // The two waits bracket one second: allowcall is still off 0.9 s after the trail's end and
    // back on by about 1.1 s.
    engineSeconds(0.9);
    EXPECT_FALSE(runner().allowcall);
    engineSeconds(0.2);
    EXPECT_TRUE(runner().allowcall);
}

// Drawn or not, the coins of a short flight's last row that the runner passes without taking
// are gone once it has flown past them; in a world never drawn, such a coin may have come to
// rest before it was made the row's end, and is woken for it.
class ShortFlightTest : public FlightTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShortFlightTest, LeavesNoEndCoinBehindDrawnOrNot) {
    // Set before the pickup is taken, so that the whole trail is laid and flown in the chosen
    // mode.
    world->setDrawsPictures(GetParam());
    take(&Makesupway::makeitembay);
    ASSERT_GT(secondsUntil([&] { return !animator("bay"); }), 0);
    frames(2);
    int behind = 0;
    // A coin already waiting to be destroyed counts as gone. Slots in the list can be empty, hence
    // the null test first.
    for (const auto& o : world->objects())
        if (o && o->name == "coinend" && !o->isPendingDestroy() && o->transform().position().z < position().z)
            ++behind;
    EXPECT_EQ(behind, 0);
}

INSTANTIATE_TEST_SUITE_P(Flight, ShortFlightTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Drawn" : "NeverDrawn"); });

TEST_F(FlightTest, TheShortFlightsFlagStaysUntilTheRunnerHasLanded) {
    take(&Makesupway::makeitembay);
    ASSERT_GT(climb(), 0);
    // Ended as its last row of coins ends it, well before the prizes beyond the trail.
    runner().StartCoroutine(runner().exitdelaydestroiitem());
    EXPECT_TRUE(Manageritem::baycoin);
    // The flag has to drop within 600 frames, and the height below shows that it does so low in
    // the fall, not up at 14.9.
    ASSERT_GT(framesUntil([] { return !Manageritem::baycoin; }, 600), 0);
    EXPECT_LT(position().y, 4.2f);
}

TEST_F(FlightTest, AShortFlightTakesTheRunnerOffItsBoard) {
    // One board in stock is enough to ride; the ASSERT below makes sure there is a board for the
    // flight to take away.
    save().savevan(1);
    runner().StartCoroutine(runner().delayfordestroiitemmain());
    ASSERT_TRUE(Manageritem::van);
    take(&Makesupway::makeitembay);
    EXPECT_FALSE(Manageritem::van);
    EXPECT_FALSE(animator("van"));
    EXPECT_FALSE(visible(runner().van) || visible(runner().vangirl) || visible(runner().vangau));
}

TEST_F(FlightTest, TheJetpackClimbsInSevenTenthsOfASecondAtSpeedThirtyAndEndsAtItsLastCoin) {
    // Taken before the pickup as the origin of the distance check: 150 coins have 149 gaps, and
    // 298 units over them is 2 units a gap. The last coin is thus about 348 units from here, with
    // 1 unit of slack allowed.
    const float z0 = position().z;
    take(&Makesupway::makeitembaylong);
    EXPECT_EQ(Playermuving::speedmuving, 30);
    EXPECT_TRUE(effects());
    EXPECT_EQ(Perencamera::heightDamping, 100);
    EXPECT_NEAR(climb(), 0.7, 0.03);
    frames(1);
    EXPECT_TRUE(visible(ui().panelsliderbay)) << "the bar starts at the top";
    EXPECT_EQ(Perencamera::heightDamping, 2);

    const double ended = secondsUntil([] { return !Manageritem::baylongcoin; }, 2000);
    ASSERT_GT(ended, 0);
    // The 150-coin trail begins 50 units ahead and ends before the bar runs out.
    EXPECT_GT(position().z, z0 + 50 + 298 - 1);
    // Counted from just after the top of the climb. A flight ended by its bar alone takes about 13
    // s in the next test, so less than 12 means the last coin ended this one.
    EXPECT_LT(ended, 12);
    EXPECT_EQ(Playermuving::speedmuving, 15);
    EXPECT_FALSE(animator("flylong"));
    EXPECT_FALSE(effects());
    EXPECT_FALSE(visible(runner().baycaodai));
    EXPECT_TRUE(runner().allowcall);
    EXPECT_TRUE(runner().delayleftright);
    EXPECT_TRUE(runner().rb->useGravity);
}

TEST_F(FlightTest, WithoutItsLastCoinTheJetpackEndsThreeSecondsAfterItsBar) {
    take(&Makesupway::makeitembaylong);
    ASSERT_NEAR(climb(), 0.7, 0.03);
    // The trail is laid by now; without its last coin only the bar ends the flight.
    ASSERT_GT(framesUntil([&] { return track().coinend && track().AlowlcreatecoinforFly; }, 600), 0);
    engine::GameObject::Destroy(track().coinend.get());
    const double ended = secondsUntil([] { return !Manageritem::baylongcoin; }, 2000);
    // The time runs from just after the top, where the bar starts: ten seconds of bar and the
    // three after it. The wait for the trail above must therefore be short.
    EXPECT_NEAR(ended, 13.0, 0.1);
    EXPECT_EQ(Playermuving::speedmuving, 15);
}

TEST_F(FlightTest, AJetpackDuringAShortFlightEndsItAtOnce) {
    take(&Makesupway::makeitembay);
    frames(30);
    take(&Makesupway::makeitembaylong);
    // No frame is stepped after the second pickup, so the short flight must be cleared within
    // take() itself.
    EXPECT_FALSE(Manageritem::baycoin);
    EXPECT_FALSE(animator("bay"));
    EXPECT_FALSE(visible(runner().baycao));
    EXPECT_EQ(IKanimation::iklegth1, 0);
    EXPECT_TRUE(Manageritem::baylongcoin);
    EXPECT_TRUE(animator("flylong"));
    // Ending a short flight normally turns gravity back on, so the switch must leave it off for
    // the jetpack.
    EXPECT_FALSE(runner().rb->useGravity);
}

TEST_F(FlightTest, AJetpackEndsTheSneakers) {
    take(&Makesupway::makeitemnhay);
    take(&Makesupway::makeitembaylong);
    EXPECT_FALSE(Manageritem::giay);
    EXPECT_FALSE(visible(runner().giayleft));
    engineSeconds(0.15);
    EXPECT_FALSE(visible(ui().panelslidergiay)) << "the sneakers bar notices at its next tick";
}

// A side hit or a "headship" contact clears only the jetpack's flag.
TEST_F(FlightTest, AJetpackWhoseFlagIsClearedFliesOnToItsLastCoin) {
    take(&Makesupway::makeitembaylong);
    ASSERT_GT(climb(), 0);
    frames(30);
    Manageritem::baylongcoin = false;
    engineSeconds(0.15);
    EXPECT_FALSE(visible(ui().panelsliderbay));
    EXPECT_EQ(Playermuving::speedmuving, 30);
    EXPECT_TRUE(visible(runner().baycaodai));
    EXPECT_FALSE(runner().rb->useGravity);
    // The flag is already false and can't mark the end here; the fall from speed 30 back to 15
    // does.
    ASSERT_GT(framesUntil([] { return Playermuving::speedmuving == 15; }, 1200), 0);
    EXPECT_FALSE(visible(runner().baycaodai));
}

TEST_F(FlightTest, NoObstacleGroupUntilTheTrailsLastCoinIsNear) {
    take(&Makesupway::makeitembaylong);
    ASSERT_GT(framesUntil([&] { return track().coinend && track().AlowlcreatecoinforFly; }, 600), 0);
    // Kept as a number because the coin may be gone by the time the flight ends.
    const float last = track().coinend->transform().position().z;
    bool drawnFar = false;
    bool drawnNear = false;
    framesUntil([&] {
        // Sampled on every frame, with a false call counting as a group drawn. With the last coin
        // at 400 the border is 280: a group drawn at 279 sets drawnFar, one at 280 sets drawnNear.
        if (!track().call) (position().z < last - 120 ? drawnFar : drawnNear) = true;
        return !Manageritem::baylongcoin;
    }, 2000);
    EXPECT_FALSE(drawnFar);
    EXPECT_TRUE(drawnNear);
}

using SneakersTest = PowerupFixture;

TEST_F(SneakersTest, TheCapsuleStaysLowAfterTheSneakersUntilARollOrARestart) {
    inRun();
    take(&Makesupway::makeitemnhay);
    ASSERT_EQ(runner().capsule->height, Playermuving::lowShape.height);
    // Only the flag is cleared; the bar then ends the sneakers at its next tick, and the capsule
    // must stay low through that and the 60 frames after it.
    Manageritem::giay = false;
    engineSeconds(0.15);
    ASSERT_FALSE(visible(runner().giayleft)) << "the bar has ended the sneakers";
    frames(60);
    EXPECT_EQ(runner().capsule->height, Playermuving::lowShape.height);
    runner().StartCoroutine(runner().Muvingdow());
    engineSeconds(0.55);
    EXPECT_EQ(runner().capsule->height, Playermuving::standingShape.height);

    take(&Makesupway::makeitemnhay);
    // No roll is started this time, which leaves the restart as the thing under test.
    runner().stopanimationitem("giay", "giay");
    ui().calll = true;
    ui().playAgain();
    EXPECT_EQ(runner().capsule->height, Playermuving::standingShape.height);
}

TEST_F(SneakersTest, TheSneakersBounceOffTheGroundInARun) {
    inRun();
    // Gravity is moved well away from -15 first, so that seeing -15 afterwards proves the bounce
    // set it.
    engine::Physics::setGravity({0, -40, 0});
    take(&Makesupway::makeitemnhay);
    ASSERT_GT(framesUntil([] { return engine::Physics::gravity().y == -15; }, 30), 0);
    EXPECT_GT(framesUntil([&] { return position().y > 0.9f; }, 30), 0);
}

TEST_F(SneakersTest, TheCrashTakesThePowerUpsLookButLeavesTheFlags) {
    inRun();
    take(&Makesupway::makeitemnhay);
    take(&Makesupway::makeitemhutcoin);
    save().savevan(1);
    runner().StartCoroutine(runner().delayfordestroiitemmain());
    runner().ExitAllItem();
    // Which of the three board models is shown is not fixed here, so all of them are checked.
    for (const auto& look : {runner().magnet, runner().magnet1, runner().magnet2, runner().giayleft, runner().giayrigh,
                             runner().van, runner().vangirl, runner().vangau})
        EXPECT_FALSE(visible(look));
    EXPECT_EQ(IKanimation::iklegth, 0);
    EXPECT_TRUE(Manageritem::giay);
    EXPECT_TRUE(Manageritem::hutcoin);
    EXPECT_TRUE(Manageritem::van);
}
