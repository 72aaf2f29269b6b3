/*
 * Exercises two further advert components against the engine's advert network, whose call log and
 * shown adverts the tests can read and drive. The first test follows one script from its opening
 * requests through hiding, showing and reloading. The second only loads and shows the shared
 * rewarded video and checks that the demo component logs each event it reports. Loading takes
 * frames, so the moment a check runs decides whether an advert is ready.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdsGame.h"
#include "ads/AdsDemoScriptaaaa.h"
#include "ads/AdsScripttttt.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/Network.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::ads::Network;

namespace {

class OlderAdverts : public AdsGame {
protected:
    AdsScripttttt* buildScript() {
        // The identifiers are set before endBuild, so the script has them when it makes its
        // requests. The test relies on this: it looks at the requests straight after this method,
        // without running a frame.
        world->beginBuild();
        auto* script = engine::GameObject::Create("AdsScripttttt")->AddComponent<AdsScripttttt>();
        script->appId = "sample-app";
        script->bannerId = "sample-banner";
        script->interstitialId = "sample-interstitial";
        script->videoId = "sample-video";
        world->endBuild();
        return script;
    }
};

TEST_F(OlderAdverts, ScriptRequestsItsAdvertsAtOnceAndHidesTheBannerAfterASecond) {
    AdsScripttttt* script = buildScript();
    EXPECT_EQ(AdsScripttttt::Instance.get(), script);
    EXPECT_EQ(engine::ads::MobileAds::AppId(), "sample-app");
    ASSERT_EQ(callsNamed("Banner.Create").size(), 1u);
    EXPECT_EQ(callsNamed("Banner.Create")[0].unitId, "sample-banner");
    const auto fullScreen = callsNamed("Interstitial.Create");
    // The video identifier is requested as a second interstitial, not as a rewarded video.
    ASSERT_EQ(fullScreen.size(), 2u);
    EXPECT_EQ(fullScreen[0].unitId, "sample-interstitial");
    EXPECT_EQ(fullScreen[1].unitId, "sample-video");
    for (const auto& load : callsNamed("Interstitial.LoadAd")) EXPECT_EQ(load.details, "");  // empty requests

    // No frame has run yet, so nothing can have loaded; the query also logs its answer.
    EXPECT_FALSE(script->ADS_Video_GetIsloaded());
    EXPECT_TRUE(loggedExactly("TAIR CHUWA false"));
    script->showvideo();
    EXPECT_TRUE(engine::Log::contains("Reward based video ad is not ready yet."));

    frames(30);  // half a second: loaded and showing
    EXPECT_TRUE(bannerVisible());
    // 30 + 36 = 66 frames, or 1.1 seconds at 60 a second, just past the one second after which the
    // banner hides.
    frames(36);
    EXPECT_FALSE(bannerVisible());

    EXPECT_TRUE(script->ADS_Video_GetIsloaded());
    EXPECT_TRUE(loggedExactly("TAIR CHUWA true"));
    script->showfullbaner();
    ASSERT_TRUE(Network::shownInterstitial().has_value());
    EXPECT_EQ(Network::shownInterstitial()->unitId, "sample-interstitial");
    // Checked before the second attempt, so that the same message found afterwards must come from
    // that attempt.
    EXPECT_FALSE(engine::Log::contains("Interstitial is not ready yet."));
    Network::closeShownInterstitial();
    script->showfullbaner();  // the fresh one is still loading
    EXPECT_TRUE(engine::Log::contains("Interstitial is not ready yet."));

    script->showbanermain();
    loadAdverts();
    EXPECT_TRUE(bannerVisible());
    // Showing the main banner creates a new one instead of reusing the hidden one, hence 2.
    EXPECT_EQ(callsNamed("Banner.Create").size(), 2u);
}

TEST_F(OlderAdverts, DemoScriptLogsWhatTheSharedRewardedVideoReports) {
    world->beginBuild();
    engine::GameObject::Create("AdsDemoScriptaaaa")->AddComponent<AdsDemoScriptaaaa>();
    world->endBuild();
    // The component gets a frame before the first load, so it is listening by the time events
    // arrive.
    frames(1);
    engine::ads::MobileAds::Initialize("sample-app");
    auto& video = engine::ads::RewardBasedVideoAd::Instance();
    video.LoadAd(engine::ads::AdRequest::Builder().Build(), "sample-video");
    loadAdverts();
    EXPECT_TRUE(loggedExactly("HandleRewardBasedVideoLoaded event received"));
    video.Show();
    // The opened and started events are looked for only after a frame has passed.
    frames(1);
    EXPECT_TRUE(loggedExactly("HandleRewardBasedVideoOpened event received"));
    EXPECT_TRUE(loggedExactly("HandleRewardBasedVideoStarted event received"));
    ASSERT_TRUE(Network::clickShownAdvert());
    ASSERT_TRUE(Network::closeShownRewardedVideo(true));
    frames(1);
    EXPECT_TRUE(loggedExactly("HandleRewardBasedVideoLeftApplication event received"));
    EXPECT_TRUE(loggedExactly("HandleRewardBasedVideoRewarded event received for 10 coins"));
    EXPECT_TRUE(loggedExactly("HandleRewardBasedVideoClosed event received"));
    video.LoadAd(engine::ads::AdRequest::Builder().Build(), "");
    loadAdverts();
    EXPECT_TRUE(loggedExactly(
        "HandleRewardBasedVideoFailedToLoad event received with message: The ad unit identifier is empty"));
}

}  // namespace
