#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "support/WorldFixture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

using support::PrintTo;

std::vector<std::string>* g_trace = nullptr;

class Recorder : public Component {
public:
    std::string label;
    bool startSequence = false;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override {
        note("Update");
        if (startSequence) {
            startSequence = false;
            StartCoroutine(sequence());
        }
    }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

    Coroutine sequence() {
        note("seq begin");
        co_await nextFrame();
        note("seq resumed");
    }

private:
    void note(const char* what) {
        if (g_trace) g_trace->push_back(label + what);
    }
};

// An object under `parent` whose recorder notes its callbacks under its own name.
GameObject* recorded(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Recorder>()->label = std::string(name) + " ";
    return go;
}

class Sleeper : public Component {
public:
    int* resumed = nullptr;
    float wait = 1;
    bool realTime = false;
    void Start() override { StartCoroutine(run()); }
    Coroutine run() {
        if (realTime) {
            co_await realSeconds(wait);
        } else {
            co_await seconds(wait);
        }
        ++*resumed;
    }
};

class FrameLoopTest : public WorldFixture {
protected:
    FrameLoopTest() { g_trace = &trace; }
    ~FrameLoopTest() override { g_trace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(FrameLoopTest, OneFrameRunsFixedStepsUpdateSequencesLateUpdateThenDestroys) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(trace, (std::vector<std::string>{"Awake", "OnEnable"}));
    trace.clear();
    r->startSequence = true;
    // A 0.02 s frame holds exactly one physics step before the update.
    world->step(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "seq begin", "LateUpdate"}));
    trace.clear();
    GameObject::Destroy(go);
    world->step(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"FixedUpdate", "Update", "seq resumed", "LateUpdate", "OnDisable",
                                               "OnDestroy"}));
}

TEST_F(FrameLoopTest, BuildScopeWakesComponentsAfterTheBuilderSetsThem) {
    world->beginBuild();
    auto* r = GameObject::Create("b")->AddComponent<Recorder>();
    r->label = "set:";
    EXPECT_TRUE(trace.empty());
    world->endBuild();
    EXPECT_EQ(trace, (std::vector<std::string>{"set:Awake", "set:OnEnable"}));
}

TEST_F(FrameLoopTest, AWorldNeverDrawnLeavesOutThePerFrameStepsOfPictureOnlyComponents) {
    world->setDrawsPictures(false);
    GameObject* go = GameObject::Create("figure");
    auto* pose = go->AddComponent<Recorder>();
    pose->label = "pose:";
    pose->setPictureOnly(true);
    go->AddComponent<Recorder>()->label = "logic:";
    trace.clear();
    world->step(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"pose:Start", "logic:Start", "logic:FixedUpdate", "logic:Update",
                                               "logic:LateUpdate"}));
    // Hidden and shown again, it still stays out.
    go->SetActive(false);
    go->SetActive(true);
    trace.clear();
    world->step(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"logic:FixedUpdate", "logic:Update", "logic:LateUpdate"}));
    // Once frames are drawn its steps run again, in their place.
    world->setDrawsPictures(true);
    trace.clear();
    world->step(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"pose:FixedUpdate", "logic:FixedUpdate", "pose:Update", "logic:Update",
                                               "pose:LateUpdate", "logic:LateUpdate"}));
}

// Updates that switch other objects on or off during the pass, in a world with more components
// than one word of the step list holds, and again after most of them are gone and the list has
// been packed: a component switched on later in the list runs in the same pass, one switched off
// before its turn does not, and everything else runs in the order it was attached.
class Switcher : public Component {
public:
    int index = 0;
    GameObject* wakes = nullptr;
    GameObject* stops = nullptr;
    std::vector<int>* ran = nullptr;
    void Update() override {
        ran->push_back(index);
        if (wakes) wakes->SetActive(true);
        if (stops) stops->SetActive(false);
        wakes = stops = nullptr;
    }
};

TEST_F(FrameLoopTest, AnUpdatePassSeesObjectsSwitchedOnOrOffBeforeTheirTurnAndPackingKeepsTheOrder) {
    constexpr int kCount = 200;
    std::vector<int> ran;
    std::vector<Switcher*> at;
    for (int i = 0; i < kCount; ++i) {
        auto* s = GameObject::Create("switcher")->AddComponent<Switcher>();
        s->index = i;
        s->ran = &ran;
        at.push_back(s);
    }
    world->step(0.02);  // every one starts
    auto object = [&](int i) { return &at[static_cast<std::size_t>(i)]->gameObject(); };
    auto pass = [&] {
        ran.clear();
        world->step(0.02);
        return ran;
    };
    auto every = [&](auto runs) {
        std::vector<int> order;
        for (int i = 0; i < kCount; ++i)
            if (runs(i)) order.push_back(i);
        return order;
    };

    object(64)->SetActive(false);
    object(90)->SetActive(false);
    at[63]->wakes = object(64);  // the last of a word wakes the first of the next
    at[65]->wakes = object(90);  // and one further on in the same word
    at[70]->stops = object(80);
    at[100]->stops = object(132);
    at[160]->stops = object(160);  // itself, once it has run
    at[8]->stops = object(4);      // one that has run already
    EXPECT_EQ(pass(), every([](int i) { return i != 80 && i != 132; }));
    const auto off = [](int i) { return i == 80 || i == 132 || i == 160 || i == 4; };
    EXPECT_EQ(pass(), every([&](int i) { return !off(i); }));

    // Most of the first 150 go, so the list is packed at the end of the frame.
    for (int i = 0; i < 150; ++i)
        if (i % 4 != 0) GameObject::Destroy(object(i));
    world->step(0.02);
    const auto survivor = [](int i) { return i >= 150 || i % 4 == 0; };
    EXPECT_EQ(pass(), every([&](int i) { return survivor(i) && !off(i); }));
    at[0]->wakes = object(160);
    at[152]->stops = object(196);
    EXPECT_EQ(pass(), every([&](int i) { return survivor(i) && (!off(i) || i == 160) && i != 196; }));
}

TEST_F(FrameLoopTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>();
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(trace.empty());
    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"Awake", "OnEnable"}));
    trace.clear();
    parent->SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"OnDisable"}));
}

constexpr double kNone = std::numeric_limits<double>::infinity();

struct WaitCase {
    const char* name;
    float wait;
    float timeScale;
    bool realTime;
    int expectedFrames;  // at 60 frames a second; -1: never within 400 frames
    double secondsToWait;  // real seconds to the end of the wait, seen once it began; inf: none timed
};

class WaitTimingTest : public WorldFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTimingTest, ResumesAfterTheExpectedNumberOfFrames) {
    const WaitCase& c = GetParam();
    Time::timeScale = c.timeScale;
    int resumed = 0;
    auto* s = GameObject::Create("s")->AddComponent<Sleeper>();
    s->resumed = &resumed;
    s->wait = c.wait;
    s->realTime = c.realTime;
    world->step(1.0 / 60.0);  // Start runs and the wait begins
    if (std::isinf(c.secondsToWait))
        EXPECT_TRUE(std::isinf(world->secondsToNextTimedWait())) << c.name;
    else
        EXPECT_NEAR(world->secondsToNextTimedWait(), c.secondsToWait, 1e-6) << c.name;
    const int taken = framesUntil([&] { return resumed > 0; }, 400);
    EXPECT_EQ(taken, c.expectedFrames) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitTimingTest,
    ::testing::Values(WaitCase{"tiny wait is one frame", 0.001f, 1, false, 1, kNone},
                      WaitCase{"tinier wait is one frame", 0.00001f, 1, false, 1, kNone},
                      WaitCase{"one second at 1", 1, 1, false, 60, 1},
                      WaitCase{"one second at 0.8 is 1.25 s of real time", 1, 0.8f, false, 75, 1.25},
                      WaitCase{"real seconds ignore the time scale", 1, 0.8f, true, 60, 1},
                      WaitCase{"frozen time never ends a wait", 1, 0, false, -1, kNone},
                      WaitCase{"frozen time never ends a tiny wait", 0.001f, 0, false, -1, kNone},
                      WaitCase{"real seconds run while frozen", 0.5f, 0, true, 30, 0.5}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Sequences of every kind of wait, one of them begun by another in the middle of a pass; each
// notes the frame in which it goes on.
class Waiters : public Component {
public:
    std::vector<std::string> log;
    bool ready = false;  // what `waitForReady` waits for

    void Start() override {
        StartCoroutine(waitLong());
        StartCoroutine(leader());
        StartCoroutine(waitForReady());
        StartCoroutine(waitRealTime());
    }
    Coroutine waitLong() {
        co_await seconds(100);
        note("long");
    }
    Coroutine leader() {
        co_await seconds(0.5f);
        note("leader");
        StartCoroutine(follower());
        co_await seconds(0.25f);
        note("leader again");
    }
    Coroutine follower() {
        co_await seconds(0.001f);
        note("follower");
        co_await fixedStep();
        note("follower after a physics step");
        co_await nextFrame();
        note("follower next frame");
    }
    Coroutine waitForReady() {
        auto isReady = [this] { return ready; };
        co_await until(isReady);
        note("ready");
    }
    Coroutine waitRealTime() {
        co_await realSeconds(0.2f);
        note("real time");
    }

private:
    void note(const char* what) { log.push_back(std::to_string(Time::frameCount) + " " + what); }
};

// Frames in which no sequence can go on are not walked; every sequence still goes on in the frame
// its wait ends, whatever the others wait for and whenever it began.
TEST_F(FrameLoopTest, EachSequenceGoesOnInTheFrameItsWaitEndsWhateverTheOthersWaitFor) {
    auto* w = GameObject::Create("w")->AddComponent<Waiters>();
    frames(40);
    w->ready = true;
    frames(20);
    // The waits begin in frame 1 (real time: 1/60 s + 0.2f s ends just after frame 13). The
    // follower, begun in frame 31's pass, goes on in the next frame and then in the physics step
    // of the frame after.
    EXPECT_EQ(w->log, (std::vector<std::string>{"14 real time", "31 leader", "32 follower",
                                                "33 follower after a physics step", "34 follower next frame",
                                                "41 ready", "46 leader again"}));
}

// Shown, it takes a sibling out of its hierarchy and shows another hierarchy.
class Rearranger : public Component {
public:
    GameObject* sibling = nullptr;
    GameObject* other = nullptr;
    void OnEnable() override {
        g_trace->push_back("rearrange");
        sibling->transform().SetParent(nullptr, false);
        other->SetActive(true);
    }
};

TEST_F(FrameLoopTest, ShowingAHierarchyReachesEachChildOnceWhileCallbacksRearrangeIt) {
    GameObject* panel = GameObject::Create("panel");
    panel->SetActive(false);
    GameObject* other = GameObject::Create("other");
    other->SetActive(false);
    auto* rearranger = GameObject::Create("first", panel)->AddComponent<Rearranger>();
    rearranger->sibling = recorded("moved", panel);
    recorded("last", panel);
    rearranger->other = other;
    recorded("x", other);
    recorded("y", other);
    frames(1);
    trace.clear();
    panel->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"rearrange", "moved Awake", "moved OnEnable", "x Awake", "x OnEnable", "y Awake",
                                               "y OnEnable", "last Awake", "last OnEnable"}));
    EXPECT_EQ(rearranger->sibling->transform().parent(), nullptr);
    EXPECT_TRUE(rearranger->sibling->activeInHierarchy());
}

// A deep walk over more children than any walk before makes room while the walks above it go on
// through their own lists.
TEST_F(FrameLoopTest, ShowingAWideBranchDeepInAHierarchyReachesEveryObject) {
    GameObject* root = GameObject::Create("root");
    GameObject* wide = GameObject::Create("wide", root);
    GameObject* after = GameObject::Create("after", root);
    std::vector<GameObject*> leaves;
    for (int i = 0; i < 40; ++i) leaves.push_back(GameObject::Create("leaf", wide));
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(after->activeInHierarchy());
    EXPECT_TRUE(std::all_of(leaves.begin(), leaves.end(), [](const GameObject* g) { return g->activeInHierarchy(); }));
}

// Destroyed, it moves a sibling that is still to be destroyed under an object that stays.
class Mover : public Component {
public:
    GameObject* sibling = nullptr;
    GameObject* keeper = nullptr;
    void OnDestroy() override {
        g_trace->push_back("move");
        sibling->transform().SetParent(&keeper->transform(), false);
    }
};

// A hierarchy goes as one: children first, each once, and one moved away by a callback on the
// way still goes with it and leaves the object it was moved under.
TEST_F(FrameLoopTest, DestroyingAHierarchyTakesEveryChildEvenOneMovedAwayOnTheWay) {
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* root = recorded("root", nullptr);
    GameObject* first = recorded("first", root);
    recorded("leaf", first);
    auto* mover = GameObject::Create("mover", root)->AddComponent<Mover>();
    mover->sibling = recorded("moved", root);
    mover->keeper = keeper;
    Ref<GameObject> moved = mover->sibling;
    frames(1);
    trace.clear();
    GameObject::DestroyImmediate(root);
    EXPECT_EQ(trace, (std::vector<std::string>{"leaf OnDisable", "leaf OnDestroy", "first OnDisable", "first OnDestroy",
                                               "move", "moved OnDisable", "moved OnDestroy", "root OnDisable",
                                               "root OnDestroy"}));
    EXPECT_FALSE(moved);
    EXPECT_TRUE(keeper->transform().children().empty());
    EXPECT_EQ(world->objectCount(), 1u);
    frames(1);
}

TEST_F(FrameLoopTest, DestroyingTheOwnerMidWaitEndsItsSequences) {
    int resumed = 0;
    GameObject* go = GameObject::Create("s");
    auto* s = go->AddComponent<Sleeper>();
    s->resumed = &resumed;
    s->wait = 0.5f;
    frames(2);
    EXPECT_EQ(world->runningCoroutines(), 1u);
    GameObject::Destroy(go);
    frames(60);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(world->runningCoroutines(), 0u);
}

class Stepper : public Component {
public:
    int began = 0;
    int resumed = 0;
    Coroutine run() {
        ++began;
        co_await nextFrame();
        ++resumed;
    }
};

TEST_F(FrameLoopTest, KeepingFramesForASequenceNeitherStartsNorRunsItAndItRunsLaterAsEver) {
    auto* stepper = GameObject::Create("s")->AddComponent<Stepper>();
    Coroutine::keepFrames(2, [stepper] { return stepper->run(); });
    frames(2);
    EXPECT_EQ(stepper->began, 0);
    EXPECT_EQ(world->runningCoroutines(), 0u);
    stepper->StartCoroutine(stepper->run());
    stepper->StartCoroutine(stepper->run());
    EXPECT_EQ(stepper->began, 2);
    frames(2);
    EXPECT_EQ(stepper->resumed, 2);
    EXPECT_EQ(world->runningCoroutines(), 0u);
}

class Waiter : public Component {
public:
    int resumed = 0;
    Coroutine after(int frames) {
        for (int i = 0; i < frames; ++i) co_await nextFrame();
        ++resumed;
    }
    Coroutine stopAllAfter(int frames) {
        for (int i = 0; i < frames; ++i) co_await nextFrame();
        StopAllCoroutines();
    }
};

TEST_F(FrameLoopTest, HidingTheOwnerStopsTheSequenceStillWaitingAfterOthersEndedOrWereStopped) {
    GameObject* go = GameObject::Create("w");
    auto* waiter = go->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->after(1));
    waiter->StopCoroutine(waiter->StartCoroutine(waiter->after(1)));
    waiter->StartCoroutine(waiter->after(3));
    frames(2);
    EXPECT_EQ(waiter->resumed, 1);
    EXPECT_EQ(world->runningCoroutines(), 1u);
    go->SetActive(false);
    EXPECT_EQ(world->runningCoroutines(), 0u);
    go->SetActive(true);
    frames(5);
    EXPECT_EQ(waiter->resumed, 1);
    waiter->StartCoroutine(waiter->after(2));
    GameObject::DestroyImmediate(go);
    EXPECT_EQ(world->runningCoroutines(), 0u);
}

TEST_F(FrameLoopTest, StoppingAllInThePassWhereOneEndedStillLetsALaterHideStopTheNextSequence) {
    GameObject* go = GameObject::Create("w");
    auto* waiter = go->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->after(1));
    waiter->StartCoroutine(waiter->stopAllAfter(1));
    waiter->StartCoroutine(waiter->after(5));
    frames(2);
    EXPECT_EQ(waiter->resumed, 1);
    EXPECT_EQ(world->runningCoroutines(), 0u);
    waiter->StartCoroutine(waiter->after(3));
    go->SetActive(false);
    EXPECT_EQ(world->runningCoroutines(), 0u);
}

TEST_F(FrameLoopTest, TimeScaleZeroFreezesPhysicsStepsButFramesGoOn) {
    GameObject::Create("r")->AddComponent<Recorder>();
    Time::timeScale = 0;
    trace.clear();
    frames(10);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "FixedUpdate"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Update"), 10);
    EXPECT_EQ(Time::frameCount, 10u);
}

TEST_F(FrameLoopTest, LongFramesAreClamped) {
    world->step(5.0);
    EXPECT_NEAR(Time::deltaTime, Time::maximumDeltaTime, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 5.0f, 1e-6);
}

TEST_F(FrameLoopTest, WeakReferencesReadNullAfterDestroy) {
    GameObject* go = GameObject::Create("coin");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> goRef = go;
    Ref<Recorder> compRef = r;
    GameObject::Destroy(go);
    EXPECT_TRUE(goRef) << "a destroy waits for the end of the frame";
    world->step(1.0 / 60.0);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(goRef.get(), nullptr);
    // A new object reusing the slot is not reached through the old handle.
    GameObject* next = GameObject::Create("next");
    EXPECT_FALSE(goRef);
    EXPECT_EQ(Ref<GameObject>(next).get(), next);
}

TEST_F(FrameLoopTest, DelayedDestroyWaitsForEngineTime) {
    Ref<GameObject> go = GameObject::Create("fx");
    GameObject::Destroy(go.get(), 0.5f);
    frames(29);
    EXPECT_TRUE(go);
    frames(2);
    EXPECT_FALSE(go);
}

TEST_F(FrameLoopTest, PrefabCopiesAreFreshAndCanBeChanged) {
    int built = 0;
    Prefab coin{"coin", [&] {
                    ++built;
                    GameObject* root = GameObject::Create("coin");
                    GameObject::Create("Coincon", root)->tag = "coin";
                    root->AddComponent<Recorder>();
                    return root;
                }};
    GameObject* a = GameObject::Instantiate(coin, {1, 2, 3}, math::Euler(0, 90, 0));
    GameObject* b = GameObject::Instantiate(coin, {0, 0, 0}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(a, b);
    EXPECT_EQ(built, 2);
    EXPECT_NEAR(glm::distance(a->transform().position(), Vector3(1, 2, 3)), 0, 1e-5);
    EXPECT_NEAR(a->transform().eulerAngles().y, 90, 1e-3);
    a->name = "coinend";
    a->AddComponent<Recorder>();
    EXPECT_EQ(a->components().size(), 2u);
    EXPECT_EQ(b->name, "coin");
    EXPECT_EQ(a->FindChild("Coincon")->tag, "coin");
    EXPECT_EQ(GameObject::Instantiate(Prefab{}, {0, 0, 0}, Quaternion(1, 0, 0, 0)), nullptr);
}

TEST_F(FrameLoopTest, SceneLoadRebuildsAndKeepsObjectsMarkedToStay) {
    int builds = 0;
    world->registerScene("mainlv", [&](World&) {
        ++builds;
        GameObject::Create("panel");
    });
    world->loadSceneNow("mainlv");
    Ref<GameObject> first = GameObject::Find("panel");
    GameObject* kept = GameObject::Create("music");
    GameObject::DontDestroyOnLoad(kept);
    world->LoadScene("mainlv");
    EXPECT_TRUE(first) << "the load waits for the end of the frame";
    world->step(1.0 / 60.0);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("panel"), nullptr);
    EXPECT_NE(GameObject::Find("music"), nullptr);
}

}  // namespace
