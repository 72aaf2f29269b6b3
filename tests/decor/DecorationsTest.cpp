/*
 * Tests the small visual behaviours around a run: zero-padded counters, the runner's shadow, the
 * turning sky, spinning models and the burst from a mystery box. The tests load the real game flow
 * through fixtures, put the runner or the counters into a known state, advance some frames and
 * read the resulting texts and transforms. Rates are checked against the game clock, Time::time,
 * and not against a count of frames. Where the runner's own script would overwrite a value the
 * test has set, it is disabled first.
 */
#include <cmath>
#include <string>
#include <vector>

#include "decor/autoscale.h"
#include "decor/shader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/EventSystem.h"
#include "runner/powerups/PowerupFixture.h"
#include "runner/emty.h"
#include "scene/RunnerScene.h"
#include "scene/TrackScene.h"
#include "shop/ShopFixture.h"
#include "support/CaseName.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using support::PrintTo;

// Degrees a rotation turns the forward axis about the upright one.
float heading(const engine::Quaternion& q) {
    // The angle is 0 along +z and 90 along +x, and lies between -180 and 180.
    const Vector3 f = q * Vector3(0, 0, 1);
    return std::atan2(f.x, f.z) * engine::math::kRad2Deg;
}

// Gives the turn as 0 up to 360 degrees. From 350 to 20 it computes 20 - 350 + 720 = 390, which
// leaves 30. Whole turns are lost, so a measurement must cover less than one.
float turnedBy(float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); }

// ---- the leading zeros of the in-run counters ----

struct PadCase {
    const char* name;
    const char* score;
    const char* coins;
    const char* paddedScore;
    const char* paddedCoins;
};

// Takes the parameter through WithParamInterface because the base class is already the flow
// fixture.
class CounterPadding : public FlowFixture, public ::testing::WithParamInterface<PadCase> {};

TEST_P(CounterPadding, ZerosGoInFrontByTheTextsLength) {
    const PadCase& c = GetParam();
    loadShort();
    ASSERT_TRUE(autoscale::atsc);
    ui().cointxt->text = c.score;
    ui().coinmain->text = c.coins;
    autoscale::atsc->toscale();
    EXPECT_EQ(ui().cointxt->text, c.paddedScore);
    EXPECT_EQ(ui().coinmain->text, c.paddedCoins);
}

// The number of zeros depends on the text's length alone. The score gets four zeros up to two
// characters, then three, two, one and none at six. The coins get three zeros up to one character,
// two at two, one at three or four, and none from five on. Padding is therefore not repeatable for
// the coins: "0007" has four characters and becomes "00007".
INSTANTIATE_TEST_SUITE_P(
    Lengths, CounterPadding,
    ::testing::Values(PadCase{"empty", "", "", "0000", "000"},
                      PadCase{"one", "1", "1", "00001", "0001"},
                      PadCase{"two", "12", "12", "000012", "0012"},
                      PadCase{"three", "123", "123", "000123", "0123"},
                      PadCase{"four", "1234", "1234", "001234", "01234"},
                      PadCase{"five", "12345", "12345", "012345", "12345"},
                      PadCase{"six", "123456", "123456", "123456", "123456"},
                      // Padded once already: the coins' four characters get one zero more.
                      PadCase{"padded", "000250", "0007", "000250", "00007"}),
    support::CaseNamed{});

class CountersInARun : public FlowFixture {
protected:
    void SetUp() override {
        toMenu();
        startRun();
        // Waits until the runner has really picked up speed, so the run is under way before its
        // script is switched off.
        ASSERT_GT(framesUntil([] { return Playermuving::speedmuving > 10; }), 0);
        Playermuving::player->setEnabled(false);  // the score stays what the test sets
    }
};

TEST_F(CountersInARun, EveryFrameShowsTheDigitsWithTheirZeros) {
    // Several frames show that the zeros do not pile up. The digits are written afresh before they
    // are padded; padding last frame's "0007" again would give "00007".
    for (int frame = 0; frame < 3; ++frame) {
        UImanager::coinmuving = 250 + frame;
        UImanager::coin = 7;
        frames(1);
        EXPECT_EQ(ui().cointxt->text, "000" + std::to_string(250 + frame));
        EXPECT_EQ(ui().coinmain->text, "0007");
    }
}

TEST_F(CountersInARun, ThePausePadsWhatTheGameFlowHasJustWritten) {
    ui().cointxt->text = "250";
    ui().coinmain->text = "7";
    // The click must pad exactly once, for the same reason: a second pass would lengthen the coin
    // text.
    ASSERT_EQ(engine::EventSystem::get().click("pause"), engine::EventSystem::ClickResult::Pressed);
    EXPECT_EQ(ui().cointxt->text, "000250");
    EXPECT_EQ(ui().coinmain->text, "0007");
}

// Plain TEST_F on a parameterised fixture works as long as the test never calls GetParam.
TEST_F(CounterPadding, OutsideARunTheCountersAreLeftAlone) {
    toMenu();
    ui().cointxt->text = "250";
    frames(3);
    EXPECT_EQ(ui().cointxt->text, "250");
}

// ---- the runner's shadow ----

class ShadowTest : public FlowFixture {
protected:
    void SetUp() override {
        toMenu();
        shadow_ = GameObject::Find("shadow");
        ASSERT_TRUE(shadow_);
        Playermuving::player->setEnabled(false);
        // The body is switched off along with the script, so neither physics nor movement shifts
        // the runner from where runnerAt puts it.
        Playermuving::player->GetComponent<engine::Rigidbody>()->setEnabled(false);
    }
    Vector3 shadowAt() { return shadow_->transform().position(); }
    void runnerAt(const Vector3& at) {
        Playermuving::player->transform().setPosition(at);
        // The shadow follows during a frame, so it is read only after one has passed.
        frames(1);
    }
    // The top of a standing train's roof, as the track places one on a lane.
    static float roofTop() {
        // A temporary train, far down the track at z = 500, is built only to be measured. It is
        // destroyed at once so that it does not remain in the scene.
        GameObject* train = GameObject::Instantiate(scene::standingTrain(), {0, 1.6f, 500}, {1, 0, 0, 0});
        const engine::Transform& roof = train->FindChild("roof")->transform();
        // The position is the roof's centre, so half its height is added to reach the top.
        const float top = roof.position().y + roof.lossyScale().y / 2;
        GameObject::DestroyImmediate(train);
        return top;
    }
    // The reference becomes empty when its object is destroyed.
    engine::Ref<GameObject> shadow_;
};

TEST_F(ShadowTest, LiesOnTheGroundUnderTheRunnerAndOnTheRoofsWhileItIsUpThere) {
    const float ground = scene::startGroundTop();
    const float roof = roofTop();
    struct Spot {
        const char* where;
        Vector3 runner;
        float surface;
    };
    // On the roof the runner stands at 4.07; in a flight at 14.9, over roofs or ground alike.
    for (const Spot& s : {Spot{"ground", {2.5f, 0.8f, 40}, ground}, Spot{"jump", {0, 3.6f, 44}, ground},
                          Spot{"roof", {-2.5f, 4.07f, 60}, roof}, Spot{"flight", {0, 14.9f, 90}, roof}}) {
        runnerAt(s.runner);
        EXPECT_FLOAT_EQ(shadowAt().x, s.runner.x) << s.where;
        EXPECT_FLOAT_EQ(shadowAt().z, s.runner.z) << s.where;
        // The shadow has to lie strictly above the surface, by less than 0.1.
        EXPECT_GT(shadowAt().y, s.surface) << s.where;
        EXPECT_LT(shadowAt().y, s.surface + 0.1f) << s.where;
    }
}

TEST_F(ShadowTest, StaysPutWhileNoRunnerExists) {
    runnerAt({2.5f, 0.8f, 40});
    const Vector3 before = shadowAt();
    // A target that still moves, so only the missing runner holds the shadow.
    GameObject& chaser = emty::emtyplayer->gameObject();
    shadow_->GetComponent<shader>()->playertaget = &chaser;
    // Destroying the whole object empties the static player reference, which the assertion
    // confirms before the chaser is moved.
    GameObject::DestroyImmediate(&Playermuving::player->gameObject());
    ASSERT_FALSE(Playermuving::player);
    chaser.transform().setPosition({-2.5f, 0.8f, 70});
    frames(3);
    EXPECT_EQ(shadowAt(), before);
}

// ---- the sky ----

TEST_F(CounterPadding, TheSkyTurnsWithTheGameClockAndStandsStillWhilePaused) {
    toMenu();
    ASSERT_TRUE(engine::RenderSettings::skybox);
    const engine::Material& sky = *engine::RenderSettings::skybox;
    frames(30);
    // The sky's angle is the game time itself, with no factor applied.
    EXPECT_FLOAT_EQ(sky.GetFloat("_Rotation", -1), static_cast<float>(engine::Time::time));
    const float before = sky.GetFloat("_Rotation");
    // A time scale of 0 stops the game clock while frames go on, so the angle must not change over
    // the next 30.
    engine::Time::timeScale = 0;
    frames(30);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Rotation"), before);
}

// ---- spinners and the box burst ----

using TurningTest = PowerupFixture;

TEST_F(TurningTest, DoubleCoinsTurnAboutTheUprightAtFiftyDegreesASecond) {
    inRun();
    GameObject& item = pickup(&Makesupway::makeitemx2coin);
    GameObject* model = item.FindChild("conitem")->FindChild("shape");
    item.FindChild("conitem")->SetActive(true);
    frames(1);
    const float from = heading(model->transform().rotation());
    const double start = engine::Time::time;
    engineSeconds(1);
    // The expected angle uses the time that really passed, since the wait may not end exactly on
    // one second. A full second gives 50 degrees.
    EXPECT_NEAR(turnedBy(from, heading(model->transform().rotation())), 50 * (engine::Time::time - start), 0.01);
    // Upright still: only the heading changes.
    EXPECT_NEAR((model->transform().rotation() * Vector3(0, 1, 0)).y, 1, 1e-5);
}

TEST_F(TurningTest, AMysteryBoxLeavesABurstThatSwellsAndTumblesForASecond) {
    inRun();
    take(&Makesupway::makeitembox);
    engine::Ref<GameObject> burst = GameObject::Find("boxeffct");
    ASSERT_TRUE(burst);
    const double born = engine::Time::time;
    float scale = burst->transform().localScale().x;
    engine::Quaternion turn = burst->transform().rotation();
    double lastSeen = born;
    // The limit of two seconds ends the loop if the burst never disappears.
    while (burst && engine::Time::time - born < 2) {
        frames(1);
        if (!burst) break;
        lastSeen = engine::Time::time;
        EXPECT_GT(burst->transform().localScale().x, scale);
        // Two unit quaternions for the same rotation have a dot product of 1 or -1, hence the
        // absolute value. Anything clearly below 1 means the burst has turned since the last
        // frame.
        EXPECT_LT(std::fabs(glm::dot(burst->transform().rotation(), turn)), 0.99999f) << "it tumbles every frame";
        scale = burst->transform().localScale().x;
        turn = burst->transform().rotation();
    }
    EXPECT_FALSE(burst);
    const double frame = 1.0 / 60.0 * engine::Time::timeScale;
    // The burst is seen only at frame ends, so its last sighting may fall slightly short of one
    // second. At a time scale of 1 the accepted span runs from 0.975 to 1 second, as one and a
    // half frames are 0.025.
    EXPECT_GT(lastSeen - born, 1 - 1.5 * frame);
    EXPECT_LE(lastSeen - born, 1 + 1e-6);
}

using ShopTurntableTest = ShopFixture;

TEST_F(ShopTurntableTest, TheBoardsOnShowTurnAtAHundredDegreesASecond) {
    openShop();
    press("BTNbuyvan");
    frames(1);
    const GameObject& holder = *shop().playeritem;
    const float from = heading(holder.transform().localRotation());
    const double start = engine::Time::time;
    // At a time scale of 1 these frames last half a second, a turn of 50 degrees and well short of
    // a full circle.
    frames(30);
    EXPECT_NEAR(turnedBy(from, heading(holder.transform().localRotation())), 100 * (engine::Time::time - start), 0.01);
}

}  // namespace
