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
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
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

// Starts tools/demo-server on the port; its pid once it says it listens, 0 if it ended first.
pid_t startDemoServer(int port) {
    const std::string script = std::string(RUNNER_SOURCE_DIR) + "/tools/demo-server";
    const std::string portText = std::to_string(port);
    std::vector<std::string> args = {"python3", script, "--port", portText};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::FILE* said = fdopen(out[0], "r");
    char line[256];
    const bool listening = started && said && std::fgets(line, sizeof line, said) &&
                           std::string_view(line).starts_with("demo server on");
    // The demo server writes nothing more; its output may close with the test.
    if (said) std::fclose(said);
    if (listening) return pid;
    if (started) waitpid(pid, nullptr, 0);
    return 0;
}

// tools/demo-server on a port of its own, and the game started with the README's configuration
// moved to that port.
class DemoServer : public PromotionGame {
protected:
    void SetUp() override {
        // A port found free can be taken by another test's server before the demo server binds
        // it; the demo server says so only once it listens, else it exits and we try another.
        for (int attempt = 0; attempt < 5 && demo == 0; ++attempt) demo = startDemoServer(port = freePort());
        ASSERT_GT(demo, 0) << "the demo server never listened";

        std::ifstream in(std::string(RUNNER_SOURCE_DIR) + "/tools/demo/railrunner-demo.toml");
        std::ostringstream text;
        text << in.rdbuf();
        std::string config = text.str();
        const std::string portText = std::to_string(port);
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
