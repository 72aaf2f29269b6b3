/*
 * Checks what the network does for adverts of either kind: the record it keeps of calls, callbacks
 * and player actions, the queue behind pump, and what reset clears. Requests are noted as they are
 * made, and their callbacks are noted when a pump delivers them, so the order of the record shows
 * when each thing happened. Refused calls leave a record too, with the reason in its last field.
 */
#include "AdsFixture.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"

namespace engine::ads::testing {
namespace {

using AdsNetwork = AdsTest;

TEST_F(AdsNetwork, RecordsCallsCallbacksAndPlayerActionsInOrder) {
    // SetUp has already recorded an Initialize, so the record is emptied to let the expected list
    // begin with the call made below.
    Network::reset();
    std::vector<std::string> heard;
    // The listener is set before Initialize so that it hears the first record too. The vector is
    // declared before the banner and therefore outlives it.
    Network::setListener([&heard](const AdCall& call) { heard.push_back(call.name); });

    MobileAds::Initialize("ca-app-test");
    BannerView banner("banner-unit", AdSize::SmartBanner, AdPosition::Top);
    banner.LoadAd(AdRequest::Builder().AddKeyword("game").AddExtra("color_bg", "9B30FF").Build());
    banner.Hide();
    Network::pump(1.0);
    banner.Show();
    Network::clickBanner(banner.Id());
    Network::pump(0);
    banner.Destroy();

    // Each row holds the call's name, the unit and the detail. OnAdLoaded stands after Hide
    // because the load is answered at the pump, and the tap is recorded ahead of the three
    // callbacks it causes.
    const std::vector<AdCall> expected = {
        {"MobileAds.Initialize", "", "ca-app-test"},
        {"Banner.Create", "banner-unit", "size=smart position=top"},
        {"Banner.LoadAd", "banner-unit", "keywords=game; extras=color_bg:9B30FF"},
        {"Banner.Hide", "banner-unit", ""},
        {"Banner.OnAdLoaded", "banner-unit", ""},
        {"Banner.Show", "banner-unit", ""},
        {"Banner.Click", "banner-unit", ""},
        {"Banner.OnAdOpening", "banner-unit", ""},
        {"Banner.OnAdLeavingApplication", "banner-unit", ""},
        {"Banner.OnAdClosed", "banner-unit", ""},
        {"Banner.Destroy", "banner-unit", ""},
    };
    EXPECT_EQ(Network::calls(), expected);
    ASSERT_EQ(heard.size(), expected.size());
    EXPECT_EQ(heard.front(), "MobileAds.Initialize");
    EXPECT_EQ(Network::countCalls("Banner.OnAdLoaded"), 1u);
}

TEST_F(AdsNetwork, RefusedCallsAreRecordedWithTheReason) {
    InterstitialAd interstitial("interstitial-unit");
    interstitial.Show();
    interstitial.Destroy();
    interstitial.Destroy();
    MobileAds::Initialize("");

    // Counting from the end, the last four records are the refused Show, the Destroy that worked,
    // the second Destroy and the refused Initialize.
    EXPECT_EQ(Network::calls()[Network::calls().size() - 4],
              (AdCall{"Interstitial.Show", "interstitial-unit", "ignored: not loaded"}));
    EXPECT_EQ(Network::calls()[Network::calls().size() - 2],
              (AdCall{"Interstitial.Destroy", "interstitial-unit", "ignored: destroyed"}));
    EXPECT_EQ(Network::calls().back(),
              (AdCall{"MobileAds.Initialize", "", "ignored: empty application identifier"}));
    // A refused Initialize must leave the earlier identifier in place.
    EXPECT_EQ(MobileAds::AppId(), "ca-app-test");
}

TEST_F(AdsNetwork, CallbacksQueuedByCallbacksWaitForTheNextPump) {
    // With no delay each reload is due at once, so answering it inside the callback would recurse
    // without end.
    configure(true, 0);
    InterstitialAd interstitial("interstitial-unit");
    int loads = 0;
    int pumpsInsideCallbacks = 0;
    interstitial.OnAdLoaded = [&] {
        ++loads;
        interstitial.LoadAd(AdRequest::Builder().Build());
        Network::pump(0);
        ++pumpsInsideCallbacks;
    };
    interstitial.LoadAd(AdRequest::Builder().Build());

    Network::pump(0);
    EXPECT_EQ(loads, 1) << "neither the reload nor the nested pump answers inside the callback";
    Network::pump(0);
    EXPECT_EQ(loads, 2);
    // Each delivered load makes one nested pump, which must return without delivering anything, so
    // two loads give two.
    EXPECT_EQ(pumpsInsideCallbacks, 2);
}

TEST_F(AdsNetwork, LoadUsesTheSettingsInForceWhenRequested) {
    BannerView banner("banner-unit", AdSize::Banner, AdPosition::Top);
    watch(banner);
    banner.LoadAd(AdRequest::Builder().Build());
    // The load already under way must keep its fill and its one-second delay. Under the new
    // settings it would fail, and only after ten seconds.
    configure(false, 10.0);

    Network::pump(1.0);

    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdsNetwork, AdvertLoadedAgainRestartsTheDelay) {
    BannerView banner("banner-unit", AdSize::Banner, AdPosition::Top);
    banner.LoadAd(AdRequest::Builder().Build());
    Network::pump(0.75);
    banner.LoadAd(AdRequest::Builder().Build());
    // The pumps now total 1.5 seconds, enough for the first request but only 0.75 for the second.
    // The next 0.25 completes the second one's full second.
    Network::pump(0.75);
    EXPECT_FALSE(banner.IsLoaded());
    Network::pump(0.25);
    EXPECT_TRUE(banner.IsLoaded());
}

TEST_F(AdsNetwork, ResetForgetsLoadsOfLiveAdverts) {
    BannerView banner("banner-unit", AdSize::Banner, AdPosition::Top);
    watch(banner);
    banner.LoadAd(AdRequest::Builder().Build());
    Network::pump(1.0);
    // Leaves one load answered and another pending, so that reset has both kinds to forget.
    banner.LoadAd(AdRequest::Builder().Build());
    events.clear();

    Network::reset();
    Network::pump(5.0);

    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(MobileAds::IsInitialized());
    EXPECT_TRUE(Network::calls().empty());
}

}  // namespace
}  // namespace engine::ads::testing
