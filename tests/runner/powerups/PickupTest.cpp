/*
 * Checks what touching each kind of pickup does. A table pairs a pickup template with a function
 * that inspects the runner, the screen and the saved progress, and one parameterised test runs
 * every row: start a run, take the pickup, look at the flash, step one frame, then call the row's
 * function. The tests after it cover the rules around pickups, such as when one is ignored, how
 * boards are spent from the stock and how resting coins wake.
 */
#include <functional>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/store/SettingsStore.h"
#include "runner/IKanimation.h"
#include "runner/powerups/PowerupFixture.h"
#include "track/Chekdestroi.h"
#include "support/CaseName.h"

using engine::GameObject;
using engine::Ref;

namespace {

using support::PrintTo;

struct PickupCase {
    const char* tag;
    // A pointer to a member of Makesupway, not a template itself, so the table can be built before
    // any scene exists; take() looks the template up in the current track.
    PowerupFixture::Kind kind;
    // Whether itemeffct must be showing right after the pickup, before any frame is stepped.
    bool flash;
    // What the pickup has done once it is taken, one frame later.
    std::function<void(Playermuving&, UImanager&, managerdata&)> expect;
};

// False for an empty reference as well as for an inactive object, so a look that is gone fails the
// check without a crash.
bool shownObject(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
bool shownSlider(const Ref<engine::Slider>& s) { return s && s->gameObject().activeInHierarchy(); }
// Needs a live animationPlayer, unlike the fixture's animator(), which answers false without one.
bool param(Playermuving& r, const char* name) { return r.animationPlayer->GetBool(name); }

const PickupCase kCases[] = {
    {"iteamgiay", &Makesupway::makeitemnhay, true,
     [](Playermuving& r, UImanager& ui, managerdata&) {
         EXPECT_TRUE(Manageritem::giay);
         EXPECT_TRUE(shownObject(r.giayleft));
         EXPECT_TRUE(shownObject(r.giayrigh));
         EXPECT_TRUE(param(r, "rungiay"));
         EXPECT_FLOAT_EQ(r.capsule->height, Playermuving::lowShape.height);
         EXPECT_TRUE(shownSlider(ui.timeriteamgiay));
         EXPECT_TRUE(shownObject(ui.panelslidergiay));
     }},
    {"x2coin", &Makesupway::makeitemx2coin, true,
     [](Playermuving&, UImanager& ui, managerdata&) {
         EXPECT_TRUE(Manageritem::x2coin);
         EXPECT_TRUE(shownSlider(ui.timeriteamx2));
     }},
    {"namcham", &Makesupway::makeitemhutcoin, true,
     [](Playermuving& r, UImanager& ui, managerdata&) {
         EXPECT_TRUE(Manageritem::hutcoin);
         for (const auto& m : {r.magnet, r.magnet1, r.magnet2}) EXPECT_TRUE(shownObject(m));
         EXPECT_EQ(IKanimation::iklegth, 1);
         // The right hand now holds the magnet.
         ASSERT_TRUE(IKanimation::IKMAGNET);
         // Compares identity, not position: the hand's target must be the magnet's own object.
         EXPECT_EQ(IKanimation::IKMAGNET->positionRighHand.get(), IKanimation::IKMAGNET->positionmangnetl.get());
         EXPECT_EQ(r.animationPlayer->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 1);
         EXPECT_TRUE(shownSlider(ui.timeriteamhut));
     }},
    {"bay", &Makesupway::makeitembay, true,
     [](Playermuving& r, UImanager&, managerdata&) {
         EXPECT_TRUE(Manageritem::baycoin);
         EXPECT_FALSE(r.allowcall);
         EXPECT_EQ(IKanimation::iklegth, 1);
         // The magnet sets only iklegth; a short flight sets both values.
         EXPECT_EQ(IKanimation::iklegth1, 1);
         EXPECT_TRUE(shownObject(r.baycao));
         EXPECT_TRUE(param(r, "bay"));
         // The state during the climb: no weight, no gravity and no collider. The capsule comes
         // back only at the top.
         EXPECT_EQ(r.rb->mass, 0);
         EXPECT_FALSE(r.rb->useGravity);
         EXPECT_FALSE(r.capsule->enabled());
         EXPECT_FALSE(shownObject(r.Rightcheck));
     }},
    {"hopqua", &Makesupway::makeitembox, true,
     [](Playermuving&, UImanager&, managerdata&) { EXPECT_TRUE(Manageritem::box); }},
    {"key", &Makesupway::makeitemkey, true,
     [](Playermuving&, UImanager&, managerdata& save) { EXPECT_EQ(save.getkey(), 1); }},
    {"baycao", &Makesupway::makeitembaylong, true,
     [](Playermuving& r, UImanager&, managerdata&) {
         EXPECT_TRUE(Manageritem::baylongcoin);
         EXPECT_EQ(Playermuving::speedmuving, 30);
         EXPECT_TRUE(shownObject(r.baycaodai));
         EXPECT_TRUE(shownObject(r.baycaodai1));
         EXPECT_TRUE(param(r, "flylong"));
         EXPECT_FALSE(r.allowcall);
     }},
    // With an empty stock the picked-up board is the one ridden at once.
    {"van", &Makesupway::makeitemvan, true,
     [](Playermuving& r, UImanager& ui, managerdata& save) {
         EXPECT_EQ(save.getvan(), 0);
         EXPECT_TRUE(Manageritem::van);
         EXPECT_TRUE(param(r, "van"));
         EXPECT_TRUE(shownObject(r.van) || shownObject(r.vangirl) || shownObject(r.vangau));
         EXPECT_TRUE(shownSlider(ui.timeriteam));
     }},
};

class PickupTest : public PowerupFixture, public ::testing::WithParamInterface<PickupCase> {};

// GoogleTest finds this by argument type, so it has to stay in the namespace of PickupCase. A
// failure then names the tag instead of dumping the struct's bytes.
void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.tag; }

}  // namespace

TEST_P(PickupTest, TakesThePickupAndStartsItsEffect) {
    const PickupCase& c = GetParam();
    inRun();
    // The reference turns false once the object is destroyed, which is how the test can ask about
    // the pickup after it is gone.
    Ref<GameObject> item;
    ASSERT_TRUE(take(c.kind, &item));
    EXPECT_EQ(shownObject(runner().itemeffct), c.flash);
    frames(1);
    EXPECT_FALSE(item) << c.tag << " stays on the track";
    c.expect(runner(), ui(), save());
}

// The tag becomes part of the test's name, so each row needs a different tag made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryTag, PickupTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.tag); });

using PickupRulesTest = PowerupFixture;

TEST_F(PickupRulesTest, TheFlashLastsSixTenthsOfASecond) {
    inRun();
    take(&Makesupway::makeitemkey);
    // 0.55 s and then 0.1 s more bracket the 0.6 s at which the flash goes out.
    engineSeconds(0.55);
    EXPECT_TRUE(visible(runner().itemeffct));
    engineSeconds(0.1);
    EXPECT_FALSE(visible(runner().itemeffct));
}

TEST_F(PickupRulesTest, AShortFlightWaitsForAllowcallButTheJetpackDoesNot) {
    inRun();
    runner().allowcall = false;
    Ref<GameObject> wings;
    // OnPickup() answers true even though the flight is refused, so its answer says the tag is a
    // pickup, not that an effect has started.
    EXPECT_TRUE(take(&Makesupway::makeitembay, &wings));
    frames(2);
    EXPECT_TRUE(wings) << "an ignored short flight stays in place";
    EXPECT_FALSE(Manageritem::baycoin);
    Ref<GameObject> jetpack;
    take(&Makesupway::makeitembaylong, &jetpack);
    frames(1);
    EXPECT_FALSE(jetpack);
    EXPECT_TRUE(Manageritem::baylongcoin);
}

TEST_F(PickupRulesTest, KeysAndBoxesCountOutsideARun) {
    toMenu();
    ASSERT_FALSE(Playermuving::isplay);
    take(&Makesupway::makeitemkey);
    take(&Makesupway::makeitembox);
    // Read from the store itself, which shows that the key was written there and not only counted
    // in the scene.
    EXPECT_EQ(engine::Store().GetInt("key", 0), 1);
    EXPECT_TRUE(Manageritem::box);
}

TEST_F(PickupRulesTest, OtherTagsAreNoPickup) {
    inRun();
    // Placed 30 units to the side, off the track, so that only the direct call below touches it.
    GameObject& coin = *GameObject::Instantiate(track().makeitemcoin, {30, 0.5f, 0}, engine::Quaternion(1, 0, 0, 0));
    EXPECT_FALSE(runner().OnPickup(coin));
}

TEST_F(PickupRulesTest, ABoardFromAFullStockSpendsOne) {
    inRun();
    save().savevan(2);
    runner().StartCoroutine(runner().delayfordestroiitemmain());
    // No frame is stepped, so the board must be spent in the part of the coroutine that
    // StartCoroutine() runs at once: 2 in stock leaves 1.
    EXPECT_EQ(save().getvan(), 1);
    EXPECT_TRUE(Manageritem::van);
    EXPECT_TRUE(animator("van"));
}

TEST_F(PickupRulesTest, NoBoardFromAnEmptyStock) {
    inRun();
    runner().StartCoroutine(runner().delayfordestroiitemmain());
    // Gives a board that would appear late the time to show itself.
    frames(2);
    EXPECT_FALSE(Manageritem::van);
    EXPECT_FALSE(animator("van"));
    EXPECT_EQ(save().getvan(), 0);
}

// In a world that is never drawn a coin with nothing to do rests out of the frame; taking a
// magnet wakes it and it flies to the runner.
TEST_F(PickupRulesTest, AWorldNeverDrawnWakesItsRestingCoinsForTheMagnet) {
    world->setDrawsPictures(false);
    inRun();
    // The coin stands 1.5 units to the side of the runner, so a pull towards the runner shows as a
    // smaller x.
    auto coinAhead = [&](float z) {
        GameObject* coin = GameObject::Instantiate(track().makeitemcoin, position() + engine::Vector3(1.5f, 0, z),
                                                   engine::Quaternion(1, 0, 0, 0));
        coin->GetComponent<Chekdestroi>()->setEnabled(true);
        return Ref<GameObject>(coin);
    };
    const Ref<GameObject> near = coinAhead(6);
    frames(2);
    auto* pull = near->GetComponent<Chekdestroi>();
    EXPECT_TRUE(pull->resting());
    const float x = near->transform().position().x;
    take(&Makesupway::makeitemhutcoin);
    // Waking happens within take(); the movement is seen only after the next frame.
    EXPECT_FALSE(pull->resting());
    frames(1);
    // The coin must still exist, since the next check reads its position.
    ASSERT_TRUE(near);
    EXPECT_LT(near->transform().position().x, x) << "pulled towards the runner";
}
