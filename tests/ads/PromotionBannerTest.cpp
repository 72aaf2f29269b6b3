/*
 * Checks the promotion banners from the served file to the opened store address. A promotion file
 * holds a picture address, a store address and a switch, one to a line. Each test sets up its
 * routes before the scene loads, waits with settleWeb until the answers have been read, and only
 * then shows a banner or a results panel. The outcome is read from the banner's visibility, the
 * time scale, analytics, the log and the list of opened addresses.
 */
#include <optional>
#include <string>
#include <vector>

#include "ads/PromotionGame.h"
#include "ads/youMyLike2.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "support/CaseName.h"
#include "ui/ShowCcterlost.h"

using namespace std::chrono_literals;

namespace {

using support::PrintTo;

class PromotionBanner : public PromotionGame {
protected:
    // Both the object and its component must exist, as neither is checked before use; n runs from
    // 1 to 3.
    youMyLike2& banner(int n) { return *object("BNR" + std::to_string(n))->GetComponent<youMyLike2>(); }
    engine::GameObject* object(const std::string& name) {
        for (const auto& o : world->objects())
            if (o && o->name == name) return o.get();
        return nullptr;
    }
    engine::GameObject* part(int n, const std::string& name) {
        return &object("BNR" + std::to_string(n))->transform().Find(name)->gameObject();
    }
    engine::Image& image(int n, const std::string& name) { return *part(n, name)->GetComponent<engine::Image>(); }

    // Each match overwrites the one before, so the latest event wins, and the result is empty when
    // the event never occurred. An event that lacks the key, or holds something other than text
    // there, throws and fails the test.
    static std::optional<std::string> lastParam(const std::string& event, const std::string& key) {
        std::optional<std::string> found;
        for (const auto& e : engine::Analytics::events())
            if (e.name == event) found = std::get<std::string>(e.params.at(key));
        return found;
    }
    // A finished run that beats no best score: the results panel comes straight up.
    void toResults() {
        // The high stored value is what keeps the short run below from becoming a new best score.
        save().savemuving(1000000);
        startRun();
        crash(10, 1);
        ASSERT_GT(framesUntil([&] { return shown(ui().panellost); }), 0);
    }
};

TEST_F(PromotionBanner, FirstResultsShowTheOperatorsPictureAndFollowItsStoreAddress) {
    servePromotion("/p1.txt", "/pic1.png", "https://store.example.org/sky");
    toMenu();
    settleWeb();
    const float menuScale = engine::Time::timeScale;
    EXPECT_FALSE(banner(1).isShown());
    EXPECT_EQ(menuScale, 1.0f);

    toResults();
    EXPECT_TRUE(banner(1).isShown());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(lastParam("YMLIKE_Bnr_Showed", "YMLIKE_Bnr:Showed"), "https://store.example.org/sky");
    const auto& picture = image(1, "ban").sprite;
    ASSERT_TRUE(picture && picture->texture);
    // Width 8 and height 4 are those of the picture made by servePromotion.
    EXPECT_EQ(picture->rect(), (engine::SpriteRect{0, 0, 8, 4}));
    // Index 1 is the green byte of the first RGBA pixel, 0xC0 in the served colour.
    EXPECT_EQ(picture->texture->pixels()[1], 0xC0);

    // The game stands still and the fade still runs, on real time.
    const double gameTime = engine::Time::time;
    float lastBg = image(1, "blackBg").color.a;
    // The background may only grow darker from frame to frame. The end values below are compared
    // with a tolerance, because the fade need not have fully arrived after 20 frames.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_GE(image(1, "blackBg").color.a, lastBg);
        lastBg = image(1, "blackBg").color.a;
    }
    EXPECT_EQ(engine::Time::time, gameTime);
    EXPECT_NEAR(image(1, "blackBg").color.a, 0.8f, 0.08f);
    EXPECT_NEAR(image(1, "ban").color.a, 1.0f, 0.1f);
    EXPECT_EQ(image(1, "blackBg").color.r, 0.0f);

    EXPECT_EQ(engine::EventSystem::get().click("GoToApp"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.example.org/sky"});
    EXPECT_EQ(lastParam("YMLIKEgotoApp:clicked", "YMLIKEgotoApp:clicked"), "https://store.example.org/sky");
    // Following the link leaves the banner open; only the close button takes it away.
    EXPECT_TRUE(banner(1).isShown());

    EXPECT_EQ(engine::EventSystem::get().click("closeBNR"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_FALSE(banner(1).isShown());
    EXPECT_EQ(image(1, "blackBg").color.a, 0.0f);
    // Closing ends the standstill and sets the game to 0.8.
    EXPECT_EQ(engine::Time::timeScale, 0.8f);
    EXPECT_EQ(lastParam("YMLIKE_Bnr:Closed", "YMLIKE_Bnr:Closed"), "https://store.example.org/sky");
    // The results go on behind it.
    ASSERT_GT(framesUntil([&] { return shown(ui().Playagainshowhide); }), 0);
}

// One way for the server to answer badly: the name becomes the test's suffix, so it must be unique
// and made of letters, digits or underscores, and serve sets up the routes.
struct BadAnswer {
    const char* name;
    std::function<void(HttpTestServer&)> serve;
};

class BannerStaysOff : public PromotionBanner, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BannerStaysOff, ShowingDoesNothingAndTheGameKeepsItsSpeed) {
    engine::WebSettings quick = engine::web().settings();
    // Far below the 3 seconds of the slow route, so that case really times out. The fixture's
    // destructor puts the former settings back.
    quick.totalTimeout = 400ms;
    engine::web().configure(quick);
    GetParam().serve(server);
    loadShort();
    settleWeb();

    // 0.9 is neither the 0 of a shown banner nor the 0.8 of a closed one, so either change to the
    // scale would be noticed.
    engine::Time::timeScale = 0.9f;
    banner(1).ShowBNR();
    EXPECT_FALSE(banner(1).isShown());
    EXPECT_EQ(engine::Time::timeScale, 0.9f);
    EXPECT_EQ(engine::Analytics::count("YMLIKE_Bnr_Showed"), 0u);
    frames(30);
    EXPECT_TRUE(shown(ui().panelmain) || shown(ui().paneloading));
}

const std::string kPicture = "/pic1.png";

// The picture is always a good one here, so only the text of the file can keep the banner off.
void serveFile(HttpTestServer& s, std::string body) {
    s.route("/p1.txt", std::move(body));
    s.route(kPicture, PromotionGame::png(4, 4, 1, 2, 3), "image/png");
}

// The switch has to be exactly 1: a 0, a missing line and a 1 with a space before it all leave the
// banner off. The oversized and non-text files begin with three valid lines, so it is the rest of
// the file that rules them out. The huge one is 8 << 20 = 8,388,608 bytes.
INSTANTIATE_TEST_SUITE_P(
    Answers, BannerStaysOff,
    ::testing::Values(
        BadAnswer{"SwitchedOff", [](HttpTestServer& s) { serveFile(s, s.url(kPicture) + "\nhttps://s.example.org\n0\n"); }},
        BadAnswer{"NoThirdLine", [](HttpTestServer& s) { serveFile(s, s.url(kPicture) + "\nhttps://s.example.org\n"); }},
        BadAnswer{"OneWithSpaces", [](HttpTestServer& s) { serveFile(s, s.url(kPicture) + "\nhttps://s.example.org\n 1\n"); }},
        BadAnswer{"FileMissing", [](HttpTestServer& s) { s.route(kPicture, PromotionGame::png(4, 4, 1, 2, 3)); }},
        BadAnswer{"ServerError", [](HttpTestServer& s) { s.route("/p1.txt", "1\n1\n1\n", "text/plain", 500); }},
        BadAnswer{"FileTooSlow",
                  [](HttpTestServer& s) { s.slowRoute("/p1.txt", 3s, s.url(kPicture) + "\nhttps://s.example.org\n1\n"); }},
        BadAnswer{"FileHuge", [](HttpTestServer& s) { s.hugeRoute("/p1.txt", 8u << 20, false); }},
        BadAnswer{"FileOverTheTextLimit",
                  [](HttpTestServer& s) { serveFile(s, s.url(kPicture) + "\nhttps://s.example.org\n1\n" + std::string(20000, 'x')); }},
        BadAnswer{"FileNotText",
                  [](HttpTestServer& s) { serveFile(s, s.url(kPicture) + "\nhttps://s.example.org\n1\n\x01\x02\xff"); }},
        BadAnswer{"PictureMissing",
                  [](HttpTestServer& s) { s.route("/p1.txt", s.url("/nothing.png") + "\nhttps://s.example.org\n1\n"); }},
        BadAnswer{"PictureNotAPicture",
                  [](HttpTestServer& s) {
                      // The address ends in .png but the answer is HTML, so the ending alone must
                      // not make it count as a picture.
                      s.route("/p1.txt", s.url("/page.png") + "\nhttps://s.example.org\n1\n");
                      s.route("/page.png", "<html>not a picture</html>", "text/html");
                  }},
        BadAnswer{"PictureOfAnotherScheme",
                  [](HttpTestServer& s) { s.route("/p1.txt", "file:///etc/passwd\nhttps://s.example.org\n1\n"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromotionBanner, LineBreaksOfEveryKindSplitTheFile) {
    for (const char* breakText : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(breakText)));
        freshGame();
        const std::string b = breakText;
        // With "\r\n" taken as two breaks, the second line would be empty and the store address
        // would be lost. The fourth line checks that surplus text does no harm.
        server.route("/p1.txt", server.url(kPicture) + b + "https://s.example.org/x" + b + "1" + b + "ignored" + b);
        server.route(kPicture, png(2, 2, 9, 9, 9), "image/png");
        loadShort();
        settleWeb();
        EXPECT_TRUE(banner(1).ready());
        EXPECT_EQ(banner(1).storeLink(), "https://s.example.org/x");
    }
}

TEST_F(PromotionBanner, StoreAddressOfAnotherSchemeFromTheFileOpensNothing) {
    // The last entry does use https, but carries shell characters and a space, so a check of the
    // scheme alone would let it through.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(document.cookie)",
        "intent://scan/#Intent;scheme=zxing;package=com.example;end",
        "sh -c 'touch /tmp/pwned'",
        "https://store.example.org/$(touch${IFS}pwned) x",
    };
    for (const std::string& store : refused) {
        SCOPED_TRACE(store);
        freshGame();
        // Cleared each round, so the "refused" found below belongs to this address.
        engine::Log::clear();
        servePromotion("/p1.txt", "/pic1.png", store);
        loadShort();
        settleWeb();
        // The banner still becomes ready and can be shown; the address is turned down when it is
        // followed.
        ASSERT_TRUE(banner(1).ready());
        banner(1).ShowBNR();
        banner(1).GoToApp();
        EXPECT_TRUE(opened().empty());
        EXPECT_TRUE(engine::Log::contains("refused"));
        EXPECT_FALSE(engine::Log::contains("passwd"));
    }
}

// Every results screen, by its place: the banner it shows, or 0 for none.
TEST_F(PromotionBanner, EverySecondResultsScreenShowsTheNextBannerAndTheCycleRestartsAfterTwelve) {
    serveAllBanners();
    loadShort();
    settleWeb();
    // Screens 1, 3 and 5 show banners 1, 2 and 3, and the even ones show none. Screen 13 starts
    // again at banner 1, and screen 15 reads expected[14], which is 2.
    const int expected[] = {1, 0, 2, 0, 3, 0, 1, 0, 2, 0, 3, 0, 1, 0, 2};
    for (int screen = 1; screen <= 15; ++screen) {
        ui().panellost->SetActive(true);
        // Ends as the number of the one banner shown, 0 for none, or -1 when several are up at
        // once, which matches no expected value.
        int seen = 0;
        for (int n = 1; n <= 3; ++n)
            if (banner(n).isShown()) seen = seen == 0 ? n : -1;
        EXPECT_EQ(seen, expected[screen - 1]) << "results screen " << screen;
        // A banner left open would still be counted on the next screen.
        if (seen > 0) banner(seen).closeBNR();
        ui().panellost->SetActive(false);
    }
}

TEST_F(PromotionBanner, PanelShownBeforeItsComponentStartedShowsNoBannerAndNoCharacter) {
    serveAllBanners();
    loadShort();
    settleWeb();
    engine::GameObject* panel = engine::GameObject::Create("lateResults");
    // Switched off before the component is added, so the component has not started when the panel
    // is activated below.
    panel->SetActive(false);
    auto* late = panel->AddComponent<ShowCcterlost>();
    late->BNR1 = &banner(1);
    // Hidden beforehand, so the later check tells whether activating the panel brought the
    // character up.
    ui().ShowCharacterLost(false);
    panel->SetActive(true);
    EXPECT_FALSE(banner(1).isShown());
    EXPECT_FALSE(shown(ui().showPlayeronlost));
    // The opening is counted even though nothing was shown; one frame later the component is
    // ready.
    EXPECT_EQ(late->times, 1);
    frames(1);
    EXPECT_TRUE(late->intshow);
}

}  // namespace
