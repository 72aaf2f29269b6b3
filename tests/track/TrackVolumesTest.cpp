/*
 * Checks what becomes of coins, pickups, obstacles and scenery as the volumes travelling with the
 * runner reach and pass them, and how a switched-on object then behaves. A typical test lays a
 * prefab within reach, plays a few frames so that the contact registers, then moves the object
 * away and looks at what was shown, hidden or removed. The runner mostly stands still while the
 * objects are moved. The run, magnet and jetpack states are static flags, so tests set them before
 * playing frames. Tests of spinning and of the magnet enable the component by hand, without the
 * visibility volume.
 */
#include <algorithm>
#include <set>

#include "audio/Soundmanager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "runner/Camerafolow.h"
#include "save/managerdata.h"
#include "track/Chekdestroi.h"
#include "track/Cotdien.h"
#include "track/Intheitem.h"
#include "track/Manageritem.h"
#include "track/TrackFixture.h"
#include "track/coin.h"
#include "track/effectcoin.h"
#include "track/paintcans.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The w component comes first, so this is the identity rotation.
const Quaternion kNoTurn{1, 0, 0, 0};

// The scene at the start line with the runner standing: the volumes that travel with it are
// where it is.
class TrackVolumes : public TrackFixture {
protected:
    void SetUp() override {
        startUp();
        noLayingPoints();
        seconds(1.5f);
    }
    // The flag is static and outlives the fixture; left true, it would let the next test begin in
    // the middle of a run.
    void TearDown() override { Playermuving::isplay = false; }
    // Places the object directly instead of through the track's laying coroutines. The pointer is
    // a plain one, so a test that expects the object to be destroyed wraps it in a Ref, which
    // turns false once the object is gone.
    GameObject* lay(const engine::Prefab& prefab, const Vector3& where) {
        return GameObject::Instantiate(prefab, where, kNoTurn);
    }
    Vector3 runnerAt() { return runner().transform().position(); }
};

// The coin's x decides the marker: up to 0.1 either side of the centre still counts as the middle
// lane, while 0.2 already counts as the right one.
struct MarkerCase {
    float x;
    const char* marker;
};

TEST_F(TrackVolumes, ACoinReachedByTheVisibilityVolumeSpinsShowsAndMarksItsLane) {
    visibilityOn();
    play(2);  // everything already in reach is switched on
    goodCPU& volume = *goodCPU::intance;
    for (const MarkerCase c : {MarkerCase{-2.5f, "bumleft"}, MarkerCase{-0.1f, "bum"}, MarkerCase{0, "bum"},
                               MarkerCase{0.1f, "bum"}, MarkerCase{0.2f, "bumright"}, MarkerCase{2.5f, "bumright"}}) {
        SCOPED_TRACE(c.x);
        // Coins from earlier cases stay where they are, so the marker has to move on to the newest
        // coin. The three middle cases lie 0.1 apart, far more than the 1e-4 tolerance, so a
        // marker left at the previous coin fails.
        GameObject* coin = lay(track().makeitemcoin, {c.x, 0.5f, 40});
        EXPECT_FALSE(coin->GetComponent<Chekdestroi>()->enabled());
        EXPECT_FALSE(coin->FindChild("Coincon")->activeSelf());
        play(2);
        EXPECT_TRUE(coin->GetComponent<Chekdestroi>()->enabled());
        EXPECT_TRUE(coin->FindChild("Coincon")->activeSelf());
        for (const auto* marker : {&volume.bum, &volume.bumleft, &volume.bumright}) {
            // The expected marker is picked by name; the other two may still be showing from an
            // earlier case and are not looked at.
            if ((*marker)->name != c.marker) continue;
            EXPECT_TRUE((*marker)->activeSelf());
            EXPECT_NEAR(glm::distance(at(*marker), Vector3(c.x, 0.5f, 40)), 0, 1e-4f);
        }
    }
}

TEST_F(TrackVolumes, TheVisibilityVolumeSwitchesPickupsOnButLeavesDoubleCoinsLying) {
    visibilityOn();
    GameObject* flight = lay(track().makeitembay, {0, 0.7f, 40});
    GameObject* doubles = lay(track().makeitemx2coin, {2.5f, 0.7f, 40});
    // A switched-on pickup goes when no run is in progress, so without this the flight pickup
    // could vanish before it is moved. Zero speed keeps the runner in place.
    Playermuving::isplay = true;
    Playermuving::speedmuving = 0;
    play(2);
    EXPECT_TRUE(flight->GetComponent<Intheitem>()->enabled());
    EXPECT_FALSE(doubles->GetComponent<Intheitem>()->enabled());
    const engine::Ref<GameObject> flightRef(flight), doublesRef(doubles);
    // Both leave the volume ahead of the runner, not behind. Leaving it is enough to remove the
    // flight pickup, because it was switched on; the double coins were not, and stay.
    flight->transform().setPosition({0, 0.7f, 1000});
    doubles->transform().setPosition({2.5f, 0.7f, 1000});
    play(3);
    EXPECT_FALSE(flightRef);
    EXPECT_TRUE(doublesRef);
}

TEST_F(TrackVolumes, APassedCoinIsRemoved) {
    visibilityOn();
    const engine::Ref<GameObject> coin(lay(track().makeitemcoin, {0, 0.5f, 40}));
    play(2);
    coin->transform().setPosition({0, 0.5f, -400});
    play(3);
    EXPECT_FALSE(coin);
}

// One obstacle leaving the visibility volume: the name its root object carries, where the runner
// stands at that moment, and whether the obstacle should end up hidden.
struct PassedCase {
    const char* name;
    const char* root;
    float runnerZ;
    bool hidden;
};

class PassedObstacles : public TrackVolumes, public ::testing::WithParamInterface<PassedCase> {};

// Passed obstacles are hidden until their group is drawn again, except at the very start of
// the track and in the track's own pieces.
TEST_P(PassedObstacles, AreHiddenOnceTheRunnerIsPastThirty) {
    ghost();
    putRunner(GetParam().runnerZ);
    visibilityOn();
    GameObject* train = lay(track().makeemtyshipdie1, {2.5f, 1.6f, 60});
    // Each case uses the same train in the same place, so the root's name and the runner's
    // position are all that can change the result.
    train->name = GetParam().root;
    play(2);
    train->transform().setPosition({2.5f, 1.6f, 1000});
    play(3);
    // Passed obstacles are deactivated and not destroyed, so the plain pointer is still valid here
    // and the group can be drawn again.
    EXPECT_EQ(train->activeSelf(), !GetParam().hidden);
}

// The limit is exclusive: at exactly 30 the obstacle stays, at 40 it is hidden. The three track
// pieces are tried at 40, where an ordinary group would be hidden, so it is their name that spares
// them.
INSTANTIATE_TEST_SUITE_P(Track, PassedObstacles,
                         ::testing::Values(PassedCase{"GroupFortyOn", "makeemtyshipdie1", 40, true},
                                           PassedCase{"GroupThirtyOn", "makeemtyshipdie1", 30, false},
                                           PassedCase{"GroupTwentyOn", "makeemtyshipdie1", 20, false},
                                           PassedCase{"QuietPiece", "map4", 40, false},
                                           PassedCase{"StartPiece", "mainmap", 40, false},
                                           PassedCase{"TutorialPiece", "maphd", 40, false}),
                         support::CaseNamed{});

TEST_F(TrackVolumes, TheVisibilityVolumeIsOffUntilARunStartsAndOffAgainAfterIt) {
    // Lies within reach before the volume is on. Switching the volume on must also pick up what is
    // already inside it, not just what enters later.
    GameObject* early = lay(track().makeitemcoin, {0, 0.5f, 40});
    play(2);
    EXPECT_FALSE(early->GetComponent<Chekdestroi>()->enabled());
    visibilityOn();
    play(2);
    EXPECT_TRUE(early->GetComponent<Chekdestroi>()->enabled());
    EXPECT_EQ(Camerafolow::camfolowplayer->GetComponent<engine::Camera>()->farClipPlane, 100);
    goodCPU::intance->GetStartrotay(false);
    GameObject* late = lay(track().makeitemcoin, {0, 0.5f, 44});
    play(2);
    EXPECT_FALSE(late->GetComponent<Chekdestroi>()->enabled());
    // The next run (a restart, or the track back in place after a revive) switches it on.
    Playermuving::speedmuving = 0;
    // Starting the run is enough to switch the volume back on; no call to the volume itself is
    // made here.
    Playermuving::isplay = true;
    play(2);
    EXPECT_TRUE(late->GetComponent<Chekdestroi>()->enabled());
}

TEST_F(TrackVolumes, ThePickupVolumeShowsPickupsAndRemovesPassedOnesButDoubleCoins) {
    Playermuving::isplay = true;  // a switched-on pickup goes when no run is in progress
    Playermuving::speedmuving = 0;
    visibilityOn();
    play(2);
    for (const auto* kind : {&track().makeitemkey, &track().makeitemx2coin}) {
        const engine::Ref<GameObject> item(lay(*kind, {0, 0.7f, 40}));
        // Read while the pickup still exists, since the key is destroyed before the last check.
        const bool doubleCoins = item->tag == "x2coin";
        EXPECT_FALSE(item->FindChild("conitem")->activeSelf());
        play(2);
        ASSERT_TRUE(item);
        for (engine::Transform* child : item->transform().children()) EXPECT_TRUE(child->gameObject().activeSelf());
        item->transform().setPosition({0, 0.7f, -300});
        play(3);
        // Folds both kinds into one check: the key must be gone and the double coins must still be
        // there.
        EXPECT_EQ(static_cast<bool>(item), doubleCoins);
    }
}

// The tutorial's arrows: shown as they come near, put away when the runner reaches them.
TEST_F(TrackVolumes, HintMarkersShowAheadAndHideWhenTheRunnerGetsThere) {
    ASSERT_FALSE(track().hidecoin.empty());
    const engine::Ref<GameObject> hint = track().hidecoin.front();
    // Two levels are switched separately. Coming near turns on the arrow, the hint's first child,
    // while reaching the hint deactivates the hint object itself.
    GameObject& arrow = hint->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(arrow.activeSelf());
    visibilityOn();
    play(2);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_TRUE(hint->activeSelf());
    hint->transform().setPosition({0, -0.1f, 1});
    play(2);
    EXPECT_FALSE(hint->activeSelf());
}

struct PullCase {
    const char* name;
    Vector3 fromRunner;
    bool pulled;
};

class Magnet : public TrackVolumes, public ::testing::WithParamInterface<PullCase> {};

// One frame of the magnet: a coin near enough moves towards the runner, twice as fast along
// the track as across it.
TEST_P(Magnet, PullsCoinsWithinNineUnitsAndNoMoreThanSevenAhead) {
    Manageritem::hutcoin = true;
    const Vector3 start = runnerAt() + GetParam().fromRunner;
    GameObject* coin = lay(track().makeitemcoin, start);
    // Normally the visibility volume does this, but it is off until a run starts.
    coin->GetComponent<Chekdestroi>()->setEnabled(true);
    play(1);
    const Vector3 moved = coin->transform().position() - start;
    if (!GetParam().pulled) {
        EXPECT_EQ(moved, Vector3(0, 0, 0));
        return;
    }
    // Ten units a second over one 60th of a second is about 0.167 on x and y, and twice that,
    // 0.333, along the track. A coin at (2.5, -0.3, 6) therefore moves by (-0.167, 0.167, -0.333).
    // An axis with no offset must not move at all.
    const float step = 10.0f / 60.0f;
    auto toward = [](float offset, float s) { return offset == 0 ? 0.0f : (offset > 0 ? -s : s); };
    EXPECT_NEAR(moved.x, toward(GetParam().fromRunner.x, step), 1e-4f);
    EXPECT_NEAR(moved.y, toward(GetParam().fromRunner.y, step), 1e-4f);
    EXPECT_NEAR(moved.z, toward(GetParam().fromRunner.z, 2 * step), 1e-4f);
}

// Nine units is the straight distance and seven the limit ahead. EightAhead is about 8.01 away,
// near enough but too far ahead; FiveAheadEightHigher is about 9.43 away and PassedAndWide about
// 9.22, so both fail on distance. The limit ahead does not touch coins already passed.
INSTANTIATE_TEST_SUITE_P(Track, Magnet,
                         ::testing::Values(PullCase{"SixAheadInTheNextLane", {2.5f, -0.3f, 6}, true},
                                           PullCase{"SevenAhead", {0, -0.3f, 7}, true},
                                           PullCase{"EightAhead", {0, -0.3f, 8}, false},
                                           PullCase{"FiveAheadEightHigher", {0, 8, 5}, false},
                                           PullCase{"PassedButNear", {0, -0.3f, -5}, true},
                                           PullCase{"PassedAndWide", {-7, 0, -6}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackVolumes, TheMagnetLeavesFlightMarkersAndNothingMovesWithoutIt) {
    GameObject* plain = lay(track().makeitemcoin, runnerAt() + Vector3(0, 0, 5));
    GameObject* marker = lay(track().makeitemcoin, runnerAt() + Vector3(0, 0, 5));
    // Both coins share one spot, so this name is all that exempts the second from the pull.
    marker->name = "coinend";
    for (GameObject* c : {plain, marker}) c->GetComponent<Chekdestroi>()->setEnabled(true);
    play(1);
    EXPECT_FLOAT_EQ(plain->transform().position().z, runnerAt().z + 5);
    Manageritem::hutcoin = true;
    play(1);
    EXPECT_LT(plain->transform().position().z, runnerAt().z + 5);
    EXPECT_FLOAT_EQ(marker->transform().position().z, runnerAt().z + 5);
}

// During the jetpack the pull speeds up by 1.3 in every frame it pulls; otherwise it is 10.
TEST_F(TrackVolumes, TheMagnetSpeedsUpDuringTheJetpack) {
    Manageritem::hutcoin = true;
    // Behind the runner the limit of seven ahead does not apply, and 8.5 is still within nine. The
    // five frames bring the coin at most about 2.4 units closer, so it is still being pulled at
    // the last check.
    GameObject* coin = lay(track().makeitemcoin, runnerAt() + Vector3(0, 0, -8.5f));
    auto* pull = coin->GetComponent<Chekdestroi>();
    pull->setEnabled(true);
    play(2);
    EXPECT_FLOAT_EQ(pull->speed, 10);
    Manageritem::baylongcoin = true;
    // 10 x 1.3 = 13, then 16.9, then 21.97: the growth builds on the previous frame's speed.
    for (const float expected : {13.0f, 16.9f, 21.97f}) {
        play(1);
        EXPECT_NEAR(pull->speed, expected, 1e-3f);
    }
}

// However fast the pull has grown, a coin stops at the runner instead of flying past it.
TEST_F(TrackVolumes, APulledCoinNeverOvershootsTheRunner) {
    Manageritem::hutcoin = true;
    Manageritem::baylongcoin = true;
    // About 8.86 units away, just inside the magnet's reach, and offset on all three axes so that
    // stopping is tested on each.
    const engine::Ref<GameObject> coin(lay(track().makeitemcoin, runnerAt() + Vector3(1.5f, 2, -8.5f)));
    coin->GetComponent<Chekdestroi>()->setEnabled(true);
    play(40);
    // The coin may have been removed on reaching the runner, and then there is no position left to
    // compare.
    if (coin) {
        EXPECT_NEAR(glm::distance(coin->transform().position(), runnerAt()), 0, 1e-3f);
    }
}

TEST_F(TrackVolumes, CoinsLaidTogetherStartSpinningAtDifferentMomentsWithinASecond) {
    // Newly laid coins are appended to the list, so those from this index on are the twelve laid
    // below.
    const std::size_t from = track().ManagerAllcoin.size();
    track().StartCoroutine(track().Createitem(12, 300, stylecreatecoin::line, stylecreatecoinposisition::bettwen));
    play(1);
    std::vector<Chekdestroi*> coins;
    for (std::size_t i = from; i < track().ManagerAllcoin.size(); ++i)
        coins.push_back(track().ManagerAllcoin[i]->GetComponent<Chekdestroi>());
    ASSERT_EQ(coins.size(), 12u);
    std::set<int> started;
    // At 60 frames a second, 61 frames cover the full second of possible delay with one to spare.
    for (int frame = 1; frame <= 61; ++frame) {
        play(1);
        for (Chekdestroi*& c : coins)
            if (c && c->rotaychidcoi) {
                // The set keeps distinct frame numbers, so coins starting together count once.
                // Clearing the pointer stops a coin from being recorded again in later frames, and
                // the check after the loop uses it to see that all have started.
                started.insert(frame);
                c = nullptr;
            }
    }
    EXPECT_TRUE(std::all_of(coins.begin(), coins.end(), [](Chekdestroi* c) { return c == nullptr; }));
    EXPECT_GT(started.size(), 3u);
}

TEST_F(TrackVolumes, ASwitchedOnCoinTurnsAboutItsUprightAxis) {
    GameObject* c = lay(track().makeitemcoin, {0, 0.5f, 300});
    auto* spin = c->GetComponent<Chekdestroi>();
    spin->setEnabled(true);
    // Waits out the random delay of up to a second, so the spin is under way before it is
    // measured.
    play(61);
    ASSERT_TRUE(spin->rotaychidcoi);
    const Quaternion before = spin->coin->transform().localRotation();
    play(6);
    // Multiplying by the inverse of the earlier rotation leaves the turn made in these six frames:
    // 15 degrees, or 2.5 a frame. The axis is compared by absolute value, so the direction of the
    // spin is left open.
    const Quaternion turn = glm::inverse(before) * spin->coin->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 15, 0.01f);
    EXPECT_NEAR(std::fabs(glm::axis(turn).y), 1, 1e-4f);
}

struct SceneryCoinCase {
    const char* name;
    float runnerZ;
    bool running;
    bool stays;
};

class SceneryCoins : public TrackVolumes, public ::testing::WithParamInterface<SceneryCoinCase> {};

// The tutorial's coins wait at the start line for the run and go once a run has ended on the track.
TEST_P(SceneryCoins, GoWhenTheRunStopsBeyondTenUnits) {
    ghost();
    std::vector<coin*> coins;
    track().MapHowToPlay->GetComponentsInChildren<coin>(coins);
    ASSERT_FALSE(coins.empty());
    // The raw pointers would dangle once the coins are destroyed; the refs can still be asked
    // whether they exist.
    std::vector<engine::Ref<coin>> refs(coins.begin(), coins.end());
    Playermuving::isplay = GetParam().running;
    Playermuving::speedmuving = 0;
    putRunner(GetParam().runnerZ);
    play(2);
    for (const auto& c : refs) EXPECT_EQ(static_cast<bool>(c), GetParam().stays);
}

// Both conditions are needed: a stopped run at 5 units keeps the coins, and so does a run still
// going at 50.
INSTANTIATE_TEST_SUITE_P(Track, SceneryCoins,
                         ::testing::Values(SceneryCoinCase{"StoppedAtTheStart", 5, false, true},
                                           SceneryCoinCase{"StoppedFiftyOn", 50, false, false},
                                           SceneryCoinCase{"RunningFiftyOn", 50, true, true}),
                         support::CaseNamed{});

TEST_F(TrackVolumes, ASwitchedOnPickupTurnsAndGoesWhenTheRunStops) {
    Playermuving::isplay = true;
    Playermuving::speedmuving = 0;
    const engine::Ref<GameObject> item(lay(track().makeitemhutcoin, {0, 0.7f, 300}));
    auto* turning = item->GetComponent<Intheitem>();
    turning->setEnabled(true);
    const Quaternion before = turning->con->transform().localRotation();
    play(6);
    const Quaternion turn = glm::inverse(before) * turning->con->transform().localRotation();
    // Five degrees in six frames, a third of the coin's rate, and about the part's own z axis
    // instead of y.
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 5, 0.01f);
    EXPECT_NEAR(std::fabs(glm::axis(turn).z), 1, 1e-4f);
    Playermuving::isplay = false;
    play(1);
    EXPECT_FALSE(item);
}

// The name is given to the effect object and decides whether it may ring: bum2 stays silent even
// with the sound on.
struct EffectCase {
    const char* name;
    int soundSwitch;
    bool rings;
};

class CoinEffect : public TrackVolumes, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(CoinEffect, RingsWithTheSoundOnAndIsGoneInAThirdOfASecond) {
    managerdata::manager->savesetting(GetParam().soundSwitch);
    world->beginBuild();
    GameObject* flash = GameObject::Create(GetParam().name);
    auto* sound = flash->AddComponent<engine::AudioSource>();
    flash->AddComponent<effectcoin>();
    world->endBuild();
    // Checked before any frame is played, so the sound has to start as the object is built. That
    // is why the sound setting is saved first.
    EXPECT_EQ(sound->isPlaying(), GetParam().rings);
    if (GetParam().rings) {
        EXPECT_EQ(sound->pitch, Soundmanager::pitchsound);
    }
    const engine::Ref<GameObject> ref(flash);
    seconds(0.25f);
    EXPECT_TRUE(ref);
    seconds(0.1f);
    EXPECT_FALSE(ref);
}

// The name destroicoin occurs twice, and test names must be unique, so these cases keep the
// default numbering.
INSTANTIATE_TEST_SUITE_P(Track, CoinEffect,
                         ::testing::Values(EffectCase{"destroicoin", 1, true}, EffectCase{"destroicoin", 0, false},
                                           EffectCase{"bum2", 1, false}));

TEST_F(TrackVolumes, SignalLampsBlinkOffFirstHalfASecondEach) {
    world->beginBuild();
    GameObject* post = GameObject::Create("signal");
    GameObject* lamp = GameObject::Create("cd", post);
    post->AddComponent<Cotdien>();
    world->endBuild();
    std::vector<bool> states;
    for (int tick = 0; tick < 4; ++tick) {
        // Samples two frames before each half-second mark and again on it, at frames 28, 30, 58,
        // 60 and so on. The lamp must still hold its old state at the first and have changed by
        // the second, which pins each switch to within two frames.
        play(28);
        states.push_back(lamp->activeSelf());
        play(2);
        states.push_back(lamp->activeSelf());
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, false, true, true, false, false, true}));
}

TEST_F(TrackVolumes, GraffitiIsSprayedWhileThePainterPasses) {
    std::vector<paintcans*> walls;
    track().Map2->GetComponentsInChildren<paintcans>(walls);
    ASSERT_FALSE(walls.empty());
    paintcans& wall = *walls.front();
    const float z = wall.transform().position().z;
    GameObject* painter = GameObject::Find("pain");
    ASSERT_NE(painter, nullptr);
    // Someone else passing sprays nothing.
    world->beginBuild();
    GameObject* passer = GameObject::Create("passer");
    // The passer gets a body and a trigger box so that it can set off contacts too; it must be
    // ignored for who it is, not for lacking a collider.
    passer->AddComponent<engine::Rigidbody>()->isKinematic = true;
    passer->AddComponent<engine::BoxCollider>()->isTrigger = true;
    world->endBuild();
    passer->transform().setPosition({0, 0.8f, z});
    play(2);
    EXPECT_FALSE(wall.PHUN->activeSelf());
    painter->transform().setPosition({0, 0.8f, z});
    play(2);
    EXPECT_TRUE(wall.PHUN->activeSelf());
    // Fifty units on, the painter is clear of the wall, and the spray must go off again instead of
    // staying on.
    painter->transform().setPosition({0, 0.8f, z + 50});
    play(2);
    EXPECT_FALSE(wall.PHUN->activeSelf());
}

}  // namespace
