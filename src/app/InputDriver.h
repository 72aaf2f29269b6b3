#pragma once
#include <functional>
#include <string_view>

#include "app/InputCommand.h"
#include "engine/core/World.h"

namespace app {

// Hands input commands to the game the way a phone would: swipes and taps become pointer events
// on the gesture path, clicks press buttons through the event system, keys do what they do in
// the window (platform/GameControls), background and foreground pause and resume the
// application.
class InputDriver {
public:
    // Sees a click whose name no button in the scene answers to any more.
    using MissingButtonListener = std::function<void(std::string_view name)>;

    // Applies one command now; a quit asks the world to quit.
    void apply(const InputCommand& c, engine::World& world) const;

    // True when the command reaches the game only as pointer events, which a recording
    // captures as such. A key may press a button instead, as the screen has it.
    static bool actsThroughPointer(const InputCommand& c);

    void setMissingButtonListener(MissingButtonListener listener) { missing_ = std::move(listener); }

private:
    void click(std::string_view name) const;

    MissingButtonListener missing_;
};

}  // namespace app
