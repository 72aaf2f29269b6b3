/*
 * Checks four small pieces of the interface by driving the loaded game frame by frame: the
 * character model beside the results, the sparkles from an opened box, an object kept across a
 * scene reload, and the camera switch for the shop. The tests act through button clicks and saved
 * choices, let frames pass, then read the scene's state. Order matters throughout: the menu has to
 * be up before a run, a box or the shop can be opened, and changes on screen are read after at
 * least one frame.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "ui/DonDestroi.h"
#include "ui/FlowFixture.h"
#include "ui/UiBoxEffct.h"
#include "engine/render/Camera.h"
#include "ui/Showandhide.h"

namespace {

using engine::GameObject;

// ---- the character beside the results ----

class ResultsCharacterTest : public FlowFixture {
protected:
    void SetUp() override {
        toMenu();
        save().savemuving(100000);  // no new best: the results panel comes at once
    }
    void toResults() {
        startRun();
        crash(10, 1);
        // A positive result means the panel came up after some frames; the helper would fail here
        // rather than let a test read a screen that isn't there.
        ASSERT_GT(framesUntil([&] { return shown(ui().Playagainshowhide); }), 0);
    }
    // The models standing there, by name.
    std::vector<std::string> standing() {
        std::vector<std::string> names;
        // An empty list therefore means either that the whole stand is hidden or that no model on
        // it is active.
        if (!shown(ui().showPlayeronlost)) return names;
        for (engine::Transform* model : ui().showPlayeronlost->FindChild("allplayer")->transform().children())
            if (model->gameObject().activeSelf()) names.push_back(model->gameObject().name);
        return names;
    }
};

TEST_F(ResultsCharacterTest, TheChosenCharacterStandsBesideEveryResultsScreenAndGoesWithPlayAgain) {
    EXPECT_TRUE(standing().empty());
    save().Setnowcharacter("nvgau");
    toResults();
    EXPECT_EQ(standing(), std::vector<std::string>{"nvgau"});

    ASSERT_EQ(engine::EventSystem::get().click("playAgain"), engine::EventSystem::ClickResult::Pressed);
    frames(1);
    EXPECT_FALSE(shown(ui().showPlayeronlost));

    // A choice made since is the one shown next time.
    save().Setnowcharacter("nvgirl");
    // The new run has to be under way before it can be crashed, so this waits for the play flag
    // after the second choice is saved.
    ASSERT_GT(framesUntil([] { return Playermuving::isplay; }), 0);
    crash(10, 1);
    ASSERT_GT(framesUntil([&] { return shown(ui().Playagainshowhide); }), 0);
    EXPECT_EQ(standing(), std::vector<std::string>{"nvgirl"});
}

// ---- the sparkles of the mystery box ----

class BoxSparklesTest : public FlowFixture {
protected:
    void openTheBox() {
        toMenu();
        ui().panelbox->SetActive(true);
        frames(1);
        ASSERT_EQ(engine::EventSystem::get().click("tabtothebox"), engine::EventSystem::ClickResult::Pressed);
    }
    static std::vector<UiBoxEffct*> sparkles(GameObject& emitter) {
        std::vector<UiBoxEffct*> out;
        // A child counts as a sparkle when it has the component and also carries the tag "bum";
        // other children of the emitter are passed over.
        for (engine::Transform* child : emitter.transform().children())
            if (auto* s = child->gameObject().GetComponent<UiBoxEffct>(); s && child->gameObject().CompareTag("bum"))
                out.push_back(s);
        return out;
    }
};

TEST_F(BoxSparklesTest, AnOpenBoxSendsOutSparklesThatNeverCrawl) {
    openTheBox();
    GameObject* emitter = GameObject::Find("imgshow");
    ASSERT_TRUE(emitter && emitter->activeInHierarchy());
    int seen = 0;
    std::set<float> speeds;
    // Thirty seconds of sparkles: about three hundred of them, ninety steps in each.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        // Sparkles may be destroyed during the frame, so they are held by Ref, which then tests
        // false, instead of by raw pointer. The position is copied beforehand to measure the step
        // afterwards.
        std::vector<std::pair<engine::Ref<UiBoxEffct>, engine::Vector2>> before;
        for (UiBoxEffct* s : sparkles(*emitter)) before.emplace_back(s, s->GetComponent<engine::UIRect>()->anchoredPosition);
        frames(1, frame % 2 ? 1.0 / 30 : 1.0 / 60);  // a step a frame, however long the frame
        for (const auto& [s, at] : before) {
            if (!s) continue;
            // Both speeds are checked to be beyond 1 in size, so a sparkle can't linger at the
            // origin and be counted twice.
            if (at == engine::Vector2(0, 0)) ++seen;  // its first step from the box
            for (float v : {s->speedx, s->speedy}) {
                speeds.insert(v);
                // Allowed speeds run from -15 up to but not including -1, and from just above 1 up
                // to 14. So -15, -2, 2 and 14 pass, while -1, 0 and 1 would be a crawl and fail.
                ASSERT_TRUE(v >= -15 && v <= 14 && (v < -1 || v > 1)) << v;
            }
            // The step equals the speed itself and isn't multiplied by the frame time: a speedx of
            // 10 moves the sparkle 10 units in a 1/60 s frame and in a 1/30 s frame alike.
            EXPECT_EQ(s->GetComponent<engine::UIRect>()->anchoredPosition - at, engine::Vector2(s->speedx, s->speedy));
        }
    }
    EXPECT_GT(seen, 250);
    // The set is searched for exact floats, so these three lines need the values 10, -15 and 14
    // themselves to have turned up, both ends of the range among them.
    EXPECT_TRUE(speeds.count(10));
    EXPECT_TRUE(speeds.count(-15));
    EXPECT_TRUE(speeds.count(14));
    EXPECT_LE(sparkles(*emitter).size(), 20u) << "each goes after 1.5 s";
}

TEST_F(BoxSparklesTest, SparklesGoAfterASecondAndAHalfAndStopWithTheClosedBox) {
    openTheBox();
    GameObject& emitter = *GameObject::Find("imgshow");
    ASSERT_GT(framesUntil([&] { return !sparkles(emitter).empty(); }, 60), 0);
    // The Ref turns false once the sparkle is destroyed, which is what the wait below looks for.
    engine::Ref<UiBoxEffct> first = sparkles(emitter).front();
    const double born = engine::Time::time;
    ASSERT_GT(framesUntil([&] { return !first; }), 0);
    // The birth is noticed at a frame's end and so is the death, hence a tolerance of one 1/60 s
    // frame plus a little for rounding.
    EXPECT_NEAR(engine::Time::time - born, UiBoxEffct::kSparkleSeconds, 1.0 / 60 + 1e-6);
    // Sparkles are no taps: the close button under them still answers.
    engine::Time::timeScale = 1;
    // A close tap is refused until this flag is up, so clicking earlier would leave the panel
    // open.
    ASSERT_GT(framesUntil([&] { return ui().Closebox; }), 0);
    ASSERT_EQ(engine::EventSystem::get().click("tabtoclosebox"), engine::EventSystem::ClickResult::Pressed);
    frames(1);
    // Closing hides the panel without destroying it, so the emitter reference can still be read
    // here.
    EXPECT_FALSE(emitter.activeInHierarchy());
}

// ---- an object kept across a reload ----

TEST_F(FlowFixture, AKeptObjectOutlivesTheHomeReloadAndOthersAreBuiltAnew) {
    toMenu();
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<DonDestroi>();
    // The child gets no DonDestroi of its own; it has to survive through its parent.
    GameObject* child = GameObject::Create("inside", kept);
    // Refs are taken before the reload because the raw pointers would say nothing about whether
    // their objects still exist. The menu's Ref is the counter-check: if it stayed alive, no
    // reload took place and the kept object would prove nothing.
    const engine::Ref<GameObject> keptRef(kept), childRef(child), menuRef(ui().panelmain.get());
    ui().gotohome();
    frames(2);
    EXPECT_FALSE(menuRef) << "the scene was loaded again";
    ASSERT_TRUE(world->findObjectOfType<UImanager>());
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
}

// ---- the switch between the menu and the shop's 3D view ----

TEST_F(FlowFixture, TheShopLooksFlatAtItsStageAndTheMenuComesBackInPerspective) {
    toMenu();
    auto& view = *world->findObjectOfType<Showandhide>();
    const engine::Camera& lens = *view.cam->GetComponent<engine::Camera>();
    engine::Animator* model = Playermuving::player->animationPlayer.get();
    ASSERT_TRUE(model);
    auto press = [](const char* operation) {
        // An ASSERT inside a lambda leaves the lambda alone, so the test body carries on after a
        // failed press.
        ASSERT_EQ(engine::EventSystem::get().click(operation), engine::EventSystem::ClickResult::Pressed) << operation;
    };

    press("openshop");
    frames(1);
    EXPECT_TRUE(lens.orthographic);
    EXPECT_FLOAT_EQ(lens.farClipPlane, Showandhide::kShopFarClip);
    EXPECT_TRUE(shown(view.MEnubuy));
    EXPECT_FALSE(shown(ui().panelmain));
    EXPECT_FALSE(shown(view.map));
    EXPECT_FALSE(model->enabled()) << "the runner's model stands still behind the shop";
    // Everything of the stage lies within the flat view's depth.
    for (engine::Transform* part : view.MEnubuy->transform().children()) {
        // In the camera's own space z is the distance ahead of the lens, so each part's position
        // must fall between the near and far planes or it would be clipped. The positions of the
        // direct children are tested, not their size.
        const float depth = lens.transform().InverseTransformPoint(part->position()).z;
        EXPECT_GT(depth, lens.nearClipPlane) << part->gameObject().name;
        EXPECT_LT(depth, lens.farClipPlane) << part->gameObject().name;
    }

    // Closing has to undo each change made by opening: projection, far plane, stage, menu, map and
    // the runner's animator.
    press("closeshop");
    frames(1);
    EXPECT_FALSE(lens.orthographic);
    EXPECT_FLOAT_EQ(lens.farClipPlane, Showandhide::kMainFarClip);
    EXPECT_FALSE(shown(view.MEnubuy));
    EXPECT_TRUE(shown(ui().panelmain));
    EXPECT_TRUE(shown(view.map));
    EXPECT_TRUE(model->enabled());
}

}  // namespace
