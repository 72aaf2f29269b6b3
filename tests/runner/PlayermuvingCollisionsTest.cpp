#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "runner/CrashFixture.h"
#include "save/managerdata.h"
#include "support/CaseName.h"

using engine::Time;
using engine::Vector3;

namespace {

using support::PrintTo;

constexpr double kFrame = 1.0 / 60.0;

// ---- what a solid contact does, by tag and height ----

struct EnterRow {
    const char* name;
    const char* tag;
    float y;
    bool shortFlight, longFlight;  // set before the contact
    // What follows.
    bool runGoesOn;
    bool endsJump;     // the jump animation ends
    bool endsFlight;   // the flight set before is over
    bool bouncesBack;  // pushed back towards where the lane change began
    bool callsChaser;  // the chaser counts a stumble and closes in
    bool siren;
    bool gravityOff;
};

class ContactEnter : public CrashFixture, public testing::WithParamInterface<EnterRow> {};

// The runner halfway through a lane change from the middle lane towards +x, with the chaser
// dropped back: every contact reaction shows in the state straight after the contact.
TEST_P(ContactEnter, ReactsByTagAndHeight) {
    const EnterRow& row = GetParam();
    startRun();
    holdStill();
    Playermuving& pm = runner();
    emty::die = 0;
    placeRunner({1.2f, row.y, position().z});
    pm.poinstart = 0;
    pm.lastvectoryx = 15;
    pm.rb->velocity = {0, 0, 0};
    pm.alowjupm = false;
    pm.delayleftright = true;
    pm.jupamin();
    Manageritem::baycoin = row.shortFlight;
    Manageritem::baylongcoin = row.longFlight;
    played.clear();

    enter(row.tag);

    EXPECT_TRUE(pm.alowjupm) << "every contact is ground for the next jump";
    EXPECT_TRUE(anim("down"));
    EXPECT_EQ(pm.delayleftright, row.y >= 5) << "below 5 a flight's landing is over";
    EXPECT_EQ(Playermuving::isplay, row.runGoesOn);
    EXPECT_EQ(anim("jump"), !row.endsJump);
    if (row.shortFlight) {
        EXPECT_EQ(Manageritem::baycoin, !row.endsFlight);
    }
    if (row.longFlight) {
        EXPECT_EQ(Manageritem::baylongcoin, !row.endsFlight);
    }
    EXPECT_EQ(pm.touchtheship, row.bouncesBack);
    EXPECT_FLOAT_EQ(pm.rb->velocity.x, row.bouncesBack ? -15.0f : 0.0f);
    EXPECT_EQ(anim("touchship"), row.bouncesBack);
    EXPECT_EQ(emty::die, row.callsChaser ? 1 : 0);
    EXPECT_EQ(timesPlayed("police") > 0, row.siren);
    EXPECT_EQ(!pm.rb->useGravity, row.gravityOff);
    if (row.gravityOff) {
        EXPECT_EQ(pm.checkdie->transform().position(), position());
    }
    EXPECT_EQ(ui().checkthedie, row.runGoesOn ? 0 : 1) << "a crash reports the loss";
}

// name, tag, y, short flight, long flight | run goes on, ends jump, ends flight, bounces, chaser, siren, gravity off
const EnterRow kEnterRows[] = {
    {"Ground", "Untagged", 0.8f, false, false, true, false, false, false, false, false, false},
    {"Wall", "wall", 0.8f, false, false, true, true, false, false, false, false, false},
    {"WallHighUp", "wall", 8, false, false, true, true, false, false, false, false, false},
    {"RoofLandsAShortFlight", "mai", 0.8f, true, false, true, true, true, false, false, false, false},
    {"RoofHighUp", "mai", 8, true, false, true, false, false, false, false, false, false},
    {"TrainFront", "die", 0.8f, false, false, false, true, false, false, true, true, false},
    {"TrainFrontInAFlight", "die", 3, true, false, true, false, false, false, false, true, false},
    {"TrainFrontHighUp", "die", 8, false, false, true, false, false, false, false, false, false},
    {"TrainSide", "ship", 0.8f, false, false, true, false, false, true, true, true, false},
    {"Pole", "shipnotdie", 0.8f, false, false, true, false, false, true, true, true, false},
    {"BarrierPost", "thanhchan", 0.8f, false, false, true, false, false, true, true, true, false},
    {"BridgePier", "cau", 0.8f, false, false, true, false, false, true, true, true, false},
    // The side hit ends the long flight first, so the stumble counts.
    {"TrainSideInALongFlight", "ship", 3, false, true, true, false, true, true, true, true, false},
    {"TrainSideInAShortFlight", "ship", 3, true, false, true, false, false, true, false, false, false},
    {"TrainSideHighUp", "ship", 8, false, false, true, false, false, false, false, false, false},
    {"BridgeDeck", "headship", 3, false, true, true, false, true, false, false, false, false},
    {"BridgeDeckHighUp", "headship", 8, false, true, true, false, false, false, false, false, false},
    {"CameraLift", "upcamera", 0.8f, false, false, true, false, false, false, false, false, true},
    {"CameraLiftHighUp", "upcamera", 8, false, false, true, false, false, false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Runner, ContactEnter, testing::ValuesIn(kEnterRows),
                         [](const testing::TestParamInfo<EnterRow>& info) { return std::string(info.param.name); });

class Contacts : public CrashFixture {};

TEST_F(Contacts, OutsideARunContactsDoNothingButStayingAndEndingOnesStillAct) {
    load();
    frames(30);
    Playermuving& pm = runner();
    ASSERT_FALSE(Playermuving::isplay);
    for (const char* tag : {"Untagged", "wall", "mai", "die", "ship", "shipnotdie", "thanhchan", "cau", "headship", "upcamera"}) {
        SCOPED_TRACE(tag);
        pm.alowjupm = false;
        pm.jupamin();
        Manageritem::baylongcoin = true;
        pm.lastvectoryx = 15;
        pm.rb->velocity = {0, 0, 0};
        played.clear();
        enter(tag);
        EXPECT_FALSE(pm.alowjupm);
        EXPECT_TRUE(anim("jump"));
        EXPECT_TRUE(Manageritem::baylongcoin);
        EXPECT_EQ(pm.rb->velocity, Vector3(0, 0, 0));
        EXPECT_TRUE(pm.rb->useGravity);
        EXPECT_TRUE(played.empty());
    }
    Manageritem::baylongcoin = false;

    // Staying against a wall or under a bridge deck keeps the jump allowed and ends its animation.
    for (const char* tag : {"wall", "headship"}) {
        SCOPED_TRACE(tag);
        pm.alowjupm = false;
        pm.jupamin();
        runner().OnCollisionStay(contact(tagged(tag)));
        EXPECT_TRUE(pm.alowjupm);
        EXPECT_FALSE(anim("jump"));
    }
    pm.alowjupm = false;
    runner().OnCollisionStay(contact(tagged("die")));
    EXPECT_FALSE(pm.alowjupm);
    // A crossbar drags the runner's companion along with it.
    pm.checkdie->transform().setPosition({0, 0, -30});
    runner().OnCollisionStay(contact(tagged("taungang")));
    EXPECT_EQ(pm.checkdie->transform().position(), position());
    // Leaving the camera lift brings the gravity back.
    pm.rb->useGravity = false;
    engine::Collider& lift = tagged("upcamera");
    runner().OnCollisionExit(contact(tagged("mai")));
    EXPECT_FALSE(pm.rb->useGravity);
    runner().OnCollisionExit(contact(lift));
    EXPECT_TRUE(pm.rb->useGravity);
}

// ---- triggers ----

TEST_F(Contacts, ACoinCountsInOrOutOfARunAndTwiceWithDoubleCoins) {
    load();
    frames(30);
    Playermuving& pm = runner();
    struct Case {
        const char* name;
        bool running;
        bool doubled;
        int counts;
    };
    // The last coins of the flight trails count like any other.
    for (const Case& c : {Case{"makeitemcoin", false, false, 1}, Case{"makeitemcoin", true, false, 1},
                          Case{"makeitemcoin", true, true, 2}, Case{"makeitemcoin", false, true, 2},
                          Case{"coinend", true, false, 1}, Case{"coinendtem2", true, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.name << " running " << c.running << " doubled " << c.doubled);
        Playermuving::isplay = c.running;
        Manageritem::x2coin = c.doubled;
        UImanager::coin = 0;
        const float pitch = Soundmanager::pitchsound;
        engine::Collider& coin = tagged("coin", c.name);
        coin.transform().setPosition(position() + Vector3(0.3f, -0.3f, 0.5f));
        pm.OnTriggerEnter(coin);
        EXPECT_EQ(UImanager::coin, c.counts);
        EXPECT_TRUE(coin.gameObject().isPendingDestroy());
        EXPECT_FLOAT_EQ(Soundmanager::pitchsound, pitch + 0.01f) << "each coin sounds a little higher";
        engine::GameObject* burst = pm.gameObject().FindChild("destroicoin");
        ASSERT_NE(burst, nullptr);
        EXPECT_NEAR(glm::distance(burst->transform().position(), coin.transform().position()), 0, 1e-4f);
        pm.OnTriggerExit(coin);
        EXPECT_EQ(UImanager::coin, c.counts);
        Playermuving::isplay = false;
        frames(31);
        EXPECT_EQ(pm.gameObject().FindChild("destroicoin"), nullptr) << "the burst lasts half a second";
    }
    Manageritem::x2coin = false;
    // A coin only staying in or leaving the runner goes without counting.
    UImanager::coin = 0;
    engine::Collider& staying = tagged("coin");
    engine::Collider& leaving = tagged("coin");
    pm.OnTriggerStay(staying);
    pm.OnTriggerExit(leaving);
    EXPECT_EQ(UImanager::coin, 0);
    EXPECT_TRUE(staying.gameObject().isPendingDestroy());
    EXPECT_TRUE(leaving.gameObject().isPendingDestroy());
}

struct RingCase {
    const char* name;
    int setting;  // the sound switch
};

class CoinRings : public CrashFixture, public testing::WithParamInterface<RingCase> {};

// The runner runs through a row of coins laid from the track's own template: with the sound on
// every coin it collects rings once, each a step of 0.01 higher than the one before; with it off
// they are counted in silence.
TEST_P(CoinRings, EachCollectedCoinRingsAStepHigherWithTheSoundOn) {
    const RingCase c = GetParam();
    std::vector<float> rings;
    engine::AudioSource::setPlayListener([&](const engine::AudioSource& s) {
        if (s.clip && s.clip->name() == "coin") rings.push_back(s.pitch);
    });
    startRun();
    engine::Store().SetInt("setting", c.setting);
    const float startPitch = Soundmanager::pitchsound;
    const int coinsBefore = UImanager::coin;
    for (int i = 0; i < 8; ++i)
        engine::GameObject::Instantiate(Makesupway::makemap->makeitemcoin, {position().x, 0.5f, position().z + 6 + 2.0f * i},
                                        engine::Quaternion(1, 0, 0, 0));
    bool heard = false;
    for (int f = 0; f < 150 && Playermuving::isplay; ++f) {
        frames(1);
        for (const engine::AudioSource* source : engine::AudioSource::all())
            if (source->isPlaying() && source->clip && source->clip->name() == "coin") heard = true;
    }
    const int collected = UImanager::coin - coinsBefore;
    ASSERT_GE(collected, 8);
    if (c.setting == 1) {
        ASSERT_EQ(static_cast<int>(rings.size()), collected);
        EXPECT_TRUE(heard) << "a ring reaches the mixer";
        for (std::size_t i = 0; i < rings.size(); ++i)
            EXPECT_NEAR(rings[i], startPitch + 0.01f * static_cast<float>(i + 1), 1e-4f) << "coin " << i + 1;
    } else {
        EXPECT_TRUE(rings.empty());
        EXPECT_FALSE(heard);
        EXPECT_FLOAT_EQ(Soundmanager::pitchsound, startPitch);
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, CoinRings,
                         testing::Values(RingCase{"sound on", 1}, RingCase{"sound off", 0}));

TEST_F(Contacts, CameraZonesSetTheRigsHeightInOrOutOfARun) {
    load();
    frames(30);
    Playermuving& pm = runner();
    Perencamera& rig = *Perencamera::managerscen;
    Makesupway& track = *Makesupway::makemap;
    ASSERT_FALSE(Playermuving::isplay);
    engine::Collider& hall = tagged("backmap");
    ASSERT_TRUE(track.ismakecoin);
    pm.OnTriggerEnter(hall);
    EXPECT_FLOAT_EQ(rig.height, 1);
    EXPECT_FALSE(track.ismakecoin) << "the hall's coins are being laid";
    rig.height = 2;
    pm.OnTriggerStay(hall);
    EXPECT_FLOAT_EQ(rig.height, 1);
    pm.OnTriggerExit(hall);
    EXPECT_FLOAT_EQ(rig.height, 3);

    engine::Collider& low = tagged("dowleft");
    pm.OnTriggerEnter(low);
    EXPECT_FLOAT_EQ(rig.height, 0);
    pm.OnTriggerStay(low);
    EXPECT_FLOAT_EQ(rig.height, 0);
    pm.OnTriggerExit(low);
    EXPECT_FLOAT_EQ(rig.height, 3);

    pm.runamin();
    pm.OnTriggerEnter(tagged("down"));
    EXPECT_TRUE(anim("jump"));
}

// The capsule and the side detectors are the runner's colliders: a coin or a zone that several
// of them touch is entered once, with the first, and left once, with the last.
TEST_F(Contacts, ACoinOrAZoneTouchedByTheCapsuleAndASideDetectorAtOnceCountsOnce) {
    startRun();
    holdStill();
    frames(5);
    const Vector3 at = position();
    UImanager::coin = 0;
    // Between the capsule and the right detector, in the lane the runner stands in.
    engine::GameObject::Instantiate(Makesupway::makemap->makeitemcoin, at + Vector3(0.4f, -0.3f, 0),
                                    engine::Quaternion(1, 0, 0, 0));
    frames(3);
    EXPECT_EQ(UImanager::coin, 1);

    Perencamera& rig = *Perencamera::managerscen;
    engine::GameObject* zone = engine::GameObject::Create("zone");
    zone->tag = "dowleft";
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 2, 2};
    zone->transform().setPosition(at);
    frames(3);
    EXPECT_FLOAT_EQ(rig.height, 0);
    // Now only the right detector is inside.
    box->size = {0.4f, 2, 2};
    zone->transform().setPosition(at + Vector3(0.8f, 0, 0));
    frames(3);
    EXPECT_FLOAT_EQ(rig.height, 0) << "the runner is still partly inside";
    zone->transform().setPosition(at + Vector3(0, 0, 20));
    frames(3);
    EXPECT_FLOAT_EQ(rig.height, 3);
}

// ---- side hits ----

class SideHits : public CrashFixture {
protected:
    // Some nine seconds into a run the start's chase is over and the chaser has dropped back
    // out of sight.
    void runAWhile() {
        startRun();
        holdStill();
        ASSERT_GT(framesUntil([] { return emty::die == 0 && !emty::emtyplayer->con->activeSelf(); }, 1000), 0);
        Playermuving::speedmuving = 15;
    }
    engine::GameObject* trainAlongside(float x) {
        const float z = position().z;
        return engine::GameObject::Instantiate(Makesupway::makemap->makeemtyshipdie1, {x, 1.6f, z + 6},
                                               engine::Quaternion(1, 0, 0, 0));
    }
};

// A lane change into the side of a train beside the runner bounces it back to where the lane
// change began; the stop check leaves it there and the snap puts it on the lane.
TEST_F(SideHits, ALaneChangeIntoATrainBouncesBackToWhereItBegan) {
    runAWhile();
    Playermuving& pm = runner();
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        // With the chaser far behind, the hit is a stumble and not a catch.
        ASSERT_GT(framesUntil([] { return emty::die == 0 && !emty::emtyplayer->con->activeSelf(); }, 1000), 0);
        Playermuving::speedmuving = 15;
        trainAlongside(2.5f * side);
        frames(20);
        played.clear();
        engine::Input::queueSwipe(side > 0 ? engine::SwipeGesture::Right : engine::SwipeGesture::Left);
        ASSERT_GT(framesUntil([&] { return anim("touchship"); }, 30), 0);
        const float hitAt = side * position().x;
        EXPECT_GT(hitAt, 0.3f);
        EXPECT_LT(hitAt, 1.2f) << "the capsule or a side detector meets the train's side";
        EXPECT_EQ(timesPlayed("rung"), 1) << "the camera shakes";
        frames(30);
        EXPECT_EQ(position().x, 0.0f);
        EXPECT_FLOAT_EQ(pm.rb->velocity.x, 0);
        EXPECT_FALSE(pm.touchtheship) << "the stop check saw the hit and ended";
        EXPECT_EQ(emty::die, 1) << "the stumble counts";
        holdStill();
        frames(60);
    }
}

// The chaser close behind at the start of a run: a lane change into a train is a catch. The run
// stops on the frame of the hit, the officer grabs, the runner takes the caught pose, and the
// best score saved is the score shown, which the results count up to.
TEST_F(SideHits, ACatchStopsTheRunOnTheFrameOfTheHitAndTheResultsShowTheSavedScore) {
    startRun();
    ASSERT_EQ(emty::die, 1) << "the chaser is close behind at the start";
    trainAlongside(2.5f);
    frames(10);
    engine::Input::queueSwipe(engine::SwipeGesture::Right);
    ASSERT_GT(framesUntil([&] { return anim("touchship"); }, 30), 0);
    EXPECT_FALSE(Playermuving::isplay) << "caught on the frame of the hit";
    const int score = UImanager::coinmuving;
    const float z = position().z;
    EXPECT_GT(score, 0);
    EXPECT_EQ(managerdata::manager->getmuving(), score);
    EXPECT_TRUE(emty::emtyplayer->amin->GetBool("cut")) << "the grab";
    EXPECT_FLOAT_EQ(folow::distance, 0.5f);
    EXPECT_TRUE(anim("cash"));
    EXPECT_TRUE(anim("die"));
    EXPECT_NEAR(runner().playermodol->transform().eulerAngles().y, 180, 1e-3f) << "facing the officer";
    EXPECT_EQ(ui().checkthedie, 1);

    frames(40);
    EXPECT_EQ(UImanager::coinmuving, score) << "the score stopped with the run";
    EXPECT_NEAR(position().z, z, 1e-3f) << "the runner stopped where it was caught";
    EXPECT_TRUE(anim("die"));
    EXPECT_TRUE(anim("cut"));

    // No revive: a first run's score is always a new best; its screen, then the results.
    ASSERT_GT(framesUntil([&] { return ui().opennewHideSocore->activeInHierarchy(); }, 300), 0);
    ui().tabtabcontinued();
    ASSERT_GT(framesUntil([&] { return std::stoi(ui().yourcoinmuvingnow->text) == score; }, 300), 0);
    EXPECT_EQ(std::stoi(ui().yourcoinmuving->text), score);
    EXPECT_EQ(engine::Store().GetInt("coinmuving"), score);
}

TEST_F(SideHits, BeforeAnyLaneChangeASideHitStopsTheRunnerWithoutABounce) {
    runAWhile();
    holdStill();
    Playermuving& pm = runner();
    ASSERT_FLOAT_EQ(pm.lastvectoryx, 0);
    placeRunner({0.4f, 0.8f, position().z});
    pm.rb->velocity = {5, 0, 0};
    enter("cau");
    EXPECT_EQ(pm.rb->velocity, Vector3(0, 0, 0));
    frames(10);
    EXPECT_EQ(position().x, 0.0f) << "the snap puts it on the nearest lane";
}

TEST_F(SideHits, OneSideHitAtTheStartOfARunEndsIt) {
    startRun();
    ASSERT_EQ(emty::die, 1) << "the chaser is close behind at the start";
    enter("ship");
    EXPECT_TRUE(emty::emtyplayer->amin->GetBool("cut")) << "the grab";
    EXPECT_EQ(ui().checkthedie, 1) << "the loss is reported";
    ASSERT_GT(framesUntil([&] { return ui().panelseleckey->activeInHierarchy(); }, 30), 0) << "the revive offer";
    ASSERT_GT(framesUntil([] { return !Playermuving::isplay; }, 120), 0);
}

TEST_F(SideHits, TwoSideHitsWhileTheChaserIsCloseEndTheRun) {
    runAWhile();
    holdStill();
    enter("ship");
    EXPECT_EQ(emty::die, 1);
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_EQ(ui().checkthedie, 0);
    // 0.15 s of engine time later the chaser counts again.
    frames(12);
    ASSERT_TRUE(emty::alowcallhere);
    enter("thanhchan");
    EXPECT_EQ(ui().checkthedie, 1);
    EXPECT_EQ(emty::die, 0) << "the catch starts the count afresh";
}

TEST_F(SideHits, TheContactsOfOneHitCountOnce) {
    runAWhile();
    holdStill();
    enter("ship");
    frames(5);
    enter("ship");
    enter("shipnotdie");
    EXPECT_EQ(emty::die, 1);
    EXPECT_EQ(ui().checkthedie, 0);
    EXPECT_TRUE(Playermuving::isplay);
}

TEST_F(SideHits, AfterAStumbleTheChaserStaysCloseForSixSecondsThenDropsBack) {
    runAWhile();
    holdStill();
    enter("ship");
    ASSERT_EQ(emty::die, 1);
    // It runs up to 2 behind first, then stays close for 0.2 s and 31 more intervals of 0.2 s.
    const int up = framesUntil([] { return folow::distance <= 2.0001f; }, 100);
    ASSERT_GT(up, 0);
    const double close = Time::time;
    ASSERT_GT(framesUntil([] { return emty::die == 0; }, 1000), 0);
    EXPECT_NEAR(Time::time - close, 6.4, 0.2);
    const double quiet = Time::time;
    const float closeBehind = folow::distance;
    ASSERT_GT(framesUntil([&] { return folow::distance > closeBehind; }, 1000), 0);
    EXPECT_NEAR(Time::time - quiet, 2, 0.8 * kFrame);
    // Dropped back, a side hit is one stumble again.
    enter("ship");
    EXPECT_EQ(emty::die, 1);
    EXPECT_TRUE(Playermuving::isplay);
}

// ---- the hoverboard rescue ----

class Rescue : public CrashFixture {
protected:
    // A board from the stock, as its timer bar starts it.
    void onABoard() {
        managerdata::manager->savevan(1);
        runner().setalowvan();
        Manageritem::van = true;
    }
};

TEST_F(Rescue, TheBoardTakesTheCrashAndTheRunGoesOn) {
    startRun();
    holdStill();
    Playermuving& pm = runner();
    onABoard();
    const int stumbles = emty::die;
    placeRunner({2.5f, 0.8f, position().z});
    const Vector3 at = position();
    played.clear();
    enter("die");
    const double rescued = Time::time;
    EXPECT_EQ(timesPlayed("police"), 1);
    EXPECT_EQ(timesPlayed("PlayAgian"), 1);
    EXPECT_FALSE(Playermuving::isplay) << "while the track clears the way";
    EXPECT_FLOAT_EQ(position().y, 3.5f);
    EXPECT_FLOAT_EQ(position().z, at.z - 1);
    EXPECT_FALSE(pm.alowcallvan);
    EXPECT_TRUE(Camerafolow::camfolowplayer->child) << "the flash";
    EXPECT_EQ(emty::die, stumbles) << "the chaser is not called";
    EXPECT_EQ(ui().checkthedie, 0) << "no loss";
    EXPECT_TRUE(Manageritem::van);

    // The track gives the run back within a quarter second; a crash then, still on the board, is
    // taken by nothing.
    ASSERT_GT(framesUntil([] { return Playermuving::isplay; }, 20), 0);
    played.clear();
    enter("die");
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_EQ(timesPlayed("PlayAgian"), 0);
    EXPECT_EQ(ui().checkthedie, 0);

    // At 0.31 s the board is gone.
    ASSERT_GT(framesUntil([] { return !Manageritem::van; }, 30), 0);
    // Each of the rescue's waits ends on a frame.
    EXPECT_NEAR(Time::time - rescued, 0.31, 2 * kFrame);
    EXPECT_FALSE(pm.vangirl->activeSelf());
    EXPECT_FALSE(anim("van"));
    EXPECT_FALSE(pm.touchtheship);
    // A new board before 0.81 s does not rescue yet; the side hit it meets is absorbed all the same.
    onABoard();
    enter("ship");
    EXPECT_TRUE(Manageritem::van);
    EXPECT_TRUE(Playermuving::isplay);
    ASSERT_GT(framesUntil([&] { return pm.alowcallvan; }, 60), 0);
    EXPECT_NEAR(Time::time - rescued, 0.81, 3 * kFrame);
    enter("ship");
    EXPECT_FALSE(Playermuving::isplay) << "the next rescue";
    EXPECT_EQ(emty::die, stumbles) << "on a board a side hit calls no chaser";
    ASSERT_GT(framesUntil([] { return Playermuving::isplay; }, 20), 0);
    frames(90);
    EXPECT_NEAR(position().y, 0.8f, 1e-3f) << "down on the track again";
}

// ---- the crash and the dead pose ----

class Crash : public CrashFixture {};

TEST_F(Crash, TheCrashStopsTheRunnerHandsItToTheChaserAndReportsTheLoss) {
    startRun();
    holdStill();
    Playermuving& pm = runner();
    pm.rb->velocity = {3, 4, 0};
    Perencamera::managerscen->height = 1;
    pm.fixanimation();
    pm.enterthedie();
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_EQ(pm.rb->velocity, Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(Perencamera::managerscen->height, 3);
    EXPECT_TRUE(emty::emtyplayer->amin->GetBool("cut"));
    EXPECT_FLOAT_EQ(folow::distance, 0.5f) << "the chaser grabs";
    EXPECT_EQ(ui().checkthedie, 1);
    EXPECT_TRUE(anim("die"));
    for (const char* off : {"jump", "cut", "again"}) EXPECT_FALSE(anim(off)) << off;
}

// When the revive window opens the runner lies in the dead pose again; the loss is not
// reported a second time and its motion is left alone.
TEST_F(Crash, TheRevivePoseAgainWithoutReportingTheLoss) {
    startRun();
    holdStill();
    Playermuving& pm = runner();
    pm.rb->velocity = {0, -2, 0};
    Perencamera::managerscen->height = 0;
    pm.Enterdieinfart();
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_EQ(pm.rb->velocity, Vector3(0, -2, 0));
    EXPECT_FLOAT_EQ(Perencamera::managerscen->height, 3);
    EXPECT_TRUE(emty::emtyplayer->amin->GetBool("cut"));
    EXPECT_EQ(ui().checkthedie, 0);
    EXPECT_TRUE(anim("die"));
}

TEST_F(Crash, AfterACatchTheDeadPoseIsHeldForASecondOrUntilTheRunGoesOn) {
    startRun();
    holdStill();
    Playermuving& pm = runner();
    Playermuving::isplay = false;
    pm.StartCoroutine(pm.DelaytoFixAnimation());
    EXPECT_TRUE(anim("die"));
    EXPECT_TRUE(anim("cut"));
    pm.clicontheplayagainseleckey();
    pm.runamin();
    const double from = Time::time;
    ASSERT_GT(framesUntil([&] { return anim("die"); }, 20), 0);
    EXPECT_NEAR(Time::time - from, 0.1, 2 * kFrame);
    EXPECT_FALSE(anim("again"));
    // Held until a second has passed.
    frames(100);
    pm.clicontheplayagainseleckey();
    frames(20);
    EXPECT_FALSE(anim("die"));
    // A run going on again ends it at once.
    pm.StartCoroutine(pm.DelaytoFixAnimation());
    Playermuving::isplay = true;
    pm.clicontheplayagainseleckey();
    frames(20);
    EXPECT_FALSE(anim("die"));
}

TEST_F(Crash, CaughtTheRunnerFacesTheOfficer) {
    startRun();
    holdStill();
    Playermuving& pm = runner();
    pm.StartCoroutine(pm.OntheCasth());
    EXPECT_TRUE(anim("cash"));
    pm.Inthecatch();
    EXPECT_NEAR(pm.playermodol->transform().eulerAngles().y, 180, 1e-3f);
    EXPECT_NEAR(glm::distance(pm.playermodol->transform().position(), position() + Vector3(-0.5f, -1, -0.6f)), 0,
                1e-4f);
}

// ---- the revive and the next run ----

TEST_F(Crash, ARevivePaidWithKeysPutsTheRunnerBackIntoTheRun) {
    startRun();
    holdStill();
    Playermuving& pm = runner();
    enter("die");
    ASSERT_FALSE(Playermuving::isplay);
    frames(10);
    pm.touchtheship = true;
    pm.capsule->setEnabled(false);
    pm.rb->useGravity = false;
    pm.playermodol->transform().setEulerAngles({0, 180, 0});
    const Vector3 at = position();
    // The game flow's revive: the track clears the way ahead, the runner stands up.
    Makesupway::makemap->StartCoroutine(Makesupway::makemap->MuvingbackAllemtyWenhaveitemVan(false));
    pm.playnowthehere();
    pm.backtodie();
    EXPECT_NEAR(position().y, at.y + 4, 1e-4f);
    EXPECT_NEAR(glm::distance(pm.playermodol->transform().position(), position() + Vector3(0, -1, 0)), 0, 1e-4f);
    EXPECT_NEAR(pm.playermodol->transform().eulerAngles().y, pm.rotationanimation.y, 1e-3f);
    EXPECT_TRUE(pm.capsule->enabled());
    EXPECT_TRUE(pm.rb->useGravity);
    EXPECT_FALSE(pm.touchtheship);
    EXPECT_TRUE(anim("play"));
    for (const char* off : {"again", "die", "flylong", "van", "bay"}) EXPECT_FALSE(anim(off)) << off;
    EXPECT_FALSE(pm.animationPlayer->applyRootMotion);
    EXPECT_EQ(pm.checkdie->transform().position(), position());

    ASSERT_GT(framesUntil([] { return Playermuving::isplay; }, 30), 0) << "once the track has cleared the way";
    Playermuving::speedmuving = 15;
    const float z = position().z;
    frames(90);
    EXPECT_NEAR(position().y, 0.8f, 1e-3f);
    EXPECT_GT(position().z, z + 10) << "running on";
}

struct ResetRow {
    const char* name;
    float z;
    int vlalue;
};

class ResetAfterTheWindow : public CrashFixture, public testing::WithParamInterface<ResetRow> {};

// The revive window closed without a revive: the runner goes back on the start line at its z and
// the score counts from there (0), or from beyond the stretch of track the reset cleared (1).
TEST_P(ResetAfterTheWindow, PutsTheRunnerOnTheStartLineAndMovesTheScoreOrigin) {
    const ResetRow& row = GetParam();
    startRun();
    holdStill();
    Playermuving& pm = runner();
    placeRunner({2.5f, 0.8f, row.z});
    enter("die");
    frames(10);
    ASSERT_FALSE(Playermuving::isplay);
    const Vector3 at = position();
    const float origin = pm.savethetranformcheckformuvingvoin;
    const float laying = Makesupway::checkshowx;
    emty::die = 0;
    Time::timeScale = 0.8f;
    pm.StartCoroutine(pm.playagain(row.vlalue));
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    const float shift = (at.z >= 100 ? laying - at.z : glm::distance(at, Vector3(0, 0, 100))) + 40;
    EXPECT_FLOAT_EQ(pm.tranformformuvingwendie, shift);
    EXPECT_FLOAT_EQ(Makesupway::backtobehigh, 1);
    EXPECT_FLOAT_EQ(position().x, 0);
    EXPECT_NEAR(position().y, 1.8f, 1e-4f) << "on the start line and a unit up";
    EXPECT_FALSE(anim("die"));
    EXPECT_TRUE(anim("play"));
    EXPECT_FALSE(anim("cash"));
    frames(40);
    EXPECT_FLOAT_EQ(pm.savethetranformcheckformuvingvoin,
                    row.vlalue == 1 ? origin + shift + 50 : position().z);
    EXPECT_EQ(emty::die, 1) << "the chaser is back at its start";
    EXPECT_FALSE(pm.touchtheship);
    EXPECT_FLOAT_EQ(pm.posisonanimation.x, 0);
    EXPECT_FLOAT_EQ(pm.posisonanimation.y, 0);
    EXPECT_TRUE(pm.rb->useGravity);
    EXPECT_TRUE(pm.capsule->enabled());
}

const ResetRow kResetRows[] = {
    {"NearTheStartFromTheRunner", 40, 0},
    {"NearTheStartPastTheClearedTrack", 40, 1},
    {"FurtherOnFromTheRunner", 150, 0},
    {"FurtherOnPastTheClearedTrack", 150, 1},
};

INSTANTIATE_TEST_SUITE_P(Runner, ResetAfterTheWindow, testing::ValuesIn(kResetRows),
                         [](const testing::TestParamInfo<ResetRow>& info) { return std::string(info.param.name); });

// ---- a player's runs on the real scene ----

class Playing : public CrashFixture {
protected:
    engine::GameObject* place(const engine::Prefab& prefab, const Vector3& at) {
        return engine::GameObject::Instantiate(prefab, at, engine::Quaternion(1, 0, 0, 0));
    }
};

// A swipe into the lane of an oncoming train front: the run ends, the revive offer runs out
// and the results come up.
TEST_F(Playing, ASwipeIntoATrainsFrontEndsTheRun) {
    startRun();
    place(Makesupway::makemap->makeemtyshipdie1, {-2.5f, 1.6f, position().z + 22});
    frames(20);
    played.clear();
    engine::Input::queueSwipe(engine::SwipeGesture::Left);
    ASSERT_GT(framesUntil([] { return !Playermuving::isplay; }, 200), 0);
    EXPECT_EQ(position().x, -2.5f);
    const float front = runner().transform().position().z;
    EXPECT_EQ(timesPlayed("police"), 1);
    EXPECT_TRUE(anim("die"));
    frames(30);
    EXPECT_FLOAT_EQ(position().z, front) << "stopped at the train";
    ASSERT_GT(framesUntil([&] { return ui().panelseleckey->activeInHierarchy(); }, 30), 0);
    ASSERT_GT(framesUntil([&] { return ui().panellost->activeInHierarchy() || ui().opennewHideSocore->activeInHierarchy(); },
                          300),
              0);
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_GT(managerdata::manager->getmuving(), 0) << "the best score is kept";
}

// A jump over a low barrier lands on the track beyond it, and the landing allows the next jump.
TEST_F(Playing, AJumpOverABarrierLandsAndJumpsAgain) {
    startRun();
    Playermuving& pm = runner();
    engine::GameObject* barrier = place(Makesupway::makemap->makeembars_smore, {0, 0.5f, position().z + 15});
    const float board = barrier->transform().position().z;
    ASSERT_GT(framesUntil([&] { return board - position().z <= 4.5f; }, 200), 0);
    played.clear();
    engine::Input::queueSwipe(engine::SwipeGesture::Up);
    frames(2);
    EXPECT_FALSE(pm.alowjupm);
    EXPECT_EQ(timesPlayed("slide"), 1);
    EXPECT_TRUE(emty::emtyplayer->amin->GetBool("jump")) << "the chaser jumps too";
    ASSERT_GT(framesUntil([&] { return pm.alowjupm; }, 120), 0) << "landed";
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_GT(position().z, board + 1);
    EXPECT_NEAR(position().y, 0.8f, 0.05f);
    engine::Input::queueSwipe(engine::SwipeGesture::Up);
    frames(3);
    EXPECT_GT(pm.rb->velocity.y, 1) << "up again";
    EXPECT_GT(position().y, 1.0f);
}

// ---- what the runner's commands call on the sound and the chaser ----

TEST_F(Playing, SwipesSoundAndThePauseHoldsTheChaser) {
    startRun();
    holdStill();
    Playermuving& pm = runner();
    Playermuving::speedmuving = 15;
    played.clear();
    pm.StartCoroutine(pm.Muvingleft());
    EXPECT_EQ(timesPlayed("slide"), 1);
    frames(40);
    Manageritem::baycoin = true;
    pm.StartCoroutine(pm.Muvingdow());
    EXPECT_EQ(timesPlayed("slide"), 2) << "a roll sounds even when a flight refuses it";
    Manageritem::baycoin = false;
    Playermuving::speedmuving = 5;
    pm.StartCoroutine(pm.Muvingright());
    EXPECT_EQ(timesPlayed("slide"), 2) << "no lane change during the slow start";

    engine::Animator& chaser = *emty::emtyplayer->amin;
    chaser.SetBool("jump", true);
    pm.runamin();
    EXPECT_FALSE(chaser.GetBool("jump"));
    pm.PauseGame();
    EXPECT_FALSE(chaser.enabled());
    pm.ExitPause();
    EXPECT_TRUE(chaser.enabled());
}

}  // namespace
