/*
 * Plays the track scene frame by frame and checks where its trains end up. The first fixture
 * places one moving train at z 500, and its tests set the run flag, the speed and the runner's
 * position, which decide whether the train's rolling part moves, stays or returns. The train layer
 * gets a world of its own so that its cars can be counted, and the last tests cover the intro
 * scenery.
 */
#include <algorithm>

#include "engine/core/Random.h"
#include "scene/TrackScene.h"
#include "track/Makeship.h"
#include "track/ShipMuvinginItro.h"
#include "track/Shipmuving.h"
#include "track/TrackFixture.h"
#include "track/mapitro.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using engine::GameObject;
using engine::Vector3;

// A moving train of group 2, put on its own stretch of track at z 500.
class MovingTrain : public TrackFixture {
protected:
    static constexpr float kRoot = 500;

    // Takes the last object of that name in group 2, since the loop does not stop at a match. A
    // failed ASSERT here makes GoogleTest skip the test body, so tests use train and rolling
    // unchecked.
    void SetUp() override {
        startUp();
        ghost();
        noLayingPoints();
        for (const auto& o : *track().mapemty(2))
            if (o->name == "makeemtyshipdiemuving") train = o;
        ASSERT_TRUE(train);
        train->SetActive(true);
        train->transform().setPosition({0, 1.6f, kRoot});
        rolling = train->FindChild("tauchetdi");
        ASSERT_TRUE(rolling);
    }
    // isplay is static, so without this a run left going would carry over into the next test.
    void TearDown() override { Playermuving::isplay = false; }
    // The distance has no sign, so a test that cares which way the part rolled must look at its z
    // as well.
    float rolled() { return glm::distance(at(train), at(rolling)); }
    void rollBack(float d) { rolling->transform().setPosition(at(train) - Vector3(0, 0, d)); }

    engine::Ref<GameObject> train;
    engine::Ref<GameObject> rolling;
};

struct RollCase {
    const char* name;
    float runnerFromTrain;  // the runner's z minus the train's, before the runner's own step
    float speed;
    bool running;
    bool rolls;
};

class MovingTrainRolls : public MovingTrain, public ::testing::WithParamInterface<RollCase> {};

TEST_P(MovingTrainRolls, OnlyNearARunnerThatRunsFasterThanTen) {
    const RollCase& c = GetParam();
    Playermuving::isplay = c.running;
    Playermuving::speedmuving = c.speed;
    putRunner(kRoot + c.runnerFromTrain);
    play(1);
    // One frame at 60 a second moves the part 10 / 60, about 0.167; the runner's speed, 15 or
    // 10.5, does not change the step.
    EXPECT_NEAR(rolled(), c.rolls ? 10.0f / 60.0f : 0.0f, 1e-4f);
    EXPECT_LT(zOf(rolling), kRoot + 1e-4f);
}

// The cases bracket the limits: rolling begins with the runner between 51 and 49 before the train
// and is over by 80 past it. A speed of exactly ten is not enough.
INSTANTIATE_TEST_SUITE_P(Trains, MovingTrainRolls,
                         ::testing::Values(RollCase{"SixtyBefore", -60, 15, true, false},
                                           RollCase{"FiftyOneBefore", -51, 15, true, false},
                                           RollCase{"FortyNineBefore", -49, 15, true, true},
                                           RollCase{"Level", 0, 15, true, true},
                                           RollCase{"SixtyPast", 60, 15, true, true},
                                           RollCase{"EightyPast", 80, 15, true, false},
                                           RollCase{"AtSpeedTen", -20, 10, true, false},
                                           RollCase{"JustAboveSpeedTen", -20, 10.5f, true, true},
                                           RollCase{"NotRunning", -20, 15, false, false}),
                         support::CaseNamed{});

struct SnapCase {
    const char* name;
    float rolledBefore;
    float runnerFromTrain;
    float rolledAfter;
};

class MovingTrainSnaps : public MovingTrain, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(MovingTrainSnaps, BackToItsPlaceBeyondFortyFiveOrOnceTheRunnerIsWellPast) {
    Playermuving::isplay = true;
    Playermuving::speedmuving = 15;
    rollBack(GetParam().rolledBefore);
    putRunner(kRoot + GetParam().runnerFromTrain);
    play(1);
    EXPECT_NEAR(rolled(), GetParam().rolledAfter, 1e-3f);
}

// A runner 100 before the train rolls nothing, so 44.9 stays while 45.5 goes back to 0. With the
// runner 77 past, the part still takes a normal step to about 20.167; at 78.5 it is put back at
// once.
INSTANTIATE_TEST_SUITE_P(Trains, MovingTrainSnaps,
                         ::testing::Values(SnapCase{"RolledPastFortyFive", 45.5f, -100, 0},
                                           SnapCase{"RolledJustUnderFortyFive", 44.9f, -100, 44.9f},
                                           SnapCase{"RunnerWellPast", 20, 78.5f, 0},
                                           SnapCase{"RunnerNotYetWellPast", 20, 77, 20 + 10.0f / 60.0f}),
                         support::CaseNamed{});

TEST_F(MovingTrain, RollsAtMostFortyFiveAndIsBackOnceTheRunnerHasGoneBy) {
    Playermuving::isplay = true;
    Playermuving::speedmuving = 15;
    putRunner(kRoot - 60);
    float furthest = 0;
    while (runnerZ() < kRoot + 100) {
        play(1);
        furthest = std::max(furthest, rolled());
    }
    EXPECT_GT(furthest, 44);
    // Leaves room for one step beyond the limit, since a part just under 45 can reach about 45.17
    // in the next frame.
    EXPECT_LT(furthest, 45.2f);
    EXPECT_EQ(rolled(), 0);
}

TEST_F(MovingTrain, StopsWhereItIsWhenTheRunStops) {
    Playermuving::isplay = true;
    putRunner(kRoot - 30);
    play(30);
    const float stopped = rolled();
    // Thirty steps of 10 / 60 make 5, so this shows the part was rolling; without it, two equal
    // zeros would pass below.
    EXPECT_GT(stopped, 4);
    Playermuving::isplay = false;
    play(30);
    EXPECT_EQ(rolled(), stopped);
}

// The train layer, on a scene of its own: seven trains of one, three or five cars.
TEST_F(TrackFixture, TheTrainLayerLinesUpTrainsFromZeroTo232) {
    bool sawFive = false;
    // Train lengths are random, so up to 30 seeds are tried until a train of five cars turns up;
    // each layout on the way must pass the same checks.
    for (std::uint64_t seed = 1; seed <= 30 && !sawFive; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::seed(seed);
        world.reset();
        world = std::make_unique<engine::World>();
        world->beginBuild();
        auto* layer = GameObject::Create("trainlayer")->AddComponent<Makeship>();
        layer->ship = scene::standingTrain();
        world->endBuild();
        EXPECT_TRUE(Makeship::makeshipinstan == layer);
        play(59);
        ASSERT_EQ(world->objectCount(), 1u);  // nothing before a second has passed
        // One step a frame, each laying at most one train at once.
        std::vector<std::vector<Vector3>> trains;
        std::size_t seen = 1;
        for (int frame = 0; frame < 45; ++frame) {
            play(1);
            std::vector<Vector3> laid;
            for (const auto& o : world->objects())
                if (o && o->name == "makeemtyshipdie1" && !o->transform().parent()) laid.push_back(o->transform().position());
            if (laid.size() + 1 == seen) continue;
            // seen is one more than the cars already recorded, so the cars from index seen - 1 on
            // are new. With 3 recorded, seen is 4, and 8 cars laid give a train of 5. This needs
            // new objects to be listed after old ones.
            trains.emplace_back(laid.begin() + static_cast<long>(seen - 1), laid.end());
            seen = laid.size() + 1;
        }
        ASSERT_EQ(trains.size(), 7u);
        const std::array<float, 7> starts = {0, 40, 80, 120, 160, 200, 232};
        for (std::size_t i = 0; i < trains.size(); ++i) {
            EXPECT_EQ(trains[i].front().z, starts[i]);
            const std::size_t cars = trains[i].size();
            EXPECT_TRUE(cars == 1 || cars == 3 || cars == 5) << cars;
            sawFive |= cars == 5;
            for (const Vector3& car : trains[i]) {
                EXPECT_TRUE(car.x == 0 || car.x == -2.5f || car.x == 2.5f) << car.x;
                EXPECT_EQ(car.y, 1.6f);
            }
        }
    }
    EXPECT_TRUE(sawFive);
}

struct IntroTrain {
    const char* name;
    float speed;
};

TEST_F(TrackFixture, IntroTrainsCrossTheSceneryAgainAndAgain) {
    startUp();
    // The speeds have opposite signs, yet both trains must go towards higher x, from -50 to -40 in
    // 60 frames.
    for (const IntroTrain& c : {IntroTrain{"Shipmuvingright", -10}, IntroTrain{"Shipmuvingleft", 10}}) {
        SCOPED_TRACE(c.name);
        GameObject* train = GameObject::Find(c.name);
        ASSERT_NE(train, nullptr);
        EXPECT_EQ(train->GetComponent<ShipMuvinginItro>()->speed, c.speed);
        train->transform().setPosition({-50, 1.6f, -28});
        play(60);
        EXPECT_NEAR(train->transform().position().x, -40, 1e-3f);
        train->transform().setPosition({9.9f, 1.6f, -28});
        play(1);
        // The step from 9.9 reaches about 10.07 and the train is set back by 100, to about -89.93,
        // so the overshoot is kept.
        EXPECT_NEAR(glm::distance(train->transform().position(), Vector3(9.9f + 10.0f / 60.0f - 100, 1.6f, -28)), 0, 1e-3f);
    }
    world->beginBuild();
    auto* other = GameObject::Create("anothertrain")->AddComponent<ShipMuvinginItro>();
    world->endBuild();
    EXPECT_EQ(other->speed, 10);
}

// The parts go in two stages: Muvingship() hides CSSidie but leaves mapitroativer, which goes with
// HidemapItro().
TEST_F(TrackFixture, TheIntroSceneryHidesItsPartsWhenAsked) {
    startUp();
    mapitro& intro = *mapitro::instance;
    EXPECT_TRUE(intro.CSSidie->activeSelf());
    intro.Muvingship();
    EXPECT_FALSE(intro.CSSidie->activeSelf());
    EXPECT_TRUE(intro.mapitroativer->activeSelf());
    intro.HidemapItro();
    EXPECT_FALSE(intro.mapitroativer->activeSelf());
}

}  // namespace
