#pragma once
#include <deque>
#include <string_view>

namespace platform {

// What a key or a gamepad button does in the game. Each becomes what a finger would do on the
// touch screen: a swipe, a double tap, or a press of a button on the screen.
enum class Control {
    None,
    Left,     // swipe left: one lane towards the player's left
    Right,    // swipe right
    Up,       // swipe up: jump
    Down,     // swipe down: roll
    Confirm,  // the screen's main button (play, play again, continue, OK); in a run, the hoverboard
    Back,     // closes the open panel; in a run, the pause
    Pause,    // the pause button; on the pause panel, resume
};

// Keys by name, as SDL names them ("Left", "Return", "A") or as a browser's KeyboardEvent.code
// does ("ArrowLeft", "Enter", "KeyA"). Letters in either case.
Control controlForKey(std::string_view name);

// Gamepad buttons in the standard layout that SDL's game controllers and a browser's standard
// gamepad mapping share (A at the bottom of the face buttons, Start right of the middle).
enum class PadButton { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, Up, Down, Left, Right };
Control controlForPadButton(PadButton button);

// A stick pushed more than half way makes one swipe in its direction; it must come back near the
// middle before it makes the next. x is positive to the right, y positive downwards (both
// frontends report sticks so), each in [-1, 1].
class StickSwipes {
public:
    Control move(float x, float y);

private:
    bool armed_ = true;
};

// Plays controls into the game through the gestures and the buttons a finger uses. Swipes and
// the hoverboard's double tap wait their turn: one at a time, each after the last one's finger
// has lifted for a frame, as two real swipes would be.
class ControlPlayer {
public:
    // A press acts on the screen at once; a gesture is queued.
    void press(Control control);
    // A press or a gesture at once, whatever is queued: a script's keys, each meant for its frame.
    static void playNow(Control control);
    // Once a frame, before the world steps: the next queued gesture, when its turn has come.
    void feed();
    bool idle() const { return pending_.empty(); }

private:
    std::deque<Control> pending_;
};

}  // namespace platform
