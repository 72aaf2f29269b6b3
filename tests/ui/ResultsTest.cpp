#include <string>
#include <vector>

#include "audio/Soundmanager.h"
#include "engine/analytics/Analytics.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "ui/FlowFixture.h"
#include "track/Manageritem.h"
#include "ui/NewHighscore.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

class ResultsTest : public FlowFixture {
protected:
    void SetUp() override {
        toMenu();
        startRun();
    }
    // Every value a text shows, in order, without repeats.
    static void record(std::vector<std::string>& seen, const engine::Ref<engine::Text>& text) {
        if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
    }
};

struct CountCase {
    const char* name;
    int score;
    int coins;
    std::vector<std::string> scores;
    std::vector<std::string> coinSteps;
};

std::vector<std::string> steps(int step, int exact) {
    std::vector<std::string> out;
    for (int i = 1; i <= 20; ++i)
        if (out.empty() || out.back() != std::to_string(step * i)) out.push_back(std::to_string(step * i));
    if (out.back() != std::to_string(exact)) out.push_back(std::to_string(exact));
    return out;
}

// Counted on the menu, where the game runs at its normal speed.
class CountUp : public ResultsTest, public ::testing::WithParamInterface<CountCase> {
protected:
    void SetUp() override { toMenu(); }
};

TEST_P(CountUp, TwentyEvenStepsThenTheExactValue) {
    const CountCase& c = GetParam();
    ui().StartCoroutine(ui().delayforcoinmuving(c.score, c.coins));
    std::vector<std::string> scores, coins;
    const double start = engine::Time::time;
    double finished = 0;
    for (int i = 0; i < 120; ++i) {
        record(scores, ui().yourcoinmuvingnow);
        record(coins, ui().yourcoinnow);
        if (finished == 0 && ui().yourcoinmuvingnow->text == std::to_string(c.score) &&
            ui().yourcoinnow->text == std::to_string(c.coins))
            finished = engine::Time::time;
        frames(1);
    }
    EXPECT_EQ(scores, c.scores);
    EXPECT_EQ(coins, c.coinSteps);
    // Twenty waits of 0.06 s: 1.2 s, each wait ending on the fourth frame at 60 frames a second.
    EXPECT_NEAR(finished - start, 20 * 4 / 60.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Results, CountUp,
                         ::testing::Values(CountCase{"EvenSteps", 1234, 57, steps(61, 1234), steps(2, 57)},
                                           CountCase{"StepsBelowOne", 400, 19, steps(20, 400), {"0", "19"}}),
                         support::CaseNamed{});

// The panel opens on its own numbers, never on zeros or the last run's, with the revive offer gone.
TEST_F(ResultsTest, RunWithoutANewBestCountsUpAndOffersPlayAgainAfterTwoSeconds) {
    save().savemuving(5000);
    save().savecoin(40);
    setKeys(2);
    crash(1234, 57);
    EXPECT_FALSE(ui().showthenewsocore);
    ASSERT_GT(framesUntil([&] { return shown(ui().panellost); }), 0);
    const double opened = engine::Time::time;
    EXPECT_FALSE(shown(ui().opennewHideSocore));
    EXPECT_FALSE(shown(ui().panelseleckey));
    EXPECT_EQ(ui().yourcoinmuving->text, "5000");
    EXPECT_EQ(ui().yourcoin->text, "97");
    EXPECT_EQ(ui().yourkeytxt->text, "2");
    EXPECT_EQ(ui().yourcoinmuvingnow->text, "61") << "the count-up has begun";
    EXPECT_EQ(ui().yourcoinnow->text, "2");
    EXPECT_EQ(UImanager::coinmuving, 0);
    EXPECT_EQ(UImanager::coin, 0);
    EXPECT_FALSE(shown(ui().Playagainshowhide));
    ASSERT_GT(framesUntil([&] { return shown(ui().Playagainshowhide); }), 0);
    EXPECT_NEAR(engine::Time::time - opened, 2.0, 1.0 / 60 + 1e-6);
    ASSERT_GT(framesUntil([&] { return ui().yourcoinmuvingnow->text == "1234"; }), 0);
    EXPECT_EQ(ui().yourcoinnow->text, "57");
    EXPECT_EQ(engine::Analytics::count("newSocore:New"), 0u);
}

TEST_F(ResultsTest, ScoreEqualToTheBestIsNotANewBest) {
    save().savemuving(800);
    crash(800, 0);
    EXPECT_FALSE(ui().showthenewsocore);
    crash(801, 0);
    EXPECT_TRUE(ui().showthenewsocore);
}

TEST_F(ResultsTest, NewBestShowsTheScreenWithTheSelectedCharacterAndPlayAgainOneSecondLater) {
    save().Setnowcharacter("nvgau");
    auto* fanfare = Soundmanager::soundmanager->newhighscore->GetComponent<engine::AudioSource>();
    crash(1500, 12);  // the first run after launch: any score beats the best of 0
    EXPECT_TRUE(ui().showthenewsocore);
    EXPECT_EQ(ui().newsoccoretxt->text, "1500");
    ASSERT_GT(framesUntil([&] { return shown(ui().opennewHideSocore); }), 0);
    const double opened = engine::Time::time;
    EXPECT_TRUE(shown(ui().newcoinmaxmung));
    EXPECT_TRUE(fanfare->isPlaying());
    EXPECT_FALSE(shown(ui().panelcoin));
    EXPECT_FALSE(shown(ui().panellost));
    EXPECT_EQ(engine::Analytics::count("newSocore:New"), 1u);
    int selected = 0;
    for (engine::Transform* model : ui().Lischaracter->transform().children()) {
        EXPECT_EQ(model->gameObject().activeSelf(), model->gameObject().name == "nvgau") << model->gameObject().name;
        selected += model->gameObject().activeSelf();
    }
    EXPECT_EQ(selected, 1);

    ASSERT_GT(framesUntil([&] { return ui().Playagainshowhide->gameObject().activeSelf(); }), 0);
    EXPECT_NEAR(engine::Time::time - opened, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(shown(ui().opennewHideSocore));

    // The stage has glided in towards the camera and stopped within a unit of its mark.
    const auto* stage = NewHighscore::newhigh.get();
    ASSERT_NE(stage, nullptr);
    frames(120);
    const float gap = glm::distance(stage->transform().position(), stage->getnewPosition->transform().position());
    EXPECT_LE(gap, 1.0f);
    EXPECT_GT(gap, 0.95f);

    ui().tabtabcontinued();
    EXPECT_FALSE(shown(ui().opennewHideSocore));
    EXPECT_FALSE(shown(ui().newcoinmaxmung));
    EXPECT_TRUE(shown(ui().panellost));
    EXPECT_TRUE(shown(ui().panelcoin));
    EXPECT_EQ(ui().yourcoinmuving->text, "1500");
    EXPECT_EQ(ui().yourcoin->text, "12");
    EXPECT_EQ(UImanager::coinmuving, 0);
    ASSERT_GT(framesUntil([&] { return ui().yourcoinmuvingnow->text == "1500"; }), 0);
}

// Play again at once after tapping the new-high-score screen away: nothing of the results shows
// up in the new run, and what the new run collects stays its own.
TEST_F(ResultsTest, PlayAgainRightAfterTheNewBestLeavesNoResultsInTheNextRun) {
    crash(1500, 12);
    ASSERT_GT(framesUntil([&] { return ui().Playagainshowhide->gameObject().activeSelf(); }), 0);
    ui().tabtabcontinued();
    frames(1);
    ui().playAgain();
    ASSERT_GT(framesUntil([] { return Playermuving::isplay; }), 0);
    UImanager::coin = 3;
    int framesShown = 0;
    for (int f = 0; f < 120; ++f) {
        frames(1);
        framesShown += shown(ui().panellost);
    }
    EXPECT_EQ(framesShown, 0);
    EXPECT_EQ(UImanager::coin, 3);
}

// A mystery box picked up in the run is opened before any results, at full game speed, on a
// screen cleared of the revive offer (this first run's score is a new best too).
TEST_F(ResultsTest, MysteryBoxOfTheRunComesFirst) {
    engine::GameObject* box = engine::GameObject::Create("panelbox");
    box->SetActive(false);
    ui().panelbox = box;
    Manageritem::box = true;
    crash(300, 2);
    ASSERT_TRUE(ui().showthenewsocore);
    ASSERT_GT(framesUntil([&] { return box->activeSelf(); }), 0);
    EXPECT_FALSE(shown(ui().panelseleckey));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Manageritem::box);
    frames(200);
    EXPECT_FALSE(shown(ui().panellost));
    EXPECT_FALSE(shown(ui().opennewHideSocore));
}

}  // namespace
