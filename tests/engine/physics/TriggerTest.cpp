/*
 * Builds small physics scenes, runs them for some frames and compares the trigger callbacks heard,
 * kept as text such as "trigger enter coin", with what the scene calls for. The shared fixture
 * class adds two builders, a volume with a kinematic body and a coin with no body, and the suites
 * combine them with boxes and a runner. Listeners attached to either side of a contact collect the
 * evidence, which is read once the frames have run. Several tests change a collider, a body or a
 * listener between two runs of frames, or inside a callback, to see what the following steps make
 * of it.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "PhysicsFixture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

using support::PrintTo;

class TriggerTest : public PhysicsFixture {
protected:
    // A box trigger on a kinematic body, like the volumes that travel with the runner.
    GameObject* volume(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(position);
        auto* b = go->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = true;
        // The body is what makes the volume meet colliders that have none, such as a coin. Being
        // kinematic, it is moved by its transform and does not fall, so its height stays as
        // placed.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        return go;
    }
    // A coin gets no Rigidbody, so it is reported only against something that has one. Tests that
    // need a body for it hang it from a parent.
    GameObject* coin(const std::string& name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(position);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = 0.5f;
        s->isTrigger = true;
        return go;
    }
};

struct PassCase {
    const char* name;
    // Applied over whatever the builder set, so a box can be solid or a trigger. The volume is a
    // trigger in each case, so one trigger in the pair is enough.
    bool passedIsTrigger;
    bool passedIsSphere;
};

class VolumePassTest : public TriggerTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(VolumePassTest, KinematicVolumeEntersStaysAndLeaves) {
    // The volume is 10 deep and starts centred at z = -20, so its front face is at -15 and nothing
    // touches the thing at z = 0 when the first step runs.
    const PassCase& c = GetParam();
    GameObject* passed = c.passedIsSphere ? coin("thing", {0, 0.5f, 0}) : box("thing", {0, 0.5f, 0}, {1, 1, 1});
    passed->GetComponent<Collider>()->isTrigger = c.passedIsTrigger;
    auto* passedLog = passed->AddComponent<ContactLog>();
    GameObject* v = volume("volume", {0, 1, -20}, {6, 4, 10});
    auto* volumeLog = v->AddComponent<ContactLog>();
    v->AddComponent<ForwardMover>()->speed = 20;
    frames(150);
    // Beyond z = 20 the volume's back face is past 15, well clear of the thing, which ends at z =
    // 0.5. Without this guard a missing exit could just mean that the volume had not gone far
    // enough.
    ASSERT_GT(v->transform().position().z, 20);
    const std::vector<std::string> seen{"trigger enter thing", "trigger stay thing", "trigger exit thing"};
    EXPECT_EQ(volumeLog->folded(), seen);
    EXPECT_EQ(passedLog->folded(),
              (std::vector<std::string>{"trigger enter volume", "trigger stay volume", "trigger exit volume"}));
    // The number of enters is checked apart from the sequence, so that a repeated enter cannot
    // hide among merged entries.
    EXPECT_EQ(volumeLog->count("trigger enter thing"), 1);
}

INSTANTIATE_TEST_SUITE_P(Passed, VolumePassTest,
                         ::testing::Values(PassCase{"CoinTrigger", true, true}, PassCase{"SolidBox", false, false},
                                           PassCase{"TriggerBox", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Listeners whose reactions are found only through their type: taken over from a base between
// them and Component, or overridden out of public view.
class InheritedLog : public ContactLog {};

// The overrides are private, yet a call through Component still reaches them: C++ checks access
// against the static type of the call, while the virtual call picks the override. Whatever detects
// reactions must therefore not depend on their being publicly reachable here.
class HiddenLog : public Component {
public:
    std::vector<std::string> events;

private:
    void OnTriggerEnter(Collider& other) override { events.push_back("trigger enter " + other.gameObject().name); }
    void OnTriggerStay(Collider& other) override { events.push_back("trigger stay " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { events.push_back("trigger exit " + other.gameObject().name); }
};

struct DeclaredCase {
    const char* name;
    // Adds the listener to the given object and returns a pointer to the event list inside that
    // component, which gives both listener types one shape for the test although they share no log
    // base.
    std::function<const std::vector<std::string>*(GameObject&)> listen;
};

class DeclaredReactionTest : public TriggerTest, public ::testing::WithParamInterface<DeclaredCase> {};

TEST_P(DeclaredReactionTest, HearsAVolumePass) {
    // The pointer leads into the component on the coin, so the coin has to outlive the final
    // comparison. The listener is attached before the volume exists and so hears the whole pass.
    const std::vector<std::string>* heard = GetParam().listen(*coin("coin", {0, 0.5f, 0}));
    GameObject* v = volume("volume", {0, 1, -20}, {6, 4, 10});
    v->AddComponent<ForwardMover>()->speed = 20;
    frames(150);
    ASSERT_GT(v->transform().position().z, 20);
    std::vector<std::string> folded;
    // Merges runs of equal entries: enter, stay, stay, stay, exit becomes enter, stay, exit. The
    // number of stays depends on how many steps the pass takes, which is not what is tested.
    for (const std::string& e : *heard)
        if (folded.empty() || folded.back() != e) folded.push_back(e);
    EXPECT_EQ(folded, (std::vector<std::string>{"trigger enter volume", "trigger stay volume", "trigger exit volume"}));
}

INSTANTIATE_TEST_SUITE_P(
    Listeners, DeclaredReactionTest,
    ::testing::Values(DeclaredCase{"FromABase", [](GameObject& go) { return &go.AddComponent<InheritedLog>()->events; }},
                      DeclaredCase{"Private", [](GameObject& go) { return &go.AddComponent<HiddenLog>()->events; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TriggerNeedsABodyOnOneSide) {
    // The zone reaches 2 units from the origin, so the crate and the coin both lie inside it from
    // the start. As none of the three has a body, ten frames must pass in silence.
    GameObject* zone = box("zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactLog>();
    box("crate", {0, 0, 0}, {1, 1, 1});
    coin("coin", {1, 0, 0});
    frames(10);
    EXPECT_TRUE(zoneLog->events.empty());
    // Giving the zone a body while the overlap already exists must bring the enters at the next
    // step, without the objects having to part and meet again.
    zone->AddComponent<Rigidbody>()->isKinematic = true;
    frames(1);
    std::vector<std::string> entered = zoneLog->events;
    // Both enters come from the same step and their order is not part of the rule, so the list is
    // sorted before it is compared.
    std::sort(entered.begin(), entered.end());
    EXPECT_EQ(entered, (std::vector<std::string>{"trigger enter coin", "trigger enter crate"}));
}

TEST_F(TriggerTest, TwoVolumesWithBodiesMeetOnce) {
    // The two boxes overlap between x = 0 and x = 1. Each side has a body and each is a trigger,
    // so the pair could be found from either side; exact lists show that each listener is told
    // once per step.
    auto* a = volume("a", {0, 0, 0}, {2, 2, 2})->AddComponent<ContactLog>();
    auto* b = volume("b", {1, 0, 0}, {2, 2, 2})->AddComponent<ContactLog>();
    frames(3);  // two physics steps
    // The first step gives the enter and the second the stay. A pair handled twice would show up
    // as a doubled entry, which is why the raw events are compared here.
    EXPECT_EQ(a->events, (std::vector<std::string>{"trigger enter b", "trigger stay b"}));
    EXPECT_EQ(b->events, (std::vector<std::string>{"trigger enter a", "trigger stay a"}));
}

TEST_F(TriggerTest, CollidersOfOneBodyIgnoreEachOther) {
    GameObject* r = runner({0, 5, 0});
    // With no ground in the scene, gravity would pull the runner down during the frames.
    body->useGravity = false;
    // The sensor is a child of the runner without a Rigidbody of its own, so its collider belongs
    // to the runner's body. It is centred on the runner and overlaps the runner's own shape, yet
    // the log must stay empty.
    GameObject* sensor = GameObject::Create("sensor", r);
    auto* s = sensor->AddComponent<SphereCollider>();
    s->isTrigger = true;
    s->radius = 1;
    frames(5);
    EXPECT_TRUE(log->events.empty());
    EXPECT_EQ(s->attachedRigidbody(), body);
}

TEST_F(TriggerTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject* r = runner({0, 0.965f, 0});
    body->useGravity = false;
    GameObject* head = GameObject::Create("head", r);
    // The head's centre ends up at 0.965 + 1.2 = 2.165 and its top at 2.465. The coin at 2.6 with
    // radius 0.5 reaches down to 2.1, so the two overlap from the first step.
    head->transform().setLocalPosition({0, 1.2f, 0});
    head->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* headLog = head->AddComponent<ContactLog>();
    auto* coinLog = coin("coin", {0, 2.6f, 0})->AddComponent<ContactLog>();
    frames(2);  // one physics step
    EXPECT_EQ(headLog->events, (std::vector<std::string>{"trigger enter coin"}));
    // The runner's log sits on the body's object and hears what the child collider touched. A
    // single entry also shows that the runner's own collider does not reach the coin.
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger enter coin"}));
    // The coin is told about the object that carries the collider, the head, and not about the
    // object that carries the body.
    EXPECT_EQ(coinLog->events, (std::vector<std::string>{"trigger enter head"}));
}

// A coin lying in a volume whose listener hears it stay: the coin's side has nobody to tell,
// until a listener comes to the coin, to the body the coin hangs from, or beside the volume's
// own listener, or the coin's listener is switched on; or the coin's listener hears it all
// along and a component standing before it on the coin goes.
enum class Late { AddedLater, AddedToItsBodyLater, AddedBesideTheVolumesLater, SwitchedOnLater, OneBeforeItGoes };

struct LateListenerCase {
    const char* name;
    Late late;
};

// Has no reaction of its own.
class Bystander : public Component {};

class LateListenerTest : public TriggerTest, public ::testing::WithParamInterface<LateListenerCase> {};

TEST_P(LateListenerTest, HearsTheCoinStayFromThenOn) {
    const Late late = GetParam().late;
    // The volume and the coin share a centre, so they overlap from the first step and nothing
    // moves. Any change in what is heard therefore comes from the change of listeners.
    GameObject* v = volume("volume", {0, 1, 0}, {2, 2, 2});
    auto* volumeLog = v->AddComponent<ContactLog>();
    GameObject* holder = nullptr;
    // Only this case needs a parent with a body. The coin then counts as a collider of the
    // holder's body, and a listener on the holder is due the coin's events.
    if (late == Late::AddedToItsBodyLater) {
        holder = GameObject::Create("holder");
        holder->AddComponent<Rigidbody>()->isKinematic = true;
    }
    GameObject* c = coin("coin", {0, 1, 0});
    if (holder) c->transform().SetParent(&holder->transform());
    // Added ahead of the log so that it stands before it among the coin's components. Destroying
    // it later shifts the log's place, and the log must go on hearing.
    Bystander* bystander = late == Late::OneBeforeItGoes ? c->AddComponent<Bystander>() : nullptr;
    ContactLog* coinLog = nullptr;
    if (late == Late::SwitchedOnLater || late == Late::OneBeforeItGoes) coinLog = c->AddComponent<ContactLog>();
    if (late == Late::SwitchedOnLater) coinLog->setEnabled(false);
    frames(8);
    // Baseline from the volume's listener, present throughout. At least two stays prove that the
    // contact was settled before the change, so a late listener cannot owe its events to a new
    // enter.
    const int toldBefore = volumeLog->count("trigger stay coin");
    ASSERT_GE(toldBefore, 2);
    // Only a log that already exists can have a count. In the OneBeforeItGoes case the coin's log
    // has been hearing stays, and these must not count as heard after the change.
    const int heardBefore = coinLog ? coinLog->count("trigger stay volume") : 0;
    std::string heardAs = "trigger stay volume";
    switch (late) {
        case Late::AddedLater: coinLog = c->AddComponent<ContactLog>(); break;
        case Late::AddedToItsBodyLater: coinLog = holder->AddComponent<ContactLog>(); break;
        case Late::AddedBesideTheVolumesLater:
            coinLog = v->AddComponent<ContactLog>();
            // This listener sits on the volume, so the other side of its contact is the coin and
            // the text to count changes with it.
            heardAs = "trigger stay coin";
            break;
        case Late::SwitchedOnLater: coinLog->setEnabled(true); break;
        case Late::OneBeforeItGoes: GameObject::DestroyImmediate(bystander); break;
    }
    frames(8);
    // Every step from then on tells both sides.
    const int heard = coinLog->count(heardAs) - heardBefore;
    EXPECT_GE(heard, 2);
    // Compares gains rather than totals. If the volume's count goes from 3 to 7, the late listener
    // must have gained 4 as well; one less would mean that it missed the first step after the
    // change.
    EXPECT_EQ(heard, volumeLog->count("trigger stay coin") - toldBefore);
}

INSTANTIATE_TEST_SUITE_P(Listeners, LateListenerTest,
                         ::testing::Values(LateListenerCase{"AddedLater", Late::AddedLater},
                                           LateListenerCase{"AddedToItsBodyLater", Late::AddedToItsBodyLater},
                                           LateListenerCase{"AddedBesideTheVolumesLater",
                                                            Late::AddedBesideTheVolumesLater},
                                           LateListenerCase{"SwitchedOnLater", Late::SwitchedOnLater},
                                           LateListenerCase{"OneBeforeItGoes", Late::OneBeforeItGoes}),
                         [](const auto& info) { return std::string(info.param.name); });

// The only listener on a volume: on hearing the coin stay a third time it gives the volume a
// second listener, which hears that same step's stay as if it had always been there.
class Summoner : public Component {
public:
    int stays = 0;
    ContactLog* summoned = nullptr;
    void OnTriggerStay(Collider&) override {
        // The new component is added while a stay is being delivered to this same object, so the
        // delivery has to cope with its listeners growing midway. The equality test makes it
        // happen once.
        if (++stays == 3) summoned = gameObject().AddComponent<ContactLog>();
    }
};

TEST_F(TriggerTest, AListenerMadeWhileTheOnlyOneHearsIsToldTheSameStep) {
    auto* summoner = volume("volume", {0, 1, 0}, {2, 2, 2})->AddComponent<Summoner>();
    coin("coin", {0, 1, 0});
    frames(8);
    ASSERT_NE(summoner->summoned, nullptr);
    // The summoned log hears the third stay and those after it, missing two. With 6 stays in all
    // it has heard numbers 3, 4, 5 and 6, which is 6 - 2 = 4.
    EXPECT_EQ(summoner->summoned->count("trigger stay coin"), summoner->stays - 2);
}

// The runner's pickup: reacts to each coin it touches with one of the things game code does.
class Picker : public Component {
public:
    std::function<void(Collider&)> react;
    // Calling an empty std::function throws, so react has to be set before the first frame in
    // which a coin may be touched.
    void OnTriggerEnter(Collider& other) override { react(other); }
};

struct ReactionCase {
    const char* name;
    std::function<void(Collider&)> react;
    bool coinLeaves;  // the coin's collider is gone or shrunk after the reaction
};

class ReactionTest : public TriggerTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, CallbacksMayDestroyHideOrChangeWhatTheyTouch) {
    ground("ground", -5, 60);
    // The runner starts at its resting height on the ground, so the solid contact lasts the whole
    // run and can be checked at the end.
    GameObject* r = runner({0, kStandingRest, 0});
    r->AddComponent<Picker>()->react = GetParam().react;
    r->AddComponent<ForwardMover>()->speed = 15;
    // Two coins side by side are touched in the same step.
    for (int i = 0; i < 5; ++i) {
        // The coins stand at z = 5, 13, 21, 29 and 37, with each twin 0.6 to the side at the same
        // z. Reacting to one coin must not spoil the event still due for its twin.
        coin("coin" + std::to_string(i), {0, 0.5f, 5.0f + 8.0f * static_cast<float>(i)});
        coin("twin" + std::to_string(i), {0.6f, 0.5f, 5.0f + 8.0f * static_cast<float>(i)});
    }
    frames(200);
    // The last pair stands at z = 37, so beyond 45 each coin has been met and left behind.
    ASSERT_GT(r->transform().position().z, 45);
    for (int i = 0; i < 5; ++i) {
        for (const std::string name : {"coin", "twin"}) {
            const std::string id = name + std::to_string(i);
            EXPECT_EQ(log->count("trigger enter " + id), 1) << id;
            // An exit is owed even when the coin was destroyed in its enter callback, and it must
            // still carry the coin's name.
            EXPECT_EQ(log->count("trigger exit " + id), 1) << id;
            const auto enter = std::find(log->events.begin(), log->events.end(), "trigger enter " + id);
            const auto exit = std::find(log->events.begin(), log->events.end(), "trigger exit " + id);
            EXPECT_LT(enter, exit) << id;
            // Once the collider is gone or out of reach, the exit must follow the enter with no
            // stay between them. An untouched coin may be stayed in for some steps, so it is
            // exempt.
            if (GetParam().coinLeaves) {
                EXPECT_EQ(std::count(enter, exit, "trigger stay " + id), 0) << id;
            }
        }
    }
    // Losing coins in the middle of a step must not break the solid contact with the ground, not
    // even for a moment.
    EXPECT_EQ(log->count("exit ground"), 0);
}

// The reactions range from destroying the coin at once or later, through switching off the object
// or just its collider, to moving the shape 50 or 100 units up while it stays alive. Ignore
// changes nothing and is the control case.
INSTANTIATE_TEST_SUITE_P(
    Reactions, ReactionTest,
    ::testing::Values(
        ReactionCase{"Destroy", [](Collider& c) { GameObject::Destroy(&c.gameObject()); }, true},
        ReactionCase{"DestroyImmediate", [](Collider& c) { GameObject::DestroyImmediate(&c.gameObject()); }, true},
        ReactionCase{"Deactivate", [](Collider& c) { c.gameObject().SetActive(false); }, true},
        ReactionCase{"DisableCollider", [](Collider& c) { c.setEnabled(false); }, true},
        ReactionCase{"LiftColliderCenter", [](Collider& c) { c.center = {0, 50, 0}; }, true},
        ReactionCase{"MoveObjectAway", [](Collider& c) { c.transform().Translate({0, 100, 0}); }, true},
        ReactionCase{"Ignore", [](Collider&) {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct TurnedVolumeCase {
    const char* name;
    Vector3 turn;   // of the volume, 10 long by 2 wide before turning
    Vector3 thing;  // where a 1-unit box stands
    bool touches;
};

class TurnedVolumeTest : public TriggerTest, public ::testing::WithParamInterface<TurnedVolumeCase> {};

// A volume turned by quarter turns still fills exactly its bounds; one turned otherwise does not.
TEST_P(TurnedVolumeTest, OverlapFollowsTheTurnedShape) {
    const TurnedVolumeCase& c = GetParam();
    GameObject* v = volume("volume", {0, 0, 0}, {10, 2, 2});
    v->transform().setEulerAngles(c.turn);
    // This local hides the fixture's member of the same name; the events wanted here are the
    // volume's, and the scene has no runner.
    auto* log = v->AddComponent<ContactLog>();
    box("thing", c.thing, {1, 1, 1});
    frames(2);
    EXPECT_EQ(log->count("trigger enter thing"), c.touches ? 1 : 0);
}

// After a quarter turn the long side reaches z = 5, and a box at 5.4 starts at 4.9, so they touch;
// across x the volume ends at 1 and a box at 1.6 starts at 1.1. After an eighth turn the bounds
// reach about 4.24 in x and z, enclosing the box at (3.6, 3.6), but the long side runs along the
// other diagonal. The box's nearest corner is about 4.4 from the centre there, against a half
// width of 1.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedVolumeTest,
    ::testing::Values(TurnedVolumeCase{"QuarterTurnReachesAlongZ", {0, 90, 0}, {0, 0, 5.4f}, true},
                      TurnedVolumeCase{"QuarterTurnIsNarrowAcrossX", {0, 90, 0}, {1.6f, 0, 0}, false},
                      TurnedVolumeCase{"HalfTurnKeepsItsLength", {0, 180, 0}, {5.4f, 0, 0}, true},
                      TurnedVolumeCase{"EighthTurnMissesTheCornerOfItsBounds", {0, 45, 0}, {3.6f, 0, 3.6f}, false},
                      TurnedVolumeCase{"EighthTurnReachesAlongItsDiagonal", {0, 45, 0}, {2.5f, 0, -2.5f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct ReshapedCase {
    const char* name;
    std::function<void(BoxCollider&)> reshape;
};

class ReshapedStaticTriggerTest : public TriggerTest, public ::testing::WithParamInterface<ReshapedCase> {};

// A collider that never moves still takes a change of its fields at the next step.
TEST_P(ReshapedStaticTriggerTest, ReachesTheVolumeAfterItsFieldsChange) {
    GameObject* v = volume("volume", {0, 1, 0}, {2, 2, 2});
    auto* log = v->AddComponent<ContactLog>();
    // The box covers z from 9.5 to 10.5 while the volume ends at z = 1, so nothing touches until
    // the shape is changed. The box has no body and its transform is left alone throughout.
    GameObject* far = box("far", {0, 1, 10}, {1, 1, 1});
    auto* shape = far->GetComponent<BoxCollider>();
    shape->isTrigger = true;
    frames(5);
    // Several steps pass first, so the collider has already been taken in with its old shape. An
    // enter here would make the later count meaningless.
    ASSERT_EQ(log->count("trigger enter far"), 0);
    GetParam().reshape(*shape);
    frames(2);
    EXPECT_EQ(log->count("trigger enter far"), 1);
}

// Either change alone closes the gap: a depth of 20 around z = 10 covers 0 to 20 and reaches into
// the volume, and a centre moved by -10 puts the shape at z = 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReshapedStaticTriggerTest,
    ::testing::Values(ReshapedCase{"Size", [](BoxCollider& b) { b.size = Vector3(1, 1, 20); }},
                      ReshapedCase{"Center", [](BoxCollider& b) { b.center = Vector3(0, 0, -10); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
