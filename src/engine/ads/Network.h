#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdPosition.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/Advert.h"
#include "engine/ads/NetworkSettings.h"

namespace engine::ads {

// One entry of the network's record: a call of the game ("Banner.LoadAd"), a callback it
// received ("Banner.OnAdLoaded") or a player's action on an advert ("Interstitial.Close").
struct AdCall {
    std::string name;
    std::string unitId;
    std::string details;

    bool operator==(const AdCall&) const = default;
};

struct VisibleBanner {
    std::uint64_t advertId = 0;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
};

struct ShownAdvert {
    std::uint64_t advertId = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
};

// The simulated ad network: every live advert, what is on screen, the queue of callbacks and the
// record of calls. The frame loop pumps it with real (unscaled) time; the frontend draws what it
// reports and passes on the player's taps; tests drive it directly. Main thread only.
class Network {
public:
    static void setSettings(NetworkSettings settings);
    static const NetworkSettings& settings();

    // Counts pending loads down by the real time that passed, then delivers the callbacks queued
    // before this call. Callbacks queued by those callbacks wait for the next pump.
    static void pump(double unscaledDt);

    // The most recent entries (older ones are dropped during long runs).
    static const std::vector<AdCall>& calls();
    static std::size_t countCalls(std::string_view name);
    static void clearCalls();
    // One listener (the headless event stream) sees every entry as it is recorded.
    static void setListener(std::function<void(const AdCall&)> listener);

    // In the order the banners were created.
    static std::vector<VisibleBanner> visibleBanners();
    // A player's tap on a visible banner; false when there is no such banner.
    static bool clickBanner(std::uint64_t advertId);

    static std::optional<ShownAdvert> shownInterstitial();
    static std::optional<ShownAdvert> shownRewardedVideo();
    // The player's close button; false when no advert of that format is on screen.
    static bool closeShownInterstitial();
    static bool closeShownRewardedVideo(bool watchedToEnd);
    // A tap on the full-screen advert itself opens the advertiser: OnAdLeavingApplication. It
    // stays on screen until closed.
    static bool clickShownAdvert();
    // A full-screen advert is up and the game asked to stand still behind it.
    static bool appPaused();

    static std::size_t liveAdvertCount();

    // A fresh network: default settings, nothing initialised, on screen or queued, an empty record
    // and no listener. Live adverts stay registered but forget their loads.
    static void reset();

private:
    friend class Advert;
    friend class MobileAds;

    static std::uint64_t registerAdvert(Advert* advert);
    static void unregisterAdvert(std::uint64_t advertId);
    static void post(AdEvent event);
    static void record(AdCall call);
    static bool takeScreen(const Advert& advert);
    static bool closeShown(AdFormat format, bool watchedToEnd);
};

}  // namespace engine::ads
