#pragma once
#include <string>

#include "engine/ads/AdPosition.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/Advert.h"

namespace engine::ads {

// A banner at the top or bottom edge of the screen. Like a phone network's banner it appears
// as soon as it has loaded unless it was hidden; Show and Hide may come before the load.
// A player's tap on it (Network::clickBanner) opens the advertiser and comes back:
// OnAdOpening, OnAdLeavingApplication, OnAdClosed.
class BannerView : public Advert {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);

    using Advert::Destroy;
    using Advert::LoadAd;
    void Show();
    void Hide();

    // On screen now: loaded, not hidden, not destroyed.
    bool IsVisible() const { return shown_ && IsLoaded() && !IsDestroyed(); }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }

private:
    void setShown(bool shown, std::string_view call);

    AdSize size_;
    AdPosition position_;
    bool shown_ = true;
};

}  // namespace engine::ads
