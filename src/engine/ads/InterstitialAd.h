#pragma once
#include <string>

#include "engine/ads/Advert.h"

namespace engine::ads {

// A full-screen advert, shown once per load. Show puts it on the screen (OnAdOpening) and it
// stays there until the player closes it (Network::closeShownInterstitial, OnAdClosed), even if
// its owner destroys it meanwhile; the owner then hears nothing more from it.
class InterstitialAd : public Advert {
public:
    explicit InterstitialAd(std::string unitId);

    using Advert::Destroy;
    using Advert::LoadAd;
    // Does nothing unless loaded and the screen is free of other full-screen adverts.
    void Show();
    bool IsShowing() const;
};

}  // namespace engine::ads
