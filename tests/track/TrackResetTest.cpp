#include <functional>

#include "track/TrackFixture.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using engine::Coroutine;
using engine::GameObject;

// The three resets: when the revive window closes, after a crash the hoverboard absorbed, and
// after a revive paid with keys.
struct ResetKind {
    const char* name;
    std::function<Coroutine(Makesupway&)> start;
    float takes;         // seconds until the reset has done everything
    bool runningAfter;   // Playermuving.isplay once it is over
    float intoQuietPiece;  // where a runner caught inside the quiet piece's first 90 units goes on
};

const ResetKind kReviveWindowClosed{"ReviveWindowClosed", [](Makesupway& t) { return t.MuvingbackAllemtyWendie(); },
                                    0.1f, false, 85};
const ResetKind kHoverboard{"Hoverboard", [](Makesupway& t) { return t.MuvingbackAllemtyWenhaveitemVan(true); },
                            0.5f, true, 90};
const ResetKind kRevive{"Revive", [](Makesupway& t) { return t.MuvingbackAllemtyWenhaveitemVan(false); }, 0.5f, true, 90};

class TrackReset : public TrackFixture, public ::testing::WithParamInterface<ResetKind> {
protected:
    void SetUp() override {
        startUp();
        ghost();
        seconds(1.5f);  // the opening coins are laid
        Playermuving::isplay = true;
        Playermuving::speedmuving = 0;  // the runner stays where the test puts it
        // The run's start switches the visibility volume on; keep it off so that only the
        // resets touch what lies ahead.
        play(1);
        goodCPU::intance->GetStartrotay(false);
    }
    void TearDown() override { Playermuving::isplay = false; }
    void reset() {
        track().StartCoroutine(GetParam().start(track()));
        seconds(GetParam().takes);
    }
};

TEST_P(TrackReset, ClearsEverythingAheadAndLaysAFreshGroupAndCoins) {
    Makesupway& t = track();
    putRunner(50, 0.4f);
    for (int i = 0; i < 40 && t.ManagerAllitem.empty(); ++i) t.StartCoroutine(t.createallitem(70, createitemposition::betten));
    ASSERT_FALSE(t.ManagerAllitem.empty());
    t.StartCoroutine(t.creacoinforitemfly(200));  // its three prizes are not registered
    play(25);
    const ObjectList coins = t.ManagerAllcoin, items = t.ManagerAllitem;
    ASSERT_GT(alive(coins), 57);
    std::vector<float> before;
    for (const auto& o : t.allemty) before.push_back(zOf(o));
    auto prizes = [&] {
        int n = 0;
        for (const auto& o : world->objects())
            if (o && !o->transform().parent() && o->name.starts_with("makeitem") && o->name != "makeitemcoin" && o->transform().position().y == 14.5f) ++n;
        return n;
    };
    ASSERT_EQ(prizes(), 3);

    reset();
    EXPECT_EQ(alive(coins), 0);
    EXPECT_EQ(alive(items), 0);
    EXPECT_EQ(prizes(), 3);
    EXPECT_EQ(Playermuving::isplay, GetParam().runningAfter);
    EXPECT_FALSE(t.MapHowToPlay->activeSelf());
    for (const auto& hint : t.hidecoin) EXPECT_FALSE(hint->activeSelf());
    EXPECT_FLOAT_EQ(runner().transform().position().x, 0);  // snapped onto its lane

    // One group moved in, 16 units beyond the next laying point; the rest 300 units back, hidden.
    seconds(0.6f);
    const ObjectList& drawn = *t.mapemty(groupOf(t.lasrandum));
    EXPECT_NEAR(zOf(drawn.front()), Makesupway::checkshowx + 16, 0.1f);
    for (std::size_t i = 0; i < t.allemty.size(); ++i) {
        if (std::find(drawn.begin(), drawn.end(), t.allemty[i]) != drawn.end()) continue;
        EXPECT_FALSE(t.allemty[i]->activeSelf());
        EXPECT_FLOAT_EQ(zOf(t.allemty[i]), before[i] - 300);
    }
    // Fresh coins from 16 units ahead of the runner.
    float nearest = 1e9f;
    for (const auto& c : t.ManagerAllcoin)
        if (c) nearest = std::min(nearest, zOf(c));
    EXPECT_FLOAT_EQ(nearest, 66);
}

struct QuietCase {
    float runnerInside;  // runner z minus Map4's z when the reset starts
    bool moved;
};

TEST_P(TrackReset, ARunnerInsideTheQuietPiecesMouthGoesOnFromWellInside) {
    for (const QuietCase c : {QuietCase{40, true}, QuietCase{89, true}, QuietCase{0, false}, QuietCase{90, false},
                              QuietCase{-5, false}}) {
        SCOPED_TRACE(c.runnerInside);
        track().Map4->transform().setPosition({0, 0, 600});
        Makesupway::checkshowx = 800;
        putRunner(600 + c.runnerInside, 2.5f);
        reset();
        EXPECT_FLOAT_EQ(runnerZ(), 600 + (c.moved ? GetParam().intoQuietPiece : c.runnerInside));
        if (c.moved) {
            EXPECT_FLOAT_EQ(runner().transform().position().x, 0);
        }
        seconds(0.5f);
        Playermuving::isplay = true;
    }
}

INSTANTIATE_TEST_SUITE_P(Track, TrackReset, ::testing::Values(kReviveWindowClosed, kHoverboard, kRevive),
                         [](const auto& info) { return std::string(info.param.name); });

// Two hoverboard crashes 0.3 s apart: the second reset is ignored. The reset when the revive
// window closes has no such guard.
TEST_F(TrackFixture, AHoverboardOrReviveResetCannotStartAgainUntilShortlyAfterTheLastOne) {
    startUp();
    ghost();
    Makesupway& t = track();
    EXPECT_TRUE(t.isRunning(t.StartCoroutine(t.MuvingbackAllemtyWenhaveitemVan(true))));
    seconds(0.3f);
    EXPECT_FALSE(t.alowback);
    EXPECT_FALSE(t.isRunning(t.StartCoroutine(t.MuvingbackAllemtyWenhaveitemVan(true))));
    EXPECT_TRUE(t.isRunning(t.StartCoroutine(t.MuvingbackAllemtyWendie())));
    seconds(0.15f);  // 0.45 s: the first reset ended 0.2 s after its work
    EXPECT_TRUE(t.alowback);
    EXPECT_TRUE(t.isRunning(t.StartCoroutine(t.MuvingbackAllemtyWenhaveitemVan(false))));
    Playermuving::isplay = false;
}

}  // namespace
