#pragma once
#include <functional>
#include <string>

#include "engine/ads/Advert.h"

namespace engine::ads {

// The network's one rewarded video. Each load names its unit. Shown, it plays full screen
// (OnAdOpening, OnAdStarted) until the player closes it (Network::closeShownRewardedVideo):
// watched to the end it pays (OnAdCompleted, OnAdRewarded) before OnAdClosed.
// It outlives scenes, so the game's callbacks on it must not assume their owner is alive.
class RewardBasedVideoAd : public Advert {
public:
    static RewardBasedVideoAd& Instance();

    void LoadAd(const AdRequest& request, std::string unitId);
    // Not loaded, or another advert on screen: OnAdFailedToShow with the reason.
    void Show();
    bool IsShowing() const;

    std::function<void()> OnAdStarted;
    std::function<void()> OnAdCompleted;
    std::function<void(const std::string& type, double amount)> OnAdRewarded;
    std::function<void(const std::string& message)> OnAdFailedToShow;

private:
    RewardBasedVideoAd();
    void deliver(const AdEvent& event) override;
    void forgetNetwork() override;
};

}  // namespace engine::ads
