/*
 * Moves a loaded interstitial onto the one full-screen slot and queues its opening event; a
 * refused Show is only recorded.
 */
#include "engine/ads/InterstitialAd.h"

#include "engine/ads/Network.h"

namespace engine::ads {

InterstitialAd::InterstitialAd(std::string unitId) : Advert(AdFormat::Interstitial, std::move(unitId), {}) {}

void InterstitialAd::Show() {
    if (IsDestroyed()) {
        record("Show", "ignored: destroyed");
        return;
    }
    if (!IsLoaded()) {
        record("Show", "ignored: not loaded");
        return;
    }
    if (!takeScreen()) {
        record("Show", "ignored: another advert is on screen");
        return;
    }
    // Spent only after the screen is taken, so a Show refused by another advert can be tried
    // again.
    consumeLoad();
    record("Show");
    post(AdEventKind::Opening);
}

bool InterstitialAd::IsShowing() const {
    const auto shown = Network::shownInterstitial();
    return shown && shown->advertId == Id();
}

}  // namespace engine::ads
