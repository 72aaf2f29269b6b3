#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsMNGR.h"
#include "engine/ads/Network.h"
#include "engine/config/ActiveConfig.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/web/Web.h"
#include "scene/AdsScene.h"
#include "support/GameFixture.h"
#include "support/HttpTestServer.h"

// A fresh game whose operator settings point the advert configuration at a local HTTP server,
// with the advert manager and the consent dialogs built by the game's own scene builder.
class AdsGame : public GameFixture {
public:
    static constexpr const char* kAppId = "com.example.runner";
    static constexpr const char* kCompany = "Acme Games";
    static constexpr const char* kConfigPath = "/ads/com.example.runner.txt";
    static constexpr double kLoadDelay = 0.1;

protected:

    AdsGame() {
        engine::ads::Network::reset();
        engine::ads::NetworkSettings settings;
        settings.loadDelaySeconds = kLoadDelay;
        engine::ads::Network::setSettings(settings);
        previousConfig = engine::InstallConfig(config(server.url("/ads/")));
        previousWeb = engine::web().settings();
        engine::web().urlOpener().clearOpenedUrls();
        engine::web().clearCache();
        world->registerScene("ads", scene::buildAds);
    }
    ~AdsGame() override {
        // The manager goes first, then whatever it still has in flight.
        world.reset();
        engine::web().waitIdle(std::chrono::seconds(10));
        engine::web().configure(previousWeb);
        engine::web().urlOpener().clearOpenedUrls();
        engine::web().clearCache();
        engine::InstallConfig(previousConfig);
        engine::ads::Network::reset();
    }

    static engine::AppConfig config(std::string adConfigBaseUrl) {
        engine::AppConfig c;
        c.applicationId = kAppId;
        c.companyName = kCompany;
        c.adConfigBaseUrl = std::move(adConfigBaseUrl);
        c.adUnitIdPrefix = "pfx-";
        c.privacyPolicyUrl = "https://example.org/privacy";
        return c;
    }

    void buildAdsScene() { world->loadSceneNow("ads"); }

    // Waits (in real time, since the server answers on its own threads) until the configuration
    // request has finished, then steps the frame in which the manager reads it.
    bool fetchConfiguration() {
        if (!engine::web().waitIdle(std::chrono::seconds(10))) return false;
        frames(1);
        return true;
    }

    // The scene with a configuration body served, read.
    void startWith(const std::string& body) {
        server.route(kConfigPath, body);
        buildAdsScene();
        ASSERT_TRUE(fetchConfiguration());
    }

    // Frames enough for every advert load asked for so far to be answered.
    void loadAdverts() { frames(static_cast<int>(kLoadDelay * 60) + 2); }

    AdsMNGR& ads() { return *AdsMNGR::Instance; }

    // Any object of the scene, also a hidden one.
    engine::GameObject* object(std::string_view name) const {
        for (const auto& o : world->objects())
            if (o && o->name == name) return o.get();
        return nullptr;
    }

    static std::vector<engine::ads::AdCall> callsNamed(std::string_view name) {
        std::vector<engine::ads::AdCall> found;
        for (const auto& call : engine::ads::Network::calls())
            if (call.name == name) found.push_back(call);
        return found;
    }

    static std::vector<std::string> callNames() {
        std::vector<std::string> names;
        for (const auto& call : engine::ads::Network::calls()) names.push_back(call.name);
        return names;
    }

    static bool loggedExactly(std::string_view text) {
        for (const auto& line : engine::Log::lines())
            if (line.text == text) return true;
        return false;
    }

    static bool bannerVisible() { return !engine::ads::Network::visibleBanners().empty(); }

    // Declared before the world is torn down in the destructor, so it outlives every request.
    HttpTestServer server;
    engine::AppConfig previousConfig;
    engine::WebSettings previousWeb;
};
