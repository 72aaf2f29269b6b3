/*
 * Converts input commands and their parts to and from the words of a script. The name checks let a
 * caller refuse a word before it becomes a command, and scriptLine() puts a whole command into the
 * form "at", frame, word, argument. Swipe names go both ways through swipeName(), so the two
 * directions cannot drift apart.
 */
#include "app/InputCommand.h"

#include <array>
#include <cstdio>

#include "platform/GameControls.h"

namespace app {
namespace {

// The advert() function in InputDriver.cpp branches on these words and treats what it does not
// recognise as close, so a word added here needs a branch there too.
constexpr std::array<std::string_view, 4> kAdvertActions{"close", "watch", "click", "banner"};

std::string number(float v) {
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart: 0.1f prints as 0.100000001,
    // and 640 stays 640.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

}  // namespace

bool isKnownKey(std::string_view name) { return platform::controlForKey(name) != platform::Control::None; }

std::string_view keyNames() { return "left right up down a d w s return space escape p"; }

bool isKnownAdvertAction(std::string_view name) {
    for (auto a : kAdvertActions)
        if (a == name) return true;
    return false;
}

std::string_view swipeName(engine::SwipeGesture g) {
    switch (g) {
        case engine::SwipeGesture::Left: return "left";
        case engine::SwipeGesture::Right: return "right";
        case engine::SwipeGesture::Up: return "up";
        case engine::SwipeGesture::Down: return "down";
    }
    return "left";
}

std::optional<engine::SwipeGesture> swipeFromName(std::string_view name) {
    // The match is exact, case included; an unknown word gives nullopt and not a default
    // direction.
    for (auto g : {engine::SwipeGesture::Left, engine::SwipeGesture::Right, engine::SwipeGesture::Up, engine::SwipeGesture::Down})
        if (swipeName(g) == name) return g;
    return std::nullopt;
}

std::string scriptLine(const InputCommand& c) {
    using K = InputCommand::Kind;
    std::string line = "at " + std::to_string(c.frame) + " ";
    // Used by the kinds that carry a point: a tap at (640, 360.5) in frame 12 gives "at 12 tap 640
    // 360.5".
    const std::string at = number(c.point.x) + " " + number(c.point.y);
    switch (c.kind) {
        case K::Swipe: return line + "swipe " + std::string(swipeName(c.swipe));
        case K::Tap: return line + "tap " + at;
        case K::Press: return line + "press " + at;
        case K::Move: return line + "move " + at;
        case K::Release: return line + "release " + at;
        case K::Click: return line + "click " + c.name;
        case K::Key: return line + "key " + c.name;
        case K::Background: return line + "background";
        case K::Foreground: return line + "foreground";
        case K::Resize: return line + "resize " + at;
        case K::Advert: return line + "advert " + c.name;
        case K::FrameTime: {
            char buf[40];
            // A double needs 17 digits to read back unchanged; 1/60 prints as
            // 0.016666666666666666.
            std::snprintf(buf, sizeof buf, "%.17g", c.seconds);
            return line + "frametime " + buf;
        }
        case K::Quit: return line + "quit";
    }
    return line;
}

}  // namespace app
