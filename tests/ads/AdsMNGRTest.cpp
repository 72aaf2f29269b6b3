/*
 * Checks how a small text file from a web server decides whether the game has adverts, and what
 * the adverts manager then asks of the advert network. A test serves a body, builds the scene,
 * waits for the fetch, calls the manager as the game would, and compares the calls the network
 * recorded with the expected ones. The first line of the served file is a switch; the next three
 * name the application, the banner and the interstitial. The call record is reached through static
 * functions, so several tests clear it just before the part they judge.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsMNGR.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/Network.h"
#include "engine/core/Log.h"
#include "engine/web/Web.h"
#include "AdsGame.h"
#include "support/CaseName.h"

using engine::ads::Network;
using namespace std::chrono_literals;

namespace {

using support::PrintTo;

// Every public operation a flow of the game may call, in the order of a whole game.
void callEveryOperation(AdsMNGR& ads) {
    // The request goes first so that, were adverts on, the later calls would have a banner and an
    // interstitial to act on. Silence from the network then really means that adverts are off.
    ads.RecBanner();
    ads.showbaner();
    ads.hidebaner();
    ads.showfullbaner();
    // Shown once more, so that with adverts on destroyBaner would meet a banner that is up.
    ads.showbaner();
    ads.destroyBaner();
    ads.CreateAndLoadRewardedAd();
    ads.ShowRewardedAd();
}

// ---- configurations that switch adverts on ----

struct OnCase {
    // Ends the test's name, so it must be unique in its suite and hold just letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    std::string body;
};


class AdsConfigurationOn : public AdsGame, public ::testing::WithParamInterface<OnCase> {};

// Each identifier line gets the configured prefix before it reaches the network: line "A" of the
// file becomes the application "pfx-A". The same holds for the two units, which are visible to the
// test once RecBanner has created them.
TEST_P(AdsConfigurationOn, InitialisesTheNetworkAndNamesTheUnitsWithThePrefix) {
    startWith(GetParam().body);
    EXPECT_EQ(server.hits(kConfigPath), 1);
    EXPECT_TRUE(ads().adsEnabled());
    EXPECT_FALSE(ads().fetchFailed());
    EXPECT_EQ(ads().fileUrl, server.url(kConfigPath));
    ASSERT_TRUE(engine::ads::MobileAds::IsInitialized());
    EXPECT_EQ(engine::ads::MobileAds::AppId(), "pfx-A");
    // The application line is the one line of the file that is logged.
    EXPECT_TRUE(loggedExactly("A"));
    // The prefixed identifiers must stay out of the log, although the bare application line is
    // written there.
    EXPECT_FALSE(engine::Log::contains("pfx-"));

    ads().RecBanner();
    const auto banners = callsNamed("Banner.Create");
    const auto interstitials = callsNamed("Interstitial.Create");
    ASSERT_EQ(banners.size(), 1u);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(banners[0].unitId, "pfx-B");
    EXPECT_EQ(interstitials[0].unitId, "pfx-C");
}

// The three line endings may be mixed within one file. Just a first line of exactly "0" counts as
// the off switch here: "on" and "0 " with a trailing space both leave adverts on. What follows the
// fourth line is ignored, even when it holds text outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, AdsConfigurationOn,
    ::testing::Values(OnCase{"LF", "1\nA\nB\nC"}, OnCase{"CRLF", "1\r\nA\r\nB\r\nC\r\n"}, OnCase{"CR", "1\rA\rB\rC\r"},
                      OnCase{"Mixed", "1\r\nA\rB\nC"},
                      OnCase{"AnySwitchButZero", "on\nA\nB\nC\nlater lines are ignored\n\xC3\xA9t\xC3\xA9"},
                      OnCase{"ZeroWithSpace", "0 \nA\nB\nC"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- configurations and failures that leave adverts off ----

struct OffCase {
    const char* name;
    // Empty for cases that add no route, so the path stays unanswered or the address is replaced
    // altogether.
    std::function<void(HttpTestServer&)> serve;  // what the server answers at the config path
    // Tells a fetch that failed from one that delivered a file whose content keeps adverts off: a
    // 404 sets it, an empty file does not.
    bool fetchFails;
    // Defaults to false so that the other cases can leave it out; true points the game at a
    // loopback port instead of the test server.
    bool nothingListening = false;
};

// A valid four-line configuration followed by 4096 bytes that are the same in every run. As 7919
// is odd, each stretch of 256 steps yields every byte value once, control characters and zero
// included; the first two are 13 and 252.
std::string junk() {
    std::string bytes = "1\nA\nB\nC\n";
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 256));
    return bytes;
}


class AdsConfigurationOff : public AdsGame, public ::testing::WithParamInterface<OffCase> {};

// Whatever the reason for adverts being off, the result must look the same to the game: each
// operation may be called, and none reaches the network. Only fetchFailed tells the reasons apart.
TEST_P(AdsConfigurationOff, LeavesEveryAdvertOperationDoingNothing) {
    const OffCase& c = GetParam();
    // Changing a copy of the current settings keeps the other values. The short limit lets the
    // Timeout case, whose answer takes five seconds, end well inside the bound checked below.
    engine::WebSettings quick = engine::web().settings();
    quick.totalTimeout = 300ms;
    engine::web().configure(quick);
    // The address and the route have to be in place before the scene is built, since the manager
    // takes its address from the installed configuration.
    if (c.nothingListening) engine::InstallConfig(config("http://127.0.0.1:9/ads/"));
    // Calling an empty std::function would throw, and two of the cases have one.
    if (c.serve) c.serve(server);

    const auto started = std::chrono::steady_clock::now();
    buildAdsScene();
    // True means that the fetch has ended, not that it succeeded: the cases with fetchFails set
    // must get past this line too.
    ASSERT_TRUE(fetchConfiguration());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(ads().adsEnabled());
    EXPECT_EQ(ads().fetchFailed(), c.fetchFails);

    Network::clearCalls();
    callEveryOperation(ads());
    // Gives a load that was wrongly started the chance to finish and show up in the record.
    loadAdverts();
    EXPECT_EQ(callNames(), std::vector<std::string>{});
    EXPECT_FALSE(engine::ads::MobileAds::IsInitialized());
    // With adverts off, showfullbaner must return before it looks at the interstitial, or it would
    // log this line as it does when a load is still under way.
    EXPECT_FALSE(engine::Log::contains("Interstitial is not ready yet"));
    EXPECT_FALSE(engine::Log::contains("pfx-"));
}

// The 404 and 500 answers carry a valid body, so the status alone must turn adverts off. One bad
// identifier is enough to refuse the whole file, be it missing, empty, or holding spaces or
// control characters. Size matters in two ways: about 20,000 characters arrive and are then
// refused, so the fetch counts as done, while ten megabytes make the fetch itself fail.
INSTANTIATE_TEST_SUITE_P(
    Bodies, AdsConfigurationOff,
    ::testing::Values(
        OffCase{"SwitchZero", [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, "0\nA\nB\nC"); }, false},
        OffCase{"SwitchZeroCRLF", [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, "0\r\nA\r\nB\r\nC\r\n"); },
                false},
        OffCase{"MissingFile", nullptr, true},
        OffCase{"NotFoundWithAConfigLikeBody",
                [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, "1\nA\nB\nC", "text/plain", 404); }, true},
        OffCase{"ServerError",
                [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, "1\nA\nB\nC", "text/plain", 500); }, true},
        OffCase{"Timeout", [](HttpTestServer& s) { s.slowRoute(AdsGame::kConfigPath, 5s, "1\nA\nB\nC"); }, true},
        OffCase{"TenMegabytes", [](HttpTestServer& s) { s.hugeRoute(AdsGame::kConfigPath, 10u << 20, true); },
                true},
        OffCase{"TenMegabytesChunked",
                [](HttpTestServer& s) { s.hugeRoute(AdsGame::kConfigPath, 10u << 20, false); }, true},
        OffCase{"NothingListening", nullptr, true, true},
        OffCase{"ThreeLines", [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, "1\nA\nB\n"); }, false},
        OffCase{"Empty", [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, ""); }, false},
        OffCase{"BinaryJunk", [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, junk(), "application/octet-stream"); },
                false},
        OffCase{"TextOverTheCap",
                [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, "1\nA\nB\nC\n" + std::string(20000, 'x')); },
                false},
        OffCase{"EscapeSequence",
                [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, "1\nA\x1b[2J\nB\nC"); }, false},
        OffCase{"EmptyIdentifier", [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, "1\nA\n\nC"); }, false},
        OffCase{"IdentifierWithSpaces",
                [](HttpTestServer& s) { s.route(AdsGame::kConfigPath, "1\nA\nB; rm -rf /\nC"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty address is a valid setup and not an error, so fetchFailed stays false and the log gives
// the reason. The pending count is read before any frame runs, to catch a request made while the
// scene is built.
TEST_F(AdsGame, WithNoAddressConfiguredAdvertsAreOffWithoutAskingTheNetwork) {
    engine::InstallConfig(config(""));
    buildAdsScene();
    EXPECT_EQ(engine::web().pendingCount(), 0u);
    frames(2);
    EXPECT_FALSE(ads().adsEnabled());
    EXPECT_FALSE(ads().fetchFailed());
    EXPECT_TRUE(loggedExactly("Adverts are off: no advert configuration address is set (ads.file_url)"));
    Network::clearCalls();
    callEveryOperation(ads());
    loadAdverts();
    EXPECT_EQ(callNames(), std::vector<std::string>{});
}

// ---- the game's calls at their moments ----

TEST_F(AdsGame, BeforeTheConfigurationArrivesNothingIsRequestedAndNothingLater) {
    server.route(kConfigPath, "1\nA\nB\nC");
    buildAdsScene();
    // The loading screen may end before the file has arrived: its request does nothing.
    ads().RecBanner();
    // The early request is dropped, not queued: once the file has arrived, showing or hiding finds
    // no banner and creates none.
    ASSERT_TRUE(fetchConfiguration());
    ads().showbaner();
    ads().hidebaner();
    ads().showfullbaner();
    loadAdverts();
    EXPECT_TRUE(callsNamed("Banner.Create").empty());
    EXPECT_TRUE(callsNamed("Interstitial.Create").empty());
    // A later request (consent given, or the next loading screen) brings the banner.
    ads().RecBanner();
    EXPECT_EQ(callsNamed("Banner.Create").size(), 1u);
}

// Walks through one whole game and the start of the next, checking at each moment what is on the
// screen. One banner object serves both runs, while the interstitial is used up by being shown.
TEST_F(AdsGame, GameFlowCallsShowAndHideTheBannerAtTheirMoments) {
    startWith("1\nA\nB\nC");
    EXPECT_TRUE(engine::ads::MobileAds::AppPausesOnFullScreen());

    // End of the loading screen with consent: a banner, kept hidden, and an interstitial.
    Network::clearCalls();
    ads().RecBanner();
    // The hide call comes after the load request, so the banner stays out of sight when its load
    // completes, until showbaner is called.
    EXPECT_EQ(callNames(), (std::vector<std::string>{"Banner.Create", "Banner.LoadAd", "Interstitial.Create",
                                                     "Interstitial.LoadAd", "Banner.Hide"}));
    loadAdverts();
    EXPECT_FALSE(bannerVisible());
    EXPECT_TRUE(engine::Log::contains("HandleAdLoaded event received"));
    EXPECT_TRUE(engine::Log::contains("HandleInterstitialLoaded event received"));

    ads().showbaner();  // a run starts
    ASSERT_TRUE(bannerVisible());
    EXPECT_EQ(Network::visibleBanners()[0].unitId, "pfx-B");
    EXPECT_EQ(Network::visibleBanners()[0].position, engine::ads::AdPosition::Top);
    EXPECT_TRUE(Network::visibleBanners()[0].size.fullWidth);

    ads().hidebaner();  // the countdown ran out
    EXPECT_FALSE(bannerVisible());
    ads().showfullbaner();  // ... after two revive windows
    // Kept as an optional because nothing may be shown; the assertion below has to pass before its
    // unit is read.
    const auto shown = Network::shownInterstitial();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->unitId, "pfx-C");
    EXPECT_FALSE(engine::Log::contains("Interstitial is not ready yet"));
    // The shown one is replaced by a fresh load at once.
    EXPECT_EQ(callsNamed("Interstitial.Create").size(), 2u);
    EXPECT_TRUE(Network::closeShownInterstitial());

    ads().showbaner();  // play again
    EXPECT_TRUE(bannerVisible());
    ads().hidebaner();  // home
    EXPECT_FALSE(bannerVisible());
    // Counted since the record was cleared: hiding and showing reuse the first banner instead of
    // requesting another.
    EXPECT_EQ(callsNamed("Banner.Create").size(), 1u);
}

// A thirty-second load is still running after two frames, so the interstitial exists but cannot be
// shown. The manager then destroys it and starts over, which is why the three calls are expected
// in that order.
TEST_F(AdsGame, InterstitialNotLoadedIsLoggedAndReplacedByAFreshLoad) {
    engine::ads::NetworkSettings slow = Network::settings();
    slow.loadDelaySeconds = 30;
    Network::setSettings(slow);
    startWith("1\nA\nB\nC");
    ads().RecBanner();
    frames(2);
    Network::clearCalls();
    ads().showfullbaner();
    EXPECT_TRUE(engine::Log::contains("Interstitial is not ready yet"));
    EXPECT_FALSE(Network::shownInterstitial().has_value());
    EXPECT_EQ(callNames(), (std::vector<std::string>{"Interstitial.Destroy", "Interstitial.Create", "Interstitial.LoadAd"}));
}

TEST_F(AdsGame, DestroyedBannerStaysGoneUntilTheNextRequest) {
    startWith("1\nA\nB\nC");
    ads().RecBanner();
    loadAdverts();
    ads().showbaner();
    ASSERT_TRUE(bannerVisible());
    ads().destroyBaner();
    EXPECT_FALSE(bannerVisible());
    Network::clearCalls();
    ads().showbaner();
    ads().hidebaner();
    ads().destroyBaner();
    // After destroyBaner the manager holds no banner, so showing, hiding and even destroying again
    // send nothing to the network.
    EXPECT_TRUE(Network::calls().empty());
    ads().RecBanner();
    loadAdverts();
    ads().showbaner();
    EXPECT_TRUE(bannerVisible());
}

// The flag firstBnrOpened decides: the first opening sets it and hides the banner, and later
// openings find it set and leave the banner up.
TEST_F(AdsGame, FirstBannerOpeningHidesItOnceLaterOnesLeaveItUp) {
    startWith("1\nA\nB\nC");
    ads().RecBanner();
    loadAdverts();
    ads().showbaner();
    ASSERT_TRUE(bannerVisible());
    EXPECT_FALSE(ads().firstBnrOpened);

    ASSERT_TRUE(Network::clickBanner(Network::visibleBanners()[0].advertId));
    frames(1);
    EXPECT_TRUE(engine::Log::contains("HandleAdOpened event received"));
    EXPECT_TRUE(engine::Log::contains("HandleAdLeftApplication event received"));
    EXPECT_TRUE(engine::Log::contains("HandleAdClosed event received"));
    EXPECT_TRUE(ads().firstBnrOpened);
    EXPECT_FALSE(bannerVisible());

    ads().showbaner();
    ASSERT_TRUE(bannerVisible());
    ASSERT_TRUE(Network::clickBanner(Network::visibleBanners()[0].advertId));
    frames(1);
    EXPECT_TRUE(bannerVisible());
    // Proves that the second click did reach the manager's banner, so it stayed up because of the
    // flag and not because no opening was reported.
    EXPECT_EQ(callsNamed("Banner.OnAdOpening").size(), 2u);
}

// All three kinds of advert must send the same request details, and a refused load must leave the
// network's message in the log.
TEST_F(AdsGame, EveryLoadCarriesTheGamesRequestAndFailuresAreLoggedWithTheirMessage) {
    engine::ads::NetworkSettings empty = Network::settings();
    empty.fill = false;
    empty.failureMessage = "No fill";
    Network::setSettings(empty);
    startWith("1\nA\nB\nC");
    ads().RecBanner();
    ads().CreateAndLoadRewardedAd();
    const std::string request =
        "testDevices=SIMULATOR,0123456789ABCDEF0123456789ABCDEF; keywords=game; gender=male; birthday=1985-01-01; "
        "childDirected=false; extras=color_bg:9B30FF";
    for (const char* load : {"Banner.LoadAd", "Interstitial.LoadAd", "RewardedVideo.LoadAd"}) {
        const auto calls = callsNamed(load);
        // Stops the test if the load is missing, as the next line reads the first element.
        ASSERT_EQ(calls.size(), 1u) << load;
        EXPECT_EQ(calls[0].details, request) << load;
    }
    loadAdverts();
    EXPECT_TRUE(engine::Log::contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(engine::Log::contains("HandleInterstitialFailedToLoad event received with message: No fill"));
    // The rewarded video names no unit, so the network refuses it whatever the fill.
    EXPECT_TRUE(engine::Log::contains(
        "HandleRewardedAdFailedToLoad event received with message: The ad unit identifier is empty"));
    // Failed loads are not retried.
    frames(120);
    // The record was not cleared in this test, so a count of one covers the first load and all the
    // frames since.
    EXPECT_EQ(callsNamed("Banner.LoadAd").size(), 1u);
    EXPECT_EQ(callsNamed("Interstitial.LoadAd").size(), 1u);
}

// Showing is silent before the video is created and logs "not ready" afterwards, as its load never
// succeeds. The handlers are therefore called directly to stand for what a network could report.
TEST_F(AdsGame, RewardedVideoOnlyLogsAndPaysNothing) {
    startWith("1\nA\nB\nC");
    ads().ShowRewardedAd();  // not created yet
    EXPECT_FALSE(engine::Log::contains("Rewarded ad is not ready yet"));
    ads().CreateAndLoadRewardedAd();
    ads().ShowRewardedAd();
    EXPECT_TRUE(engine::Log::contains("Rewarded ad is not ready yet"));
    // Whatever the network reports reaches only the log.
    ads().HandleUserEarnedReward("coins", 10);
    ads().HandleRewardedAdOpening();
    ads().HandleRewardedAdClosed();
    ads().HandleRewardedAdFailedToShow("busy");
    EXPECT_TRUE(engine::Log::contains("HandleRewardedAdRewarded event received for 10 coins"));
    EXPECT_TRUE(engine::Log::contains("HandleRewardedAdOpening event received"));
    EXPECT_TRUE(engine::Log::contains("HandleRewardedAdClosed event received"));
    EXPECT_TRUE(engine::Log::contains("HandleRewardedAdFailedToShow event received with message: busy"));
    // Ten coins were reported as earned, yet nothing was written to the store.
    EXPECT_EQ(engine::Store().size(), 0u);
}

TEST_F(AdsGame, AReloadedSceneFetchesAgainAndTakesTheOldBannerAway) {
    startWith("1\nA\nB\nC");
    ads().RecBanner();
    loadAdverts();
    ads().showbaner();
    // Set by hand, so that the last check can tell a new manager's own flag from one carried over.
    ads().firstBnrOpened = true;
    ASSERT_TRUE(bannerVisible());
    // Finished downloads are cached until the game clears the cache; without it the new manager
    // would read the same file from there.
    engine::web().clearCache();
    buildAdsScene();
    EXPECT_FALSE(bannerVisible());
    ASSERT_TRUE(fetchConfiguration());
    // One hit from the first scene and one from the second; an answer from the cache would leave
    // the count at one.
    EXPECT_EQ(server.hits(kConfigPath), 2);
    EXPECT_TRUE(ads().adsEnabled());
    EXPECT_FALSE(ads().firstBnrOpened);
}

}  // namespace
