#pragma once
#include <memory>
#include <string>

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Instance.h"
#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"

// An older, self-starting advert component for scenes that carry it: it asks for its adverts
// as soon as it exists, with no remote switch and no consent. The game's scene does not carry
// it; the game's flows use AdsMNGR.
class AdsScripttttt : public engine::Component {
public:
    static inline engine::Instance<AdsScripttttt> Instance;
    static void ResetClassWide();
    static inline const engine::RuntimeReset resetsWithRuntime{&ResetClassWide};

    // Scene editor: the network's sample application and the advert units, supplied by
    // whoever operates the scene.
    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string videoId;

    void Awake() override;

    // A fresh banner, shown.
    void showbanermain();
    void showbaner();
    void hidebaner();
    void showfullbaner();
    // The full-screen video advert, loaded like an interstitial.
    void showvideo();
    // Whether the video advert has loaded, also written to the log.
    bool ADS_Video_GetIsloaded();

private:
    engine::Coroutine hideBannerSoon();
    void RequestBanner();
    // Shows `advert` if it has loaded, else logs `notReady`; then replaces it by a fresh load.
    void showFullScreen(std::unique_ptr<engine::ads::InterstitialAd>& advert, const std::string& unitId,
                        const char* notReady);

    std::unique_ptr<engine::ads::BannerView> bannerView;
    std::unique_ptr<engine::ads::InterstitialAd> interstitial;
    std::unique_ptr<engine::ads::InterstitialAd> video;
};
