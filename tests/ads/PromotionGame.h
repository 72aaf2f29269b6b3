#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/config/ActiveConfig.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/web/Web.h"
#include "scene/MainScene.h"
#include "support/HttpTestServer.h"
#include "ui/FlowFixture.h"

// The whole game with its operator settings pointing the promotion files and the connectivity
// probe at a local HTTP server.
class PromotionGame : public FlowFixture {
public:
    static constexpr const char* kAppId = "com.example.runner";
    static std::string png(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

protected:
    PromotionGame() {
        previousConfig = engine::InstallConfig(config());
        previousWeb = engine::web().settings();
        engine::web().urlOpener().clearOpenedUrls();
        engine::web().clearCache();
    }
    ~PromotionGame() override {
        world.reset();
        engine::web().waitIdle(std::chrono::seconds(10));
        engine::web().configure(previousWeb);
        engine::web().urlOpener().clearOpenedUrls();
        engine::web().clearCache();
        engine::InstallConfig(previousConfig);
    }

    engine::AppConfig config() const {
        engine::AppConfig c;
        c.applicationId = kAppId;
        c.promotionFileUrls = {server.url("/p1.txt"), server.url("/p2.txt"), server.url("/p3.txt")};
        c.connectivityProbeUrl = server.url("/probe");
        return c;
    }
    // The game started again, as a new launch would, against the same server.
    void freshGame() {
        freshGameKeepingTheSession();
        engine::resetClassWide();
    }
    // The scene made again in the same session, as the way home does.
    void freshGameKeepingTheSession() {
        world.reset();
        engine::web().waitIdle(std::chrono::seconds(10));
        engine::web().clearCache();
        engine::web().urlOpener().clearOpenedUrls();
        world = std::make_unique<engine::World>();
        scene::registerMainScene(*world);
    }

    // A promotion file naming a picture the server holds and a store address.
    void servePromotion(const std::string& file, const std::string& picture, const std::string& store,
                        const std::string& enabled = "1") {
        server.route(file, server.url(picture) + "\r\n" + store + "\r\n" + enabled + "\r\n");
        server.route(picture, png(8, 4, 0x20, 0xC0, 0x40), "image/png");
    }
    void serveAllBanners() {
        for (int i = 1; i <= 3; ++i)
            servePromotion("/p" + std::to_string(i) + ".txt", "/pic" + std::to_string(i) + ".png",
                           "https://store.example.org/game" + std::to_string(i));
    }

    // Lets every request the scene made, and those their answers lead to, finish and be read.
    void settleWeb() {
        for (int round = 0; round < 6; ++round) {
            ASSERT_TRUE(engine::web().waitIdle(std::chrono::seconds(10)));
            frames(1);
            if (engine::web().pendingCount() == 0) return;
        }
    }

    static std::vector<std::string> opened() { return engine::web().urlOpener().openedUrls(); }

    // Declared before the world is torn down in the destructor, so it outlives every request.
    HttpTestServer server;
    engine::AppConfig previousConfig;
    engine::WebSettings previousWeb;
};
