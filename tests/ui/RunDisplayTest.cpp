/*
 * Checks the figures shown during a run and the game speed that follows the score. The tests write
 * the score straight into the UI's static state and play a frame, so each expected text or speed
 * can be worked out from the value just set. A second fixture checks that the download cache is
 * emptied by a timer.
 */
#include <chrono>
#include <vector>

#include "engine/core/Time.h"
#include "engine/web/Web.h"
#include "support/HttpTestServer.h"
#include "ui/FlowFixture.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

// A run in progress whose score the test sets: the runner is held still so it does not
// recompute the score from the distance.
class RunDisplayTest : public FlowFixture {
protected:
    // The runner is disabled after startRun(), which has to wait until it runs.
    void SetUp() override {
        toMenu();
        startRun();
        Playermuving::player->setEnabled(false);
    }
    // The frame lets the UI take up the new score before a test reads the result.
    void score(int value) {
        UImanager::coinmuving = value;
        frames(1);
    }
};

struct SpeedCase {
    const char* name;
    int threshold;
    int score;
    bool steps;
};

class SpeedUpThreshold : public RunDisplayTest, public ::testing::WithParamInterface<SpeedCase> {};

// 5000 is the first threshold of a fresh game and after every lost run; the camera rig's start
// sets 1000 at a restart.
TEST_P(SpeedUpThreshold, StepsOnlyWhenTheScorePassesTheThreshold) {
    const SpeedCase c = GetParam();
    engine::Time::timeScale = 0.8f;
    UImanager::coinforuplv = c.threshold;
    score(c.score);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, c.steps ? 0.85f : 0.8f);
    // Reaching the threshold is not enough: 5000 changes nothing, while 5001 adds 0.05 to the
    // speed and doubles the threshold to 10000.
    EXPECT_EQ(UImanager::coinforuplv, c.steps ? 2 * c.threshold : c.threshold);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, SpeedUpThreshold,
                         ::testing::Values(SpeedCase{"AtTheFirstThreshold", 5000, 5000, false},
                                           SpeedCase{"PastTheFirstThreshold", 5000, 5001, true},
                                           SpeedCase{"AtTheRestartThreshold", 1000, 1000, false},
                                           SpeedCase{"PastTheRestartThreshold", 1000, 1001, true}),
                         support::CaseNamed{});

TEST_F(RunDisplayTest, SpeedRisesOneStepPerFrameUpTo115) {
    engine::Time::timeScale = 0.8f;
    ASSERT_EQ(UImanager::coinforuplv, 5000);
    UImanager::coinmuving = 100000000;
    std::vector<float> scales;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        scales.push_back(engine::Time::timeScale);
    }
    const std::vector<float> expected{0.85f, 0.9f, 0.95f, 1.0f, 1.05f, 1.1f, 1.15f, 1.15f, 1.15f, 1.15f};
    ASSERT_EQ(scales.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-5) << "frame " << i;
    // Seven steps lead from 0.8 to 1.15 and double 5000 to 640000. The score is still far above
    // that, so it is the speed limit that ends the doubling.
    EXPECT_EQ(UImanager::coinforuplv, 5000 << 7);
}

TEST_F(RunDisplayTest, ScoreCoinsAndDistanceToTheBest) {
    save().savemuving(900);
    UImanager::coin = 7;
    score(250);
    EXPECT_EQ(ui().cointxt->text, "000250");
    EXPECT_EQ(ui().coinmain->text, "0007");
    EXPECT_EQ(ui().gettex->text, "650");
    score(900);
    EXPECT_EQ(ui().gettex->text, "000");
    score(901);
    // Past the best the gap would be -1, but the text stays at 000.
    EXPECT_EQ(ui().gettex->text, "000");
}

TEST_F(RunDisplayTest, FramesPerSecondFollowTheRealFrameTimeNotTheGameSpeed) {
    engine::Time::timeScale = 0.5f;
    // At half speed a frame of 1/30 s is 1/60 s of game time, so a counter based on game time
    // would show 60.
    frames(200, 1.0 / 30.0);
    EXPECT_EQ(ui().SHOW->text, "FPS : 30");
}

}  // namespace

namespace {

class DownloadCacheTest : public FlowFixture {};

// Downloads are kept for a minute of game time, then the cache is emptied.
TEST_F(DownloadCacheTest, ClearedEverySixtySecondsOfEngineTime) {
    HttpTestServer server;
    server.route("/promo.txt", "a picture and a store page");
    toMenu();
    auto request = engine::web().getText(server.url("/promo.txt"));
    ASSERT_TRUE(engine::web().waitIdle(std::chrono::seconds(5)));
    ASSERT_GT(engine::web().cachedBytes(), 0u);
    // Five frames of 1/60 s bring this to about 59.98 and two more to about 60.02. No check is
    // made after six, which would land on 60 itself and hang on rounding.
    ui().cahe = 59.9f;
    frames(5);
    EXPECT_GT(engine::web().cachedBytes(), 0u);
    frames(2);
    EXPECT_EQ(engine::web().cachedBytes(), 0u);
    EXPECT_LT(ui().cahe, 0.1f);
}

}  // namespace
