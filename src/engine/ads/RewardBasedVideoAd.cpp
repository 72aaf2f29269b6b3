/*
 * Drives the single rewarded video from load to start, and adds the play, reward and show-failure
 * events to the ones the base class delivers. A refused Show here also queues OnAdFailedToShow, so
 * the game hears of it through the next pump that delivers events. Completion, reward and closing
 * are posted by the network when the player closes the video.
 */
#include "engine/ads/RewardBasedVideoAd.h"

#include "engine/ads/Network.h"

namespace engine::ads {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    // Never destroyed: an exit-time destructor would record into a network whose listener may
    // already be gone.
    static RewardBasedVideoAd* instance = new RewardBasedVideoAd;
    return *instance;
}

RewardBasedVideoAd::RewardBasedVideoAd() : Advert(AdFormat::RewardedVideo, {}, {}) {}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, std::string unitId) {
    // Set before the base load, which checks the unit for emptiness and records it.
    setUnitId(std::move(unitId));
    Advert::LoadAd(request);
}

void RewardBasedVideoAd::Show() {
    if (!IsLoaded()) {
        record("Show", "failed: not loaded");
        post(AdEventKind::FailedToShow, "The rewarded video has not loaded");
        return;
    }
    if (!takeScreen()) {
        record("Show", "failed: another advert is on screen");
        post(AdEventKind::FailedToShow, "Another advert is on screen");
        return;
    }
    // From here the video needs a new load before it can be shown again, even if the player skips
    // it.
    consumeLoad();
    record("Show");
    post(AdEventKind::Opening);
    post(AdEventKind::Started);
}

bool RewardBasedVideoAd::IsShowing() const {
    const auto shown = Network::shownRewardedVideo();
    return shown && shown->advertId == Id();
}

void RewardBasedVideoAd::deliver(const AdEvent& event) {
    switch (event.kind) {
        case AdEventKind::Started: invoke(OnAdStarted); break;
        case AdEventKind::Completed: invoke(OnAdCompleted); break;
        case AdEventKind::Rewarded: invoke(OnAdRewarded, event.text, event.amount); break;
        case AdEventKind::FailedToShow: invoke(OnAdFailedToShow, event.text); break;
        // Loading, opening, closing and leaving are shared with the other formats; without this
        // fallback their callbacks would stay silent.
        default: Advert::deliver(event); break;
    }
}

void RewardBasedVideoAd::forgetNetwork() {
    Advert::forgetNetwork();
    // The one video outlives every test and scene; callbacks left on it point at things now gone.
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnAdClosed = nullptr;
    OnAdLeavingApplication = nullptr;
    OnAdStarted = nullptr;
    OnAdCompleted = nullptr;
    OnAdRewarded = nullptr;
    OnAdFailedToShow = nullptr;
}

}  // namespace engine::ads
