#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace app {

// One timed input: a line of a script or a recording, something the automatic player does, or
// what the window reports. Every source goes through the same commands.
struct InputCommand {
    enum class Kind {
        Swipe,       // a finger swipe through the gesture path
        Tap,         // press and release at `point` over two frames
        Press,       // raw pointer events at `point` (pixels, origin bottom-left)
        Move,
        Release,
        Click,       // the button bound to the operation `name`, or else on the object `name`
        Key,         // a keyboard key, `name` as in keyNames()
        Background,  // the application is sent to the background
        Foreground,
        Resize,      // the screen becomes `point.x` × `point.y` pixels
        Advert,      // the player's hand on an advert: `name` close, watch, click (full screen) or banner
        FrameTime,   // from this frame on, each frame stands for `seconds` of real time
        Quit,
    };

    std::uint64_t frame = 0;
    Kind kind = Kind::Quit;
    engine::SwipeGesture swipe = engine::SwipeGesture::Left;
    engine::Vector2 point{0, 0};
    std::string name;
    double seconds = 0;

    bool operator==(const InputCommand&) const = default;
};

// The keys a script may press: those of the window (platform/GameControls), in any case. Arrows
// and WASD swipe; return and space press the screen's main button (play, play again, continue,
// resume, OK), in a run they double-tap (hoverboard); escape closes the open panel, else pauses;
// p pauses. keyNames() lists the usual names.
bool isKnownKey(std::string_view name);
std::string_view keyNames();
bool isKnownAdvertAction(std::string_view name);

std::string_view swipeName(engine::SwipeGesture g);
std::optional<engine::SwipeGesture> swipeFromName(std::string_view name);

// The command as a script line, "at 12 swipe left"; coordinates print so they read back exactly.
std::string scriptLine(const InputCommand& c);

}  // namespace app
