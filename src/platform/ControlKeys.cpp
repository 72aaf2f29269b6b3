/*
 * Maps key names, in SDL's spelling ("Left", "Return") or the browser's ("ArrowLeft", "KeyA"), and
 * gamepad buttons to controls, giving Control::None for what the game does not use.
 */
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/GameControls.h"

// The names of keys and gamepad buttons the game answers to. Kept apart from the players of
// controls, so that whatever reads key names (the scripts' parser too) needs nothing else.
namespace platform {
namespace {

// Ignores case, so "escape" equals "Escape". The cast is needed because std::tolower() is
// undefined for negative chars.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

Control controlForKey(std::string_view name) {
    // A row added needs the 26 raised, or it does not compile.
    static constexpr std::array<std::pair<std::string_view, Control>, 26> keys{{
        {"Left", Control::Left},        {"ArrowLeft", Control::Left},   {"A", Control::Left},     {"KeyA", Control::Left},
        {"Right", Control::Right},      {"ArrowRight", Control::Right}, {"D", Control::Right},    {"KeyD", Control::Right},
        {"Up", Control::Up},            {"ArrowUp", Control::Up},       {"W", Control::Up},       {"KeyW", Control::Up},
        {"Down", Control::Down},        {"ArrowDown", Control::Down},   {"S", Control::Down},     {"KeyS", Control::Down},
        {"Return", Control::Confirm},   {"Enter", Control::Confirm},    {"Keypad Enter", Control::Confirm},
        {"NumpadEnter", Control::Confirm}, {"Space", Control::Confirm}, {" ", Control::Confirm},
        {"Escape", Control::Back},      {"P", Control::Pause},          {"KeyP", Control::Pause}, {"Pause", Control::Pause},
    }};
    // The whole name must match, so "Key" finds nothing. No name occurs twice, so the order of the
    // rows is free.
    for (const auto& [key, control] : keys)
        if (sameLetters(key, name)) return control;
    return Control::None;
}

// B and Back share one control; X, Y, Guide, the stick clicks and the shoulder buttons fall to
// None.
Control controlForPadButton(PadButton button) {
    switch (button) {
        case PadButton::Left: return Control::Left;
        case PadButton::Right: return Control::Right;
        case PadButton::Up: return Control::Up;
        case PadButton::Down: return Control::Down;
        case PadButton::A: return Control::Confirm;
        case PadButton::B:
        case PadButton::Back: return Control::Back;
        case PadButton::Start: return Control::Pause;
        default: return Control::None;
    }
}

}  // namespace platform
