/*
 * Hooks logging handlers onto the one shared rewarded video when the component starts, so each
 * event it reports becomes a log line. It neither loads nor shows a video.
 */
#include "ads/AdsDemoScriptaaaa.h"

#include <string>

#include "ads/RewardText.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/Log.h"

namespace {

void log(const std::string& line) { engine::Log::info(line); }

}  // namespace

void AdsDemoScriptaaaa::Start() {
    // The video outlives the scene; these callbacks only log, so they need nothing from it.
    auto& video = engine::ads::RewardBasedVideoAd::Instance();
    // AdsMNGR::CreateAndLoadRewardedAd assigns handlers on this same instance, so for the events
    // both set, whichever runs later decides what is logged. OnAdStarted and
    // OnAdLeavingApplication are set only here.
    video.OnAdLoaded = [] { log("HandleRewardBasedVideoLoaded event received"); };
    video.OnAdFailedToLoad = [](const std::string& message) {
        log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    };
    video.OnAdOpening = [] { log("HandleRewardBasedVideoOpened event received"); };
    video.OnAdStarted = [] { log("HandleRewardBasedVideoStarted event received"); };
    video.OnAdRewarded = [](const std::string& type, double amount) {
        log("HandleRewardBasedVideoRewarded event received for " + rewardText(amount, type));
    };
    video.OnAdClosed = [] { log("HandleRewardBasedVideoClosed event received"); };
    video.OnAdLeavingApplication = [] { log("HandleRewardBasedVideoLeftApplication event received"); };
}
