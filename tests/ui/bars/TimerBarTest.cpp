/*
 * Measures how long the power-up bars run and what they do to their power-ups when they end,
 * restart or are interrupted. Bars are coroutines of the UI manager that advance their slider once
 * a tick, a tenth of a second of engine time, and share static flags with the rest of the game: a
 * raised flag means the power-up is on, and a bar that finds its flag lowered ends at its next
 * tick. The tests start bars directly, step time in exact fractions of a tick, and compare tick
 * counts, slider values and the runner's look. The time scale must stay at 0.8 for the tick
 * arithmetic to hold.
 */
#include <string>

#include "engine/core/Time.h"
#include "runner/IKanimation.h"
#include "runner/powerups/PowerupFixture.h"
#include "support/CaseName.h"

using engine::Coroutine;

namespace {

using support::PrintTo;

// At time scale 0.8 a frame of 1/64 s real is exactly one eighth of a tick of engine time.
constexpr double kFrame = 1.0 / 64.0;
// 8 frames of 1/64 s are 0.125 s real, and 0.125 × 0.8 gives the 0.1 s of one tick.
constexpr int kFramesPerTick = 8;

using Sequence = Coroutine (UImanager::*)(int);

class TimerBarTest : public PowerupFixture {
protected:
    void SetUp() override {
        // The bars run on the menu, away from trains; the in-run display is shown as in a run.
        toMenu();
        // A slider counts as shown when it is active in the hierarchy, so the display that holds
        // it must be active too.
        ui().panelcoin->SetActive(true);
        engine::Time::timeScale = 0.8f;
    }
    void start(Sequence bar) { ui().StartCoroutine((ui().*bar)(0)); }
    // The board's bar takes an extra string, so it doesn't fit the Sequence type and needs its own
    // starter.
    void startBoard() { ui().StartCoroutine(ui().delayslideritem(0, "van")); }
    void ticks(int n) { frames(n * kFramesPerTick, kFrame); }
    template <class Pred>
    int ticksUntil(Pred pred) {
        // Frames are rounded up to whole ticks: 793 to 800 frames all give 100. If the condition
        // never comes within 40000 frames, which is 5000 ticks, the result is -1.
        const int n = framesUntil(pred, 40000, kFrame);
        return n < 0 ? -1 : (n + kFramesPerTick - 1) / kFramesPerTick;
    }
    static bool shownSlider(const engine::Ref<engine::Slider>& s) { return s && s->gameObject().activeInHierarchy(); }
};

// One bar to time. The member pointers let a single test body serve all bars, a null bar stands
// for the board, and ticks is both the slider's expected maximum and the expected running time.
struct LengthCase {
    const char* name;
    Sequence bar;
    bool* flag;
    engine::Ref<engine::Slider> UImanager::*slider;
    void (managerdata::*raise)(int);  // the level's save entry, or none
    int level;
    int ticks;
};

// Levelled bars last 100 ticks plus 30 per level, so a level 3 magnet gives 100 + 3 × 30 = 190.
// The board stays at 300 although the magnet is raised to level 4.
const LengthCase kLengths[] = {
    {"MagnetLevel0", &UImanager::delayslideritemhut, &Manageritem::hutcoin, &UImanager::timeriteamhut,
     &managerdata::SaveDataItemMagnet, 0, 100},
    {"MagnetLevel3", &UImanager::delayslideritemhut, &Manageritem::hutcoin, &UImanager::timeriteamhut,
     &managerdata::SaveDataItemMagnet, 3, 190},
    {"DoubleCoinsLevel1", &UImanager::delayslideritemx2, &Manageritem::x2coin, &UImanager::timeriteamx2,
     &managerdata::SaveDataItemX2, 1, 130},
    {"SneakersLevel2", &UImanager::delayslideritemgiay, &Manageritem::giay, &UImanager::timeriteamgiay,
     &managerdata::SaveDataItemGiay, 2, 160},
    // Levels of other power-ups leave the board alone.
    {"HoverboardWhateverTheLevels", nullptr, &Manageritem::van, &UImanager::timeriteam,
     &managerdata::SaveDataItemMagnet, 4, 300},
};

class BarLengthTest : public TimerBarTest, public ::testing::WithParamInterface<LengthCase> {};

}  // namespace

TEST_P(BarLengthTest, RunsItsTicksAndEndsThePowerUp) {
    // The level is saved before the bar starts, because the slider's maximum is checked straight
    // after the start, with no frame between.
    const LengthCase& c = GetParam();
    (save().*c.raise)(c.level);
    if (c.bar) {
        start(c.bar);
    } else {
        startBoard();
    }
    // No frame has passed yet: the coroutine runs up to its first wait as soon as it is started,
    // which raises the flag and sets the slider.
    EXPECT_TRUE(*c.flag);
    EXPECT_EQ((ui().*c.slider)->maxValue, c.ticks);
    bool* flag = c.flag;
    EXPECT_EQ(ticksUntil([flag] { return !*flag; }), c.ticks);
    EXPECT_FALSE(shownSlider(ui().*c.slider));
}

INSTANTIATE_TEST_SUITE_P(Bars, BarLengthTest, ::testing::ValuesIn(kLengths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarFormula, TenSecondsAndThreeMorePerLevel) {
    // The formula has no ceiling in this range: level 7 gives 100 + 7 × 30 = 310.
    for (auto [level, ticks] : {std::pair{0, 100}, {1, 130}, {3, 190}, {5, 250}, {7, 310}})
        EXPECT_EQ(UImanager::Getvalueslider(level), ticks) << "level " << level;
}

TEST_F(TimerBarTest, ATenSecondBarTakesTwelveAndAHalfRealSecondsAtTimeScaleEightTenths) {
    start(&UImanager::delayslideritemx2);
    const double began = engine::Time::unscaledTime;
    ASSERT_GT(framesUntil([] { return !Manageritem::x2coin; }, 40000, kFrame), 0);
    // 100 ticks of 0.1 s are 10 s of engine time, and 10 / 0.8 = 12.5 s real, or 800 frames. 1/64
    // is exact in binary, which is why so strict a comparison can hold.
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime - began, 12.5);
}

TEST_F(TimerBarTest, ABarFreezesAtTimeScaleZero) {
    start(&UImanager::delayslideritemhut);
    ticks(20);
    const float value = ui().timeriteamhut->value;
    engine::Time::timeScale = 0;
    // More than nine real seconds pass here, yet the wait inside the bar runs on scaled time and
    // doesn't advance.
    frames(600, kFrame);
    EXPECT_EQ(ui().timeriteamhut->value, value);
    EXPECT_TRUE(Manageritem::hutcoin);
    engine::Time::timeScale = 0.8f;
    // 20 of the 100 ticks were spent before the freeze, so 80 are left.
    EXPECT_EQ(ticksUntil([] { return !Manageritem::hutcoin; }), 80);
}

TEST_F(TimerBarTest, TheFillFollowsTheTicks) {
    start(&UImanager::delayslideritemhut);
    EXPECT_EQ(ui().timeriteamhut->value, 1);
    ticks(41);
    // The slider starts at 1 and gains 1 a tick: 1 + 41 = 42. The magnet bar keeps the same number
    // in valuex2.
    EXPECT_EQ(ui().timeriteamhut->value, 42);
    EXPECT_EQ(ui().valuex2, 42);
}

TEST_F(TimerBarTest, ASecondMagnetRestartsTheBarFromEmptyAndTheLookAgain) {
    runner().GetIkmagnet();
    start(&UImanager::delayslideritemhut);
    ticks(50);
    // The second start lowers the flag so that the old bar stops itself; without that two bars
    // would drive one slider. GetIkmagnet isn't called again, so the runner's magnet look has to
    // come back through the bar.
    start(&UImanager::delayslideritemhut);
    EXPECT_FALSE(Manageritem::hutcoin);
    // The old bar ends the magnet at its next tick...
    ticks(1);
    EXPECT_FALSE(visible(runner().magnet));
    EXPECT_EQ(IKanimation::iklegth, 0);
    // ...and 0.2 s after the second pickup the magnet is back with a full new bar.
    ticks(1);
    EXPECT_TRUE(Manageritem::hutcoin);
    EXPECT_TRUE(visible(runner().magnet));
    EXPECT_EQ(IKanimation::iklegth, 1);
    EXPECT_EQ(ui().timeriteamhut->value, 1);
    EXPECT_EQ(ticksUntil([] { return !Manageritem::hutcoin; }), 100);
}

TEST_F(TimerBarTest, ASecondSneakersPickupRestartsTheSneakers) {
    runner().GetGiay();
    start(&UImanager::delayslideritemgiay);
    ticks(30);
    start(&UImanager::delayslideritemgiay);
    // The same two-tick handover as for the magnet: one for the old bar to end, one for the new
    // bar to begin.
    ticks(2);
    EXPECT_TRUE(Manageritem::giay);
    EXPECT_TRUE(visible(runner().giayleft));
    EXPECT_TRUE(animator("rungiay"));
    EXPECT_EQ(ticksUntil([] { return !Manageritem::giay; }), 100);
}

TEST_F(TimerBarTest, ASecondBoardCarriesTheRideOnAndSpendsOneBoard) {
    save().savevan(3);
    runner().StartCoroutine(runner().delayfordestroiitemmain());
    ticks(100);
    ASSERT_EQ(save().getvan(), 2);
    runner().StartCoroutine(runner().delayfordestroiitemmain());
    // Between the two bars the runner never leaves the board.
    for (int i = 0; i < 4 * kFramesPerTick; ++i) {
        frames(1, kFrame);
        ASSERT_TRUE(animator("van")) << "frame " << i;
        ASSERT_TRUE(visible(runner().van) || visible(runner().vangirl) || visible(runner().vangau));
    }
    EXPECT_TRUE(Manageritem::van);
    EXPECT_EQ(save().getvan(), 1);
    // Two of the four ticks went into the handover, where the new bar began at 1, so two further
    // ticks bring it to 3.
    EXPECT_EQ(ui().timeriteam->value, 3);
    // A bar at 1 has all 300 ticks ahead, so a bar at 3 has 300 - 3 + 1 = 298.
    EXPECT_EQ(ticksUntil([] { return !Manageritem::van; }), 300 - 3 + 1);
    EXPECT_FALSE(animator("van"));
}

TEST_F(TimerBarTest, AJetpackHidesTheBoardBarAtOnceAndEndsTheBoardAtItsNextTick) {
    save().savevan(1);
    runner().StartCoroutine(runner().delayfordestroiitemmain());
    ticks(10);
    // The flight flag is raised by hand before the bar starts, since a jetpack bar hides itself
    // once it finds the flag down.
    Manageritem::baylongcoin = true;
    start(&UImanager::delayslideritembay);
    EXPECT_FALSE(shownSlider(ui().timeriteam));
    EXPECT_FALSE(visible(ui().panelslidervan));
    EXPECT_TRUE(shownSlider(ui().timeriteambay));
    // The bar disappears in the same frame, but the ride is ended by the board's own coroutine,
    // which has yet to reach its tick.
    EXPECT_TRUE(animator("van"));
    ticks(1);
    EXPECT_FALSE(Manageritem::van);
    EXPECT_FALSE(animator("van"));
}

TEST_F(TimerBarTest, ASwitchedOffSliderComesBackAtItsBarsNextTick) {
    start(&UImanager::delayslideritemx2);
    startBoard();
    ticks(5);
    // This disables the slider components while the coroutines keep running, so a live bar
    // switches its slider on again and an idle one stays off.
    ui().DeleteAllSlider();
    for (const auto& bar : {ui().timeriteam, ui().timeriteamhut, ui().timeriteamx2, ui().timeriteamgiay, ui().timeriteambay})
        EXPECT_FALSE(bar->enabled());
    ticks(1);
    EXPECT_TRUE(ui().timeriteamx2->enabled());
    EXPECT_TRUE(ui().timeriteam->enabled());
    EXPECT_FALSE(ui().timeriteamhut->enabled()) << "no magnet bar is running";
}

TEST_F(TimerBarTest, TheJetpackBarEndsItsFlightThreeSecondsAfterRunningOut) {
    Manageritem::baylongcoin = true;
    Playermuving::speedmuving = 30;
    start(&UImanager::delayslideritembay);
    EXPECT_EQ(ui().timeriteambay->maxValue, 100);
    ticks(100);
    EXPECT_TRUE(shownSlider(ui().timeriteambay)) << "the full bar stays for the last 3 s";
    // The last 3 s are 30 ticks after the first 100. The flight is still on at tick 129 and over
    // by tick 131, one tick either side of 130.
    ticks(29);
    EXPECT_TRUE(Manageritem::baylongcoin);
    ticks(2);
    EXPECT_FALSE(Manageritem::baylongcoin);
    EXPECT_EQ(Playermuving::speedmuving, 15);
    EXPECT_FALSE(visible(ui().panelsliderbay));
}

TEST_F(TimerBarTest, TheJetpackBarHidesWhenTheFlightEndsAnotherWay) {
    Manageritem::baylongcoin = true;
    start(&UImanager::delayslideritembay);
    ticks(10);
    // Clearing the flag stands for any other end of the flight; the bar notices at its next tick.
    Manageritem::baylongcoin = false;
    ticks(1);
    EXPECT_FALSE(shownSlider(ui().timeriteambay));
    EXPECT_FALSE(visible(ui().panelsliderbay));
}

TEST_F(TimerBarTest, TheReviveWindowSwitchesTheSlidersOffAndTheClearedFlagsEndTheBars) {
    engine::Time::timeScale = 1;
    startRun();
    runner().GetIkmagnet();
    start(&UImanager::delayslideritemhut);
    crash(100, 3);
    untilWindowOpen();
    EXPECT_FALSE(ui().timeriteamhut->enabled());
    EXPECT_FALSE(Manageritem::hutcoin);
    // A few frames let the magnet bar reach a tick, find its flag lowered and clear away its panel
    // and the runner's magnet.
    frames(7);
    EXPECT_FALSE(visible(ui().panelsliderhut));
    EXPECT_FALSE(visible(runner().magnet));
}
