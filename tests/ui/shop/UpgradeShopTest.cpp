/*
 * Buys upgrades in the shop and in the menu's hoverboard box and uses the headstart button in a
 * run, comparing store entries, tile texts and visible panels. menuWith fills the store, brings up
 * the menu and then begins recording the written keys, so `written` reflects the taps that follow.
 * One table of purchases goes through the same steps, while the headstart tests count engine
 * seconds from a stored start time, because the button comes and goes by the clock. The write
 * listener points into the fixture, so it is removed in the destructor and before the restart test
 * takes the world down.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "runner/Playermuving.h"
#include "support/CaseName.h"
#include "track/Makesupway.h"
#include "track/Manageritem.h"
#include "ui/FlowFixture.h"

namespace {

using engine::EventSystem;
using support::PrintTo;
using Entries = std::map<std::string, int>;

// What a tile offers, as the player reads it: "max" at the top level, otherwise its price,
// followed by " short" while the coins do not reach it.
std::string offer(const engine::Ref<engine::Image>& tile, const char* priceName = "txtseo") {
    // The "Max" child may be absent and is checked for; "Short" and the price child are used
    // unchecked, so a tile passed here must have both. The level tiles keep the price in "txtseo",
    // the hoverboard and headstart tiles in "Price". A price of 500 with "Short" active reads "500
    // short".
    engine::GameObject& go = tile->gameObject();
    if (go.FindChild("Max") && go.FindChild("Max")->activeSelf()) return "max";
    std::string shows = go.FindChild(priceName)->GetComponent<engine::Text>()->text;
    if (go.FindChild("Short")->activeSelf()) shows += " short";
    return shows;
}

// The game on a store holding `stored`, at the main menu, with every store write recorded.
class UpgradeShopTest : public FlowFixture {
protected:
    void menuWith(const Entries& stored) {
        for (const auto& [key, value] : stored) engine::Store().SetInt(key, value);
        toMenu();
        // Installed last, so neither the seeding above nor anything the menu writes while coming
        // up is recorded. The key arrives as a view and is copied into the set, where repeated
        // writes of one key collapse into one.
        engine::Store().setWriteListener([this](std::string_view key, const auto&) { written.emplace(key); });
    }
    // The listener captures this fixture and must not outlive `written`.
    ~UpgradeShopTest() override { engine::Store().setWriteListener(nullptr); }

    EventSystem::ClickResult tap(const char* operation) { return EventSystem::get().click(operation); }
    // A missing entry is expected to read as 0; the 499 coin case relies on this for "itemfly",
    // which it does not seed.
    int entry(const std::string& key) { return engine::Store().GetInt(key); }

    std::set<std::string> written;
};

// `after` has to name the entries a purchase changes, because the keys written are compared with
// those whose value differs between `stored` and `after`. An unlisted change fails the case.
struct PurchaseCase {
    const char* name;
    Entries stored;
    std::vector<const char*> taps;
    Entries after;
    // Reads back from the screen the text that `expected` is compared with.
    std::string (*shows)(UImanager&);
    std::string expected;
    // Called past the buttons at the end, as anything else bound to the operation would.
    void (UImanager::*direct)() = nullptr;
};

class Purchase : public UpgradeShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

// Each case opens the shop (or the menu's hoverboard box) and taps its buttons as a player would.
TEST_P(Purchase, SpendsCoinsOnlyWhenTheyReachThePriceAndShowsWhatIsOwned) {
    const PurchaseCase& c = GetParam();
    menuWith(c.stored);
    // The results are ignored on purpose, since several cases include taps that are meant to be
    // refused.
    for (const char* operation : c.taps) tap(operation);
    // At the top level the tile offers no purchase to tap, so calling the method itself shows that
    // it refuses too and does not lean on the button being out of reach.
    if (c.direct) (ui().*c.direct)();
    std::set<std::string> changed;
    for (const auto& [key, value] : c.after) {
        EXPECT_EQ(entry(key), value) << key;
        // An entry that was not seeded counts as 0 before. With 500 coins, coin goes from 500 to 0
        // and itemfly from 0 to 1, so both keys are expected. With 499 neither value moves and the
        // expected set is empty.
        if (value != (c.stored.count(key) ? c.stored.at(key) : 0)) changed.insert(key);
    }
    // A refused purchase writes nothing; a made one writes only what it changes.
    EXPECT_EQ(written, changed);
    EXPECT_EQ(c.shows(ui()), c.expected);
}

std::string jetpackTile(UImanager& ui) { return offer(ui.imgjetpack); }
std::string magnetTile(UImanager& ui) { return offer(ui.imgSuperMagnet); }
std::string doubleCoinsTile(UImanager& ui) { return offer(ui.imgX2Coin); }
// Joins the stock caption and the offer, so one string checks both, as in "You have : 2 / 300
// short".
std::string hoverboardTile(UImanager& ui) {
    return ui.counHoverboard->text + " / " + offer(ui.imgHoverboard, "Price");
}
std::string headstartTile(UImanager& ui) {
    return ui.showyouhaveHeadstar->text + " / " + offer(ui.imgheadstart, "Price");
}
std::string menuBalances(UImanager& ui) { return ui.showcoin->text + " coins, " + ui.showvan->text + " boards"; }

// The cases sit on the edges of the rules. 499 and 500 coins lie either side of the first price,
// and the next price is then 1500. Three hoverboard taps from 650 coins leave 350, then 50, and
// the third is refused at a price of 300. A stored level of 9, above the top level of 6, still
// reads "max" and is left as it is. The headstart caption is "You have3" on opening and "You have
// : 4" after a purchase.
INSTANTIATE_TEST_SUITE_P(
    Shop, Purchase,
    ::testing::Values(
        PurchaseCase{"LevelZeroWith499Coins", {{"coin", 499}}, {"onpenshop", "BuyitemJetpack"},
                     {{"coin", 499}, {"itemfly", 0}}, jetpackTile, "500 short"},
        PurchaseCase{"LevelZeroWith500Coins", {{"coin", 500}}, {"onpenshop", "BuyitemJetpack"},
                     {{"coin", 0}, {"itemfly", 1}}, jetpackTile, "1500 short"},
        // The top level offers nothing more: the second tap finds no purchase on the tile.
        PurchaseCase{"LevelFiveWith100000Coins",
                     {{"coin", 100000}, {"magnet", 5}},
                     {"onpenshop", "BuyitemSuperMagnet", "BuyitemSuperMagnet"},
                     {{"coin", 0}, {"magnet", 6}},
                     magnetTile,
                     "max",
                     &UImanager::BuyitemSuperMagnet},
        PurchaseCase{"LevelAboveTheTopFromAnOlderSave",
                     {{"coin", 100000}, {"x2", 9}},
                     {"onpenshop", "BuyitemX2"},
                     {{"coin", 100000}, {"x2", 9}},
                     doubleCoinsTile,
                     "max",
                     &UImanager::BuyitemX2},
        PurchaseCase{"ThreeHoverboardsFrom650Coins",
                     {{"coin", 650}},
                     {"onpenshop", "ClicBuyHoverboardInShop", "ClicBuyHoverboardInShop", "ClicBuyHoverboardInShop"},
                     {{"coin", 50}, {"van", 2}},
                     hoverboardTile,
                     "You have : 2 / 300 short"},
        PurchaseCase{"HeadstartCountInTheFreshShop", {{"fly", 3}, {"coin", 2000}}, {"onpenshop"},
                     {{"fly", 3}, {"coin", 2000}}, headstartTile, "You have3 / 2000"},
        PurchaseCase{"HeadstartCountAfterAPurchase", {{"fly", 3}, {"coin", 2000}}, {"onpenshop", "ClicBuyHesdstart"},
                     {{"fly", 4}, {"coin", 0}}, headstartTile, "You have : 4 / 2000 short"},
        PurchaseCase{"MenuBoxTwoHoverboardsFrom650Coins",
                     {{"coin", 650}},
                     {"openbuyvan", "clicthebtnbuyvan", "clicthebtnbuyvan", "clicthebtnbuyvan"},
                     {{"coin", 50}, {"van", 2}},
                     menuBalances,
                     "50 coins, 2 boards"}));

TEST_F(UpgradeShopTest, TheShopOpensOnEitherPageWithItsBalancesAndClosesBackToTheMenu) {
    menuWith({{"coin", 1234}, {"key", 5}, {"van", 2}, {"giay", 3}});
    EXPECT_FALSE(shown(ui().shoppanel));
    ASSERT_EQ(tap("onpenshop"), EventSystem::ClickResult::Pressed);
    EXPECT_TRUE(shown(ui().panel_main_shop));
    EXPECT_FALSE(shown(ui().panel_Earm_Coin));
    EXPECT_EQ(ui().txtcoininshop->text, "1234");
    EXPECT_EQ(ui().txtkeyinshop->text, "5");
    EXPECT_EQ(ui().counHoverboard->text, "You have 2");
    // The slider shows the stored level, 3 for "giay", and the price below belongs to that level.
    EXPECT_EQ(ui().imgSuperSneakers->gameObject().FindChild("Slider")->GetComponent<engine::Slider>()->value, 3);
    EXPECT_EQ(offer(ui().imgSuperSneakers), "10000 short");

    // The page is opened twice without being closed in between, so the caption has to be refreshed
    // at each opening from the value just stored.
    for (const auto& [alowgetcoin, caption] : {std::pair{0, "Login to get coins"}, std::pair{1, "You got"}}) {
        engine::Store().SetInt("alowgetcoin", alowgetcoin);
        ASSERT_EQ(tap("onpenshopEarm"), EventSystem::ClickResult::Pressed);
        EXPECT_TRUE(shown(ui().panel_Earm_Coin));
        EXPECT_FALSE(shown(ui().panel_main_shop));
        EXPECT_EQ(ui().showtextog_facebook->text, caption);
    }

    // Coins spent in the shop show on the menu once it is closed.
    ASSERT_EQ(tap("onpenshop"), EventSystem::ClickResult::Pressed);
    ASSERT_EQ(tap("ClicBuyHoverboardInShop"), EventSystem::ClickResult::Pressed);
    ASSERT_EQ(tap("CloseShop"), EventSystem::ClickResult::Pressed);
    EXPECT_FALSE(shown(ui().shoppanel));
    EXPECT_TRUE(shown(ui().panelmain));
    // One hoverboard at 300 takes 1234 coins to 934 and the stock from 2 to 3.
    EXPECT_EQ(ui().showcoin->text, "934");
    EXPECT_EQ(ui().showvan->text, "3");
}

TEST_F(UpgradeShopTest, TappingATileEnlargesItAndSettlesTheOneEnlargedBefore) {
    menuWith({});
    tap("onpenshop");
    // layoutamin holds the animator of the enlarged tile and is empty until a tile is tapped.
    EXPECT_EQ(ui().layoutamin.get(), nullptr);
    ASSERT_EQ(tap("ClicItemJetpack"), EventSystem::ClickResult::Pressed);
    engine::Animator* jetpack = ui().imgjetpack->GetComponent<engine::Animator>();
    EXPECT_EQ(ui().layoutamin.get(), jetpack);
    EXPECT_TRUE(jetpack->GetBool("open"));
    ASSERT_EQ(tap("OpenBigMenuHeadstart"), EventSystem::ClickResult::Pressed);
    engine::Animator* headstart = ui().imgheadstart->GetComponent<engine::Animator>();
    EXPECT_EQ(ui().layoutamin.get(), headstart);
    // The second tap must reach back to the first tile through layoutamin: "close" is set and
    // "open" cleared there, and the other way round on the new tile.
    EXPECT_TRUE(jetpack->GetBool("close"));
    EXPECT_FALSE(jetpack->GetBool("open"));
    EXPECT_TRUE(headstart->GetBool("open"));
    EXPECT_FALSE(headstart->GetBool("close"));
}

TEST_F(UpgradeShopTest, ABoughtMysteryBoxOpensAtOnceAndClosingItReturnsToTheShopWithTheReward) {
    menuWith({{"coin", 600}});
    tap("onpenshop");
    ASSERT_EQ(tap("ClicBuyMysteryBox"), EventSystem::ClickResult::Pressed);
    // The box costs 500, so 600 coins leave 100 before any reward is added.
    EXPECT_EQ(save().Getcoin(), 100);
    EXPECT_EQ(ui().txtcoininshop->text, "100");
    EXPECT_TRUE(ui().buyitemboxintheshop);
    ASSERT_TRUE(shown(ui().panelbox));

    // Taken after the payment and before the box is opened, so any difference later comes from the
    // reward.
    const int boards = save().getvan(), keys = save().getkey();
    ASSERT_EQ(tap("tabtothebox"), EventSystem::ClickResult::Pressed);
    // The box can be closed once Closebox is set, so the test waits for the flag before it taps.
    ASSERT_GT(framesUntil([&] { return ui().Closebox; }), 0);
    ASSERT_EQ(tap("tabtoclosebox"), EventSystem::ClickResult::Pressed);
    EXPECT_FALSE(shown(ui().panelbox));
    EXPECT_TRUE(shown(ui().panel_main_shop));
    EXPECT_FALSE(ui().buyitemboxintheshop);
    // Gives the results panel time to appear, should closing the box lead there.
    frames(90);
    EXPECT_FALSE(shown(ui().panellost)) << "a bought box leads to no results";
    // Whatever it gave shows in the shop's balances and counts.
    EXPECT_EQ(ui().txtcoininshop->text, std::to_string(save().Getcoin()));
    EXPECT_EQ(ui().txtkeyinshop->text, std::to_string(save().getkey()));
    EXPECT_EQ(ui().counHoverboard->text, "You have " + std::to_string(save().getvan()));
    // The sum before the reward is 100 coins plus the boards and keys counted above. A single
    // extra key already makes it differ, whichever kind of reward came.
    EXPECT_NE(save().Getcoin() + save().getvan() + save().getkey(), 100 + boards + keys);

    // With the coins short the box is refused and nothing opens.
    engine::Store().SetInt("coin", 499);
    // Cleared so that the set shows the writes of the refused tap alone; 499 coins is one short of
    // the price.
    written.clear();
    tap("ClicBuyMysteryBox");
    EXPECT_FALSE(shown(ui().panelbox));
    EXPECT_TRUE(written.empty());
}

TEST_F(UpgradeShopTest, PurchasesAreKeptAcrossARestartAndLengthenThePowerUps) {
    // The sum of the five purchases below: a headstart at 2000, two magnet levels at 500 and 1500,
    // one x2 level at 500 and a hoverboard at 300. Nothing is left over, so the last tap succeeds
    // only if the others took their exact prices.
    menuWith({{"coin", 2000 + 500 + 1500 + 500 + 300}});
    tap("onpenshop");
    for (const char* operation : {"ClicBuyHesdstart", "BuyitemSuperMagnet", "BuyitemSuperMagnet", "BuyitemX2",
                                  "ClicBuyHoverboardInShop"})
        ASSERT_EQ(tap(operation), EventSystem::ClickResult::Pressed) << operation;

    // The game closes and starts again on the same file.
    engine::Store().setWriteListener(nullptr);
    // The order matters: the old world goes first, then the store is reopened and the class-wide
    // state reset, and after that the scene is registered in a new world. Objects fetched before
    // this point belong to the destroyed world and must not be used again.
    world.reset();
    openStore();
    engine::resetClassWide();
    world = std::make_unique<engine::World>();
    scene::registerMainScene(*world);
    toMenu();
    EXPECT_EQ((Entries{{"coin", entry("coin")}, {"fly", entry("fly")}, {"magnet", entry("magnet")}, {"x2", entry("x2")},
                       {"van", entry("van")}}),
              (Entries{{"coin", 0}, {"fly", 1}, {"magnet", 2}, {"x2", 1}, {"van", 1}}));
    tap("onpenshop");
    EXPECT_EQ(offer(ui().imgSuperMagnet), "3000 short");
    EXPECT_EQ(offer(ui().imgX2Coin), "1500 short");

    // 10 s and 3 s more a level: the bars of the bought power-ups run longer.
    tap("CloseShop");
    startRun();
    // The bars are read without a frame passing in between, so the coroutines have to set maxValue
    // in their first step.
    ui().StartCoroutine(ui().delayslideritemhut(0));
    ui().StartCoroutine(ui().delayslideritemx2(0));
    ui().StartCoroutine(ui().delayslideritemgiay(0));
    // The bar counts ten units a second: magnet level 2 gives 10 + 2 * 3 = 16 s, or 160; x2 at
    // level 1 gives 130; the sneakers at level 0 give 100.
    EXPECT_EQ(ui().timeriteamhut->maxValue, 160);
    EXPECT_EQ(ui().timeriteamx2->maxValue, 130);
    EXPECT_EQ(ui().timeriteamgiay->maxValue, 100);
}

// ---- the headstart button ----

class HeadstartTest : public UpgradeShopTest {
protected:
    // A run from the menu with `headstarts` in stock; the clock starts when the runner runs.
    void runWith(int headstarts) {
        // With "hd" at 1 this does not count as the first game, so the tutorial stays out of the
        // run.
        menuWith({{"fly", headstarts}, {"hd", 1}});
        startRun();
        started = engine::Time::time;
    }
    // Steps whole frames and stops at the first one at or past the given second; a moment already
    // passed returns at once. The small slack keeps rounding in the summed frame times from
    // costing an extra frame.
    void untilRunSeconds(double seconds) {
        while (engine::Time::time - started < seconds - 1e-9) frames(1);
    }
    Playermuving& runner() { return *Playermuving::player; }
    // Engine time from which run seconds are counted; set again after a restart.
    double started = 0;
};

struct WindowCase {
    const char* name;
    double at;  // engine seconds after the runner started running
    bool flies;
};

class HeadstartWindow : public HeadstartTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(HeadstartWindow, IsOfferedFromTwoSecondsIntoARunForThreeSeconds) {
    const WindowCase& c = GetParam();
    runWith(2);
    EXPECT_FALSE(ui().btnitemfly->enabled()) << "shown but not yet to be pressed";
    untilRunSeconds(c.at);
    // A crash would also make the tap fail, and the cases outside the window would then pass for
    // the wrong reason.
    ASSERT_TRUE(Playermuving::isplay) << "the runner crashed before the moment under test";
    tap("ClicOnFly");
    // Of the two in stock, one is spent if the tap starts a flight; otherwise both remain.
    EXPECT_EQ(save().GetFly(), c.flies ? 1 : 2);
    EXPECT_EQ(Manageritem::usingbayitembuy, c.flies);
}

// The moments lie 0.05 s either side of the window's two edges, at 2 s and 5 s.
INSTANTIATE_TEST_SUITE_P(Run, HeadstartWindow,
                         ::testing::Values(WindowCase{"BeforeTwoSeconds", 1.95, false},
                                           WindowCase{"JustAfterTwoSeconds", 2.05, true},
                                           WindowCase{"JustBeforeFiveSeconds", 4.95, true},
                                           WindowCase{"AfterFiveSeconds", 5.05, false}));

TEST_F(HeadstartTest, AHeadstartStartsTheLongFlightSpendsOneAndLaysCoinsFromFortyAhead) {
    runWith(2);
    untilRunSeconds(2.05);
    ASSERT_TRUE(Playermuving::isplay);
    EXPECT_EQ(ui().CountItemFly->text, "2");
    // Taken before the tap, because the trail is measured from where the runner was when the
    // button was pressed.
    const float z = runner().transform().position().z;
    ASSERT_EQ(tap("ClicOnFly"), EventSystem::ClickResult::Pressed);
    EXPECT_TRUE(Manageritem::baylongcoin);
    EXPECT_EQ(Playermuving::speedmuving, 30);
    EXPECT_EQ(save().GetFly(), 1);
    EXPECT_EQ(ui().CountItemFly->text, "1");
    EXPECT_TRUE(ui().panelshowitem->GetComponent<engine::Animator>()->GetBool("clic"));

    // The trail is laid a coin a frame at flight height, 2 units apart from 40 ahead of the
    // runner; the first ones are still ahead of it.
    frames(20);
    std::vector<float> trail;
    // Entries in the object list can be null. The height test separates the flight trail from
    // coins lying on the track.
    for (const auto& object : world->objects())
        if (object && object->tag == "coin" && object->transform().position().y > 10)
            trail.push_back(object->transform().position().z);
    // Ten coins are needed before trail[9] may be read. At 2 units apart the tenth lies 9 * 2 = 18
    // beyond the first.
    ASSERT_GE(trail.size(), 10u);
    std::sort(trail.begin(), trail.end());
    EXPECT_NEAR(trail.front(), z + 40, 1e-3);
    EXPECT_NEAR(trail[9], z + 40 + 18, 1e-3);
    // The runner must not have reached the first coin yet, or a coin missing from the front could
    // shift the measured start.
    EXPECT_LT(runner().transform().position().z, z + 40);

    // The used button goes away: no second headstart in this run.
    EXPECT_NE(tap("ClicOnFly"), EventSystem::ClickResult::Pressed);
    // The refused tap spends nothing, so the stock stays at 1.
    EXPECT_EQ(save().GetFly(), 1);
}

TEST_F(HeadstartTest, WithoutHeadstartsNoButtonComes) {
    runWith(0);
    // 2.5 s lies inside the window in which a stocked headstart would be offered.
    untilRunSeconds(2.5);
    EXPECT_FALSE(shown(ui().btnitemfly));
    EXPECT_EQ(tap("ClicOnFly"), EventSystem::ClickResult::Hidden);
}

TEST_F(HeadstartTest, AtARestartAUsedButtonIsOfferedAgainAndHidesAfterTheRestartSequence) {
    runWith(2);
    untilRunSeconds(2.05);
    ASSERT_EQ(tap("ClicOnFly"), EventSystem::ClickResult::Pressed);
    crash(0, 0);
    // A run can end on either panel. If the score panel comes first, it has to be tapped away
    // before the play again panel shows.
    ASSERT_GT(framesUntil([&] { return shown(ui().Playagainshowhide) || shown(ui().opennewHideSocore); }), 0);
    if (shown(ui().opennewHideSocore)) tap("tabtabcontinued");
    ASSERT_GT(framesUntil([&] { return shown(ui().Playagainshowhide); }), 0);

    ASSERT_EQ(tap("playAgain"), EventSystem::ClickResult::Pressed);
    // The clock starts over at the restart, and the times below are counted from here.
    started = engine::Time::time;
    EXPECT_TRUE(shown(ui().btnitemfly));
    untilRunSeconds(0.55);
    // The first use had set "clic"; unless the restart clears it, the button would still be in its
    // used state.
    EXPECT_FALSE(ui().panelshowitem->GetComponent<engine::Animator>()->GetBool("clic"));
    frames(30);
    // The last headstart lifts the runner over the trains for the rest of the test.
    ASSERT_EQ(tap("ClicOnFly"), EventSystem::ClickResult::Pressed);
    EXPECT_EQ(save().GetFly(), 0);
    // The restart sequence ends after 2.5 s; the button goes 3 s later.
    untilRunSeconds(5.4);
    // The two moments lie either side of 2.5 + 3 = 5.5 s. The run must still be going, or the
    // button's state would say nothing about the timing.
    ASSERT_TRUE(Playermuving::isplay);
    EXPECT_TRUE(shown(ui().btnitemfly));
    untilRunSeconds(5.6);
    EXPECT_FALSE(shown(ui().btnitemfly));
}

}  // namespace
