#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/BuyADS.h"
#include "ads/PromotionGame.h"
#include "ads/youMyLike2.h"
#include "engine/config/AppConfig.h"
#include "engine/ui/EventSystem.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A port nobody listens on right now.
int freePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

bool answers(int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return ok;
}

// tools/demo-server on a port of its own, and the game started with the README's configuration
// moved to that port.
class DemoServer : public PromotionGame {
protected:
    void SetUp() override {
        port = freePort();
        const std::string script = std::string(RUNNER_SOURCE_DIR) + "/tools/demo-server";
        const std::string portText = std::to_string(port);
        std::vector<std::string> args = {"python3", script, "--port", portText};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(posix_spawnp(&demo, "python3", &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 1000 && !answers(port); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(answers(port));

        std::ifstream in(std::string(RUNNER_SOURCE_DIR) + "/tools/demo/railrunner-demo.toml");
        std::ostringstream text;
        text << in.rdbuf();
        std::string config = text.str();
        for (std::size_t at = config.find("8765"); at != std::string::npos; at = config.find("8765", at))
            config.replace(at, 4, portText);
        engine::InstallConfig(engine::AppConfig::parse(config));
        loadShort();
        settleWeb();
    }
    void TearDown() override {
        // The game's requests end before the server does.
        world.reset();
        engine::web().waitIdle(std::chrono::seconds(10));
        if (demo > 0) {
            kill(demo, SIGTERM);
            waitpid(demo, nullptr, 0);
        }
    }

    int port = 0;
    pid_t demo = 0;
};

TEST_F(DemoServer, FreeCoinsTilesShowTheServersPicturesAndPay) {
    frames(300);  // past the loading screen
    const int before = save().Getcoin();
    ASSERT_EQ(engine::EventSystem::get().click("onpenshop"), engine::EventSystem::ClickResult::Pressed);
    ASSERT_EQ(engine::EventSystem::get().click("onpenshopEarm"), engine::EventSystem::ClickResult::Pressed);
    settleWeb();
    engine::GameObject* tile = BuyADS::Instance->lisapp[0].get();
    const auto& picture = tile->transform().Find("Picture")->gameObject().GetComponent<engine::Image>()->sprite;
    ASSERT_TRUE(picture && picture->texture);
    EXPECT_EQ(picture->texture->width(), 128);
    EXPECT_FALSE(BuyADS::Instance->lisapp[3]->activeInHierarchy());  // the "ios" one

    ASSERT_EQ(engine::EventSystem::get().click("jumptolink"), engine::EventSystem::ClickResult::Pressed);
    settleWeb();
    frames(15);
    EXPECT_EQ(opened(), std::vector<std::string>{"market://details?id=com.railrunner.skyhopper"});
    EXPECT_EQ(save().Getcoin(), before + 500);
}

TEST_F(DemoServer, FirstResultsShowTheFirstBannerWithTheServersPicture) {
    frames(300);
    save().savemuving(1000000);
    startRun();
    crash(10, 1);
    ASSERT_GT(framesUntil([&] { return shown(ui().panellost); }), 0);
    auto* banner = engine::GameObject::Find("BNR1")->GetComponent<youMyLike2>();
    EXPECT_TRUE(banner->isShown());
    EXPECT_EQ(banner->storeLink(), "market://details?id=com.railrunner.skyhopper");
    const auto& picture = engine::GameObject::Find("BNR1")->transform().Find("ban")->gameObject().GetComponent<engine::Image>()->sprite;
    ASSERT_TRUE(picture && picture->texture);
    EXPECT_EQ(picture->texture->width(), 640);
}

}  // namespace
