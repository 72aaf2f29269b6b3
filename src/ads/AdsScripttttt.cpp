/*
 * Keeps one banner at the top of the screen and two full-screen adverts loaded for a scene. Awake
 * initialises the ads library before it makes the first requests, then fills the banner and both
 * full-screen slots. A slot is filled again after each attempt to show it, whether or not the
 * advert was ready. The adverts are owned here, and a replaced one gets Destroy before its pointer
 * is overwritten.
 */
#include "ads/AdsScripttttt.h"

#include "engine/ads/AdPosition.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Log.h"

namespace {

engine::ads::AdRequest emptyRequest() { return engine::ads::AdRequest::Builder().Build(); }

// Drops the advert held in `slot` and loads a fresh one for `unitId`.
void loadFullScreen(std::unique_ptr<engine::ads::InterstitialAd>& slot, const std::string& unitId) {
    if (slot) slot->Destroy();
    slot = std::make_unique<engine::ads::InterstitialAd>(unitId);
    slot->LoadAd(emptyRequest());
}

}  // namespace

void AdsScripttttt::ResetClassWide() { Instance = nullptr; }

void AdsScripttttt::Awake() {
    engine::ads::MobileAds::Initialize(appId);
    Instance = this;
    RequestBanner();
    loadFullScreen(interstitial, interstitialId);
    loadFullScreen(video, videoId);
    StartCoroutine(hideBannerSoon());
}

// Only hides the banner: bannerView stays set, so showbaner can show it later without a new
// request.
engine::Coroutine AdsScripttttt::hideBannerSoon() {
    co_await engine::seconds(1.0f);
    hidebaner();
}

void AdsScripttttt::RequestBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_unique<engine::ads::BannerView>(bannerId, engine::ads::AdSize::SmartBanner,
                                                           engine::ads::AdPosition::Top);
    bannerView->LoadAd(emptyRequest());
}

void AdsScripttttt::showbanermain() {
    RequestBanner();
    bannerView->Show();
}

void AdsScripttttt::showbaner() {
    if (bannerView) bannerView->Show();
}

void AdsScripttttt::hidebaner() {
    if (bannerView) bannerView->Hide();
}

void AdsScripttttt::showFullScreen(std::unique_ptr<engine::ads::InterstitialAd>& advert, const std::string& unitId,
                                   const char* notReady) {
    if (advert && advert->IsLoaded())
        advert->Show();
    else
        engine::Log::info(notReady);
    // Reached from both branches, so an advert that was not ready is also dropped and requested
    // anew.
    loadFullScreen(advert, unitId);
}

void AdsScripttttt::showfullbaner() { showFullScreen(interstitial, interstitialId, "Interstitial is not ready yet."); }

void AdsScripttttt::showvideo() { showFullScreen(video, videoId, "Reward based video ad is not ready yet."); }

// Needs Awake to have run, since that fills video and the pointer is not checked here.
bool AdsScripttttt::ADS_Video_GetIsloaded() {
    const bool loaded = video->IsLoaded();
    engine::Log::info(std::string("TAIR CHUWA ") + (loaded ? "true" : "false"));
    return loaded;
}
