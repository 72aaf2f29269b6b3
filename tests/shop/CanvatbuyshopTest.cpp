/*
 * Plays the shop through its named buttons in the whole running game and checks the label, the
 * stage, the save and the runner. The usual path is openShop, setCoins, centre to bring a tile to
 * the marker, then a press on ClicBuyvan, which acts on the current candidate according to the
 * label text. Characters and boards are two lists behind two tabs that share one label and one buy
 * button, so many tests check that nothing leaks from one item or list to the other. Tests that
 * place the list by hand or click a tile away from the marker switch the snapping off first.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRect.h"
#include "engine/store/SettingsStore.h"
#include "runner/Playermuving.h"
#include "shop/ShopFixture.h"
#include "shop/rotaychilditem.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using ShopTest = ShopFixture;

// The character flag chooses the list, and with it the tab that centre() opens.
struct LabelCase {
    const char* key;
    bool character;
    const char* label;
};

TEST_F(ShopTest, FreshSaveLabelsEveryTile) {
    openShop();
    // A fresh save owns and uses nvgirl and vanchinh, so those two read SELECTED and the others
    // show their bare price.
    const std::vector<LabelCase> cases{
        {"nvgirl", true, "SELECTED"}, {"nvchinh", true, "95000"}, {"nvgau", true, "66000"},
        {"santa", true, "1"},         {"vanchinh", false, "SELECTED"}, {"vantron", false, "47000"},
        {"vancamap", false, "99000"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.key);
        centre(c.key, c.character);
        EXPECT_EQ(label(), c.label);
        // The model of the centred item, and only it, stands on the stage.
        for (const auto& model : c.character ? shop().itemcharacter : shop().item)
            EXPECT_EQ(model->activeInHierarchy(), model->name == c.key) << model->name;
    }
}

TEST_F(ShopTest, SpacersNeverBecomeTiles) {
    openShop();
    for (const auto* tiles : {&shop().imgcharacter, &shop().img})
        for (const auto& tile : *tiles) EXPECT_NE(tile->gameObject().name, "m");
    // The loop above would pass on empty lists, so the exact sizes are checked as well.
    EXPECT_EQ(shop().imgcharacter.size(), 4u);
    EXPECT_EQ(shop().img.size(), 3u);
    // The scene does have spacers in both lists.
    EXPECT_NE(shop().tranformlistcharacter->FindChild("m"), nullptr);
    EXPECT_NE(shop().tranformlist->FindChild("m"), nullptr);
}

// coinsAfter equals coins when the purchase is refused, and coins minus the price when it goes
// through.
struct BuyCase {
    const char* name;
    const char* key;
    bool character;
    int coins;
    bool bought;
    int coinsAfter;
};

class ShopBuying : public ShopFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuying, SpendsOnlyWhatThePriceAsksAndSelectsWhatItBuys) {
    const BuyCase c = GetParam();
    openShop();
    setCoins(c.coins);
    // setCoins goes only through the save, so the balance text is refreshed here. A refused
    // purchase is then compared with a current number.
    shop().showcointext();
    const char* selection = c.character ? "nowcharacter" : "selectedvan";
    // The old selection and the price on the label are remembered because a refused purchase must
    // leave both as they were.
    const std::string before = engine::Store().GetString(selection);
    centre(c.key, c.character);
    const std::string price = label();

    press("ClicBuyvan");

    EXPECT_EQ(save().Getcoin(), c.coinsAfter);
    EXPECT_EQ(shop().cointxt->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(label(), c.bought ? "SELECTED" : price);
    // What the store holds survives the game: read it back from the file.
    openStore();
    // The raw entries are checked, not the getters, so the ownership flag, the selection and the
    // balance must all have reached the file.
    EXPECT_EQ(engine::Store().GetInt(c.key), c.bought ? 1 : 0);
    EXPECT_EQ(engine::Store().GetString(selection), c.bought ? std::string(c.key) : before);
    EXPECT_EQ(engine::Store().GetInt("coin"), c.coinsAfter);
    EXPECT_EQ(engine::Store().GetInt("key"), 0) << "keys are never spent in the shop";
}

// The cases sit on both sides of the price: 95000 coins buy the boy and leave 0, while 94999 buy
// nothing. With change, 100000 - 66000 leaves 34000 and 50000 - 47000 leaves 3000.
INSTANTIATE_TEST_SUITE_P(Shop, ShopBuying,
                         ::testing::Values(BuyCase{"BoyAtHisPrice", "nvchinh", true, 95000, true, 0},
                                           BuyCase{"BoyOneCoinShort", "nvchinh", true, 94999, false, 94999},
                                           BuyCase{"BearWithChange", "nvgau", true, 100000, true, 34000},
                                           BuyCase{"SantaForOneCoin", "santa", true, 7, true, 6},
                                           BuyCase{"SantaWithNoCoins", "santa", true, 0, false, 0},
                                           BuyCase{"RoundBoardWithChange", "vantron", false, 50000, true, 3000},
                                           BuyCase{"CamoBoardOneCoinShort", "vancamap", false, 98999, false, 98999}),
                         support::CaseNamed{});

// Each pair is also run in the opposite order, so the list has to travel both ways between
// purchases.
struct PairCase {
    const char* name;
    const char* first;
    const char* second;
    bool character;
};

class ShopBuyingTwice : public ShopFixture, public ::testing::WithParamInterface<PairCase> {};

// The tiles are pressed by name, as a script or a key press does: no finger went down on the
// list, so the list resting away from its start is no drag.
TEST_P(ShopBuyingTwice, TwoItemsOfOneListAreBoughtOneAfterTheOther) {
    const PairCase c = GetParam();
    openShop();
    // Enough for both items of any pair, so a failure cannot come from a lack of coins.
    setCoins(1000000);
    int coins = 1000000;
    press(c.character ? "BTNbuyCharacter" : "BTNbuyvan");
    for (const char* key : {c.first, c.second}) {
        SCOPED_TRACE(key);
        press(key);
        // After the first purchase the label still reads SELECTED for that item. Waiting until the
        // candidate is the new tile and the label has changed keeps the next press from landing on
        // the old one.
        ASSERT_GT(framesUntil([&] { return label() != "SELECTED" && shop().candidate()->name == key; }, 120), 0);
        press("ClicBuyvan");
        // The price comes from the shop's own table. For the two boards, 1000000 - 47000 - 99000
        // leaves 854000.
        coins -= Canvatbuyshop::price(key).value_or(0);
        EXPECT_EQ(engine::Store().GetInt(key), 1);
        EXPECT_EQ(label(), "SELECTED");
    }
    EXPECT_EQ(save().Getcoin(), coins);
    EXPECT_EQ(c.character ? save().Getnowcharacter() : save().Getvanuser(), c.second);
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopBuyingTwice,
                         ::testing::Values(PairCase{"RoundThenCamo", "vantron", "vancamap", false},
                                           PairCase{"CamoThenRound", "vancamap", "vantron", false},
                                           PairCase{"BoyThenBear", "nvchinh", "nvgau", true},
                                           PairCase{"BearThenBoy", "nvgau", "nvchinh", true}),
                         support::CaseNamed{});

// own is the save method that marks the item as owned, so the item can be selected without ever
// being bought.
struct SelectCase {
    const char* name;
    const char* key;
    bool character;
    void (managerdata::*own)(int);
};

class ShopSelecting : public ShopFixture, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(ShopSelecting, AnOwnedItemIsSelectedForFreeAndTheRunnerWearsIt) {
    const SelectCase c = GetParam();
    openShop();
    (save().*c.own)(1);
    // 500 coins are below the price of every item in these cases, so reaching SELECTED with 500
    // still there shows that nothing was charged.
    setCoins(500);
    centre(c.key, c.character);
    // SELECT means owned but not in use. Ownership was set before centring, so the label already
    // takes it into account.
    ASSERT_EQ(label(), "SELECT");

    press("ClicBuyvan");
    EXPECT_EQ(label(), "SELECTED");
    EXPECT_EQ(c.character ? save().Getnowcharacter() : save().Getvanuser(), c.key);
    EXPECT_EQ(save().Getcoin(), 500);

    // A second press on "SELECTED" changes nothing, not even the balances shown.
    shop().cointxt->text = "stale";
    press("ClicBuyvan");
    // Any refresh of the balance would have replaced the word with 500.
    EXPECT_EQ(shop().cointxt->text, "stale");

    press("closeshop");
    frames(1);
    EXPECT_TRUE(shown(ui().panelmain));
    Playermuving& runner = *Playermuving::player;
    if (c.character) {
        // Exactly one model may be switched on: the chosen one must be active and each of the
        // others inactive.
        for (const auto& model : runner.Allplayer) EXPECT_EQ(model->activeSelf(), model->name == c.key) << model->name;
        EXPECT_EQ(runner.playermodol->name, c.key);
    } else {
        // An empty board list would let the loop below pass without checking anything.
        ASSERT_FALSE(runner.vantranformlist.empty());
        for (const auto& board : runner.vantranformlist) EXPECT_EQ(board->activeSelf(), board->name == c.key) << board->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopSelecting,
                         ::testing::Values(SelectCase{"Bear", "nvgau", true, &managerdata::SetCharacternvGau},
                                           SelectCase{"Boy", "nvchinh", true, &managerdata::SetCharacternvchinh},
                                           SelectCase{"CamoBoard", "vancamap", false, &managerdata::Savevancamap}),
                         support::CaseNamed{});

TEST_F(ShopTest, OnlyATileWithinAFifthOfAUnitOfTheMarkerIsTheCandidate) {
    openShop();
    // Snapping would pull the list to the nearest tile and undo the offsets set by hand.
    snap().setEnabled(false);
    engine::GameObject& nvchinh = shop().imgcharacter[0]->gameObject();
    engine::GameObject& nvgirl = shop().imgcharacter[1]->gameObject();
    ASSERT_EQ(shop().candidate(), &nvchinh);
    // The canvas unit is 100 reference pixels; the second tile is one step to the right.
    const float step = snap().step;
    struct Case {
        float offset;
        bool nvgirlCentred;
    };
    // At an offset of -step the second tile sits on the marker. With 100 pixels to a unit, 19.5
    // pixels is 0.195 units and counts, while 20.5 is 0.205 and does not; both sides are tried.
    for (const Case c : {Case{-step + 19.5f, true}, Case{-step - 19.5f, true}, Case{-step + 20.5f, false},
                         Case{-step - 20.5f, false}}) {
        SCOPED_TRACE(c.offset);
        // Each case first returns the list to its start and checks it, which makes nvchinh the
        // candidate again. A hit must then switch to nvgirl, and a miss must leave nvchinh in
        // place.
        view().scrollOffset.x = -0.0f;
        shop().CheckiteminTheList();
        view().scrollOffset.x = c.offset;
        shop().CheckiteminTheList();
        EXPECT_EQ(shop().candidate(), c.nvgirlCentred ? &nvgirl : &nvchinh);
        // The growth to 1.5 and the istrue flag follow the marker, so both must also be taken back
        // when the tile is not centred.
        EXPECT_EQ(nvgirl.transform().localScale().x, c.nvgirlCentred ? 1.5f : 1.0f);
        EXPECT_EQ(nvgirl.GetComponent<rotaychilditem>()->istrue, c.nvgirlCentred);
        // With no tile on the marker, the candidate's label stays as it was.
        EXPECT_EQ(label(), c.nvgirlCentred ? "SELECTED" : "95000");
    }
}

TEST_F(ShopTest, AFingerDragsTheListAndItComesToRestOnTheNearestTile) {
    openShop();
    const engine::Rect tray = shop().Objectcheck->GetComponent<engine::UIRect>()->screenRect();
    const engine::Vector2 start = tray.center();
    // Pointer positions are in screen pixels but the tile step is in canvas units, so the drag
    // distance is multiplied by the scale factor.
    const float k = engine::Canvas::scaleFactor();
    // Two tiles and a bit to the left: the third tile passes the marker, then is pulled back.
    const float travel = (2 * snap().step + 60) * k;
    engine::Input::pointerDown(start);
    frames(1);
    // Twelve equal moves with a frame after each let the list follow a moving finger. The last
    // one, j = 12, ends where the finger is lifted.
    for (int j = 1; j <= 12; ++j) {
        engine::Input::pointerMove(start - engine::Vector2(travel * static_cast<float>(j) / 12, 0));
        frames(1);
    }
    engine::Input::pointerUp(start - engine::Vector2(travel, 0));
    frames(120);
    // The drag went 60 units beyond the third tile. Resting at exactly two steps shows that the
    // snapping took that excess back.
    EXPECT_EQ(view().scrollOffset.x, -2 * snap().step);
    ASSERT_NE(shop().candidate(), nullptr);
    EXPECT_EQ(shop().candidate()->name, "nvgau");
    EXPECT_EQ(label(), "66000");
}

TEST_F(ShopTest, TheCandidateSpinsBySteadyStepsPerFrameAndTheOthersStayStill) {
    openShop();
    struct Case {
        const char* key;
        bool character;
        float degreesPerFrame;
    };
    for (const Case c : {Case{"nvgau", true, 1.5f}, Case{"vantron", false, 4.0f}}) {
        SCOPED_TRACE(c.key);
        centre(c.key, c.character);
        // The angles are taken after centring, since the candidate may already have been turning
        // while the list moved.
        std::vector<float> before;
        for (const auto& tile : c.character ? shop().imgcharacter : shop().img)
            before.push_back(tile->gameObject().FindChild("item")->transform().localEulerAngles().z);
        frames(10);
        std::size_t i = 0;
        for (const auto& tile : c.character ? shop().imgcharacter : shop().img) {
            const float turned = tile->gameObject().FindChild("item")->transform().localEulerAngles().z - before[i++];
            // Angles wrap at 360, so the difference is folded into -180 to 180. A board going from
            // 350 to 30 gives -320, which folds to the expected 40, or 10 frames of 4 degrees.
            EXPECT_NEAR(std::remainder(turned, 360.0f), tile->gameObject().name == c.key ? 10 * c.degreesPerFrame : 0,
                        1e-3f)
                << tile->gameObject().name;
        }
    }
}

TEST_F(ShopTest, ATabSwitchOffersTheNewListsFirstTileSoNoPriceCrossesLists) {
    openShop();
    // Enough to pay the 95000 still on the label, so a price carried over to the board list would
    // show up as spent coins.
    setCoins(200000);
    centre("nvchinh", true);
    ASSERT_EQ(label(), "95000");
    press("BTNbuyvan");
    EXPECT_FALSE(Canvatbuyshop::openshopcharacter);
    EXPECT_FALSE(shown(shop().panebuycharacter));
    EXPECT_TRUE(shown(shop().panebuyvan));
    EXPECT_TRUE(shown(shop().charactershowvan));
    EXPECT_FALSE(shown(shop().characterselecshow));
    // No frame runs between the tab press and this check, so the switch itself must replace both
    // the candidate and the label.
    EXPECT_EQ(shop().candidate()->name, "vanchinh");
    EXPECT_EQ(label(), "SELECTED");
    press("ClicBuyvan");
    EXPECT_EQ(save().Getcoin(), 200000);
    EXPECT_EQ(save().Getvanuser(), "vanchinh");
    EXPECT_EQ(save().GetCharacternvchinh(), 0);

    // Cleared so that the message found below can only come from this press.
    engine::Log::clear();
    press("BTNbuyCharacter");
    EXPECT_TRUE(engine::Log::contains("chọn nv"));
    EXPECT_TRUE(Canvatbuyshop::openshopcharacter);
    EXPECT_EQ(shop().candidate()->name, "nvchinh");
}

TEST_F(ShopTest, AClickedCharacterIsWhatTheButtonActsOn) {
    openShop();
    // The bear is owned and the boy is not, which makes the two tiles answer differently to the
    // same button.
    save().SetCharacternvGau(1);
    setCoins(200000);
    centre("nvchinh", true);
    // Keeps the list resting on the boy, so the click alone decides what the button acts on.
    snap().setEnabled(false);
    // The bear's tile is clicked while the boy is still centred: the label says "SELECT".
    shop().GetCharacTerOnClic(shop().imgcharacter[2]->gameObject());
    ASSERT_EQ(label(), "SELECT");
    for (const auto& model : shop().itemcharacter) EXPECT_EQ(model->activeSelf(), model->name == "nvgau");
    press("ClicBuyvan");
    EXPECT_EQ(save().Getnowcharacter(), "nvgau");
    // Had the button used the centred tile, the boy would have been bought with the 200000 coins.
    // His flag and the balance rule that out.
    EXPECT_EQ(save().GetCharacternvchinh(), 0);
    EXPECT_EQ(save().Getcoin(), 200000);
}

TEST_F(ShopTest, ALabelThatIsNoPriceBuysNothing) {
    openShop();
    setCoins(200000);
    centre("nvchinh", true);
    // Every text must be refused although the coins would cover the real price. The last one
    // begins with that price, so reading only the leading digits is not enough.
    for (const char* text : {"BUY", "", "-5", "95000x"}) {
        SCOPED_TRACE(text);
        shop().cost->text = text;
        shop().cointxt->text = "stale";
        // The press follows the change directly, with no frame in between that could write a
        // proper label again.
        press("ClicBuyvan");
        EXPECT_EQ(save().Getcoin(), 200000);
        EXPECT_EQ(save().GetCharacternvchinh(), 0);
        EXPECT_EQ(save().Getnowcharacter(), "nvgirl");
        EXPECT_EQ(shop().cointxt->text, "stale");
    }
}

TEST_F(ShopTest, TheMenuButtonOpensTheShopOnItsStageAndBackReturnsWithNewBalances) {
    openShop();
    EXPECT_FALSE(shown(ui().panelmain));
    EXPECT_TRUE(shown(shop().characterselecshow));
    EXPECT_TRUE(Canvatbuyshop::openshopcharacter);
    EXPECT_EQ(shop().keytxt->text, "0");
    // Exactly the price of the boy, so the balance after buying is 0 and differs from what the
    // shop showed before.
    setCoins(95000);
    centre("nvchinh", true);
    press("ClicBuyvan");
    press("closeshop");
    frames(1);
    EXPECT_FALSE(shown(shop().characterselecshow));
    EXPECT_TRUE(shown(ui().panelmain));
    // The menu must read the balance again when it comes back; a number kept from before the
    // purchase would not be 0.
    EXPECT_EQ(ui().showcoin->text, "0");
}

}  // namespace
