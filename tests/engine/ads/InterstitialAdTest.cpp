/*
 * Follows full-screen adverts through load, show, click and close. Show changes the state at once,
 * but the callbacks wait for the next Network::pump, so the tests check the state first and pump
 * before reading events. A load is good for one showing, and one advert can hold the screen at a
 * time, even after the object that showed it has gone.
 */
#include <memory>

#include "AdsFixture.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/InterstitialAd.h"

namespace engine::ads::testing {
namespace {

using AdsInterstitial = AdsTest;

TEST_F(AdsInterstitial, ShowsOncePerLoadAndClosesOnThePlayersClose) {
    InterstitialAd interstitial("interstitial-unit");
    watch(interstitial);
    EXPECT_FALSE(interstitial.IsLoaded());
    interstitial.Show();
    EXPECT_FALSE(Network::shownInterstitial().has_value()) << "nothing loaded yet";

    interstitial.LoadAd(AdRequest::Builder().Build());
    Network::pump(1.0);
    ASSERT_TRUE(interstitial.IsLoaded());

    interstitial.Show();
    // Showing uses up the load immediately, before any callback has been delivered.
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_TRUE(interstitial.IsShowing());
    const auto shown = Network::shownInterstitial();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->advertId, interstitial.Id());
    EXPECT_EQ(shown->unitId, "interstitial-unit");
    EXPECT_EQ(events, std::vector<std::string>{"loaded"}) << "opening waits for the pump";
    Network::pump(0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));

    ASSERT_TRUE(Network::closeShownInterstitial());
    EXPECT_FALSE(Network::shownInterstitial().has_value());
    // The second close finds nothing on screen and must report false, and the pump that follows
    // must deliver a single closed.
    EXPECT_FALSE(Network::closeShownInterstitial());
    Network::pump(0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    interstitial.Show();
    EXPECT_FALSE(Network::shownInterstitial().has_value()) << "a shown advert needs a new load";
}

TEST_F(AdsInterstitial, ClickLeavesTheAppAndTheAdvertStaysUntilClosed) {
    MobileAds::SetAppPauseOnFullScreen(true);
    InterstitialAd interstitial("interstitial-unit");
    watch(interstitial);
    interstitial.LoadAd(AdRequest::Builder().Build());
    Network::pump(1.0);
    EXPECT_FALSE(Network::appPaused());
    interstitial.Show();
    // The pause begins with Show itself, not with the opening callback, which is still queued
    // here.
    EXPECT_TRUE(Network::appPaused());

    ASSERT_TRUE(Network::clickShownAdvert());
    Network::pump(0);
    // Unlike a close, a click leaves the advert on screen.
    EXPECT_TRUE(interstitial.IsShowing());
    Network::closeShownInterstitial();
    Network::pump(0);

    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
    EXPECT_FALSE(Network::appPaused());
    EXPECT_FALSE(Network::clickShownAdvert());
}

// Game over shows the interstitial and at once replaces it with a fresh load.
TEST_F(AdsInterstitial, ReplacedWhileShownStaysOnScreenAndItsOwnerHearsNothing) {
    auto first = std::make_unique<InterstitialAd>("interstitial-unit");
    watch(*first);
    first->LoadAd(AdRequest::Builder().Build());
    Network::pump(1.0);
    first->Show();
    first->Destroy();
    first.reset();
    auto second = std::make_unique<InterstitialAd>("interstitial-unit");
    second->LoadAd(AdRequest::Builder().Build());
    Network::pump(1.0);
    // Removes what the first advert reported while it was alive, so the empty list below speaks
    // for the close alone. The second advert is not watched.
    events.clear();

    ASSERT_TRUE(Network::shownInterstitial().has_value());
    second->Show();
    EXPECT_NE(Network::shownInterstitial()->advertId, second->Id()) << "one full-screen advert at a time";
    // The refused Show must not use up the load, because the Show after the close relies on it
    // without loading again.
    EXPECT_TRUE(second->IsLoaded());

    EXPECT_TRUE(Network::closeShownInterstitial());
    Network::pump(0);
    EXPECT_TRUE(events.empty());
    second->Show();
    EXPECT_TRUE(second->IsShowing());
}

}  // namespace
}  // namespace engine::ads::testing
