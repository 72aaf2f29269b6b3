#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ads/AdRequest.h"

namespace engine::ads {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// "Banner", "Interstitial", "RewardedVideo": the prefix of the format's entries in the call record.
const char* formatName(AdFormat format);

enum class AdEventKind {
    Loaded,
    FailedToLoad,
    Opening,
    Started,
    Completed,
    Rewarded,
    Closed,
    LeavingApplication,
    FailedToShow,
};

// "OnAdLoaded", "OnAdFailedToLoad", ...: the name of the callback an event reaches.
const char* eventName(AdEventKind kind);

// Something the network tells an advert. Queued when it happens, delivered by Network::pump.
struct AdEvent {
    std::uint64_t advertId = 0;
    AdEventKind kind = AdEventKind::Loaded;
    std::string text;   // failure message, or the reward type
    double amount = 0;  // reward amount
};

// One advert of the simulated network. It is registered with the network for as long as it
// lives and is not destroyed, so the network never calls back into an advert that is gone.
// Callbacks run only from Network::pump, on the main thread; each is copied before it runs, so
// a callback may destroy the advert that called it.
class Advert {
public:
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;
    virtual ~Advert();

    std::uint64_t Id() const { return id_; }
    AdFormat Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    bool IsLoaded() const { return loaded_; }
    bool IsDestroyed() const { return destroyed_; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;

protected:
    Advert(AdFormat format, std::string unitId, std::string_view createDetails);

    // Asks the network for an advert; the answer arrives after the configured delay. A new
    // request replaces one still pending. A failed load keeps what was loaded before.
    void LoadAd(const AdRequest& request);
    // Ends the advert: it leaves the screen (a full-screen advert already shown stays until it is
    // closed) and no pending or later event reaches it.
    void Destroy();

    void setUnitId(std::string unitId) { unitId_ = std::move(unitId); }
    // A full-screen advert can be shown once per load.
    void consumeLoad() { loaded_ = false; }
    void record(std::string_view call, std::string_view details = {}) const;
    void post(AdEventKind kind, std::string text = {}, double amount = 0) const;
    // Puts this advert on the full screen; false when another advert is already there.
    bool takeScreen() const;

    virtual void deliver(const AdEvent& event);
    // The network was reset under a live advert: it forgets what it had loaded or asked for.
    virtual void forgetNetwork();

    template <class Callback, class... Args>
    static void invoke(const Callback& callback, Args&&... args) {
        if (!callback) return;
        Callback copy = callback;
        copy(std::forward<Args>(args)...);
    }

private:
    friend class Network;

    struct PendingLoad {
        double secondsLeft = 0;
        bool fill = true;
        std::string failureMessage;
    };

    void advanceLoad(double seconds);
    void release();

    std::uint64_t id_;
    AdFormat format_;
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::optional<PendingLoad> pending_;
};

}  // namespace engine::ads
