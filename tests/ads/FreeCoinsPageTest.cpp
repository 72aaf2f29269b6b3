/*
 * Plays the shop's free-coins page, where pressing a tile opens a game's store page and pays
 * coins. A press first sends a connectivity probe; its answer leads either to the store page and a
 * delayed payment or to a notice that there is no connection. Tests install three tiles, walk from
 * the menu to the page, press, and run frames to move the page's timers. They then read the opened
 * links, the saved coins and the analytics events.
 */
#include <string>
#include <vector>

#include "ads/BuyADS.h"
#include "ads/PromotionGame.h"
#include "engine/analytics/Analytics.h"
#include "engine/ui/EventSystem.h"

namespace {

using Game = engine::AppConfig::MoreGame;

// openPage must run before page, pressTile or noticeShown, which rely on BuyADS::Instance. The
// assertions inside the helpers end just the helper and not the calling test.
class FreeCoinsPage : public PromotionGame {
protected:
    void SetUp() override {
        server.route("/probe", "ok");
        engine::AppConfig c = config();
        // The order here is the tiles' index in lisapp. The first is complete, the second has an
        // amount that is no number and a picture the server does not have, and the third is
        // flagged so that its tile is hidden.
        c.moreGames = {Game{"Sky Hopper", "https://store.example.org/sky", "500", server.url("/sky.png"), false},
                       Game{"Far Out", "https://store.example.org/far", "lots", server.url("/missing.png"), false},
                       Game{"Orchard", "https://store.example.org/orchard", "100", "", true}};
        engine::InstallConfig(c);
    }
    // Changes just the probe's address, to a loopback port expected to refuse, so the test server
    // still answers the rest. It also works with the page already open.
    void goOffline() {
        engine::AppConfig c = engine::Config();
        c.connectivityProbeUrl = "http://127.0.0.1:9/";
        engine::InstallConfig(c);
    }
    // The menu, then the shop's free-coins page, as the player taps their way there.
    void openPage() {
        toMenu();
        // savecoin adds to the balance, so passing the difference brings any starting amount to
        // exactly 1000: from 300 it adds 700.
        save().savecoin(1000 - save().Getcoin());
        tap("onpenshop");
        tap("onpenshopEarm");
        ASSERT_TRUE(BuyADS::Instance);
    }
    static void tap(const char* name) {
        ASSERT_EQ(engine::EventSystem::get().click(name), engine::EventSystem::ClickResult::Pressed) << name;
    }
    // Presses the tile; the probe's answer is read in the frame after it came.
    void pressTile(int n) {
        engine::GameObject* tile = BuyADS::Instance->lisapp[static_cast<std::size_t>(n)].get();
        ASSERT_TRUE(tile && tile->activeInHierarchy());
        tile->GetComponent<engine::Button>()->click();
        ASSERT_TRUE(engine::web().waitIdle(std::chrono::seconds(10)));
        frames(1);
    }
    BuyADS& page() { return *BuyADS::Instance; }
    // A notice is judged by its Body child; if that is not found, it counts as not shown.
    bool noticeShown(const char* name) {
        engine::Transform* body = page().gameObject().transform().Find(std::string(name) + "/Body");
        return body && body->gameObject().activeInHierarchy();
    }
    std::string shownCoins() { return ui().txtcoininshop->text; }
};

TEST_F(FreeCoinsPage, TileOpensItsStorePageAndPaysItsCoinsAFifthOfASecondLater) {
    openPage();
    pressTile(0);
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.example.org/sky"});
    ASSERT_EQ(engine::Analytics::count("moregames"), 1u);
    EXPECT_EQ(std::get<std::string>(engine::Analytics::events().back().params.at("moregames")), "https://store.example.org/sky");
    EXPECT_EQ(server.hits("/probe"), 1);
    // A fifth of a second is 12 frames of a sixtieth each. With the one frame in pressTile, 11
    // have run after this line, too few for the pay; three more make 14.
    frames(10);
    EXPECT_EQ(save().Getcoin(), 1000);
    frames(3);
    EXPECT_EQ(save().Getcoin(), 1500);
    EXPECT_EQ(shownCoins(), "1500");
    EXPECT_TRUE(page().mayOpenStorePage());
}

TEST_F(FreeCoinsPage, SecondPressWhilePageIsOpeningOpensNothingAndALaterOneOpensAndPaysAgain) {
    openPage();
    pressTile(0);
    pressTile(0);  // its probe answers within the fifth of a second
    // Both presses are recorded as events, though the second opens nothing.
    EXPECT_EQ(engine::Analytics::count("moregames"), 2u);
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_TRUE(page().mayOpenStorePage());
    frames(15);
    EXPECT_EQ(save().Getcoin(), 1500);  // the first press's pay, once
    pressTile(0);
    EXPECT_EQ(opened().size(), 2u);
    frames(15);
    // Three presses but two openings: 1000 + 500 + 500.
    EXPECT_EQ(save().Getcoin(), 2000);
}

TEST_F(FreeCoinsPage, OfflinePressShowsTheNoConnectionNoticeAndNeitherOpensNorPays) {
    goOffline();
    openPage();
    pressTile(0);
    EXPECT_TRUE(opened().empty());
    // The notice comes with a delay, so it is absent right after the failed probe, up 32 frames
    // later and gone after 180 more.
    EXPECT_FALSE(noticeShown("NotInternet"));
    frames(32);
    EXPECT_TRUE(noticeShown("NotInternet"));
    frames(60 * 3);
    EXPECT_FALSE(noticeShown("NotInternet"));
    EXPECT_EQ(save().Getcoin(), 1000);
    // A failed press must leave both gates open, or the player could not try again.
    EXPECT_TRUE(page().mayPressTiles());
    EXPECT_TRUE(page().mayOpenStorePage());
}

TEST_F(FreeCoinsPage, AmountThatIsNotAWholeNumberOpensButPaysNothing) {
    openPage();
    pressTile(1);
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.example.org/far"});
    frames(20);
    EXPECT_EQ(save().Getcoin(), 1000);
    EXPECT_EQ(shownCoins(), "1000");
}

TEST_F(FreeCoinsPage, TilesShowTheOperatorsPicturesOrKeepTheirDrawnOnes) {
    // The route is added before the page opens, so that the picture is there when it is asked for.
    // The second tile's address has no route and so shows the fallback.
    server.route("/sky.png", png(3, 5, 200, 10, 10), "image/png");
    openPage();
    settleWeb();
    const auto picture = [&](int n) { return page().lisapp[static_cast<std::size_t>(n)]->transform().Find("Picture")->gameObject().GetComponent<engine::Image>()->sprite; };
    ASSERT_TRUE(picture(0) && picture(0)->texture);
    EXPECT_EQ(picture(0)->texture->width(), 3);
    EXPECT_EQ(picture(0)->texture->pixels()[0], 200);
    ASSERT_TRUE(picture(1) && picture(1)->texture);
    EXPECT_EQ(picture(1)->texture->width(), 96);  // the drawn icon stays
}

TEST_F(FreeCoinsPage, OtherPlatformsTilesAreHiddenAndTheLoginOfferShown) {
    openPage();
    EXPECT_TRUE(page().lisapp[0]->activeInHierarchy());
    EXPECT_FALSE(page().lisapp[2]->activeInHierarchy());
    EXPECT_TRUE(page().showbtn->gameObject().activeInHierarchy());
    page().Showtxt(false);
    EXPECT_EQ(page().GetEarm->text, "Log to get coin");
    page().Showtxt(true);
    EXPECT_EQ(page().GetEarm->text, "You Got");
}

// With a connection the press costs one probe and changes nothing else; without one it brings up
// the same notice as a tile does.
TEST_F(FreeCoinsPage, VideoButtonOnlyChecksTheConnection) {
    openPage();
    tap("Earm_tovide");
    ASSERT_TRUE(engine::web().waitIdle(std::chrono::seconds(10)));
    frames(60);
    EXPECT_EQ(server.hits("/probe"), 1);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(save().Getcoin(), 1000);
    EXPECT_FALSE(noticeShown("NotInternet"));

    goOffline();
    tap("Earm_tovide");
    ASSERT_TRUE(engine::web().waitIdle(std::chrono::seconds(10)));
    frames(40);
    EXPECT_TRUE(noticeShown("NotInternet"));
}

TEST_F(FreeCoinsPage, TilesAreIgnoredWhileTheInformationBannerRuns) {
    openPage();
    tap("StartAddcoinToLogFacebook");
    frames(40);
    EXPECT_TRUE(noticeShown("Information"));
    EXPECT_EQ(page().Information->text, "Log in is coming soon!");
    // The tile is still active and takes the click, but the page drops it before the analytics
    // event, unlike a second press during an opening, which is counted.
    pressTile(0);
    EXPECT_EQ(engine::Analytics::count("moregames"), 0u);
    EXPECT_TRUE(opened().empty());
    frames(60 * 3);
    EXPECT_FALSE(noticeShown("Information"));
    EXPECT_EQ(save().Getcoin(), 1000);
    pressTile(0);
    EXPECT_EQ(opened().size(), 1u);
}

// Just two frames run in this test's presses, too few for the first opening to finish by itself.
// Without a reset on leaving or returning, the second press would be refused as it is when the
// page stays open.
TEST_F(FreeCoinsPage, LeavingThePageMidOpeningLetsTheNextPressOpen) {
    openPage();
    pressTile(0);
    tap("CloseShop");
    tap("onpenshop");
    tap("onpenshopEarm");
    pressTile(0);
    EXPECT_EQ(opened().size(), 2u);
}

}  // namespace
