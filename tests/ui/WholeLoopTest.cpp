#include <algorithm>
#include <string>

#include "audio/Soundmanager.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "track/Makesupway.h"
#include "ui/FlowFixture.h"

namespace {

class WholeLoopTest : public FlowFixture {
protected:
    // A tap on the button bound to the operation, as a finger would make it.
    void tap(const char* operation) { ASSERT_EQ(engine::EventSystem::get().click(operation), engine::EventSystem::ClickResult::Pressed) << operation; }
    void untilResultsOffered() {
        ASSERT_GT(framesUntil([&] { return shown(ui().Playagainshowhide); }), 0);
    }
};

TEST_F(WholeLoopTest, MenuPlayCrashResultsPlayAgainCrashAndHome) {
    toMenu();
    EXPECT_EQ(engine::EventSystem::get().click("playAgain"), engine::EventSystem::ClickResult::Hidden);

    tap("play");
    EXPECT_EQ(engine::Analytics::count("Tap_To_Play"), 1u);
    EXPECT_TRUE(shown(ui().panelcoin));
    EXPECT_FALSE(shown(ui().panelmain));
    ASSERT_GT(framesUntil([] { return Playermuving::isplay; }), 0);
    frames(60);
    EXPECT_GT(UImanager::coinmuving, 0);  // the runner scores as it runs
    EXPECT_EQ(std::stoi(ui().cointxt->text), UImanager::coinmuving);
    EXPECT_GE(ui().cointxt->text.size(), 6u);  // with its leading zeros

    // First run: no revive, the window runs out, the results count up.
    Playermuving::isplay = false;
    UImanager::coin = 9;
    const int firstScore = UImanager::coinmuving;
    ui().Lost();
    ASSERT_GT(framesUntil([&] { return shown(ui().opennewHideSocore); }), 0);  // a first run is always a best
    tap("tabtabcontinued");
    untilResultsOffered();
    ASSERT_GT(framesUntil([&] { return ui().yourcoinmuvingnow->text == std::to_string(firstScore); }), 0);
    EXPECT_EQ(save().Getcoin(), 9);
    EXPECT_EQ(save().getmuving(), firstScore);

    // Play again in place: a fresh run from zero, and a second tap in the first 0.5 s does nothing.
    tap("playAgain");
    EXPECT_EQ(engine::Analytics::count("playAgain:Clicked"), 1u);
    EXPECT_FALSE(shown(ui().panellost));
    EXPECT_TRUE(shown(ui().BtnPause));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.8f);
    EXPECT_EQ(UImanager::coinmuving, 0);
    ui().playAgain();
    EXPECT_FALSE(ui().calll);
    frames(40);
    EXPECT_TRUE(ui().calll);
    EXPECT_TRUE(Playermuving::isplay);

    // Second run: a lower score is no new best; results, then home.
    Playermuving::isplay = false;
    UImanager::coinmuving = 1;
    UImanager::coin = 3;
    ui().Lost();
    EXPECT_FALSE(ui().showthenewsocore);
    untilResultsOffered();
    EXPECT_EQ(ui().showbane, 0);  // two revive windows: the interstitial's turn came and went
    EXPECT_EQ(save().Getcoin(), 12);

    const engine::Ref<UImanager> before(&ui());
    Soundmanager::pitchsound = 0.9f;
    UImanager::coinforuplv = 1000;
    tap("gotohome");
    EXPECT_EQ(engine::Analytics::count("GoTo_Home_Btn:Clicked"), 1u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    frames(1);  // the reload happens at the end of the frame
    EXPECT_FALSE(before);
    EXPECT_EQ(world->activeScene(), "mainlv");
    ui().DevMode = true;
    frames(1);
    EXPECT_TRUE(shown(ui().paneloading));
    EXPECT_FALSE(shown(ui().panelmain));
    EXPECT_EQ(UImanager::uimanager.get(), &ui());
    // Class-wide values live on across the reload; the new components start afresh.
    EXPECT_FLOAT_EQ(Soundmanager::pitchsound, 0.9f);
    EXPECT_EQ(UImanager::coinforuplv, 1000);
    EXPECT_FALSE(Makesupway::isnewgame);
    EXPECT_EQ(ui().showbane, 0);
    EXPECT_EQ(ui().checkthedie, 0);
    EXPECT_EQ(save().getmuving(), 0);  // the best score lasts only until the save component is made again
    EXPECT_EQ(save().Getcoin(), 12);
    EXPECT_EQ(engine::Store().GetInt("hd"), 1);
    ASSERT_GT(framesUntil([&] { return shown(ui().panelmain); }), 0);
    EXPECT_EQ(ui().showcoin->text, "12");
    tap("play");
    ASSERT_GT(framesUntil([] { return Playermuving::isplay; }), 0);
}

// Back to the menu without reloading: the same scene, the screens of the start, the balances now.
// Play again along the track: the camera rig pulls the runner back to make room, and the new
// run's score counts from where it starts, never below nothing.
TEST_F(WholeLoopTest, PlayAgainScoresFromZeroWhereTheNewRunStarts) {
    toMenu();
    tap("play");
    ASSERT_GT(framesUntil([] { return Playermuving::isplay && Playermuving::player->transform().position().z > 15; }), 0);
    crash(UImanager::coinmuving, 0);
    ASSERT_GT(framesUntil([&] { return shown(ui().opennewHideSocore); }), 0);
    tap("tabtabcontinued");
    untilResultsOffered();
    frames(60);

    tap("playAgain");
    const float start = Playermuving::player->transform().position().z;
    int lowest = 0;
    std::string lowestShown = "0";
    for (int f = 0; f < 120; ++f) {
        frames(1);
        lowest = std::min(lowest, UImanager::coinmuving);
        if (ui().cointxt->text.starts_with('-')) lowestShown = ui().cointxt->text;
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(lowestShown, "0");
    const float ran = Playermuving::player->transform().position().z - start;
    ASSERT_GT(ran, 2);
    // Truncated towards zero, from the whole distance since the start of this run.
    EXPECT_NEAR(UImanager::coinmuving, ran * 3 * 1.1f * 1.1f * 1.1f, 1.5f);
}

TEST_F(WholeLoopTest, AgainShowsAFreshMenuInTheSameScene) {
    toMenu();
    startRun();
    save().savemuving(1000);
    crash(50, 6);
    untilResultsOffered();
    const engine::Ref<UImanager> flow(&ui());
    ui().Again();
    frames(1);
    EXPECT_TRUE(flow);
    EXPECT_TRUE(shown(ui().panelmain));
    EXPECT_TRUE(shown(ui().btnplay));
    EXPECT_FALSE(shown(ui().paneloading));
    EXPECT_FALSE(shown(ui().panellost));
    EXPECT_FALSE(shown(ui().panelcoin));
    EXPECT_EQ(ui().showcoin->text, "6");
    EXPECT_EQ(UImanager::coinmuving, 0);
    tap("play");
    ASSERT_GT(framesUntil([] { return Playermuving::isplay; }), 0);
}

}  // namespace
