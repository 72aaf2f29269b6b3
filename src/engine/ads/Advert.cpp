/*
 * Runs the part of an advert's life that the formats share: registration, loading, event delivery
 * and release. LoadAd only stores a pending load. Network::pump counts it down through
 * advanceLoad, which queues the answer, and the pump then hands that answer to deliver. Destroy
 * and the destructor both end in release, and after that the network no longer finds the advert by
 * its id.
 */
#include "engine/ads/Advert.h"

#include "engine/ads/MobileAds.h"
#include "engine/ads/Network.h"

namespace engine::ads {
namespace {

// Sums of frame times drift a little below the delay they add up to.
constexpr double kTimeSlack = 1e-9;

}  // namespace

const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::RewardedVideo: return "RewardedVideo";
    }
    return "Advert";
}

const char* eventName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded: return "OnAdLoaded";
        case AdEventKind::FailedToLoad: return "OnAdFailedToLoad";
        case AdEventKind::Opening: return "OnAdOpening";
        case AdEventKind::Started: return "OnAdStarted";
        case AdEventKind::Completed: return "OnAdCompleted";
        case AdEventKind::Rewarded: return "OnAdRewarded";
        case AdEventKind::Closed: return "OnAdClosed";
        case AdEventKind::LeavingApplication: return "OnAdLeavingApplication";
        case AdEventKind::FailedToShow: return "OnAdFailedToShow";
    }
    return "OnAdEvent";
}

Advert::Advert(AdFormat format, std::string unitId, std::string_view createDetails)
    : id_(Network::registerAdvert(this)), format_(format), unitId_(std::move(unitId)) {
    record("Create", createDetails);
}

Advert::~Advert() {
    // Destroy has already recorded the end and unregistered the advert, so a second entry would be
    // false.
    if (destroyed_) return;
    record("Destroy", "released by its owner");
    release();
}

void Advert::LoadAd(const AdRequest& request) {
    if (destroyed_) {
        record("LoadAd", "ignored: destroyed");
        return;
    }
    const NetworkSettings& settings = Network::settings();
    // The settings are copied, so a later setSettings does not change a load already under way.
    PendingLoad load{settings.loadDelaySeconds, settings.fill, settings.failureMessage};
    // These failures also wait out the configured delay and arrive through OnAdFailedToLoad, so
    // the caller handles a single path. When both apply, the initialisation message wins.
    if (!MobileAds::IsInitialized()) {
        load.fill = false;
        load.failureMessage = "The ad network has not been initialised";
    } else if (unitId_.empty()) {
        load.fill = false;
        load.failureMessage = "The ad unit identifier is empty";
    }
    // Overwriting the pending load restarts the countdown, and the replaced request gets no answer
    // of its own.
    pending_ = std::move(load);
    record("LoadAd", request.Describe());
}

void Advert::Destroy() {
    if (destroyed_) {
        record("Destroy", "ignored: destroyed");
        return;
    }
    record("Destroy");
    release();
}

void Advert::record(std::string_view call, std::string_view details) const {
    Network::record({std::string(formatName(format_)) + "." + std::string(call), unitId_, std::string(details)});
}

void Advert::post(AdEventKind kind, std::string text, double amount) const {
    Network::post({id_, kind, std::move(text), amount});
}

bool Advert::takeScreen() const { return Network::takeScreen(*this); }

// Nothing touches the advert after invoke, because the callback may have deleted it. The event
// belongs to the pump, so its text outlives the advert.
void Advert::deliver(const AdEvent& event) {
    switch (event.kind) {
        case AdEventKind::Loaded: invoke(OnAdLoaded); break;
        case AdEventKind::FailedToLoad: invoke(OnAdFailedToLoad, event.text); break;
        case AdEventKind::Opening: invoke(OnAdOpening); break;
        case AdEventKind::Closed: invoke(OnAdClosed); break;
        case AdEventKind::LeavingApplication: invoke(OnAdLeavingApplication); break;
        default: break;  // events of other formats
    }
}

void Advert::forgetNetwork() {
    loaded_ = false;
    pending_.reset();
}

void Advert::advanceLoad(double seconds) {
    if (!pending_) return;
    pending_->secondsLeft -= seconds;
    // Five frames of 0.1 s leave about 3e-17 of a 0.5 s delay; without the slack the answer would
    // come a frame late.
    if (pending_->secondsLeft > kTimeSlack) return;
    const PendingLoad done = std::move(*pending_);
    // Cleared so that the next pump does not answer the same load again.
    pending_.reset();
    if (done.fill) {
        loaded_ = true;
        post(AdEventKind::Loaded);
    } else {
        post(AdEventKind::FailedToLoad, done.failureMessage);
    }
}

void Advert::release() {
    destroyed_ = true;
    loaded_ = false;
    pending_.reset();
    // Events still queued for this id are dropped when the pump fails to find it.
    Network::unregisterAdvert(id_);
}

}  // namespace engine::ads
