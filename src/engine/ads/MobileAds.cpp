/*
 * Holds the start-up flag, identifier and pause choice for the whole process. Advert::LoadAd and
 * Network::appPaused read them, and Network::reset returns them to their defaults.
 */
#include "engine/ads/MobileAds.h"

#include "engine/ads/Network.h"

namespace engine::ads {
namespace {

struct MobileAdsState {
    bool initialized = false;
    std::string appId;
    bool pauseOnFullScreen = false;
};

MobileAdsState& state() {
    static MobileAdsState s;
    return s;
}

}  // namespace

void MobileAds::Initialize(std::string appId) {
    if (appId.empty()) {
        Network::record({"MobileAds.Initialize", {}, "ignored: empty application identifier"});
        return;
    }
    // Recorded before the identifier is moved into the state, which would leave nothing dependable
    // to record.
    Network::record({"MobileAds.Initialize", {}, appId});
    state().initialized = true;
    state().appId = std::move(appId);
}

bool MobileAds::IsInitialized() { return state().initialized; }
const std::string& MobileAds::AppId() { return state().appId; }

void MobileAds::SetAppPauseOnFullScreen(bool pause) {
    state().pauseOnFullScreen = pause;
    Network::record({"MobileAds.SetAppPauseOnFullScreen", {}, pause ? "true" : "false"});
}

bool MobileAds::AppPausesOnFullScreen() { return state().pauseOnFullScreen; }

// Afterwards loads fail until Initialize is called again.
void MobileAds::reset() { state() = {}; }

}  // namespace engine::ads
