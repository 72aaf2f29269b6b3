#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// The one way the game shows adverts: a banner at the top of the screen and full-screen
// interstitials. A small remote file switches adverts on and names the advert units; until it
// has been read every operation does nothing. Whether the player consented is the caller's
// business: the game flow asks for adverts only when it may.
class AdsMNGR : public engine::Component {
public:
    static inline engine::Instance<AdsMNGR> Instance;
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Scene editor: where the remote configuration lives, without the game's identifier and
    // ".txt"; once the fetch has started it holds the whole address.
    std::string fileUrl;
    // The banner has opened once (the player tapped it); the first opening hides it.
    bool firstBnrOpened = false;

    void Awake() override;
    void Start() override;

    // Loads a banner (kept hidden until showbaner) and a fresh interstitial.
    void RecBanner();
    void showbaner();
    void hidebaner();
    void destroyBaner();
    // The interstitial if it has loaded; a fresh one is asked for either way.
    void showfullbaner();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const std::string& type, double amount);

    // What the configuration did: adverts on, or the fetch failed.
    bool adsEnabled() const { return EnableAD; }
    bool fetchFailed() const { return errorYes; }

private:
    engine::Coroutine Check();
    // Reads a fetched configuration body; anything that is not a well-formed one leaves adverts off.
    void readConfiguration(const std::string& body);
    void RequestBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    static engine::ads::AdRequest CreateAdRequest();

    std::unique_ptr<engine::ads::BannerView> bannerView;
    std::unique_ptr<engine::ads::InterstitialAd> interstitial;
    // The network's one rewarded video; it outlives this component.
    engine::ads::RewardBasedVideoAd* rewardedAd = nullptr;
    bool errorYes = false;
    bool EnableAD = false;
    std::string AppId;
    std::string BannerId;
    std::string InterstitialId;
};
