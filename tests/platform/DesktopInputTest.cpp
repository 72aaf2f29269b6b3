/*
 * Pushes made-up SDL events through the desktop frontend and checks what components in a world get
 * to see of them. A script holds the events of successive frames; play() queues them, pumps the
 * frontend, steps the world and returns the pointer state recorded in each frame. Key and mouse
 * scripts are compared with finger scripts that should look the same to the game. The window and
 * SDL's queue outlive the single test, while the world is made anew, so leftovers are flushed
 * before a test and input is reset before a script.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenFrontend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using engine::Input;
using engine::Vector2;

// The primary pointer as a component reads it in Update.
struct PointerFrame {
    // In screen pixels from the bottom-left corner, the same space the finger and mouse helpers
    // take.
    Vector2 position;
    bool down, up, held;
};

// Adds one entry per Update, so the index in the recording is the frame number of the script.
class PointerRecorder : public engine::Component {
public:
    // Borrowed from play(), and must be set before the first step because Update writes through it
    // unchecked.
    std::vector<PointerFrame>* frames = nullptr;
    void Update() override {
        frames->push_back({Input::mousePosition(), Input::GetMouseButtonDown(), Input::GetMouseButtonUp(), Input::GetMouseButton()});
    }
};

class PauseWatcher : public engine::Component {
public:
    std::vector<bool> reports;
    void OnApplicationPause(bool paused) override { reports.push_back(paused); }
};

// Events put on SDL's queue frame by frame; each frame is pumped by the frontend and stepped.
using Script = std::vector<std::vector<SDL_Event>>;

class DesktopInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        frontend = testing_support::offscreenFrontend(why);
        // The skip returns from SetUp with world still null; TearDown runs all the same, and
        // resetting a null pointer does nothing.
        if (!frontend) GTEST_SKIP() << "no GL context could be made at all: " << why;
        // The queue is shared by the whole binary, so an event left by an earlier test would
        // otherwise turn up in this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::Time::reset();
        world = std::make_unique<engine::World>();
        // Handles whatever reached the queue since the flush, so that frame 0 of a script starts
        // with its own events.
        frontend->pumpEvents(*world);
    }
    void TearDown() override { world.reset(); }

    // Runs exactly the given number of frames. A script of four entries played for ten frames
    // leaves frames 4 to 9 without events, which gives swipes begun by a key time to finish;
    // entries past the frame count are not played.
    std::vector<PointerFrame> play(const Script& script, int frames = 10) {
        Input::reset();
        std::vector<PointerFrame> recorded;
        engine::GameObject* go = engine::GameObject::Create("recorder");
        go->AddComponent<PointerRecorder>()->frames = &recorded;
        for (int f = 0; f < frames; ++f) {
            if (f < static_cast<int>(script.size()))
                for (SDL_Event e : script[static_cast<std::size_t>(f)]) SDL_PushEvent(&e);
            // Pumping comes before the step, so an event of frame f is seen by the Update of frame
            // f and not one frame later.
            frontend->pumpEvents(*world);
            world->step(frontend->frameTime());
        }
        // The recorder holds a pointer to the local vector. It has to go before the return, or the
        // next play() in the same world would step it and write into a dead vector.
        engine::GameObject::DestroyImmediate(go);
        return recorded;
    }

    static int width() { return engine::Screen::width; }
    static int height() { return engine::Screen::height; }

    // Builds a key press without a release, so a swipe that follows has to come from the press
    // alone. The sym is looked up from the scancode in the current layout, keeping the two
    // consistent.
    static SDL_Event key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        return e;
    }
    // A finger at a screen pixel (origin bottom-left); SDL gives fingers in window fractions, y down.
    static SDL_Event finger(Uint32 type, Vector2 p, SDL_FingerID id = 3) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // In a 640 by 360 window the pixel (100, 100) becomes x 0.15625 and y 1 - 0.2778 = 0.7222.
        e.tfinger.x = p.x / static_cast<float>(width());
        e.tfinger.y = 1.0f - p.y / static_cast<float>(height());
        e.tfinger.pressure = 1;
        return e;
    }
    // The mouse at a screen pixel; SDL gives window points, y down.
    static SDL_Event mouse(Uint32 type, Vector2 p, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = static_cast<Sint32>(std::lround(p.x));
            e.motion.y = static_cast<Sint32>(std::lround(static_cast<float>(height()) - p.y));
            // A drag reports the left button as held in its motion events.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(std::lround(p.x));
            e.button.y = static_cast<Sint32>(std::lround(static_cast<float>(height()) - p.y));
        }
        return e;
    }

    // The size check is an ASSERT because the loop indexes both recordings by the length of the
    // first. It leaves this helper only, and the calling test carries on. The position tolerance
    // of 0.01 pixel absorbs the rounding of finger fractions, while the flags must match exactly.
    static void expectSame(const std::vector<PointerFrame>& a, const std::vector<PointerFrame>& b, const char* what) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].position.x, b[i].position.x, 0.01f) << what << ", frame " << i;
            EXPECT_NEAR(a[i].position.y, b[i].position.y, 0.01f) << what << ", frame " << i;
            EXPECT_EQ(a[i].down, b[i].down) << what << ", frame " << i;
            EXPECT_EQ(a[i].up, b[i].up) << what << ", frame " << i;
            EXPECT_EQ(a[i].held, b[i].held) << what << ", frame " << i;
        }
    }

    // Borrowed from offscreenFrontend(), which keeps one frontend for the whole run, so no test
    // may delete it.
    platform::DesktopFrontend* frontend = nullptr;
    std::unique_ptr<engine::World> world;
};

struct KeySwipe {
    SDL_Scancode key;
    // A unit vector in screen axes with y up, so Up is (0, 1) although SDL counts y downwards.
    Vector2 direction;
    const char* name;
};

class KeySwipes : public DesktopInput, public ::testing::WithParamInterface<KeySwipe> {};

// One key press in frame 0 must give the same ten frames as a finger that goes down, moves twice
// and lifts in frames 0 to 3.
TEST_P(KeySwipes, MatchTheFingerSwipeFrameByFrame) {
    const KeySwipe k = GetParam();
    const std::vector<PointerFrame> byKey = play({{key(k.key)}});
    // The same swipe by hand: from the middle, a quarter of the short side, over three frames.
    const Vector2 start(width() * 0.5f, height() * 0.45f);
    // In a 640 by 360 window the start is (320, 162) and the reach 360 / 4 = 90, so Left passes
    // (275, 162) and ends at (230, 162).
    const Vector2 end = start + k.direction * (static_cast<float>(std::min(width(), height())) / 4.0f);
    const Vector2 middle = (start + end) * 0.5f;
    const std::vector<PointerFrame> byFinger = play({{finger(SDL_FINGERDOWN, start)},
                                                     {finger(SDL_FINGERMOTION, middle)},
                                                     {finger(SDL_FINGERMOTION, end)},
                                                     {finger(SDL_FINGERUP, end)}});
    expectSame(byKey, byFinger, k.name);
    // Two recordings in which nothing happened would also be equal, so these checks make sure that
    // the finger really pressed and lifted.
    ASSERT_TRUE(byFinger[0].down);
    ASSERT_TRUE(byFinger[3].up);
    // The dot product measures travel along the key's direction, so sideways movement adds nothing
    // and the wrong direction turns it negative. The expected 90 pixels clear the limit of 50 in a
    // window 360 high.
    const Vector2 travel = byFinger[3].position - byFinger[0].position;
    EXPECT_GT(glm::dot(travel, k.direction), 50.0f) << k.name;
}

// The lambda names each case after its key. GoogleTest needs these names to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Platform, KeySwipes,
                         ::testing::Values(KeySwipe{SDL_SCANCODE_LEFT, {-1, 0}, "Left"}, KeySwipe{SDL_SCANCODE_A, {-1, 0}, "A"},
                                           KeySwipe{SDL_SCANCODE_RIGHT, {1, 0}, "Right"}, KeySwipe{SDL_SCANCODE_D, {1, 0}, "D"},
                                           KeySwipe{SDL_SCANCODE_UP, {0, 1}, "Up"}, KeySwipe{SDL_SCANCODE_W, {0, 1}, "W"},
                                           KeySwipe{SDL_SCANCODE_DOWN, {0, -1}, "Down"}, KeySwipe{SDL_SCANCODE_S, {0, -1}, "S"}),
                         [](const ::testing::TestParamInfo<KeySwipe>& info) { return std::string(info.param.name); });

// Both keys arrive in frame 0, yet the second swipe has to wait: left takes frames 0 to 3 and
// right takes 4 to 7, which still fits the ten frames played. Neither press may be lost or merged
// with the other.
TEST_F(DesktopInput, KeysPressedTogetherPlayAsTwoSwipesOneAfterTheOther) {
    const std::vector<PointerFrame> byKeys = play({{key(SDL_SCANCODE_LEFT), key(SDL_SCANCODE_RIGHT)}});
    const Vector2 start(width() * 0.5f, height() * 0.45f);
    const float reach = static_cast<float>(std::min(width(), height())) / 4.0f;
    // With a start of (320, 162) and a reach of 90 the swipes end at x 230 and x 410, both setting
    // out from the middle again.
    const Vector2 left = start - Vector2(reach, 0), right = start + Vector2(reach, 0);
    const std::vector<PointerFrame> byFinger = play({{finger(SDL_FINGERDOWN, start)},
                                                     {finger(SDL_FINGERMOTION, (start + left) * 0.5f)},
                                                     {finger(SDL_FINGERMOTION, left)},
                                                     {finger(SDL_FINGERUP, left)},
                                                     {finger(SDL_FINGERDOWN, start)},
                                                     {finger(SDL_FINGERMOTION, (start + right) * 0.5f)},
                                                     {finger(SDL_FINGERMOTION, right)},
                                                     {finger(SDL_FINGERUP, right)}});
    expectSame(byKeys, byFinger, "left then right");
}

// The taps go down in frames 0 and 6 and lift in 1 and 7; the four empty entries are frames 2 to
// 5.
TEST_F(DesktopInput, SpaceMatchesTwoFingerTapsSixFramesApart) {
    const std::vector<PointerFrame> byKey = play({{key(SDL_SCANCODE_SPACE)}});
    const Vector2 p(width() * 0.5f, height() * 0.45f);
    const std::vector<PointerFrame> byFinger = play(
        {{finger(SDL_FINGERDOWN, p)}, {finger(SDL_FINGERUP, p)}, {}, {}, {}, {}, {finger(SDL_FINGERDOWN, p)}, {finger(SDL_FINGERUP, p)}});
    expectSame(byKey, byFinger, "double tap");
    EXPECT_TRUE(byFinger[0].down && byFinger[6].down);
}

TEST_F(DesktopInput, MouseDragMatchesTheSameFingerDrag) {
    // Whole pixels, so the rounding in mouse() loses nothing and both devices can land on the same
    // spot.
    const Vector2 a(100, 100), b(180, 120), c(300, 140);
    const std::vector<PointerFrame> byMouse = play({{mouse(SDL_MOUSEBUTTONDOWN, a)},
                                                    {mouse(SDL_MOUSEMOTION, b)},
                                                    {mouse(SDL_MOUSEMOTION, c)},
                                                    {mouse(SDL_MOUSEBUTTONUP, c)}});
    const std::vector<PointerFrame> byFinger = play({{finger(SDL_FINGERDOWN, a)},
                                                     {finger(SDL_FINGERMOTION, b)},
                                                     {finger(SDL_FINGERMOTION, c)},
                                                     {finger(SDL_FINGERUP, c)}});
    expectSame(byMouse, byFinger, "drag");
    // Checks against fixed pixels as well, since mouse and finger could agree with each other and
    // both be wrong, for instance with y upside down.
    EXPECT_NEAR(byFinger[2].position.x, 300, 0.01f);
    EXPECT_NEAR(byFinger[2].position.y, 140, 0.01f);
    EXPECT_TRUE(byFinger[2].held);
}

// The second finger goes down, moves and lifts while the first still holds. The mouse press
// carries SDL_TOUCH_MOUSEID, SDL's mark for mouse events it makes out of touches, so taking it as
// a real mouse would count the same touch twice.
TEST_F(DesktopInput, OnlyTheFirstFingerAndTheRealMouseArePrimary) {
    const Vector2 a(100, 100), b(400, 300);
    const std::vector<PointerFrame> frames = play({{finger(SDL_FINGERDOWN, a, 1)},
                                                   {finger(SDL_FINGERDOWN, b, 2), mouse(SDL_MOUSEBUTTONDOWN, b, SDL_TOUCH_MOUSEID)},
                                                   {finger(SDL_FINGERMOTION, b, 2), finger(SDL_FINGERUP, b, 2)},
                                                   {finger(SDL_FINGERUP, a, 1)}});
    EXPECT_TRUE(frames[0].down);
    // Frames 1 and 2 hold just the foreign events: no new press or release may show, and the
    // position must stay at a instead of jumping to b.
    for (int f = 1; f < 3; ++f) {
        EXPECT_FALSE(frames[static_cast<std::size_t>(f)].down || frames[static_cast<std::size_t>(f)].up) << "frame " << f;
        EXPECT_NEAR(frames[static_cast<std::size_t>(f)].position.x, a.x, 0.01f) << "frame " << f;
    }
    EXPECT_TRUE(frames[3].up);
}

// The keys reach the button through its operation, not through a position on the screen, so the
// UIRect needs no placing. One key per frame gives two clicks.
TEST_F(DesktopInput, EscapeAndPPressThePauseButton) {
    int presses = 0;
    engine::GameObject* go = engine::GameObject::Create("pause button");
    go->AddComponent<engine::UIRect>();
    auto* button = go->AddComponent<engine::Button>();
    button->operation = "pause";
    button->onClick = [&presses] { ++presses; };
    play({{key(SDL_SCANCODE_ESCAPE)}, {key(SDL_SCANCODE_P)}}, 2);
    EXPECT_EQ(presses, 2);
    // An inactive button must not be pressed by the key, so the count stays at 2.
    go->SetActive(false);
    play({{key(SDL_SCANCODE_P)}}, 1);
    EXPECT_EQ(presses, 2) << "no pause while the button is hidden (no run)";
}

TEST_F(DesktopInput, LosingFocusReportsTheApplicationPauseOnce) {
    auto* watcher = engine::GameObject::Create("watcher")->AddComponent<PauseWatcher>();
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    // Two losses in the same frame may give one report only. Regaining focus in the next frame
    // gives the false, and afterwards the mixer must be running again.
    play({{window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_LOST)}, {window(SDL_WINDOWEVENT_FOCUS_GAINED)}}, 2);
    EXPECT_EQ(watcher->reports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(frontend->mixer().paused());
}

// The result of pumpEvents is what keeps a game loop going, so it has to be false after the
// window's quit event and also once the world asks to quit.
TEST_F(DesktopInput, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(frontend->pumpEvents(*world));
    world->requestQuit();
    EXPECT_FALSE(frontend->pumpEvents(*world)) << "the game's own quit ends it too";
}

}  // namespace
