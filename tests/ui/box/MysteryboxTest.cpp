/*
 * Checks the reward box from its opening to its closing: what it gives, how long it refuses taps,
 * and where the player lands afterwards. Taps go through the event system as button presses, and a
 * reward shows as a change in the coins, boards or keys in the save. Two waits govern the order of
 * taps: closing is refused for about two seconds after a tap on the box, and another reward takes
 * about five seconds after an opening. A flag on the UI manager tells a box bought in the shop
 * from one found in a run, and decides whether the results follow.
 */
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "track/Manageritem.h"
#include "ui/FlowFixture.h"
#include "ui/Mysterybox.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

// The game at the main menu with the box panel shown as the end of a run shows it.
class MysteryboxTest : public FlowFixture {
protected:
    void openPanel() {
        toMenu();
        ui().panelbox->SetActive(true);
        box_ = world->findObjectOfType<Mysterybox>();
        ASSERT_TRUE(box_);
    }
    Mysterybox& box() { return *box_; }
    void tap(const char* operation) {
        ASSERT_EQ(engine::EventSystem::get().click(operation), engine::EventSystem::ClickResult::Pressed) << operation;
    }
    void waitSeconds(double s) {
        // The wait is measured on engine time, as the game sees it, and the small margin keeps
        // summed rounding from costing an extra frame.
        const double end = engine::Time::time + s;
        ASSERT_GT(framesUntil([&] { return engine::Time::time >= end - 1e-6; }), 0);
    }
    // Coins, hoverboards and keys owned.
    std::map<std::string, int> owned() { return {{"coin", save().Getcoin()}, {"van", save().getvan()}, {"key", save().getkey()}}; }

private:
    engine::Ref<Mysterybox> box_;
};

TEST_F(MysteryboxTest, ABoxPickedUpInTheRunOpensAtItsEndAndClosingLeadsToTheResults) {
    toMenu();
    startRun();
    // Setting the flag by hand takes the place of a pickup on the track. It is expected to be down
    // again once the panel shows, so one pickup opens one box.
    Manageritem::box = true;
    crash(0, 4);  // no new best score: the results panel itself comes
    ASSERT_GT(framesUntil([&] { return shown(ui().panelbox); }), 0);
    EXPECT_FALSE(Manageritem::box);
    auto* boxPanel = world->findObjectOfType<Mysterybox>();
    ASSERT_NE(boxPanel, nullptr);
    // The reference is kept so that the animator can still be read after the panel has closed.
    engine::Animator& amin = *boxPanel->amin;
    EXPECT_TRUE(amin.enabled());
    EXPECT_TRUE(amin.GetBool("box"));
    frames(1);
    EXPECT_TRUE(shown(boxPanel->boxclosed));
    EXPECT_FALSE(shown(boxPanel->boxopened));

    const auto before = owned();
    tap("tabtothebox");
    EXPECT_EQ(amin.currentState(), "mian");
    EXPECT_TRUE(amin.GetBool("open"));
    EXPECT_TRUE(shown(boxPanel->showieffcts));
    EXPECT_TRUE(shown(boxPanel->showtexbox));
    EXPECT_TRUE(shown(boxPanel->yourrandumitembox));
    // The reward is random, so the test asks that the holdings changed, not which of the three
    // did.
    EXPECT_NE(owned(), before);
    frames(1);
    EXPECT_TRUE(shown(boxPanel->boxopened));
    EXPECT_FALSE(shown(boxPanel->boxclosed));

    // Too soon: the close tap is refused and the results wait.
    tap("tabtoclosebox");
    EXPECT_TRUE(shown(ui().panelbox));
    // This flag is what a close tap depends on; once it is up the same tap goes through.
    ASSERT_GT(framesUntil([&] { return ui().Closebox; }), 0);
    tap("tabtoclosebox");
    EXPECT_FALSE(shown(ui().panelbox));
    EXPECT_FALSE(amin.enabled());
    // Both animator switches must be down again, or the next box would start out already open.
    EXPECT_FALSE(amin.GetBool("open"));
    EXPECT_FALSE(amin.GetBool("box"));
    EXPECT_FALSE(shown(boxPanel->showieffcts));
    EXPECT_FALSE(shown(boxPanel->yourrandumitembox));
    EXPECT_TRUE(shown(ui().panellost));
    EXPECT_FALSE(ui().buyitemboxintheshop);
}

TEST_F(MysteryboxTest, TheCloseTapWaitsTwoSecondsAfterTheLastTapOnTheBox) {
    openPanel();
    tap("tabtothebox");
    const auto rewarded = owned();
    waitSeconds(1.5);
    // The box is still shut for another opening; the tap only holds the close off again.
    tap("tabtothebox");
    EXPECT_EQ(owned(), rewarded);
    waitSeconds(0.7);
    tap("tabtoclosebox");
    EXPECT_TRUE(shown(ui().panelbox)) << "2.2 s after the first tap but 0.7 s after the last";
    // This close tap comes 1.5 + 0.7 + 1.4 = 3.6 s after the first tap and 2.1 s after the last
    // tap on the box. It works, so the refused close tap at 2.2 s didn't restart the wait.
    waitSeconds(1.4);
    tap("tabtoclosebox");
    EXPECT_FALSE(shown(ui().panelbox));
}

TEST_F(MysteryboxTest, FiveSecondsAfterAnOpeningTheBoxOpensAgainForAnotherReward) {
    openPanel();
    tap("tabtothebox");
    const auto first = owned();
    waitSeconds(4.9);
    // At 4.9 s the box still gives nothing, and this early tap doesn't put the opening off: 0.2 s
    // later, at 5.1 s, it is ready.
    tap("tabtothebox");
    EXPECT_EQ(owned(), first);
    waitSeconds(0.2);
    EXPECT_TRUE(ui().alowopen);
    tap("tabtothebox");
    EXPECT_NE(owned(), first);
}

// One way of arriving at the box, and whether the results panel should follow when it closes.
struct CloseCase {
    const char* name;
    bool bought;
    bool resultsAfter;
};

class MysteryboxClosing : public MysteryboxTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MysteryboxClosing, AnUnopenedBoxClosesAtOnceWithNoRewardToTheResultsOrBackToTheShop) {
    const CloseCase c = GetParam();
    openPanel();
    ui().buyitemboxintheshop = c.bought;
    const auto before = owned();
    // The box was never tapped, so there is no wait to sit out and the close tap works at once.
    tap("tabtoclosebox");
    EXPECT_FALSE(shown(ui().panelbox));
    EXPECT_EQ(owned(), before);
    // The flag is down after closing in both cases, so a shop purchase can't affect where the next
    // box leads.
    EXPECT_FALSE(ui().buyitemboxintheshop);
    // These frames give the results time to appear after a run's box, and for a bought box they
    // show that nothing comes up late.
    frames(90);
    EXPECT_EQ(shown(ui().panellost), c.resultsAfter);
}

INSTANTIATE_TEST_SUITE_P(Box, MysteryboxClosing,
                         ::testing::Values(CloseCase{"FoundInARun", false, true}, CloseCase{"BoughtInTheShop", true, false}),
                         support::CaseNamed{});

TEST_F(MysteryboxTest, EachRewardLandsInTheStoreAndComesUpAboutAQuarterOfTheTime) {
    openPanel();
    // A fixed seed makes the draws the same on each run, so the check of the shares below can't
    // pass one time and fail the next.
    engine::Random::seed(2024);
    struct Effect {
        int coin, van, key;
    };
    // What each reward text must add to the save. Listing zeros too means a reward that also
    // touched another balance would fail.
    const std::map<std::string, Effect> table{
        {"Get 500 coin", {500, 0, 0}},
        {"Get 1000 coin", {1000, 0, 0}},
        {"x3 skateboard", {0, 3, 0}},
        {"x1 Key revival", {0, 0, 1}},
    };
    std::map<std::string, int> seen;
    constexpr int kOpenings = 200;
    for (int i = 0; i < kOpenings; ++i) {
        const auto before = owned();
        // Called directly, which skips the button and its five-second wait, so 200 openings need
        // no frames.
        box().randumiteminthebox();
        const std::string text = box().yourrandumitembox->text;
        // An unknown text stops the test here, before the lookup below could throw.
        ASSERT_EQ(table.count(text), 1u) << text;
        const Effect e = table.at(text);
        const auto after = owned();
        EXPECT_EQ(after.at("coin") - before.at("coin"), e.coin) << text;
        EXPECT_EQ(after.at("van") - before.at("van"), e.van) << text;
        EXPECT_EQ(after.at("key") - before.at("key"), e.key) << text;
        ++seen[text];
    }
    EXPECT_TRUE(shown(box().yourrandumitembox));
    EXPECT_TRUE(shown(box().showtexbox));
    // 200 openings over four rewards make 50 expected of each, and 30 to 70 are accepted.
    for (const auto& [text, effect] : table) EXPECT_NEAR(seen[text], kOpenings / 4, 20) << text;
    // Every write was flushed: the store file holds the sums.
    openStore();
    // The totals are rebuilt from the counts: 50 of each coin reward would make 500 × 50 + 1000 ×
    // 50 = 75000. This also relies on the balances having started at zero.
    EXPECT_EQ(engine::Store().GetInt("coin"), 500 * seen["Get 500 coin"] + 1000 * seen["Get 1000 coin"]);
    EXPECT_EQ(engine::Store().GetInt("van"), 3 * seen["x3 skateboard"]);
    EXPECT_EQ(engine::Store().GetInt("key"), seen["x1 Key revival"]);
}

}  // namespace
