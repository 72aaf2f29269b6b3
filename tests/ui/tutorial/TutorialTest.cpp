/*
 * Plays the first-run tutorial by moving a disabled runner to chosen distances and checks where
 * the swipe hint goes, how it turns and fades, and how the overlay ends. firstRun has to come
 * before the helpers that reach into the overlay; after it, runnerAt places the runner and lets
 * one frame pass so that the hint can react. Four flags on the tutorial say which hints are still
 * to come, and the tests clear some of them to begin in the middle. The remaining tests cover the
 * choice between first and later games and the timing of the title letters.
 */
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "track/Makesupway.h"
#include "ui/FlowFixture.h"
#include "ui/howtoplay.h"
#include "ui/openitrotxt.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using engine::Vector2;

class TutorialTest : public FlowFixture {
protected:
    engine::GameObject& overlay() { return *ui().UIHowToPlay; }
    howtoplay& tutorial() { return *overlay().GetComponent<howtoplay>(); }
    // The hint's centre in screen pixels, and its hand's opacity and turn.
    Vector2 hint() { return tutorial().howtostyle->GetComponent<engine::UIRect>()->screenRect().center(); }
    float opacity() { return tutorial().howtostylerotay->GetComponent<engine::Image>()->color.a; }
    float turn() { return tutorial().howtostylerotay->transform().localEulerAngles().z; }

    // The first run of the installation, with the runner held where the test puts it.
    void firstRun() {
        toMenu();
        ASSERT_TRUE(Makesupway::isnewgame);
        startRun();
        ASSERT_TRUE(shown(ui().UIHowToPlay));
        // With its own script off, the runner moves only when a test places it, so a hint starts
        // at a known distance.
        Playermuving::player->setEnabled(false);
        frames(1);
    }
    void runnerAt(float z) {
        Playermuving::player->transform().setPosition({0, 0.8f, z});
        frames(1);
    }
    void untilQuiet() { frames(200); }
};

// `start` and `end` are the hint's centre in screen pixels, and `angle` is the hand's turn in
// degrees. `z` is the runner's distance at which the hint is expected to start.
struct HintCase {
    const char* name;
    int width, height;
    float z;
    int earlier;  // hints already shown before this one
    Vector2 start;
    float angle;
    Vector2 end;
    float endOpacity;
};

class Hint : public TutorialTest, public ::testing::WithParamInterface<HintCase> {
protected:
    // The size is set before the test body brings up the menu, since the expected positions depend
    // on it.
    Hint() {
        engine::Screen::width = GetParam().width;
        engine::Screen::height = GetParam().height;
    }
};

// Each hint starts at its edge, turns the hand along its swipe, sweeps and fades. Landscape
// and tall screens alike: the positions are the screen's own pixels.
TEST_P(Hint, SweepsFromItsEdgeAndFades) {
    const HintCase c = GetParam();
    firstRun();
    // In the order the hints come, so `earlier` doubles as the index of the hint under test. True
    // means still to come: the Down case clears the first three and expects the fourth to drop.
    bool* flags[] = {&tutorial().rightbol, &tutorial().Leftbol, &tutorial().upbol, &tutorial().downbol};
    for (int i = 0; i < c.earlier; ++i) *flags[i] = false;
    engine::Time::timeScale = 0.6f;
    runnerAt(c.z);
    EXPECT_FALSE(*flags[c.earlier]);
    EXPECT_NEAR(hint().x, c.start.x, 0.5f);
    EXPECT_NEAR(hint().y, c.start.y, 0.5f);
    // Compares angles on the circle: a turn read as 270 against an expected -90 differs by 360,
    // which folds to 0.
    EXPECT_NEAR(std::remainder(turn() - c.angle, 360.0f), 0, 1e-3f);
    frames(5);
    EXPECT_LT(opacity(), 1);
    untilQuiet();
    EXPECT_NEAR(hint().x, c.end.x, 0.5f);
    EXPECT_NEAR(hint().y, c.end.y, 0.5f);
    EXPECT_NEAR(opacity(), c.endOpacity, 1e-3f);
    // Hints further along the track must not have been started by this one.
    for (int i = c.earlier + 1; i < 4; ++i) EXPECT_TRUE(*flags[i]) << "hint " << i;
}

// A sideways sweep covers 1400 pixels and an upright one 2000, whatever the screen: Left ends at
// 1280 - 1400 = -120 and DownTall at 1280 - 2000 = -720.
INSTANTIATE_TEST_SUITE_P(
    FourSwipes, Hint,
    ::testing::Values(HintCase{"Right", 1280, 720, 8, 0, {0, 360}, 0, {1400, 360}, 0.3f},
                      HintCase{"Left", 1280, 720, 28.5f, 1, {1280, 360}, 180, {-120, 360}, 0.3f},
                      HintCase{"Up", 1280, 720, 40.5f, 2, {640, 0}, 90, {640, 2000}, 0},
                      HintCase{"Down", 1280, 720, 55.5f, 3, {640, 720}, -90, {640, -1280}, 0.5f},
                      HintCase{"RightTall", 720, 1280, 8, 0, {0, 640}, 0, {1400, 640}, 0.3f},
                      HintCase{"DownTall", 720, 1280, 55.5f, 3, {360, 1280}, -90, {360, -720}, 0.5f}),
    [](const auto& info) { return info.param.name; });

TEST_F(TutorialTest, TheLastHintEndsTheTutorialAtTheRunsSpeed) {
    firstRun();
    engine::Time::timeScale = 0.6f;
    // 60 is past 55.5, where the Down case starts the last hint.
    runnerAt(60);
    untilQuiet();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.8f);
    EXPECT_FALSE(shown(ui().UIHowToPlay));
}

// Passing 28 and 40 in one frame starts both; the left hint gives way after one step.
TEST_F(TutorialTest, TwoHintsInOneFrameTheFirstGivesWay) {
    firstRun();
    // Marked as shown, so that the right hint does not join the two under test.
    tutorial().rightbol = false;
    runnerAt(20);
    runnerAt(41);
    EXPECT_FALSE(tutorial().Leftbol);
    EXPECT_FALSE(tutorial().upbol);
    untilQuiet();
    // The left hint moves 20 from the centre at 640 before it gives way, and the upward sweep
    // leaves x alone, so the offset remains.
    EXPECT_NEAR(hint().x, 640 - 20, 0.5f);
    EXPECT_NEAR(hint().y, 2000, 0.5f);
    EXPECT_TRUE(tutorial().downbol);
}

TEST_F(TutorialTest, ARunLostBeforeTheEndClosesTheOverlayAndLeavesTheSpeed) {
    firstRun();
    runnerAt(30);
    engine::Time::timeScale = 0.6f;
    crash(10, 0);
    frames(1);
    EXPECT_FALSE(shown(ui().UIHowToPlay));
    frames(30);
    // A finished tutorial would have set 0.8; a lost run must leave the speed it had.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.6f);
    EXPECT_TRUE(tutorial().downbol);
}

class TutorialRun : public TutorialTest, public ::testing::WithParamInterface<bool> {};

// A real first run teaches; once a run has been lost ("hd" written) no hint is shown.
TEST_P(TutorialRun, HintsOnlyInTheFirstGame) {
    const bool lostBefore = GetParam();
    // Stored before the menu comes up, so the game already finds it when it decides whether this
    // is a first game.
    if (lostBefore) engine::Store().SetInt("hd", 1);
    toMenu();
    startRun();
    // 12 is past 8, where the right hint starts, so a tutorial that is running has shown it by
    // now.
    ASSERT_GT(framesUntil([] { return Playermuving::player->transform().position().z > 12; }), 0);
    EXPECT_EQ(shown(ui().UIHowToPlay), !lostBefore);
    EXPECT_EQ(howtoplay::Howtoplay.get() != nullptr, !lostBefore);
    if (!lostBefore) {
        EXPECT_FALSE(tutorial().rightbol);
    }
}

INSTANTIATE_TEST_SUITE_P(FirstAndLater, TutorialRun, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterALoss" : "FirstGame"; });

TEST_F(TutorialTest, TitleLettersRiseHoldForOneAndAHalfSecondsThenSlideAway) {
    firstRun();
    engine::GameObject& titleObject = *overlay().FindChild("Title");
    openitrotxt& title = *titleObject.GetComponent<openitrotxt>();
    ASSERT_EQ(title.text.size(), 9u);
    // Four tenths of the screen height, divided first: 720 gives 72 * 4 = 288.
    const float top = static_cast<float>((engine::Screen::height / 10) * 4);
    auto rect = [](const engine::Ref<engine::GameObject>& letter) {
        return letter->GetComponent<engine::UIRect>()->screenRect().center();
    };
    const float firstX = rect(title.text.front()).x;
    double risen = -1, sliding = -1;
    // Stops at the first frame in which the first letter has moved left, or after 600 frames, when
    // the -1 left in `sliding` fails the assertion below.
    for (int i = 0; i < 600 && sliding < 0; ++i) {
        frames(1);
        // The hold is timed from the last letter reaching the line to the first one leaving its
        // column.
        if (risen < 0 && rect(title.text.back()).y >= top) risen = engine::Time::time;
        if (sliding < 0 && rect(title.text.front()).x < firstX) sliding = engine::Time::time;
    }
    ASSERT_GT(risen, 0);
    ASSERT_GT(sliding, 0);
    // Letters may overshoot the line, but by less than 15 pixels.
    for (const auto& letter : title.text) EXPECT_LT(rect(letter).y, top + 15) << letter->name;
    EXPECT_NEAR(sliding - risen, 1.5, 0.02);
    ASSERT_GT(framesUntil([&] { return title.amin->GetBool("exir"); }), 0);
    ASSERT_GT(framesUntil([&] { return !titleObject.activeSelf(); }), 0);
}

}  // namespace
