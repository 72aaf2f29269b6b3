/*
 * Downloads a small text configuration for adverts and, when it switches them on, runs a banner,
 * an interstitial and the shared rewarded video. Awake starts the Check coroutine, which passes
 * the downloaded body to readConfiguration; that fills in the identifiers and EnableAD, the switch
 * tested by the methods that request, show or hide adverts. RecBanner must come before the banner
 * and interstitial can be shown, and CreateAndLoadRewardedAd before ShowRewardedAd. Events come
 * back through the Handle methods, which log them; only HandleAdOpened also changes state.
 */
#include "ads/AdsMNGR.h"

#include <chrono>

#include "ads/RemoteText.h"
#include "ads/RewardText.h"
#include "engine/ads/AdPosition.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/MobileAds.h"
#include "engine/config/ActiveConfig.h"
#include "engine/core/Log.h"
#include "engine/web/Web.h"
#include "engine/web/WebWait.h"

using engine::ads::AdRequest;

namespace {

// Advert unit identifiers are short runs of visible ASCII; anything else in the file is not one.
constexpr std::size_t kMaxIdentifierLength = 128;

// Accepts 1 to 128 characters from 0x21 to 0x7E, so spaces, tabs and control characters are
// refused. A byte of 0x80 or more fails whether char is signed (negative, below 0x21) or unsigned
// (above 0x7E).
bool isIdentifier(const std::string& text) {
    if (text.empty() || text.size() > kMaxIdentifierLength) return false;
    for (const char c : text)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

}  // namespace

// Clears the class-wide pointer so that no earlier manager stays reachable through it; the next
// Awake sets it again.
void AdsMNGR::ResetClassWide() { Instance = nullptr; }

void AdsMNGR::Awake() {
    Instance = this;
    StartCoroutine(Check());
}

void AdsMNGR::Start() { engine::ads::MobileAds::SetAppPauseOnFullScreen(true); }

engine::Coroutine AdsMNGR::Check() {
    // An operator who sets no address runs the game without adverts: nothing is asked of the network.
    if (fileUrl.empty()) {
        engine::Log::info("Adverts are off: no advert configuration address is set (ads.file_url)");
        co_return;
    }
    // The configured address is a prefix joined as it stands, so it must bring its own separator:
    // "ads/" with the id "demo" asks for "ads/demo.txt". The result overwrites the field, so this
    // coroutine is meant to run once per component.
    fileUrl = fileUrl + engine::Config().applicationId + ".txt";
    const auto request = engine::web().getText(fileUrl);
    co_await engine::webRequest(request);
    // errorYes tells a failed download apart from adverts that the configuration itself turned
    // off. A body that arrives but is refused by readConfiguration does not set it.
    if (!request->ok()) {
        errorYes = true;
        EnableAD = false;
        co_return;
    }
    readConfiguration(request->text());
}

void AdsMNGR::readConfiguration(const std::string& body) {
    const auto lines = RemoteText::lines(body);
    if (!lines) {
        engine::Log::info("Advert configuration ignored: it is not a short text file");
        return;
    }
    // Four lines are needed, in this order: switch, app, banner, interstitial. Further lines are
    // ignored, and a shorter file leaves the current settings as they are.
    if (lines->size() < 4) return;
    const std::string& appLine = (*lines)[1];
    const std::string& bannerLine = (*lines)[2];
    const std::string& interstitialLine = (*lines)[3];
    // All three are checked before any is stored or logged, so one bad line leaves the whole
    // earlier configuration in place.
    if (!isIdentifier(appLine) || !isIdentifier(bannerLine) || !isIdentifier(interstitialLine)) {
        engine::Log::info("Advert configuration ignored: an identifier line is not an identifier");
        return;
    }
    engine::Log::info(appLine);
    const std::string& prefix = engine::Config().adUnitIdPrefix;
    AppId = prefix + appLine;
    BannerId = prefix + bannerLine;
    InterstitialId = prefix + interstitialLine;
    // Only a first line of exactly "0" turns adverts off; "1" and "00" both turn them on. AppId is
    // already filled in by now, as Initialize needs it.
    EnableAD = (*lines)[0] != "0";
    if (EnableAD) engine::ads::MobileAds::Initialize(AppId);
}

// Requests both adverts ahead of time and hides the banner at once, so it waits for showbaner.
// RequestBanner leaves bannerView set, which is why Hide needs no null test.
void AdsMNGR::RecBanner() {
    if (!EnableAD) return;
    RequestBanner();
    RequestInterstitial();
    bannerView->Hide();
}

void AdsMNGR::showbaner() {
    if (!EnableAD || !bannerView) return;
    bannerView->Show();
}

void AdsMNGR::hidebaner() {
    if (!EnableAD || !bannerView) return;
    bannerView->Hide();
}

void AdsMNGR::destroyBaner() {
    if (!EnableAD || !bannerView) return;
    bannerView->Destroy();
    // With the pointer null, showbaner and hidebaner do nothing until RequestBanner makes a new
    // view.
    bannerView.reset();
}

void AdsMNGR::showfullbaner() {
    if (!EnableAD || !interstitial) return;
    ShowInterstitial();
    RequestInterstitial();
}

void AdsMNGR::ShowInterstitial() {
    // The caller has already ruled out a null interstitial. One that is still loading is logged
    // and skipped, not waited for.
    if (interstitial->IsLoaded())
        interstitial->Show();
    else
        engine::Log::info("Interstitial is not ready yet");
}

void AdsMNGR::RequestBanner() {
    // The old view is told to go before its owner pointer is replaced, so two banners are not kept
    // side by side.
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_unique<engine::ads::BannerView>(BannerId, engine::ads::AdSize::SmartBanner,
                                                           engine::ads::AdPosition::Top);
    // Each handler tests self, because an event may arrive after this component is gone. They are
    // all set before LoadAd so that even an immediate result finds its handler.
    const engine::Ref<AdsMNGR> self(this);
    bannerView->OnAdLoaded = [self] { if (self) self->HandleAdLoaded(); };
    bannerView->OnAdFailedToLoad = [self](const std::string& message) { if (self) self->HandleAdFailedToLoad(message); };
    bannerView->OnAdOpening = [self] { if (self) self->HandleAdOpened(); };
    bannerView->OnAdClosed = [self] { if (self) self->HandleAdClosed(); };
    bannerView->OnAdLeavingApplication = [self] { if (self) self->HandleAdLeftApplication(); };
    bannerView->LoadAd(CreateAdRequest());
}

void AdsMNGR::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = std::make_unique<engine::ads::InterstitialAd>(InterstitialId);
    const engine::Ref<AdsMNGR> self(this);
    interstitial->OnAdLoaded = [self] { if (self) self->HandleInterstitialLoaded(); };
    interstitial->OnAdFailedToLoad = [self](const std::string& message) {
        if (self) self->HandleInterstitialFailedToLoad(message);
    };
    interstitial->OnAdOpening = [self] { if (self) self->HandleInterstitialOpened(); };
    interstitial->OnAdClosed = [self] { if (self) self->HandleInterstitialClosed(); };
    interstitial->OnAdLeavingApplication = [self] { if (self) self->HandleInterstitialLeftApplication(); };
    interstitial->LoadAd(CreateAdRequest());
}

void AdsMNGR::CreateAndLoadRewardedAd() {
    if (!EnableAD) return;
    // This pointer is borrowed from the shared instance, so unlike the banner and interstitial it
    // is never destroyed or replaced with a new object here.
    rewardedAd = &engine::ads::RewardBasedVideoAd::Instance();
    // The video outlives the scene, so each callback checks that this manager is still there.
    const engine::Ref<AdsMNGR> self(this);
    rewardedAd->OnAdLoaded = [self] { if (self) self->HandleRewardedAdLoaded(); };
    rewardedAd->OnAdFailedToLoad = [self](const std::string& message) {
        if (self) self->HandleRewardedAdFailedToLoad(message);
    };
    rewardedAd->OnAdOpening = [self] { if (self) self->HandleRewardedAdOpening(); };
    rewardedAd->OnAdFailedToShow = [self](const std::string& message) {
        if (self) self->HandleRewardedAdFailedToShow(message);
    };
    rewardedAd->OnAdClosed = [self] { if (self) self->HandleRewardedAdClosed(); };
    rewardedAd->OnAdRewarded = [self](const std::string& type, double amount) {
        if (self) self->HandleUserEarnedReward(type, amount);
    };
    rewardedAd->LoadAd(CreateAdRequest(), "");
}

void AdsMNGR::ShowRewardedAd() {
    // rewardedAd is set only by CreateAndLoadRewardedAd, and showing does not load another video,
    // so that method has to be called again for the next one.
    if (!EnableAD || !rewardedAd) return;
    if (rewardedAd->IsLoaded())
        rewardedAd->Show();
    else
        engine::Log::info("Rewarded ad is not ready yet");
}

// The banner, interstitial and rewarded video all load with this request, so a change to its
// targeting reaches all three.
AdRequest AdsMNGR::CreateAdRequest() {
    using namespace std::chrono;
    return AdRequest::Builder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddKeyword("game")
        .SetGender(engine::ads::Gender::Male)
        .SetBirthday(year_month_day{year{1985}, January, day{1}})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void AdsMNGR::HandleAdLoaded() { engine::Log::info("HandleAdLoaded event received"); }

void AdsMNGR::HandleAdFailedToLoad(const std::string& message) {
    engine::Log::info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsMNGR::HandleAdOpened() {
    engine::Log::info("HandleAdOpened event received");
    // RequestBanner does not clear this flag, so a banner made later by the same manager stays
    // visible when it opens.
    if (firstBnrOpened) return;
    // Only the very first opening takes the banner away; showbaner() brings it back.
    if (bannerView) bannerView->Hide();
    firstBnrOpened = true;
}

void AdsMNGR::HandleAdClosed() { engine::Log::info("HandleAdClosed event received"); }

void AdsMNGR::HandleAdLeftApplication() { engine::Log::info("HandleAdLeftApplication event received"); }

void AdsMNGR::HandleInterstitialLoaded() { engine::Log::info("HandleInterstitialLoaded event received"); }

void AdsMNGR::HandleInterstitialFailedToLoad(const std::string& message) {
    engine::Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdsMNGR::HandleInterstitialOpened() { engine::Log::info("HandleInterstitialOpened event received"); }

void AdsMNGR::HandleInterstitialClosed() { engine::Log::info("HandleInterstitialClosed event received"); }

void AdsMNGR::HandleInterstitialLeftApplication() {
    engine::Log::info("HandleInterstitialLeftApplication event received");
}

void AdsMNGR::HandleRewardedAdLoaded() { engine::Log::info("HandleRewardedAdLoaded event received"); }

void AdsMNGR::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine::Log::info("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdsMNGR::HandleRewardedAdOpening() { engine::Log::info("HandleRewardedAdOpening event received"); }

void AdsMNGR::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::Log::info("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdsMNGR::HandleRewardedAdClosed() { engine::Log::info("HandleRewardedAdClosed event received"); }

// The reward is only logged here, no balance changes. The event gives type then amount, while
// rewardText takes the amount first.
void AdsMNGR::HandleUserEarnedReward(const std::string& type, double amount) {
    engine::Log::info("HandleRewardedAdRewarded event received for " + rewardText(amount, type));
}
