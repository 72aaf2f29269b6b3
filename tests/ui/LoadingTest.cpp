/*
 * Runs the game from a freshly loaded scene through the loading screen to the menu, and in some
 * tests on into a run, checking what is shown, stored and reported on the way. The stored consent
 * answer and the first-game marker "hd" decide whether the player meets the consent dialog and the
 * tutorial, so tests that depend on them set or check them before loading. Waiting is done on a
 * condition, such as the menu being shown, where the exact frame does not matter.
 */
#include <string>
#include <utility>

#include "audio/Soundmanager.h"
#include "engine/analytics/Analytics.h"
#include "engine/audio/AudioSource.h"
#include "engine/config/ActiveConfig.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ads/Network.h"
#include "ads/GDPRManager.h"
#include "track/Makesupway.h"
#include "ui/FlowFixture.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

class LoadingTest : public FlowFixture {};

struct LoadingCase {
    const char* name;
    bool longLoadingScreen;  // the operator's setting
    int menuStep;
    double menuSeconds;
};

class LoadingTiming : public FlowFixture, public ::testing::WithParamInterface<LoadingCase> {};

// The bar reaches step n after (n + 1) * 0.05 s: step 6 at 0.35 s and step 99 at 5.0 s. The
// setting moves the moment the menu appears, not the pace of the bar.
TEST_P(LoadingTiming, MenuComesAtItsStepAndTheBarRunsOnTo99) {
    const LoadingCase c = GetParam();
    engine::AppConfig config;
    config.longLoadingScreen = c.longLoadingScreen;
    // InstallConfig() hands back the config it replaces. The test's own is in force only while the
    // scene loads and is put back before the first ASSERT, since a failed one would leave the
    // function with it still installed.
    const engine::AppConfig before = engine::InstallConfig(config);
    engine::Store().SetInt(GDPRManager::consentKey(), 1);
    // Loaded directly because loadShort() would also set DevMode, which this test leaves as the
    // scene has it.
    loadMainScene();
    engine::InstallConfig(before);
    frames(1);
    const double start = engine::Time::time;
    ASSERT_TRUE(shown(ui().paneloading));
    ASSERT_FALSE(shown(ui().panelmain));

    ASSERT_GT(framesUntil([&] { return shown(ui().panelmain); }), 0);
    EXPECT_NEAR(engine::Time::time - start, c.menuSeconds, 1e-4);
    EXPECT_EQ(ui().Ontheloading->value, c.menuStep);
    EXPECT_FALSE(shown(ui().paneloading));
    EXPECT_EQ(engine::Analytics::count("StartLoading:Finish"), 1u);

    // Hidden behind the menu the bar keeps filling, one step every 0.05 s, and stops at 99.
    if (ui().Ontheloading->value != 99) {
        // The long case skips this wait, as its menu comes when the bar is already at 99.
        ASSERT_GT(framesUntil([&] { return ui().Ontheloading->value == 99; }), 0);
    }
    EXPECT_NEAR(engine::Time::time - start, 5.0, 1e-4);
    // Half a second is time for ten more steps, enough to show that the bar does not pass 99 and
    // the finish is not reported twice.
    frames(30);
    EXPECT_EQ(ui().Ontheloading->value, 99);
    EXPECT_FALSE(shown(ui().paneloading));
    EXPECT_EQ(engine::Analytics::count("StartLoading:Finish"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Loading, LoadingTiming,
                         ::testing::Values(LoadingCase{"ShortByDefault", false, 6, 0.35},
                                           LoadingCase{"LongForTheOperator", true, 99, 5.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The renderer skips the scene while an opaque panel covers the whole screen.
TEST_F(LoadingTest, OnlyTheLoadingScreenCoversTheScene) {
    // Once wide and once tall, with the scene loaded afresh after each change of size.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        engine::Screen::width = w;
        engine::Screen::height = h;
        loadShort();
        EXPECT_TRUE(shown(ui().paneloading));
        EXPECT_TRUE(engine::EventSystem::get().screenCovered());
        ASSERT_GT(framesUntil([&] { return shown(ui().panelmain); }), 0);
        EXPECT_FALSE(engine::EventSystem::get().screenCovered());
        ui().play();
        frames(60);
        EXPECT_FALSE(engine::EventSystem::get().screenCovered());
    }
}

TEST_F(LoadingTest, EndOfLoadingStartsTheMusicAndShowsTheBalances) {
    // Both are turned off first, so finding them on later shows that loading did it and not an
    // earlier test.
    engine::RenderSettings::fog = false;
    engine::Screen::neverSleep = false;
    loadShort();
    // Saved after the scene has started but before the menu, so the texts must be filled in late
    // enough to show these amounts.
    save().savecoin(1250);
    save().savekey(3);
    save().savevan(2);
    const auto* music = Soundmanager::soundmanager->backgrod->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(music->isPlaying());

    ASSERT_GT(framesUntil([&] { return shown(ui().panelmain); }), 0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_TRUE(engine::Screen::neverSleep);
    EXPECT_EQ(ui().showcoin->text, "1250");
    EXPECT_EQ(ui().showkey->text, "3");
    EXPECT_EQ(ui().showvan->text, "2");
    EXPECT_EQ(ui().showvan1->text, "2");
    EXPECT_TRUE(shown(ui().btnplay));
    EXPECT_FALSE(shown(ui().panelcoin));
    EXPECT_FALSE(shown(ui().panellost));
    EXPECT_FALSE(shown(ui().panelseleckey));
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
}

// A player's very first launch: no first-game marker and no answer to the consent question.
TEST_F(LoadingTest, FirstLaunchAsksForConsentShowsTheTutorialAndTheFirstLossMarksIt) {
    ASSERT_FALSE(engine::Store().HasKey("hd"));
    ASSERT_FALSE(engine::Store().HasKey(GDPRManager::consentKey()));
    loadShort(false);
    ASSERT_TRUE(ui().GdprMng);
    // The tutorial overlay is a scene object the flow only shows.
    engine::GameObject* tutorial = engine::GameObject::Create("UIHowToPlay");
    tutorial->SetActive(false);
    ui().UIHowToPlay = tutorial;

    ASSERT_GT(framesUntil([&] { return shown(ui().panelmain); }), 0);
    // An open dialog does not hold back the menu, but no banner may be loaded while the question
    // is unanswered.
    EXPECT_TRUE(shown(ui().GdprMng));
    EXPECT_EQ(engine::ads::Network::countCalls("Banner.LoadAd"), 0u);
    // The player answers; the dialog closing lets the game run on.
    ui().GdprMng->SetActive(false);

    startRun();
    EXPECT_TRUE(tutorial->activeSelf());

    Makesupway::isnewgame = true;  // as the track generator finds it on a first launch
    crash(120, 4);
    // No frame runs after crash(), so Lost() itself must store the marker and clear the flag.
    EXPECT_EQ(engine::Store().GetInt("hd"), 1);
    EXPECT_FALSE(Makesupway::isnewgame);
    // Written through to the file at once: a second reader of the same file sees it.
    engine::SettingsStore reader;
    reader.open(storePath());
    EXPECT_EQ(reader.GetInt("hd"), 1);
}

struct ConsentCase {
    const char* name;
    int stored;
    bool dialog;
};

class ConsentAtLoading : public FlowFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentAtLoading, DialogUnlessConsentWasGiven) {
    engine::Store().SetInt(GDPRManager::consentKey(), GetParam().stored);
    // The default argument would store 1 over the value of the case. Of the three values tried, 1
    // alone keeps the dialog away.
    loadShort(false);
    ASSERT_GT(framesUntil([&] { return shown(ui().panelmain); }), 0);
    EXPECT_EQ(shown(ui().GdprMng), GetParam().dialog);
}

INSTANTIATE_TEST_SUITE_P(Loading, ConsentAtLoading,
                         ::testing::Values(ConsentCase{"Given", 1, false}, ConsentCase{"Withdrawn", 0, true},
                                           ConsentCase{"Unknown", 2, true}),
                         support::CaseNamed{});

TEST_F(LoadingTest, LaterRunsShowNoTutorial) {
    // Stored before loading, so the player counts as one who has already lost a run, the state in
    // which the first-launch test ends.
    engine::Store().SetInt("hd", 1);
    loadShort();
    engine::GameObject* tutorial = engine::GameObject::Create("UIHowToPlay");
    tutorial->SetActive(false);
    ui().UIHowToPlay = tutorial;
    ASSERT_GT(framesUntil([&] { return shown(ui().panelmain); }), 0);
    startRun();
    EXPECT_FALSE(tutorial->activeSelf());
}

}  // namespace
