/*
 * Simulates the ad network with one shared state: registered adverts, an event queue, a single
 * full-screen slot and a bounded record of calls. Adverts and player actions post events, and pump
 * later delivers them by advert id, so a callback does not run inside the call that caused it.
 * Recording is different: its listener runs at once, inside whichever call made the entry. An
 * advert must be registered before it can receive events, and unregistering it is enough to
 * silence it.
 */
#include "engine/ads/Network.h"

#include <algorithm>
#include <map>

#include "engine/ads/BannerView.h"
#include "engine/ads/MobileAds.h"

namespace engine::ads {
namespace {

struct NetworkState {
    NetworkSettings settings;
    std::vector<AdCall> calls;
    std::function<void(const AdCall&)> listener;
    std::map<std::uint64_t, Advert*> live;  // ordered by id, so by creation
    std::vector<AdEvent> queue;
    std::optional<ShownAdvert> shown;
    std::uint64_t nextId = 1;
    bool pumping = false;
};

NetworkState& state() {
    static NetworkState s;
    return s;
}

// Keeps memory bounded over hour-long soak runs; tests only look at recent entries.
constexpr std::size_t kMaxKeptCalls = 4096;

// Trims the six decimals of std::to_string: 10 coins goes from "10.000000" to "10." to "10 coins",
// and 2.5 ends as "2.5 coins". The point stops the trimming, so the zero of a whole 10 survives.
std::string rewardText(double amount, const std::string& type) {
    std::string number = std::to_string(amount);
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    return number + " " + type;
}

// Lowers the flag on every way out of pump, including an exception from a callback; a flag left
// raised would make later pumps return at once.
class PumpGuard {
public:
    explicit PumpGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~PumpGuard() { flag_ = false; }
    PumpGuard(const PumpGuard&) = delete;
    PumpGuard& operator=(const PumpGuard&) = delete;

private:
    bool& flag_;
};

std::optional<ShownAdvert> shownOf(AdFormat format) {
    const auto& shown = state().shown;
    if (shown && shown->format == format) return shown;
    return std::nullopt;
}

}  // namespace

void Network::setSettings(NetworkSettings settings) { state().settings = std::move(settings); }
const NetworkSettings& Network::settings() { return state().settings; }

void Network::pump(double unscaledDt) {
    auto& s = state();
    // A callback that pumps would deliver its own events inside itself.
    if (s.pumping) return;
    PumpGuard guard(s.pumping);
    // A negative step would lengthen the pending loads, so it counts as zero.
    const double seconds = std::max(0.0, unscaledDt);
    // Advancing a load only changes its advert and the queue, so the map stays fixed during this
    // loop. Loads that finish here are queued before the swap below and are therefore answered in
    // this same pump.
    for (auto& [id, advert] : s.live) advert->advanceLoad(seconds);
    std::vector<AdEvent> due;
    // Leaves an empty queue for whatever the callbacks post, so the vector being walked does not
    // grow underneath the loop.
    due.swap(s.queue);
    for (const AdEvent& event : due) {
        // Looked up afresh for each event, because an earlier callback may have destroyed this
        // advert. Ids are not reused, so a stale event cannot reach a newer advert.
        const auto found = s.live.find(event.advertId);
        if (found == s.live.end()) continue;
        Advert* advert = found->second;
        const std::string details =
            event.kind == AdEventKind::Rewarded ? rewardText(event.amount, event.text) : event.text;
        // Recorded before delivery, so the entry stands ahead of any calls the callback makes.
        record({std::string(formatName(advert->Format())) + "." + eventName(event.kind), advert->UnitId(), details});
        // The record's listener may have destroyed the advert.
        if (s.live.count(event.advertId) == 0) continue;
        advert->deliver(event);
    }
}

const std::vector<AdCall>& Network::calls() { return state().calls; }

std::size_t Network::countCalls(std::string_view name) {
    const auto& calls = state().calls;
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const AdCall& call) { return call.name == name; }));
}

void Network::clearCalls() { state().calls.clear(); }

void Network::setListener(std::function<void(const AdCall&)> listener) { state().listener = std::move(listener); }

std::vector<VisibleBanner> Network::visibleBanners() {
    std::vector<VisibleBanner> banners;
    for (const auto& [id, advert] : state().live) {
        if (advert->Format() != AdFormat::Banner) continue;
        // The cast relies on the Banner format belonging to BannerView objects alone; another
        // class built with that format would break it here and in clickBanner.
        const auto* banner = static_cast<const BannerView*>(advert);
        if (banner->IsVisible()) banners.push_back({id, banner->UnitId(), banner->Size(), banner->Position()});
    }
    return banners;
}

bool Network::clickBanner(std::uint64_t advertId) {
    const auto found = state().live.find(advertId);
    if (found == state().live.end() || found->second->Format() != AdFormat::Banner) return false;
    const auto* banner = static_cast<const BannerView*>(found->second);
    if (!banner->IsVisible()) return false;
    record({"Banner.Click", banner->UnitId(), {}});
    // Queued in the order the game must hear them; the banner itself stays loaded and visible.
    post({advertId, AdEventKind::Opening, {}, 0});
    post({advertId, AdEventKind::LeavingApplication, {}, 0});
    post({advertId, AdEventKind::Closed, {}, 0});
    return true;
}

std::optional<ShownAdvert> Network::shownInterstitial() { return shownOf(AdFormat::Interstitial); }
std::optional<ShownAdvert> Network::shownRewardedVideo() { return shownOf(AdFormat::RewardedVideo); }

bool Network::closeShownInterstitial() { return closeShown(AdFormat::Interstitial, false); }
bool Network::closeShownRewardedVideo(bool watchedToEnd) { return closeShown(AdFormat::RewardedVideo, watchedToEnd); }

bool Network::clickShownAdvert() {
    const auto& shown = state().shown;
    if (!shown) return false;
    record({std::string(formatName(shown->format)) + ".Click", shown->unitId, {}});
    post({shown->advertId, AdEventKind::LeavingApplication, {}, 0});
    return true;
}

bool Network::appPaused() { return MobileAds::AppPausesOnFullScreen() && state().shown.has_value(); }

std::size_t Network::liveAdvertCount() { return state().live.size(); }

// Leaves nextId alone: live adverts keep their ids, and a restarted counter would hand the same
// ids out again.
void Network::reset() {
    auto& s = state();
    s.settings = {};
    s.calls.clear();
    s.listener = nullptr;
    s.queue.clear();
    s.shown.reset();
    for (auto& [id, advert] : s.live) advert->forgetNetwork();
    MobileAds::reset();
}

std::uint64_t Network::registerAdvert(Advert* advert) {
    auto& s = state();
    const std::uint64_t id = s.nextId++;
    s.live.emplace(id, advert);
    return id;
}

void Network::unregisterAdvert(std::uint64_t advertId) { state().live.erase(advertId); }

void Network::post(AdEvent event) { state().queue.push_back(std::move(event)); }

void Network::record(AdCall call) {
    auto& s = state();
    // Drops the older half at once, so a full record of 4096 shrinks to 2048 and the costly shift
    // happens once in 2048 entries instead of on each one.
    if (s.calls.size() >= kMaxKeptCalls) s.calls.erase(s.calls.begin(), s.calls.begin() + kMaxKeptCalls / 2);
    s.calls.push_back(std::move(call));
    if (!s.listener) return;
    // Copies: the listener may record again or replace itself.
    const AdCall entry = s.calls.back();
    const auto listener = s.listener;
    listener(entry);
}

bool Network::takeScreen(const Advert& advert) {
    auto& shown = state().shown;
    if (shown) return false;
    // Keeps copies rather than a pointer, so the advert can still be drawn and closed after its
    // owner has destroyed it.
    shown = ShownAdvert{advert.Id(), advert.Format(), advert.UnitId()};
    return true;
}

bool Network::closeShown(AdFormat format, bool watchedToEnd) {
    auto& s = state();
    if (!s.shown || s.shown->format != format) return false;
    const ShownAdvert closed = *s.shown;
    // The slot is freed before the record and the events, so a listener or an OnAdClosed callback
    // can already show the next advert.
    s.shown.reset();
    const bool paysReward = format == AdFormat::RewardedVideo && watchedToEnd;
    std::string details;
    if (format == AdFormat::RewardedVideo) details = watchedToEnd ? "watched to the end" : "skipped";
    record({std::string(formatName(format)) + ".Close", closed.unitId, details});
    if (paysReward) {
        post({closed.advertId, AdEventKind::Completed, {}, 0});
        // The reward comes from the settings in force at closing, not from those at the load.
        post({closed.advertId, AdEventKind::Rewarded, s.settings.rewardType, s.settings.rewardAmount});
    }
    post({closed.advertId, AdEventKind::Closed, {}, 0});
    return true;
}

}  // namespace engine::ads
