/*
 * Checks the rewarded video, which is one shared object and not something each test creates. The
 * fixture attaches recorders to it, loadAndShow takes it as far as the started callback, and the
 * tests then close it and compare the events. The reward depends on whether the close says that
 * the video was watched to its end.
 */
#include "AdsFixture.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "support/CaseName.h"

namespace engine::ads::testing {
namespace {

using support::PrintTo;

class AdsRewardedVideo : public AdsTest {
protected:
    // The base SetUp must run first: it resets the network, and a reset drops the callbacks held
    // by the shared video, so recorders attached earlier would be lost.
    void SetUp() override {
        AdsTest::SetUp();
        watch(video);
        video.OnAdStarted = [this] { events.push_back("started"); };
        video.OnAdCompleted = [this] { events.push_back("completed"); };
        video.OnAdRewarded = [this](const std::string& type, double amount) {
            // The amount is cut to a whole number, so 10.0 is recorded as "rewarded 10 coins".
            events.push_back("rewarded " + std::to_string(static_cast<int>(amount)) + " " + type);
        };
        video.OnAdFailedToShow = [this](const std::string& message) { events.push_back("failed to show: " + message); };
    }

    void loadAndShow() {
        video.LoadAd(AdRequest::Builder().Build(), "video-unit");
        Network::pump(1.0);
        video.Show();
        // Delivers the opening and started callbacks that Show has queued.
        Network::pump(0);
    }

    // A reference to the shared instance, so its callbacks and state are not renewed with the
    // fixture.
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
};

TEST_F(AdsRewardedVideo, ShowBeforeLoadFailsToShow) {
    video.Show();
    Network::pump(0);
    EXPECT_EQ(events, std::vector<std::string>{"failed to show: The rewarded video has not loaded"});
    EXPECT_FALSE(Network::shownRewardedVideo().has_value());
}

struct VideoClose {
    const char* name;
    bool watchedToEnd;
    // The exact events expected after the close, in order, with the reward before closed.
    std::vector<std::string> afterClose;
};

class AdsRewardedVideoClose : public AdsRewardedVideo, public ::testing::WithParamInterface<VideoClose> {};

TEST_P(AdsRewardedVideoClose, PaysOnlyWhenWatchedToTheEnd) {
    const VideoClose& row = GetParam();
    loadAndShow();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started"}));
    EXPECT_EQ(Network::shownRewardedVideo()->unitId, "video-unit");
    EXPECT_FALSE(Network::closeShownInterstitial()) << "the video is not an interstitial";
    events.clear();

    ASSERT_TRUE(Network::closeShownRewardedVideo(row.watchedToEnd));
    Network::pump(0);

    EXPECT_EQ(events, row.afterClose);
    EXPECT_FALSE(video.IsShowing());
    EXPECT_FALSE(video.IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AdsRewardedVideoClose,
    ::testing::Values(VideoClose{"Watched", true, {"completed", "rewarded 10 coins", "closed"}},
                      VideoClose{"Skipped", false, {"closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsRewardedVideo, ResetDropsCallbacksLeftOnTheSharedVideo) {
    // Drops the recorders attached in SetUp. The load then succeeds without adding an event.
    Network::reset();
    MobileAds::Initialize("ca-app-test");
    video.LoadAd(AdRequest::Builder().Build(), "video-unit");
    Network::pump(1.0);

    EXPECT_TRUE(video.IsLoaded());
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace engine::ads::testing
