#include <gtest/gtest.h>

#include "AdsGame.h"
#include "ads/GDPRManager.h"
#include "engine/analytics/Analytics.h"
#include "engine/ads/Network.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "ui/UImanager.h"

using engine::ads::Network;

namespace {

// The whole game scene with adverts switched on by the server: the game flow decides when the
// advert manager is called.
class GameFlowAdverts : public AdsGame {
protected:
    void start(bool consented) {
        server.route(kConfigPath, "1\nA\nB\nC");
        if (consented) engine::Store().SetInt(GDPRManager::consentKey(), 1);
        loadMainScene();
        // The file is read before the short loading screen ends.
        ASSERT_TRUE(fetchConfiguration());
        ASSERT_TRUE(UImanager::uimanager);
    }
    void finishLoading() {
        ASSERT_GT(framesUntil([] { return engine::Analytics::count("StartLoading:Finish") > 0; }, 600), 0);
    }
    // From a loss through the revive window to the end of the run, without a revive.
    void loseWithoutRevive() {
        UImanager::uimanager->Lost();
        frames(240);
    }
};

TEST_F(GameFlowAdverts, FirstStartAsksForConsentBeforeAnyAdvert) {
    start(false);
    finishLoading();
    engine::GameObject* dialog = object("GdprMng");
    ASSERT_TRUE(dialog->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    frames(120);
    EXPECT_TRUE(callsNamed("Banner.Create").empty());
    EXPECT_TRUE(callsNamed("Interstitial.Create").empty());

    engine::EventSystem::get().click("IAccept");
    engine::EventSystem::get().click("OK");
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.8f);
    EXPECT_EQ(callsNamed("Banner.Create").size(), 1u);
    EXPECT_EQ(callsNamed("Interstitial.Create").size(), 1u);
}

TEST_F(GameFlowAdverts, WithConsentTheBannerComesHiddenAndShowsDuringRuns) {
    start(true);
    finishLoading();
    EXPECT_FALSE(object("GdprMng")->activeSelf());
    ASSERT_EQ(callsNamed("Banner.Create").size(), 1u);
    loadAdverts();
    EXPECT_FALSE(bannerVisible());

    UImanager::uimanager->play();
    frames(60);  // the start of a run takes 0.8 s
    EXPECT_TRUE(bannerVisible());
}

TEST_F(GameFlowAdverts, InterstitialFollowsTheSecondReviveWindowThatRunsOut) {
    start(true);
    finishLoading();
    loadAdverts();
    UImanager::uimanager->play();
    frames(60);

    loseWithoutRevive();
    EXPECT_FALSE(bannerVisible());
    EXPECT_EQ(UImanager::uimanager->showbane, 1);
    EXPECT_FALSE(Network::shownInterstitial().has_value());
    EXPECT_TRUE(callsNamed("Interstitial.Show").empty());

    loseWithoutRevive();
    ASSERT_TRUE(Network::shownInterstitial().has_value());
    EXPECT_EQ(Network::shownInterstitial()->unitId, "pfx-C");
    EXPECT_EQ(UImanager::uimanager->showbane, 0);
    // The shown one was replaced by a fresh load.
    EXPECT_EQ(callsNamed("Interstitial.Create").size(), 2u);
}

TEST_F(GameFlowAdverts, PlayAgainShowsTheBannerAndHomeHidesIt) {
    start(true);
    finishLoading();
    loadAdverts();
    UImanager::uimanager->play();
    frames(60);
    loseWithoutRevive();
    ASSERT_FALSE(bannerVisible());

    UImanager::uimanager->playAgain();
    EXPECT_TRUE(bannerVisible());
    UImanager::uimanager->gotohome();
    EXPECT_FALSE(bannerVisible());
}

}  // namespace
