#pragma once
#include <string>

namespace engine::ads {

// The ad network's entry point. Loads made before Initialize fail.
class MobileAds {
public:
    // An empty application identifier is refused and leaves the network uninitialised.
    static void Initialize(std::string appId);
    static bool IsInitialized();
    static const std::string& AppId();

    // Whether the game should stand still while a full-screen advert covers it (Network::appPaused).
    static void SetAppPauseOnFullScreen(bool pause);
    static bool AppPausesOnFullScreen();

private:
    friend class Network;
    static void reset();
};

}  // namespace engine::ads
