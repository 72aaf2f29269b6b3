#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "track/Manageritem.h"
#include "track/TrackFixture.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using TrackLaying = TrackFixture;

TEST_F(TrackLaying, FreshStartLaysTheRingThenThePieceBehindAtTheFarEnd) {
    startUp();
    Makesupway& t = track();
    EXPECT_EQ(zOf(t.Map1), 0);
    EXPECT_EQ(zOf(t.Map2), 80);
    EXPECT_TRUE(t.Map1->activeSelf());
    EXPECT_TRUE(t.Map2->activeSelf());
    std::vector<float> copies;
    for (const ObjectList* pair : {&t.map2, &t.map21, &t.map22}) {
        ASSERT_EQ(pair->size(), 2u);
        for (const auto& copy : *pair) copies.push_back(zOf(copy));
    }
    EXPECT_EQ(copies, (std::vector<float>{160, 200, 240, 280, 320, 360}));
    EXPECT_EQ(t.location.z, 400);
    for (const auto* quiet : {&t.Map4, &t.Map5, &t.Map6hamcho}) EXPECT_LT(zOf(*quiet), -80);

    ghost();
    walkTo(99.5f);
    EXPECT_EQ(zOf(t.Map1), 0);
    walkTo(100);
    EXPECT_EQ(zOf(t.Map1), 400);
    EXPECT_EQ(t.location.z, 480);
    EXPECT_EQ(Makesupway::checkshowx, 180);
    EXPECT_EQ(t.valueofmap, 1);
}

// Over a long run every slot finds its piece far enough behind, so the far end of the track
// stays 300 to 380 units ahead; nothing is created for it.
TEST_F(TrackLaying, TheRingKeepsTheTrackAheadOverALongRunWithoutCreatingAnything) {
    engine::Store().SetInt("hd", 1);  // no tutorial, whose coins go when the run is over
    startUp();
    ghost();
    Manageritem::baylongcoin = true;  // no coin layouts: only track objects are counted
    play(90);
    const std::size_t objects = world->objectCount();
    float nearest = 1e9f, furthest = -1e9f;
    walkTo(5200, 1, [&] {
        // A pair of short pieces takes two frames to lay.
        if (runnerZ() - (Makesupway::checkshowx - 80) < 3) return;
        nearest = std::min(nearest, track().location.z - runnerZ());
        furthest = std::max(furthest, track().location.z - runnerZ());
    });
    EXPECT_GE(nearest, 300);
    EXPECT_LE(furthest, 380);
    EXPECT_EQ(world->objectCount(), objects);
}

TEST_F(TrackLaying, ASlotWhosePieceIsNotFarEnoughBehindLaysNothingAndTheNextFillsTheGap) {
    startUp();
    ghost();
    walkTo(430);  // slots 0 to 4 laid; slot 5 (Map6hamcho) comes up at 500
    Makesupway& t = track();
    ASSERT_EQ(t.valueofmap, 5);
    const float far = t.location.z;
    t.Map6hamcho->transform().setPosition({0, 0, 440});  // 60 units behind the runner at 500
    walkTo(500);
    EXPECT_EQ(zOf(t.Map6hamcho), 440);
    EXPECT_EQ(t.location.z, far);
    EXPECT_EQ(t.valueofmap, 6);
    walkTo(580);
    EXPECT_EQ(zOf(t.Map5), far);
    EXPECT_EQ(t.location.z, far + 80);
}

struct Opening {
    const char* name;
    bool played;  // the store has "hd": this installation has lost a run before
    bool newgame;
    std::vector<float> groupStarts;
};

class OpeningGroups : public TrackFixture, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpeningGroups, BeginAheadOfTheGeneratorAndTheTutorialOnlyInAFirstGame) {
    if (GetParam().played) engine::Store().SetInt("hd", 1);
    startUp();
    EXPECT_EQ(Makesupway::isnewgame, GetParam().newgame);
    EXPECT_EQ(track().MapHowToPlay->activeSelf(), GetParam().newgame);
    std::vector<float> starts;
    for (int g = 1; g <= 15; ++g) {
        const ObjectList& group = *track().mapemty(g);
        if (group.front()->activeSelf()) starts.push_back(zOf(group.front()));
    }
    std::sort(starts.begin(), starts.end());
    ASSERT_EQ(starts.size(), GetParam().groupStarts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], GetParam().groupStarts[i], 0.05f);
}

INSTANTIATE_TEST_SUITE_P(TrackLaying, OpeningGroups,
                         ::testing::Values(Opening{"FirstGame", false, true, {95}},
                                           Opening{"ReturningPlayer", true, false, {30, 110}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Start-up draws come from the first thirteen indexes; no draw repeats the one before it, and
// the first draw of the run is compared with the last of the start-up.
TEST_F(TrackLaying, DrawsNeverRepeatAtStartUpDuringTheRunOrAcrossTheBoundary) {
    engine::Store().SetInt("hd", 1);
    const std::array<int, 15> indexOfGroup = {3, 1, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        engine::Random::seed(seed);
        startUp();
        std::vector<int> placed;
        for (int g = 1; g <= 15; ++g)
            if (track().mapemty(g)->front()->activeSelf()) placed.push_back(indexOfGroup[static_cast<std::size_t>(g - 1)]);
        ASSERT_EQ(placed.size(), 2u) << "seed " << seed;
        for (int index : placed) EXPECT_LT(index, 13) << "seed " << seed;
    }
    Makesupway& t = track();
    const int lastOfStartUp = t.lasrandum;
    t.checkshow = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::seed(seed);
        t.lasrandum = lastOfStartUp;
        t.call = true;
        t.randumtheemty();
        EXPECT_NE(t.lasrandum, lastOfStartUp) << "seed " << seed;
    }
    std::set<int> seen;
    int before = t.lasrandum;
    for (int i = 0; i < 600; ++i) {
        t.call = true;
        t.randumtheemty();
        EXPECT_NE(t.lasrandum, before);
        before = t.lasrandum;
        seen.insert(t.lasrandum);
    }
    EXPECT_EQ(seen.size(), 15u);
}

struct QuietCase {
    const char* name;
    float runnerPastQuietPiece;  // runner z minus Map4's z
    bool quiet;
};

class QuietZone : public TrackFixture, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietZone, NoGroupIsDrawnInFrontOfOrJustInsideTheQuietPiece) {
    startUp();
    ghost();
    noLayingPoints();
    Makesupway& t = track();
    t.Map4->transform().setPosition({0, 0, 600});
    putRunner(600 + GetParam().runnerPastQuietPiece);
    play(1);
    const int before = t.lasrandum;
    t.randumtheemty();
    EXPECT_EQ(t.call, GetParam().quiet);
    EXPECT_EQ(t.lasrandum == before, GetParam().quiet);
}

INSTANTIATE_TEST_SUITE_P(TrackLaying, QuietZone,
                         ::testing::Values(QuietCase{"OneHundredTwentyOneBefore", -121, false},
                                           QuietCase{"OneHundredTwentyBefore", -120, false},
                                           QuietCase{"OneHundredNineteenBefore", -119, true},
                                           QuietCase{"SixtyBefore", -60, true}, QuietCase{"AtThePiece", 0, true},
                                           QuietCase{"NinePast", 9, true}, QuietCase{"TenPast", 10, false},
                                           QuietCase{"ThirtyPast", 30, false}),
                         support::CaseNamed{});

TEST_F(TrackLaying, InTheQuietZoneEachLayingPointShowsAScenery) {
    startUp();
    ghost();
    noLayingPoints();
    Makesupway& t = track();
    t.Map4->transform().setPosition({0, 0, 600});
    putRunner(560);
    play(1);
    std::set<const engine::GameObject*> shown;
    for (int i = 0; i < 30; ++i) {
        t.randumtheemty();
        int visible = 0;
        for (const auto* variant : {&t.tha1, &t.th2, &t.th3})
            if ((*variant)->activeSelf()) {
                ++visible;
                shown.insert(variant->get());
            }
        EXPECT_EQ(visible, 1);
    }
    EXPECT_EQ(shown.size(), 3u);
}

// Two laying points 20 frames apart (a very fast runner): the second lays its piece but no group.
TEST_F(TrackLaying, TheGateAllowsOneGroupEveryHalfSecond) {
    startUp();
    ghost();
    Makesupway& t = track();
    walkTo(100);
    const int first = t.lasrandum;
    EXPECT_FALSE(t.call);
    play(19);
    putRunner(180);
    play(1);
    EXPECT_EQ(t.location.z, 560);
    EXPECT_EQ(t.lasrandum, first);
    play(10);  // the gate opened 0.5 s after the first draw
    EXPECT_TRUE(t.call);
    putRunner(260);
    play(3);  // a pair of short pieces is laid first
    EXPECT_NE(t.lasrandum, first);
}

// During the jetpack the sky trail is the track: no group until the runner is within 120 units
// of the trail's last coin, and a group drawn during the flight brings no coins.
TEST_F(TrackLaying, TheLongFlightHoldsGroupsBackUntilItsLastStretch) {
    startUp();
    ghost();
    noLayingPoints();
    Makesupway& t = track();
    t.StartCoroutine(t.createcoinforitemflylong(runnerZ() + 40));
    play(160);
    ASSERT_TRUE(t.coinend);
    const float last = zOf(t.coinend);
    Manageritem::baylongcoin = true;
    putRunner(last - 121);
    play(1);
    t.randumtheemty();
    EXPECT_TRUE(t.call);

    putRunner(last - 119);
    play(1);
    const std::size_t coins = t.ManagerAllcoin.size();
    t.randumtheemty();
    EXPECT_FALSE(t.call);
    seconds(2);
    EXPECT_EQ(t.ManagerAllcoin.size(), coins);
}

// A drawn group arrives one object a frame, keeps its shape, and begins 16 units beyond the
// next laying point.
TEST_F(TrackLaying, ADrawnGroupArrivesOneObjectAFrameSixteenBeyondTheNextLayingPoint) {
    engine::Store().SetInt("hd", 1);
    startUp();
    ghost();
    Makesupway& t = track();
    walkTo(99);
    putRunner(100);
    play(1);  // the laying point draws; the group starts moving with the next frame
    const int group = groupOf(t.lasrandum);
    const ObjectList& list = *t.mapemty(group);
    std::vector<float> before;
    for (const auto& o : list) before.push_back(zOf(o));
    for (std::size_t frame = 1; frame <= list.size(); ++frame) {
        play(1);
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(zOf(list[i]) != before[i], i < frame) << "object " << i << " after frame " << frame;
    }
    EXPECT_NEAR(zOf(list.front()), Makesupway::checkshowx + 16, 0.1f);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(list[i]->activeSelf());
        EXPECT_NEAR(zOf(list[i]) - zOf(list.front()), before[i] - before.front(), 0.001f);
    }
}

}  // namespace
