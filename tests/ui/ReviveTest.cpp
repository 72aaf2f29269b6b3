#include <string>

#include "audio/Soundmanager.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Time.h"
#include "ui/FlowFixture.h"

namespace {

class ReviveTest : public FlowFixture {
protected:
    void SetUp() override {
        toMenu();
        startRun();
        save().savemuving(1000000);  // no new best: every run ends on the results panel
    }
    bool resultsShown() { return shown(ui().panellost); }
};

TEST(RevivePrice, DoublesFromTheThirdCrash) {
    const int expected[][2] = {{1, 1}, {2, 2}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {10, 1024}};
    for (const auto& [losses, keys] : expected) EXPECT_EQ(UImanager::revivePrice(losses), keys) << losses;
}

// One crash can reach the loss twice (the chaser's catch and the crash itself).
TEST_F(ReviveTest, SecondLossOfOneCrashOffersTheBestScoreButAddsNoCoinsAndNoWindow) {
    save().savecoin(100);
    crash(1000300, 7);
    UImanager::coinmuving = 1000400;
    ui().Lost();
    EXPECT_EQ(save().getmuving(), 1000400);
    EXPECT_EQ(ui().showhighscoreinpanellost->text, "1000400");
    EXPECT_EQ(ui().newsoccoretxt->text, "1000400");
    EXPECT_EQ(save().Getcoin(), 107);
    EXPECT_EQ(ui().checkthedie, 1);
    untilWindowOpen();
    EXPECT_EQ(ui().showbane, 1);
    EXPECT_EQ(ui().needkey, 1);
    frames(200);
    EXPECT_EQ(ui().showbane, 1);
    EXPECT_EQ(save().Getcoin(), 107);
}

TEST_F(ReviveTest, FirstCrashWithOneKeyRevivesAndLeavesNoKeys) {
    setKeys(1);
    crash(500, 3);
    untilWindowOpen();
    EXPECT_EQ(ui().yourkey->text, "1");
    EXPECT_EQ(ui().yourkeyneed->text, "1");
    EXPECT_FLOAT_EQ(ui().timerforkey->value, 100);
    ui().ontheseleckey();
    EXPECT_EQ(engine::Analytics::count("SaveMe:Clicked"), 1u);
    frames(1);
    EXPECT_EQ(save().getkey(), 0);
    EXPECT_EQ(ui().yourkey->text, "1");  // until it is next refreshed
    EXPECT_FALSE(shown(ui().panelseleckey));
    EXPECT_TRUE(UImanager::selectkey);
    EXPECT_TRUE(ui().alowcall);
    frames(300);
    EXPECT_FALSE(resultsShown());
    EXPECT_FLOAT_EQ(ui().timerforkey->value, 100);
}

// 7 coins at the first loss, a revive, 9 more before the last: the player owns 16 more, and the
// run's counter shows all 16 from the revive to the results.
TEST_F(ReviveTest, CoinsOfARunWithAReviveAreAddedOnce) {
    save().savecoin(100);
    setKeys(1);
    crash(500, 7);
    EXPECT_EQ(save().Getcoin(), 107);
    untilWindowOpen();
    ui().ontheseleckey();
    ASSERT_GT(framesUntil([] { return Playermuving::isplay; }, 120), 0);
    UImanager::coin += 9;
    frames(1);
    EXPECT_EQ(std::stoi(ui().coinmain->text), 16);

    crash(800, UImanager::coin);
    EXPECT_EQ(save().Getcoin(), 116);
    ASSERT_GT(framesUntil([&] { return resultsShown() && ui().yourcoinnow->text == "16"; }), 0);
    EXPECT_EQ(ui().yourcoin->text, "116");
    openStore();
    EXPECT_EQ(engine::Store().GetInt("coin"), 116);
}

// The press is tested before the countdown in each tick, so one made before the last tick counts.
TEST_F(ReviveTest, PressBeforeTheLastTickIsHonouredAndOneAfterItIsNot) {
    setKeys(5);
    crash(500, 3);
    untilWindowOpen();
    untilBar(1);
    ui().ontheseleckey();
    frames(1);
    EXPECT_EQ(save().getkey(), 4);
    frames(200);
    EXPECT_FALSE(resultsShown());

    crash(600, 0);
    untilWindowOpen();
    untilBar(0);
    ui().ontheseleckey();
    frames(1);
    EXPECT_EQ(save().getkey(), 4);
    EXPECT_GT(framesUntil([&] { return resultsShown(); }), 0);
}

TEST_F(ReviveTest, ThirdCrashAsksEightKeysAndTooFewShowTheNoticeAndSpendNothing) {
    setKeys(20);
    for (int crashNo = 1; crashNo <= 2; ++crashNo) {
        crash(100 * crashNo, 0);
        untilWindowOpen();
        ui().ontheseleckey();
        frames(120);
    }
    EXPECT_EQ(save().getkey(), 17);
    setKeys(5);
    crash(400, 0);
    untilWindowOpen();
    EXPECT_EQ(ui().needkey, 8);
    EXPECT_EQ(ui().yourkeyneed->text, "8");
    ui().ontheseleckey();
    frames(1);
    EXPECT_TRUE(shown(ui().notinapkey));
    EXPECT_FALSE(UImanager::selectkey);
    EXPECT_EQ(save().getkey(), 5);
    // Each press is tested again; the window runs out and the run ends.
    ui().ontheseleckey();
    EXPECT_GT(framesUntil([&] { return resultsShown(); }), 0);
    EXPECT_EQ(save().getkey(), 5);
    EXPECT_EQ(ui().checkthedie, 0);
    EXPECT_EQ(ui().needkey, 0);
}

TEST_F(ReviveTest, HoverboardLockHoldsForThreeSecondsAfterTheFirstReviveOnly) {
    setKeys(10);
    crash(100, 0);
    untilWindowOpen();
    ui().ontheseleckey();
    frames(1);
    ASSERT_FALSE(UImanager::getvan);
    const double revivedAt = engine::Time::time;

    // A second revive inside those 3 s starts no second lock.
    crash(200, 0);
    untilWindowOpen();
    ui().ontheseleckey();
    frames(1);
    ASSERT_GT(framesUntil([] { return UImanager::getvan; }), 0);
    EXPECT_NEAR(engine::Time::time - revivedAt, 3.0, 1.0 / 60 + 1e-6);
}

TEST_F(ReviveTest, CountdownBarIsFullAgainAtTheNextWindow) {
    setKeys(10);
    crash(100, 0);
    untilWindowOpen();
    untilBar(37);
    ui().ontheseleckey();
    frames(1);
    EXPECT_FLOAT_EQ(ui().timerforkey->value, 37);
    frames(120);
    crash(200, 0);
    untilWindowOpen();
    EXPECT_FLOAT_EQ(ui().timerforkey->value, 100);
}

TEST_F(ReviveTest, WindowLastsOneHundredFramesThenTheRunEnds) {
    crash(100, 2);
    untilWindowOpen();
    const auto opened = engine::Time::frameCount;
    ASSERT_GT(framesUntil([&] { return ui().timerforkey->value == 0; }), 0);
    EXPECT_EQ(engine::Time::frameCount - opened, 100u);
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_EQ(UImanager::coinforuplv, 5000);
    EXPECT_FALSE(shown(ui().BtnPause));
    frames(60);
    EXPECT_FLOAT_EQ(ui().timerforkey->value, 100);
}

// Interstitials: one at the end of every run in which, since the last one, two revive windows opened.
TEST_F(ReviveTest, InterstitialCadenceCountsReviveWindowsAcrossRuns) {
    crash(100, 0);
    EXPECT_GT(framesUntil([&] { return resultsShown(); }), 0);
    EXPECT_EQ(ui().showbane, 1);
    frames(150);
    ui().playAgain();
    frames(40);
    crash(100, 0);
    untilWindowOpen();
    EXPECT_EQ(ui().showbane, 2);
    EXPECT_GT(framesUntil([&] { return resultsShown(); }), 0);
    EXPECT_EQ(ui().showbane, 0);

    // One revive and a final loss in the same run: two windows, one interstitial at its end.
    frames(150);
    ui().playAgain();
    frames(40);
    setKeys(1);
    crash(100, 0);
    untilWindowOpen();
    ui().ontheseleckey();
    frames(120);
    EXPECT_EQ(ui().showbane, 1);
    crash(200, 0);
    untilWindowOpen();
    EXPECT_EQ(ui().showbane, 2);
    EXPECT_GT(framesUntil([&] { return resultsShown(); }), 0);
    EXPECT_EQ(ui().showbane, 0);
}

}  // namespace
