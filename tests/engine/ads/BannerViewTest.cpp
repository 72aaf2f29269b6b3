/*
 * Checks the life of a banner from load to destruction, plus the size arithmetic for smart
 * banners. Time moves only when a test calls Network::pump, so a load is requested first, then
 * pumped, and the outcome is read from IsLoaded, IsVisible, the events list and the network's own
 * view of what is on screen. Tables of rows drive the timing, failure and size tests, while the
 * others follow one banner through hiding, tapping and being released.
 */
#include <memory>

#include "AdsFixture.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "support/CaseName.h"

namespace engine::ads::testing {
namespace {

using support::PrintTo;

using AdsBanner = AdsTest;

// One row is a load delay, the seconds passed to each pump and the number of the pump that must
// bring the answer, so two pumps of 0.5 make up a delay of 1.0.
struct LoadTiming {
    const char* name;
    double delay;
    double step;
    int pumpsUntilLoaded;
};

class AdsBannerLoadTiming : public AdsTest, public ::testing::WithParamInterface<LoadTiming> {};

TEST_P(AdsBannerLoadTiming, LoadsAfterTheDelayAndNotBefore) {
    const LoadTiming timing = GetParam();
    configure(true, timing.delay);
    BannerView banner("banner-unit", AdSize::SmartBanner, AdPosition::Top);
    watch(banner);

    banner.LoadAd(AdRequest::Builder().Build());
    EXPECT_TRUE(events.empty()) << "a load never answers from inside LoadAd";
    // Runs the pumps before the last and expects no load yet. With pumpsUntilLoaded at 2 the body
    // runs once, and at 1 it is skipped, leaving just the pump below.
    for (int pump = 1; pump < timing.pumpsUntilLoaded; ++pump) {
        Network::pump(timing.step);
        ASSERT_FALSE(banner.IsLoaded()) << "pump " << pump;
    }
    Network::pump(timing.step);
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsBannerLoadTiming,
                         ::testing::Values(LoadTiming{"TwoHalfSeconds", 1.0, 0.5, 2},
                                           // ten frames of 0.1 s add up to a little less than 1 s
                                           LoadTiming{"TenTenthsFallShort", 1.0, 0.1, 10},
                                           // no delay still waits for the next pump
                                           LoadTiming{"NoDelayWaitsForThePump", 0.0, 0.0, 1}),
                         support::CaseNamed{});

// Rows with fill set to true still fail, so their message comes from the network's own checks,
// while the NoFill row expects the text given to configure.
struct FailedLoad {
    const char* name;
    bool initialise;
    bool fill;
    const char* unitId;
    const char* expectedMessage;
};

class AdsBannerFailedLoad : public AdsTest, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(AdsBannerFailedLoad, FailsWithTheReason) {
    const FailedLoad failure = GetParam();
    // Undoes the Initialize made in SetUp. The settings are applied after it, so they are in force
    // for the load whether or not the row resets.
    if (!failure.initialise) Network::reset();
    configure(failure.fill, 0.2, "Network unreachable");
    BannerView banner(failure.unitId, AdSize::Banner, AdPosition::Bottom);
    watch(banner);

    banner.LoadAd(AdRequest::Builder().Build());
    Network::pump(0.2);

    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_FALSE(banner.IsVisible());
    EXPECT_EQ(events, std::vector<std::string>{std::string("failed: ") + failure.expectedMessage});
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AdsBannerFailedLoad,
    ::testing::Values(FailedLoad{"NoFill", true, false, "banner-unit", "Network unreachable"},
                      FailedLoad{"NotInitialised", false, true, "banner-unit", "The ad network has not been initialised"},
                      FailedLoad{"EmptyUnit", true, true, "", "The ad unit identifier is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

// Hide is called while the load is still pending, and the wish must survive the load: the banner
// becomes loaded but stays off screen until Show, which needs no second load.
TEST_F(AdsBanner, HiddenBeforeItLoadsStaysHiddenUntilShown) {
    BannerView banner("banner-unit", AdSize::SmartBanner, AdPosition::Top);
    banner.LoadAd(AdRequest::Builder().Build());
    banner.Hide();
    Network::pump(1.0);

    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_FALSE(banner.IsVisible());
    EXPECT_TRUE(Network::visibleBanners().empty());

    banner.Show();
    const auto visible = Network::visibleBanners();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].advertId, banner.Id());
    EXPECT_EQ(visible[0].unitId, "banner-unit");
    EXPECT_EQ(visible[0].size, AdSize::SmartBanner);
    EXPECT_EQ(visible[0].position, AdPosition::Top);

    banner.Hide();
    EXPECT_TRUE(Network::visibleBanners().empty());
}

TEST_F(AdsBanner, AppearsWhenLoadedUnlessHidden) {
    BannerView banner("banner-unit", AdSize::Banner, AdPosition::Bottom);
    banner.LoadAd(AdRequest::Builder().Build());
    EXPECT_FALSE(banner.IsVisible()) << "nothing to show before the load";
    Network::pump(1.0);
    EXPECT_TRUE(banner.IsVisible());
}

TEST_F(AdsBanner, DestroyedBannerGetsNoCallbacksAndLeavesTheScreen) {
    BannerView shown("shown-unit", AdSize::Banner, AdPosition::Top);
    BannerView pending("pending-unit", AdSize::Banner, AdPosition::Top);
    watch(pending);
    shown.LoadAd(AdRequest::Builder().Build());
    Network::pump(1.0);
    pending.LoadAd(AdRequest::Builder().Build());
    // Taken while both banners are alive and compared as a difference later, so the test does not
    // depend on what else is registered.
    const std::size_t live = Network::liveAdvertCount();

    shown.Destroy();
    pending.Destroy();
    // Five seconds is well past the one-second delay, so the pending load would have been answered
    // here had Destroy not dropped it.
    Network::pump(5.0);

    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Network::visibleBanners().empty());
    EXPECT_FALSE(Network::clickBanner(shown.Id()));
    EXPECT_EQ(Network::liveAdvertCount(), live - 2);

    pending.Show();
    pending.LoadAd(AdRequest::Builder().Build());
    Network::pump(5.0);
    EXPECT_TRUE(events.empty()) << "calls on a destroyed banner do nothing";
    EXPECT_FALSE(pending.IsVisible());
}

TEST_F(AdsBanner, BannerWhoseOwnerIsGoneIsUnregistered) {
    // Declared before the banner, so the flag the callback refers to outlives the banner.
    bool reached = false;
    auto banner = std::make_unique<BannerView>("banner-unit", AdSize::SmartBanner, AdPosition::Top);
    banner->OnAdLoaded = [&reached] { reached = true; };
    banner->LoadAd(AdRequest::Builder().Build());
    const std::size_t live = Network::liveAdvertCount();

    banner.reset();
    Network::pump(1.0);

    EXPECT_FALSE(reached);
    EXPECT_EQ(Network::liveAdvertCount(), live - 1);
    // The release must be the last thing recorded, which also shows that the pump after it added
    // no callback for the banner that is gone.
    EXPECT_EQ(Network::calls().back(), (AdCall{"Banner.Destroy", "banner-unit", "released by its owner"}));
}

TEST_F(AdsBanner, TapOpensTheAdvertiserAndComesBack) {
    BannerView banner("banner-unit", AdSize::SmartBanner, AdPosition::Top);
    watch(banner);
    banner.LoadAd(AdRequest::Builder().Build());
    Network::pump(1.0);
    events.clear();

    ASSERT_TRUE(Network::clickBanner(banner.Id()));
    EXPECT_TRUE(events.empty());
    // The tap only queues its callbacks. A pump of zero seconds delivers them without moving time
    // on.
    Network::pump(0);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "leaving", "closed"}));

    banner.Hide();
    EXPECT_FALSE(Network::clickBanner(banner.Id())) << "a hidden banner cannot be tapped";
}

// One tap queues opening, leaving and closed. The first callback destroys the banner, so the other
// two must be dropped, although watch has set handlers that would have recorded them.
TEST_F(AdsBanner, OwnerDestroyedByItsOwnCallbackHearsNothingMore) {
    auto banner = std::make_unique<BannerView>("banner-unit", AdSize::SmartBanner, AdPosition::Top);
    watch(*banner);
    banner->LoadAd(AdRequest::Builder().Build());
    Network::pump(1.0);
    events.clear();
    // The game replaces its banner from inside a callback; the closure that runs must survive it.
    banner->OnAdOpening = [this, &banner, tag = std::string("opening and destroying")] {
        banner.reset();
        // The tag is stored in the closure and read after the reset, so this line would touch
        // freed memory if the closure were destroyed along with the banner.
        events.push_back(tag);
    };

    // The identifier is read here, before the pump, because the banner no longer exists
    // afterwards.
    Network::clickBanner(banner->Id());
    Network::pump(0);

    EXPECT_EQ(banner, nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"opening and destroying"});
}

// The rows sit on both sides of each step: a screen height of 400 still gives 32, 401 to 720 gives
// 50, and 721 gives 90.
struct SmartHeight {
    const char* name;
    int screenHeight;
    int bannerHeight;
};

// Needs no network fixture, since onScreen works from the numbers passed in.
class AdsBannerSmartSize : public ::testing::TestWithParam<SmartHeight> {};

TEST_P(AdsBannerSmartSize, SpansTheWidthWithAHeightFromTheScreen) {
    const SmartHeight row = GetParam();
    EXPECT_EQ(AdSize::SmartBanner.onScreen(640, row.screenHeight), (AdSize{640, row.bannerHeight, false}));
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsBannerSmartSize,
                         ::testing::Values(SmartHeight{"Screen400", 400, 32}, SmartHeight{"Screen401", 401, 50},
                                           SmartHeight{"Screen720", 720, 50}, SmartHeight{"Screen721", 721, 90}),
                         support::CaseNamed{});

TEST(AdsBannerSize, FixedSizeIgnoresTheScreen) {
    EXPECT_EQ(AdSize::MediumRectangle.onScreen(1920, 1080), AdSize::MediumRectangle);
}

}  // namespace
}  // namespace engine::ads::testing
