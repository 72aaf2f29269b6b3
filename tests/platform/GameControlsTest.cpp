/*
 * Checks the mapping from keys, pad buttons and stick positions to controls, first on the bare
 * functions and then in the running game. For the game tests the fixture pushes SDL key events or
 * sets the state of a virtual joystick, then pumps the frontend and steps the world so that the
 * input takes effect. Results are read from open panels, analytics counts and the player's
 * position. Waiting is done in frames with an upper limit, so a run that never starts fails
 * instead of hanging.
 */
#include "platform/GameControls.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "OffscreenFrontend.h"
#include "engine/analytics/Analytics.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "ui/FlowFixture.h"
#include "ui/inthepanelpause.h"

namespace {

using platform::Control;
using platform::PadButton;

// The table mixes SDL key names such as Return with browser codes such as ArrowLeft and KeyA.
// Lower-case a and s must match too, while Leftx has to be refused, which rules out matching by
// prefix.
TEST(GameControls, KeysByTheNamesOfBothFrontends) {
    const struct {
        const char* key;
        Control control;
    } cases[] = {
        {"Left", Control::Left},      {"ArrowLeft", Control::Left},   {"a", Control::Left},        {"KeyA", Control::Left},
        {"Right", Control::Right},    {"ArrowRight", Control::Right}, {"D", Control::Right},       {"Up", Control::Up},
        {"KeyW", Control::Up},        {"Down", Control::Down},        {"s", Control::Down},        {"Return", Control::Confirm},
        {"Enter", Control::Confirm},  {"Space", Control::Confirm},    {"Escape", Control::Back},   {"P", Control::Pause},
        {"KeyP", Control::Pause},     {"F1", Control::None},          {"", Control::None},         {"Leftx", Control::None},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::controlForKey(c.key), c.control) << "'" << c.key << "'";
    EXPECT_EQ(platform::controlForPadButton(PadButton::A), Control::Confirm);
    EXPECT_EQ(platform::controlForPadButton(PadButton::B), Control::Back);
    EXPECT_EQ(platform::controlForPadButton(PadButton::Start), Control::Pause);
    EXPECT_EQ(platform::controlForPadButton(PadButton::Left), Control::Left);
    EXPECT_EQ(platform::controlForPadButton(PadButton::Down), Control::Down);
    EXPECT_EQ(platform::controlForPadButton(PadButton::X), Control::None);
}

// The object remembers the last push, so the order of these calls matters. A swipe needs an axis
// beyond half way and takes the larger one: (-0.8, 0.2) is Left, and the last call (0.6, -0.55) is
// Right since 0.6 outweighs 0.55. Between two swipes the stick has to report a position near the
// middle, such as (0.1, 0.1).
TEST(GameControls, AStickSwipesOncePerPushAndNeedsTheMiddleAgain) {
    platform::StickSwipes stick;
    EXPECT_EQ(stick.move(0.3f, 0.1f), Control::None);  // not yet half way
    EXPECT_EQ(stick.move(-0.8f, 0.2f), Control::Left);
    EXPECT_EQ(stick.move(-1.0f, 0.0f), Control::None);  // held over: no second swipe
    EXPECT_EQ(stick.move(0.0f, 0.4f), Control::None);   // not back in the middle yet
    EXPECT_EQ(stick.move(0.1f, 0.1f), Control::None);
    EXPECT_EQ(stick.move(0.2f, 0.9f), Control::Down);   // y grows downwards
    EXPECT_EQ(stick.move(0, 0), Control::None);
    EXPECT_EQ(stick.move(0.1f, -0.7f), Control::Up);
    EXPECT_EQ(stick.move(0, 0), Control::None);
    EXPECT_EQ(stick.move(0.6f, -0.55f), Control::Right);
}

// The whole game in the offscreen window, played with the keyboard and a gamepad.
class ControlsInTheGame : public FlowFixture {
protected:
    void SetUp() override {
        std::string why;
        frontend = testing_support::offscreenFrontend(why);
        if (!frontend) GTEST_SKIP() << "no GL context could be made at all: " << why;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Also runs after a skip, when frontend and pad are still null. The joystick is closed before
    // its device is detached, and the five frames afterwards let the shared window take in the
    // removal before another test uses it.
    void TearDown() override {
        if (pad) {
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(padDevice);
        }
        if (frontend) pump(5);
    }

    // Frames as the window plays them: its events first, then the step.
    void pump(int frames = 1) {
        // The step of 1/60 second equals the fixed frame time that the offscreen window is created
        // with.
        for (int i = 0; i < frames; ++i) {
            frontend->pumpEvents(*world);
            world->step(1.0 / 60.0);
        }
    }
    // Fills in the scancode and leaves the sym at zero, so the key has to be recognised by its
    // scancode. One frame is played before returning, and callers can check the effect at once.
    void press(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
        pump();
    }
    // Plays a frame before each test of the condition, so at least one passes even if it already
    // holds. The default limit of 600 frames is ten seconds of game time; running out returns
    // false.
    template <class Pred>
    bool pumpUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            pump();
            if (pred()) return true;
        }
        return false;
    }
    // Being in play is not enough: the player must also have got past z 5, so the run is really
    // moving before a test pauses it or steers.
    bool running() const { return Playermuving::isplay && Playermuving::player->transform().position().z > 5; }
    bool paused() { return shown(inthepanelpause::pauses->panelpause); }

    // A gamepad in the standard layout, plugged in; SDL makes it as a game controller of its own.
    bool plugPad() {
        // The offscreen window never has the focus that SDL otherwise wants for gamepad events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The axis and button counts are those of SDL's game controller, so its SDL_CONTROLLER
        // constants can serve directly as joystick indices below. A negative result means that no
        // device was made.
        padDevice = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        if (padDevice < 0) return false;
        pad = SDL_JoystickOpen(padDevice);
        pump();  // the window sees it arrive
        return pad != nullptr;
    }
    // Press and release get a frame each, so the game sees the button go down and come up.
    // SDL_JoystickUpdate turns the virtual state into events; setting the state alone queues
    // nothing.
    void padButton(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        SDL_JoystickUpdate();
        pump();
        SDL_JoystickSetVirtualButton(pad, button, 0);
        SDL_JoystickUpdate();
        pump();
    }

    platform::DesktopFrontend* frontend = nullptr;
    SDL_Joystick* pad = nullptr;
    // Device index for detaching; -1 until a pad has been attached.
    int padDevice = -1;
};

TEST_F(ControlsInTheGame, ReturnPlaysEscapePausesAndReturnResumes) {
    engine::Store().SetInt("hd", 1);
    toMenu();
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(engine::Analytics::count("Tap_To_Play"), 1u) << "Return pressed the play button";
    ASSERT_TRUE(pumpUntil([&] { return running(); }));

    press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(paused());
    EXPECT_EQ(engine::Analytics::count("Pause_Btn:Clicked"), 1u);
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(paused()) << "Return pressed resume";
    // The panel is already closed while time may still stand still, so wait for the game to run
    // before pausing it again.
    ASSERT_TRUE(pumpUntil([] { return engine::Time::timeScale > 0; }));
    press(SDL_SCANCODE_P);
    EXPECT_TRUE(paused());
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(paused()) << "Escape closed the pause panel";
}

TEST_F(ControlsInTheGame, EscapeClosesTheOpenPanelAndOnlyThatOne) {
    toMenu();
    // Clicks by name instead of position; the ASSERT stops here if the button could not be
    // pressed, as nothing after it would mean anything.
    ASSERT_EQ(engine::EventSystem::get().click("cliconthesetting"), engine::EventSystem::ClickResult::Pressed);
    ASSERT_TRUE(shown(ui().showsetting));
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(shown(ui().showsetting));
    EXPECT_TRUE(shown(ui().panelmain));
    // With no panel open Escape must neither leave the menu nor start a run.
    press(SDL_SCANCODE_ESCAPE);  // nothing left to close on the menu
    EXPECT_TRUE(shown(ui().panelmain));
    EXPECT_FALSE(Playermuving::isplay);

    ASSERT_EQ(engine::EventSystem::get().click("openshop"), engine::EventSystem::ClickResult::Pressed);
    const engine::Ref<engine::GameObject> shop = world->find("Canvatbuyshop");
    ASSERT_TRUE(shown(shop));
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(shown(shop));
    EXPECT_TRUE(shown(ui().panelmain));
}

TEST_F(ControlsInTheGame, AGamepadPlaysAsTheKeysDo) {
    engine::Store().SetInt("hd", 1);
    toMenu();
    if (!plugPad()) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
    padButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(engine::Analytics::count("Tap_To_Play"), 1u) << "A pressed the play button";
    ASSERT_TRUE(pumpUntil([&] { return running(); }));

    // The d-pad and the stick change lanes as the arrow keys do.
    const float middle = Playermuving::player->transform().position().x;
    padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // More than 2.4 units to the right within 60 frames, one second of game time.
    ASSERT_TRUE(pumpUntil([&] { return Playermuving::player->transform().position().x > middle + 2.4f; }, 60));
    // Axis values run from -32768 to 32767, so -32000 is about -0.98, well beyond half way. One
    // frame of it must move the player a single lane to the left, back to the middle.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32000);
    SDL_JoystickUpdate();
    pump();
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickUpdate();
    ASSERT_TRUE(pumpUntil([&] { return std::fabs(Playermuving::player->transform().position().x - middle) < 0.1f; }, 60));

    padButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(paused());
    padButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(paused());
}

}  // namespace
